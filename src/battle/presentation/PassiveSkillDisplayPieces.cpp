/*
 * Builds the bad luck mark and the bomb mushroom, and registers them by path along with the three
 * particle bursts described by the constants. Both builders switch the new object off, add its
 * parts and switch it on again, so that Awake finds the parts in place. From then on a piece runs
 * by itself: the mark starts its tweens when it is enabled, and the mushroom queues two
 * animations, the second of which leads to the completion and the object's removal.
 */
#include "src/battle/presentation/PassiveSkillDisplayPieces.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include <string>
#include <utility>
#include "src/battle/skills/passive/PassiveSkillReactions.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDisplayConst.h"

namespace {

constexpr const char* kSpriteCollection = "SkillEffects";
constexpr BurstLook kCloneErrorHit{"Sparkle", {0.7f, 0.9f, 1, 1}, {0.4f, 0.5f, 1, 0}, 2, 0.15f, 0.4f, 12};
constexpr BurstLook kDifficultTerrainBurst{"Particle", {0.75f, 0.6f, 0.35f, 1}, {0.4f, 0.3f, 0.15f, 0}, 2.5f, 0.2f,
                                           0.6f, 18};
constexpr BurstLook kDebuffImpact{"Particle", {0.7f, 0.4f, 0.9f, 1}, {0.3f, 0.1f, 0.5f, 0}, 1.5f, 0.15f, 0.5f, 10};

engine::GameObject* BuildShroom(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BombShroom", parent);
    root->SetActive(false);  // the component reads its parts as it wakes
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->size = {0.8f, 0.8f};
    sprite->SetSprite(kSpriteCollection, "bombShroom");
    // The player wakes before the mushroom, which starts it.
    auto* player = root->AddComponent<MovraSprite>();
    // The handle is filled before the object is switched on; if it were empty, Awake would look
    // for a player on the same object.
    root->AddComponent<PassiveSkillDifficultTerrainShroom>()->bombShroomSprite = engine::Handle<MovraSprite>(player);
    // Waking starts "Spawn" while OnComplete is still empty, so the completion is set on the
    // finished object afterwards.
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildBadLuckMark(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BadLuckMark", parent);
    root->SetActive(false);
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->size = {1, 1};
    sprite->SetSprite(kSpriteCollection, "badLuckMark");
    root->AddComponent<PassiveSkillBadLuckSpriteFade>();
    root->SetActive(true);
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillBadLuckSpriteFade

void PassiveSkillBadLuckSpriteFade::Awake() {
    sprite = engine::Handle<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
}

void PassiveSkillBadLuckSpriteFade::OnEnable() {
    // The fade starts 0.5 s in and lasts 2 s, so it ends at 2.5 s, together with the growth below.
    // Both tweens name their start values, so enabling the object again replays them in full.
    ZVTool::FadeAdditiveColor(sprite.Get(), engine::Color{0, 0, 0, 1}, ZVDisplayConst::COLOUR_CLEAR_WHITE, FadeSeconds,
                              FadeDelay);
    // OutQuint does nearly all of the growth early: halfway, at 1.25 s, the scale is already about
    // 0.59 of the final 0.6.
    ZVTool::Scale(&gameObject(), engine::Vec3{StartScale, StartScale, StartScale},
                  engine::Vec3{EndScale, EndScale, EndScale}, GrowSeconds, engine::Ease::OutQuint);
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDifficultTerrainShroom

void PassiveSkillDifficultTerrainShroom::Awake() {
    MovraSprite* player = bombShroomSprite.Get();
    if (!player) player = gameObject().GetComponent<MovraSprite>();
    // Without a player no animation could report its end, so the mushroom finishes at once instead
    // of staying on the field.
    if (!player) {
        OnDeathComplete();
        return;
    }
    bombShroomSprite = engine::Handle<MovraSprite>(player);
    // The art generator draws the mushroom as a still sprite, without an animation file:
    // fixed timings play over it, so the passive's damage comes after the same beat.
    if (!engine::Resources::Resolve(AnimationPath) || !player->Initialize(AnimationPath, TexturePath, FlagsPath))
        player->InitializePlaceholder(
            {{std::string(SPAWN_FLAG_STRING), PlaceholderSpawnFrames}, {std::string(DEATH_FLAG_STRING), PlaceholderDeathFrames}});
    // The same two flag names serve the real file and the placeholder. The placeholder takes 12 +
    // 18 = 30 frames, one second until the completion.
    player->PlayAnimation(SPAWN_FLAG_STRING, MovraSprite::PlayType::PlayOnce);
    // The callback holds a handle, not the bare pointer: if the mushroom is destroyed before
    // "Death" ends, the handle gives null and nothing runs.
    player->QueueAnimation(DEATH_FLAG_STRING, MovraSprite::PlayType::PlayOnce, 0, -1, false, 1,
                           [self = engine::Handle<PassiveSkillDifficultTerrainShroom>(this)] {
                               if (PassiveSkillDifficultTerrainShroom* shroom = self.Get()) shroom->OnDeathComplete();
                           });
}

void PassiveSkillDifficultTerrainShroom::OnDeathComplete() {
    // Taken first: the completion may end the battle's wait and anything after it.
    std::function<void()> done = std::exchange(OnComplete, {});
    // The exchange left OnComplete empty, so the same completion cannot run twice.
    if (done) done();
    engine::Destroy(&gameObject());
}

void RegisterPassiveSkillPieceTemplates() {
    engine::Templates::Register(std::string(PassiveSkillDifficultTerrainShroom::TemplatePath), BuildShroom);
    engine::Templates::Register(std::string(PassiveSkillBadLuckSpriteFade::TemplatePath), BuildBadLuckMark);
    RegisterBurstTemplate(PassiveSkillCloneError::PS_PATH_HIT, kCloneErrorHit);
    RegisterBurstTemplate(PassiveSkillDifficultTerrain::BurstPath, kDifficultTerrainBurst);
    RegisterBurstTemplate(PassiveSkillDebuffOnKillAndEvade::ImpactPath, kDebuffImpact);
}
