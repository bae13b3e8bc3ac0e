/*
 * Hands tile requests to one maker shared by the whole program, so SetMaker has to run before the
 * first Create.
 */
#include "src/ui/StageRewardTiles.h"

#include "src/foundation/ZVDebug.h"

void StageRewardTiles::SetMaker(Maker make) { maker = make; }

engine::GameObject* StageRewardTiles::Create(engine::Transform& parent, const Item& item, StageRewardKind kind) {
    if (maker) return maker(parent, item, kind);
    ZVDebug::LogError("No stage reward tile maker is installed: the reward grid stays empty");
    return nullptr;
}
