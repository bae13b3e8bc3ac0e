/*
 * Ties the paths of the battle's markers and effect objects to the functions that build them, so
 * that code spawning one needs only its path. Each builder makes a root under the given parent,
 * adds the component and its child sprites or bursts, and stores those children in the component's
 * fields. Where the component reads its fields on waking, the root is made inactive and switched
 * on last. Effects that are nothing but one burst need no builder: a look constant handed to
 * RegisterBurstTemplate is enough. RegisterBattleViewTemplates does all the tying and also calls
 * the registrations of related effect sets.
 */
#include "src/battle/presentation/BattleViewTemplates.h"

#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/AutoDestroy.h"
#include "src/battle/presentation/DeathTombstoneScript.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/presentation/HuntersMarkAttack.h"
#include "src/battle/presentation/IceCrush.h"
#include "src/battle/presentation/LightningConductorBolt.h"
#include "src/battle/presentation/SkillEffectMarks.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/presentation/effects/BitwiseAnimationScript.h"
#include "src/battle/presentation/effects/BoltEffectTemplates.h"
#include "src/battle/presentation/effects/SkillEffectTemplates.h"
#include "src/battle/presentation/effects/TotemDropEffects.h"
#include "src/battle/presentation/effects/WeaponReplicatorVisuals.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/ShotBuffSkills.h"
#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/presentation/PassiveSkillDisplayPieces.h"
#include "src/battle/skills/passive/PassiveSkillBoardSpawns.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// AddSprite passes this together with a part's name, so the two together choose the picture.
constexpr const char* kSkillSprites = "SkillEffects";

// ---- placeholder looks ----
constexpr BurstLook kArrowsLaunch{"ArrowsLaunch", {1, 0.9f, 0.6f, 1}, {1, 0.6f, 0.2f, 0}, 3, 0.15f, 0.5f, 20};
constexpr BurstLook kArrowsDrop{"ArrowsDrop", {1, 0.9f, 0.6f, 0.8f}, {1, 0.6f, 0.2f, 0}, 1, 0.1f, 0.6f, 12};
constexpr BurstLook kArrowLand{"ArrowLand", {1, 0.85f, 0.5f, 1}, {0.6f, 0.4f, 0.2f, 0}, 2, 0.12f, 0.3f, 10};
constexpr BurstLook kArrowDestroy{"ArrowDestroy", {0.9f, 0.8f, 0.6f, 1}, {0.5f, 0.4f, 0.3f, 0}, 1.5f, 0.1f, 0.3f, 8};
constexpr BurstLook kIceFullSet{"IceFullSet", {0.8f, 0.95f, 1, 1}, {0.5f, 0.8f, 1, 0}, 1, 0.1f, 0.4f, 6};
constexpr BurstLook kIceShatter{"IceShatter", {0.85f, 0.95f, 1, 1}, {0.6f, 0.8f, 1, 0}, 2, 0.1f, 0.35f, 10};
constexpr BurstLook kIceExplode{"IceExplode", {0.9f, 1, 1, 1}, {0.5f, 0.8f, 1, 0}, 3, 0.2f, 0.5f, 24};
// A base look only: BuildActiveSkillSummon copies it for each layer and replaces the size, so the
// size written here is not the one shown.
constexpr BurstLook kSummonLayer{"SkillSummon", {1, 1, 1, 1}, {1, 1, 1, 0}, 1.5f, 0.2f, 0.5f, 12};
// A skill's cooldown cut: blue sparks over its button; the aimer's lengthening: gold sparks
// at the launch point.
constexpr BurstLook kAimerBuff{"Sparkle", {1, 0.95f, 0.6f, 1}, {1, 0.7f, 0.2f, 0}, 2, 0.18f, 0.6f, 16};
constexpr BurstLook kStatusEffectDisappearing{"Sparkle", {0.9f, 0.9f, 1, 0.9f}, {0.6f, 0.6f, 0.9f, 0}, 1.5f, 0.15f,
                                              0.5f, 12};
