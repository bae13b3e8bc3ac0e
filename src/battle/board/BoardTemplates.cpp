#include "src/battle/board/BoardTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/GameType.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ParticleSounds.h"
#include "src/foundation/audio/AudioController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/StageThemeScript.h"
#include "src/battle/board/WallScript.h"
#include "src/battle/presentation/BackgroundView.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/GateAnim.h"

namespace {

constexpr const char* kSprites = "Board";

// The layout, in board-local units. The grid is 7 columns by 10 rows of unit cells, cell
// (0, 0) centred at (-3, -4); the walls frame it, the hero slots stand below row 0 and the
// end zone lies under the hero slots, so returning balls pass the heroes.
constexpr engine::Vec3 kGridOrigin{-3, -4, 0};
constexpr float kLeft = -3.5f, kRight = 3.5f, kTop = 5.5f, kBottom = -6.3f;
constexpr float kWallThickness = 1;
constexpr float kHeroSlotY = -5.4f;
// One hero slot under each column: a hero walks to the slot of the launch column, and the
// team fills the slots from the left (the slots beyond the team stay empty).
constexpr int kHeroSlots = 7;

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* name, engine::Vec2 size, int order) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(kSprites, name);
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

engine::BoxCollider2D* AddBox(engine::Transform& parent, const char* name, engine::Vec3 center, engine::Vec2 size,
                              int layer, bool wall) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(center);
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider2D>(size);
    if (wall) object->AddComponent<WallScript>();
    AddSprite(*object, name, size, 1);
    return box;
}

engine::GameObject* BuildStage(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Stage", parent);
    engine::Transform& t = root->transform();
    // The components read the template's objects when the board wakes (it records the wall
    // sizes then), so the children exist before StageScript is added.
    const float height = kTop - kBottom, midY = (kTop + kBottom) / 2;
    auto* top = AddBox(t, WallScript::TOP_WALL, {0, kTop + kWallThickness / 2, 0},
                       {kRight - kLeft + 2 * kWallThickness, kWallThickness}, ZVConst::LAYER_WALL, true);
    auto* left = AddBox(t, WallScript::LEFT_WALL, {kLeft - kWallThickness / 2, midY, 0}, {kWallThickness, height},
                        ZVConst::LAYER_WALL, true);
    auto* right = AddBox(t, WallScript::RIGHT_WALL, {kRight + kWallThickness / 2, midY, 0}, {kWallThickness, height},
                         ZVConst::LAYER_WALL, true);
    auto* end = AddBox(t, "EndZone", {0, kBottom - kWallThickness / 2, 0}, {kRight - kLeft, kWallThickness},
                       ZVConst::LAYER_END_ZONE, false);

    engine::GameObject* board = engine::GameObject::Create("Board", &t);
    board->transform().SetLocalPosition(kGridOrigin);

    engine::GameObject* back = engine::GameObject::Create("Background", &t);
    back->transform().SetLocalPosition({0, midY, 50});
    auto* backSprite = AddSprite(*back, "background", {kRight - kLeft, height}, -10);
    // Only the area behind the board, drawn clear: between the walls the wave's own scenery
    // shows, as it does beyond them.
    backSprite->color = engine::Color::White().WithAlpha(0);

    engine::GameObject* dark = engine::GameObject::Create("DarkBackground", &t);
    dark->transform().SetLocalPosition({0, midY, -1});
    AddSprite(*dark, "darkBackground", {kRight - kLeft, height}, 5)->color = engine::Color::Black().WithAlpha(0.6f);
    dark->SetActive(false);

    engine::GameObject* dimmed = engine::GameObject::Create("DarkBackground2", &t);
    dimmed->transform().SetLocalPosition({0, midY, -1.5f});
    AddSprite(*dimmed, "darkBackground", {kRight - kLeft, height}, 19)->color = engine::Color::Black().WithAlpha(0.6f);
    dimmed->SetActive(false);

    engine::GameObject* cover = engine::GameObject::Create("DarkCover", &t);
    cover->transform().SetLocalPosition({0, midY, -2});
    auto* coverSprite = AddSprite(*cover, "darkCover", {kRight - kLeft + 2, height + 4}, 20);
    coverSprite->color = engine::Color::Black().WithAlpha(0);

    std::vector<engine::Transform*> slots;
    for (int i = 0; i < kHeroSlots; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("HeroPosition" + std::to_string(i), &t);
        slot->transform().SetLocalPosition({kLeft + (kRight - kLeft) * (float(i) + 0.5f) / kHeroSlots, kHeroSlotY, 0});
        slots.push_back(&slot->transform());
    }
    engine::GameObject* themes = engine::GameObject::Create("StageThemeContainer", &t);
    themes->transform().SetLocalPosition({0, 0, 40});

    // StageScript wakes as it is added: every field it reads on waking is set first, which
    // an added component allows only through a builder that sets them before adding. So
    // the board object starts inactive and is activated once the fields are in place.
    root->SetActive(false);
    auto* stage = root->AddComponent<StageScript>();
    stage->topWall = top;
    stage->leftWall = left;
    stage->rightWall = right;
    stage->endZone = end;
    stage->boardGO = board;
    stage->minArea = {kRight - kLeft + 2 * kWallThickness, 13};
    stage->preferredArea = {10.8f, 19.2f};
    stage->background = backSprite;
    stage->darkBackground = dark;
    stage->darkBackground2 = dimmed;
    stage->darkCover = coverSprite;
    stage->HeroPositions = std::move(slots);
    stage->stageThemeContainer = &themes->transform();
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildCell(engine::Transform* parent) {
    engine::GameObject* cell = engine::GameObject::Create("Cell", parent);
    AddSprite(*cell, "cell", {0.96f, 0.96f}, 0);
    cell->AddComponent<StageCell>();
    return cell;
}

engine::GameObject* BuildTheme(engine::Transform* parent, const std::string& palette) {
    engine::GameObject* root = engine::GameObject::Create(palette, parent);
    engine::GameObject* back = engine::GameObject::Create("Background", &root->transform());
    back->AddComponent<BackgroundView>();
    engine::GameObject* bar = engine::GameObject::Create("TopBar", &root->transform());
    bar->transform().SetLocalPosition({0, kTop + kWallThickness + 0.6f, 0});
    auto* theme = root->AddComponent<StageThemeScript>();
    theme->background = AddSprite(*back, ("theme" + palette).c_str(), {10.8f, 19.2f}, -20);
    theme->topBar = AddSprite(*bar, ("topBar" + palette).c_str(), {10.8f, 1.2f}, 2);
    return root;
}

// The padlock's burst: sparks thrown out of the lock, and a few pieces of its iron.
constexpr BurstLook kLockExplodeLook{"Sparkle", {1, 0.9f, 0.6f, 1}, {0.6f, 0.5f, 0.45f, 0}, 3, 0.25f, 0.6f, 28};
constexpr BurstLook kLockDebrisLook{"Sparkle", {0.45f, 0.42f, 0.4f, 1}, {0.3f, 0.28f, 0.26f, 0}, 1.4f, 0.18f, 0.9f, 6};

// An effects-group source of `sound` on `object`; returns the object.
engine::GameObject* AddSound(engine::GameObject& object, SoundEnum sound) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->clip = AudioController::LoadAudioClip(sound);
    source->settings.group = AudioController::GetAudioMixerGroup(AudioGroup::SFX);
    return &object;
}

