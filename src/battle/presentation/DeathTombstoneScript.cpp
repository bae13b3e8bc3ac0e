/*
 * Draws a random number from 1 to 5 on waking and shows the matching sprite: 3 gives Tombstone03.
 */
#include "src/battle/presentation/DeathTombstoneScript.h"

#include "engine/app/Engine.h"
#include "src/foundation/Formatting.h"

void DeathTombstoneScript::Awake() {
    engine::SpriteRenderer* sprite = tombstoneSprite.Get();
    if (!sprite) return;
    const int number = engine::Engine::Current().cosmeticRandom().Range(1, SpriteCount + 1);
    sprite->SetSprite(SpriteCollection, SpritePrefix + ZVTool::Format("{0:00}", number));
}