constexpr BurstLook kManaBarFwoosh{"Sparkle", {0.6f, 0.8f, 1, 1}, {0.3f, 0.5f, 1, 0}, 2.5f, 0.2f, 0.6f, 18};
// The leader's mark on a strengthened hero's skill button: a breathing ring that stays.
constexpr BitwiseLook kSkillButtonGlow{"SkillButtonGlow", 2.3f, true, 16, 0};
// A replicated ball that runs out of durability cracks and flies apart.
constexpr BitwiseLook kCloneErrorExplode{"CloneErrorExplode", 1.6f, false, 14, 0};

// Makes the root inactive so that a component added to it does not wake before its fields are
// filled. The caller must end with SetActive(true), or the component stays asleep.
engine::GameObject* Asleep(const char* name, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);  // the component reads its parts as it wakes
    return root;
}

engine::SpriteRenderer* AddSprite(engine::Transform& parent, const char* name, engine::Vec2 size) {
    return viewparts::SpritePart(parent, kSkillSprites, name, size);
}

// The false keeps the burst from playing as soon as it is shown, which leaves the start to the
// component that holds it. The summon's layers pass true instead.
engine::ParticleSystem* AddBurst(engine::Transform& parent, const BurstLook& look) {
    return BuildParticleBurst(look, false, &parent)->GetComponent<engine::ParticleSystem>();
}

// ---- battle markers ----

engine::GameObject* BuildDummyGridObject(engine::Transform* parent) {
    // Nothing to see: it only holds its cells.
    engine::GameObject* root = engine::GameObject::Create("DummyGridObject", parent);
    // No parts to hand over, so the root can be active from the start and the component may wake
    // at once.
    root->AddComponent<DummyGridObjectScript>();
    return root;
}

engine::GameObject* BuildDeathTombstone(engine::Transform* parent) {
    engine::GameObject* root = Asleep("DeathTombstone", parent);
    // The renderer sits on the root itself and gets a size but no picture here. The script
    // receives it before the root is switched on.
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->size = {0.9f, 1.1f};
    root->AddComponent<DeathTombstoneScript>()->tombstoneSprite = sprite;
    root->SetActive(true);
    return root;
}

// ---- skill effect objects ----

engine::GameObject* BuildHuntersMarkAttack(engine::Transform* parent) {
    engine::GameObject* root = Asleep("HuntersMarkAttack", parent);
    auto* volley = root->AddComponent<HuntersMarkAttack>();
    // Both bursts are children of the volley's root, so they move with it and go when it goes.
    volley->arrowsLaunch = AddBurst(root->transform(), kArrowsLaunch);
    volley->arrowsDrop = AddBurst(root->transform(), kArrowsDrop);
    root->SetActive(true);
    return root;
}

// Only a picture without a component: nothing built here moves an arrow or removes it, so that
// falls to whoever spawns it.
engine::GameObject* BuildHuntersMarkArrow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HuntersMarkArrow", parent);
    AddSprite(root->transform(), "huntersMarkArrow", {0.3f, 1.2f});
    return root;
}