// The arch in front; behind it the two wings, which swing apart behind its pillars, and the
// padlock over their meeting line.
engine::GameObject* BuildGate(engine::Transform* parent) {
    constexpr float kWingWidth = 1.1f, kWingHeight = 1.16f, kWingY = -0.13f;  // the arch's opening, halved
    engine::GameObject* gate = engine::GameObject::Create(std::string(StageScript::BossGateType), parent);
    AddSprite(*gate, "bossGate", {3, 1.5f}, 5);
    auto* anim = gate->AddComponent<GateAnim>();
    engine::GameObject* wings = engine::GameObject::Create("Wings", &gate->transform());
    anim->gateParent = engine::Handle<engine::GameObject>(wings);
    anim->gateLeft_startPos = {-kWingWidth / 2, kWingY, 0};
    anim->gateRight_startPos = {kWingWidth / 2, kWingY, 0};
    anim->gateLeft_endPos = {-kWingWidth * 1.45f, kWingY, 0};
    anim->gateRight_endPos = {kWingWidth * 1.45f, kWingY, 0};
    engine::GameObject* left = engine::GameObject::Create("GateLeft", &wings->transform());
    left->transform().SetLocalPosition(anim->gateLeft_startPos);
    anim->gateLeft = engine::Handle<engine::SpriteRenderer>(AddSprite(*left, "bossGateLeft", {kWingWidth, kWingHeight}, 3));
    engine::GameObject* right = engine::GameObject::Create("GateRight", &wings->transform());
    right->transform().SetLocalPosition(anim->gateRight_startPos);
    anim->gateRight =
        engine::Handle<engine::SpriteRenderer>(AddSprite(*right, "bossGateRight", {kWingWidth, kWingHeight}, 3));
    engine::GameObject* lock = engine::GameObject::Create("GateLock", &gate->transform());
    anim->gateLock = engine::Handle<engine::SpriteRenderer>(AddSprite(*lock, "bossGateLock", {0.55f, 0.55f}, 4));
    engine::GameObject* burst = BuildParticleBurst(kLockExplodeLook, false, &gate->transform());
    anim->lockExplodePS = engine::Handle<engine::ParticleSystem>(burst->GetComponent<engine::ParticleSystem>());
    // The padlock cracks as its burst appears, and its iron falls with a thud as it dies away.
    AddSound(*burst, SoundEnum::OgreBoxBreak)->AddComponent<ParticleTriggerSound>();
    engine::GameObject* debris = BuildParticleBurst(kLockDebrisLook, false, &burst->transform());
    AddSound(*debris, SoundEnum::WallHit)->AddComponent<ParticleDeathSound>();
    return gate;
}

}  // namespace

void RegisterBoardTemplates() {
    engine::Templates::Register(std::string(StageScript::TemplatePath), BuildStage);
    engine::Templates::Register(std::string(StageScript::CellTemplatePath), BuildCell);
    for (const auto& member : EnumTableOf<SceneryPalette>().Members()) {
        if (member.value == int(SceneryPalette::None)) continue;
        engine::Templates::Register(std::string(StageScript::ThemeTemplateFolder) + member.name,
                                    [name = member.name](engine::Transform* parent) { return BuildTheme(parent, name); });
    }
    engine::Templates::Register(std::string(StageThemeScript::GateTemplateFolder) + std::string(StageScript::BossGateType),
                                BuildGate);
}