/// A spike pointing toward the inside of the area from its place.
engine::GameObject* BuildIceSpike(engine::Transform* parent, IceCrush::Place place) {
    // Degrees, indexed by IceCrush::Place, so the order must follow that enum. Turns run
    // counter-clockwise from a sprite pointing up: 180 points down, -90 right, -135 down and to
    // the right. If a place is added without an angle here, the array still compiles and the new
    // spike gets 0.
    static constexpr float kPointing[IceCrush::PlaceCount] = {180, 0, -90, 90, -135, 135, -45, 45};
    engine::GameObject* root = Asleep(IceCrush::SpikeNames()[size_t(place)], parent);
    auto* spike = root->AddComponent<IceSpikeScript>();
    // The same entry of SpikeNames names the object, its picture and, in the registration below,
    // the end of its template path. Renaming one spike therefore changes all three.
    spike->sprite = AddSprite(root->transform(), IceCrush::SpikeNames()[size_t(place)], {0.5f, 0.9f});
    // The turn goes on the sprite's child object and not on the root, so the burst beside it keeps
    // its own orientation.
    spike->sprite->transform().SetLocalRotation(kPointing[place]);
    spike->fullSetPS = AddBurst(root->transform(), kIceFullSet);
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildIceCrush(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("IceCrush", parent);
    // The spikes are not built here: each has its own template, registered under
    // SpikeTemplateFolder. With no fields to fill, the root need not be made asleep.
    root->AddComponent<IceCrush>();
    return root;
}

engine::GameObject* BuildLightningConductorBolt(engine::Transform* parent) {
    engine::GameObject* root = Asleep("LightningConductorBolt", parent);
    // The line has a child object of its own because the flash rescales the line's transform while
    // it fades. On the root, that scale would distort the whole effect.
    auto* line = engine::GameObject::Create("Bolt", &root->transform())->AddComponent<engine::LineRenderer>();
    // BoltFlash::Start keeps the number of points it finds, so this decides how jagged the bolt
    // is. With 8 points, a bolt of length 4 gets a step of 0.5.
    line->points.resize(8);
    line->useWorldSpace = false;
    auto* destroy = root->AddComponent<AutoDestroy>();
    destroy->Time = 1.5f;  // past the fade
    // Disabled so that the countdown does not start with the building. The bolt gets the component
    // as autoDestroy and can switch it on when it flashes.
    destroy->SetEnabled(false);
    auto* bolt = root->AddComponent<LightningConductorBolt>();
    bolt->bolt = line;
    bolt->amplitude = {0.15f, 0};
    bolt->boltColor = {0.75f, 0.85f, 1, 1};
    bolt->autoDestroy = destroy;
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildPlagueTransfer(engine::Transform* parent) {
    engine::GameObject* root = Asleep("AS_PlagueTransfer", parent);
    auto* transfer = root->AddComponent<PlagueTransfer>();
    // Returns the sprite's object and not the renderer, because that is what the fields of
    // PlagueTransfer take. The lambda refers to the local root, so it may only be used inside this
    // function.
    auto arrow = [&](const char* name, engine::Vec2 offset, float rotation) {
        engine::SpriteRenderer* sprite = AddSprite(root->transform(), name, {0.35f, 0.5f});
        sprite->transform().SetLocalPosition({offset, 0});
        sprite->transform().SetLocalRotation(rotation);
        return &sprite->gameObject();
    };
    // Each arrow stands half a unit from the centre on its own side, with a turn to match: the
    // left one is at x = -0.5 and turned by 90 degrees. Field, offset and turn have to be changed
    // together.
    transfer->upArrow = arrow("plagueArrowUp", {0, 0.5f}, 0);
    transfer->downArrow = arrow("plagueArrowDown", {0, -0.5f}, 180);
    transfer->leftArrow = arrow("plagueArrowLeft", {-0.5f, 0}, 90);
    transfer->rightArrow = arrow("plagueArrowRight", {0.5f, 0}, -90);
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildActiveSkillSummon(engine::Transform* parent) {
    engine::GameObject* root = Asleep("ActiveSkillSummon", parent);
    auto* summon = root->AddComponent<ActiveSkillSummonPSScript>();
    // Each layer bursts as the effect is shown: the spawner shows it once.
    auto layer = [&](float size) {
        // A copy, since the shared look is a constant and each layer needs its own size.
        BurstLook look = kSummonLayer;
        look.size = size;
        engine::GameObject* burst = BuildParticleBurst(look, true, &root->transform());
        return engine::Handle<engine::ParticleSystem>(burst->GetComponent<engine::ParticleSystem>());
    };
    // The inner, middle and outer fields hold lists and get one system each, while underSquare
    // holds a single system. Sizes grow outward from 0.15 to 0.35, and the square's is the largest
    // at 0.9.
    summon->innerPS = {layer(0.15f)};
    summon->midPS = {layer(0.25f)};
    summon->outerPS = {layer(0.35f)};
    summon->underSquare = layer(0.9f);
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterBattleViewTemplates() {
    engine::Templates::Register(DummyGridObjectScript::TemplatePath, BuildDummyGridObject);
    engine::Templates::Register(DeathTombstoneScript::TemplatePath, BuildDeathTombstone);

    engine::Templates::Register(HuntersMarkAttack::TemplatePath, BuildHuntersMarkAttack);
    engine::Templates::Register(HuntersMarkAttack::ArrowTemplatePath, BuildHuntersMarkArrow);
    RegisterBurstTemplate(HuntersMarkAttack::ArrowLandTemplatePath, kArrowLand);
    RegisterBurstTemplate(HuntersMarkAttack::ArrowDestroyTemplatePath, kArrowDestroy);

    engine::Templates::Register(IceCrush::TemplatePath, BuildIceCrush);
    // One template for each place. The builder is called after the loop has ended, so the lambda
    // holds place by value; a reference would point to a variable that is gone.
    for (int place = 0; place < IceCrush::PlaceCount; ++place)
        engine::Templates::Register(std::string(IceCrush::SpikeTemplateFolder) + IceCrush::SpikeNames()[size_t(place)],
                                    [place](engine::Transform* parent) {
                                        return BuildIceSpike(parent, IceCrush::Place(place));
                                    });
    RegisterBurstTemplate(IceCrush::ExplodeTemplatePath, kIceExplode);
    RegisterBurstTemplate(IceCrush::ShatterTemplatePath, kIceShatter);

    engine::Templates::Register(LightningConductorBolt::TemplatePath, BuildLightningConductorBolt);
    engine::Templates::Register(PlagueTransfer::TemplatePath, BuildPlagueTransfer);
    engine::Templates::Register(ActiveSkillSummonPSScript::TemplatePath, BuildActiveSkillSummon);
    RegisterBurstTemplate(ActiveSkillShotBuff::AimerBuffTemplate, kAimerBuff);
    // Build returns the component while a template must yield the object, hence the small lambda
    // around it. The two replicator templates below do the same.
    engine::Templates::Register(std::string(LeaderSkillHuman::SkillButtonGlow), [](engine::Transform* parent) {
        return &BitwiseAnimationScript::Build(kSkillButtonGlow, parent)->gameObject();
    });
    engine::Templates::Register(WeaponReplicatorHeroBuffEffect::AIMER_PS_PATH, [](engine::Transform* parent) {
        return &WeaponReplicatorVisuals::Build(parent)->gameObject();
    });
    engine::Templates::Register(WeaponReplicatorHeroBuffEffect::CLONE_PS_PATH, [](engine::Transform* parent) {
        return &BitwiseAnimationScript::Build(kCloneErrorExplode, parent)->gameObject();
    });
    RegisterBurstTemplate(RefundManaEffect::ManaBarFwoosh, kManaBarFwoosh);
    RegisterBurstTemplate(StatusEffectDisappearingPath, kStatusEffectDisappearing);
    RegisterPassiveSkillPieceTemplates();
    RegisterBurstTemplate(PassiveSkillHiddenGems::TransformPs,
                          {"Sparkle", {0.75f, 0.55f, 1, 1}, {0.35f, 0.95f, 0.6f, 0}, 1.6f, 0.14f, 0.6f, 14});
    engine::Templates::Register(PassiveSkillHiddenGems::ReservedSpotTemplate, [](engine::Transform* parent) {
        // Made with BuildSteadyParticles, so RegisterBurstTemplate, which registers bursts, does
        // not fit and the template needs a lambda.
        return BuildSteadyParticles({"Sparkle", {0.6f, 0.95f, 0.65f, 0.9f}, {0.3f, 0.7f, 0.45f, 0}, 0.25f, 0.1f, 0.9f, 6},
                                    parent);
    });
    // The remaining sets keep their builders elsewhere. Calling them here lets start-up register
    // everything with one call, so a new set has to be added to this list.
    RegisterTargetingTemplates();
    RegisterExpiryUITemplate();
    RegisterBoltEffectTemplates();
    RegisterSkillEffectTemplates();
    TotemDropEffects::RegisterTemplates();
}
