/*
 * Counts kills toward the stage's defeat goals on the HUD and, in a gauntlet with the totem
 * terror, the cursed totems left before the next strike. The list makes a counter from a template
 * for each winning condition of the current stage, and a counter removes itself when its condition
 * names no enemy. A kill that counts sends an icon flying from the enemy to the counter, and the
 * number changes when that icon lands. The totem counter shares this flight but picks its kills by
 * its own rules. The list also decides whether the wave counter bar is shown.
 */
#include "src/battle/presentation/WinConditionsDisplay.h"

#include <algorithm>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/gauntlet/GauntletSpawnStageEffects.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/controller/GameCondition.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/TargetEnemyKilledFX.h"
#include "src/battle/presentation/effects/BoltEffectTemplates.h"
#include "src/battle/presentation/effects/TargetEnemyDeathBoltScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr const char* kBossTag = "Boss";

// ---- calls into other parts ----------------------------------------------------------------

/// What the counter reads of the gauntlet's TotemTerrorStageEffect.
struct TotemTerrorCounts {
    int ActivationCount = 1;  ///< cursed totems per strike
    int NumTotemsKilled = 0;  ///< destroyed in this battle, the expired ones not counted
};
/// The battle's stage effect, when it is the totem terror.
std::optional<TotemTerrorCounts> CurrentTotemTerrorEffect(const CoreGameController* battle) {
    // A missing battle, session, gauntlet or effect, or an effect of another type, gives an empty
    // result. The numbers are copied out, so callers hold no pointer into the effect.
    const BattleSession* session = battle ? battle->Session() : nullptr;
    const CoreGameGauntlet* gauntlet = session ? session->Gauntlet() : nullptr;
    const auto* totems =
        gauntlet ? dynamic_cast<const Gauntlet::TotemTerrorStageEffect*>(gauntlet->CurrentStageEffect()) : nullptr;
    if (!totems) return std::nullopt;
    return TotemTerrorCounts{totems->ActivationCount, totems->NumTotemsKilled};
}

StageScript* CurrentStage(const engine::Component& from) {
    const CoreGameController* battle = BattleLink::Of(from);
    return battle ? battle->State().CurrentStage.Get() : nullptr;
}

/// The icon's shake: a shrinking jitter around its rest over SHAKE_DURATION, then rest.
engine::Routine ShakeRoutine(engine::Handle<engine::SpriteRenderer> icon) {
    using Element = WinConditionDisplayElementScript;
    float elapsed = 0;
    float progress = 0;
    while (progress < 1) {
        // Looked up again on each pass, because the icon can be destroyed while the routine waits
        // for the next frame.
        engine::SpriteRenderer* look = icon.Get();
        if (!look) co_return;
        elapsed += engine::Time::Current().DeltaTime();
        progress = std::min(1.0f, elapsed / Element::SHAKE_DURATION);
        // The radius shrinks in step with time: a quarter of the way through it is three quarters
        // of SHAKE_MAGNITUDE, and on the last pass, with progress at 1, it is zero.
        const engine::Vec2 offset = viewparts::InsideUnitCircle() * (Element::SHAKE_MAGNITUDE * (1 - progress));
        look->transform().SetLocalPosition({offset.x, offset.y, 0});
        co_await engine::WaitFrames(1);
    }
    if (engine::SpriteRenderer* look = icon.Get()) look->transform().SetLocalPosition({});
}

}  // namespace

// ---- one counter ------------------------------------------------------------------------------

DefeatEnemiesCondition* WinConditionDisplayElementScript::Condition() const {
    // gameCondition is a plain pointer that cannot tell when its object is gone, so it is given
    // out only while the stage handle taken with it in Init still resolves.
    return conditionStage ? gameCondition : nullptr;
}

// Ties the counter to a condition that names an enemy to defeat. Otherwise, or without a battle,
// the object is hidden and destroyed, and conditionType is not set to DefeatEnemies; Build and
// Elements go by that type to pass it over.
void WinConditionDisplayElementScript::Init(GameCondition* condition) {
    auto* defeat = dynamic_cast<DefeatEnemiesCondition*>(condition);
    const std::string id = defeat ? defeat->GetEnemyId() : std::string();
    CoreGameController* battle = BattleLink::Of(*this);
    if (id.empty() || !battle) {
        gameObject().SetActive(false);
        // Build still reads this element after Init returns, so the object has to outlast this
        // call.
        engine::Destroy(&gameObject());
        return;
    }
    gameCondition = defeat;
    conditionStage = battle->State().CurrentStage;
    if (engine::SpriteRenderer* icon = enemyIcon.Get()) icon->SetSprite(SpriteCollection, EnemyIconPrefix + id);
    if (engine::SpriteRenderer* badge = subIcon.Get()) badge->SetSprite(SpriteCollection, SubIconSprite);
    // The starting point for spotting new kills in UpdateDefeatEnemiesCondition. With 3 kills
    // counted and 7 still required, the total below comes to 10.
    completeAmount = defeat->EnemiesKilledCount;
    // The condition counts its requirement down as kills come: the kills needed are both.
    total = defeat->EnemiesKillRequirement + defeat->EnemiesKilledCount;
    conditionType = GameConditionType::DefeatEnemies;
    UpdateCounterText();
    enemyDestroyed = battle->Events().OnEnemyDestroyed.Subscribe(
        [this](EnemyScript* enemy, const std::shared_ptr<Source>&) { UpdateDefeatEnemiesCondition(enemy); });
}

void WinConditionDisplayElementScript::UpdateCounterText() {
    if (ZVText* text = counterText.Get()) text->SetText(ZVTool::Format("{0}/{1}", displayAmount, total));
}

// Tells whether a kill counted by comparing the condition's own count with the one seen last. The
// condition must therefore have counted the kill before this listener runs; otherwise the count
// looks unchanged and no effect starts for it at that moment.
void WinConditionDisplayElementScript::UpdateDefeatEnemiesCondition(EnemyScript* enemy) {
    const DefeatEnemiesCondition* condition = Condition();
    if (!condition || !enemy) return;
    const int previous = std::exchange(completeAmount, condition->EnemiesKilledCount);
    if (completeAmount == previous || !condition->DoesTriggerCondition(enemy)) return;
    PerformConditionChangeAnimation(transform().Position(), enemy->EnemyViewCenter(), enemyDefeatConditionTemplate, "+1");
}

engine::Vec3 WinConditionDisplayElementScript::ToCounterWorld(engine::Vec3 point) const {
    // The board is drawn by the main camera; a counter on a layer of the HUD camera by that one.
    const engine::Camera* hudCamera = ZVTool::GetHUDCamera();
    const engine::Camera* board = engine::Camera::Main();
    const int layer = gameObject().Layer();
    if ((layer != ZVConst::LAYER_HUD && layer != ZVConst::LAYER_BATTLE_HUD) || !hudCamera || !board) return point;
    return ZVTool::ConvertCameraPosition(point, *board, *hudCamera);
}

// Sends off the effects and leaves the number alone: that changes in CompleteConditionChange, when
// the icon lands.
void WinConditionDisplayElementScript::PerformConditionChangeAnimation(engine::Vec3 endPosition,
                                                                       engine::Vec3 enemyViewCenter,
                                                                       const std::string& defeatConditionTemplate,
                                                                       const std::string& changeText) {
    const engine::Vec3 p = ToCounterWorld(enemyViewCenter);
    const engine::Vec3 start{p.x, p.y, ZVConst::ParticleSystemZOffset.z};
    engine::GameObject* made =
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                         defeatConditionTemplate, start, AUTO_DESTROY_TIME);
    auto* fx = made ? made->GetComponent<TargetEnemyKilledFX>() : nullptr;
    const engine::SpriteRenderer* icon = enemyIcon.Get();
    if (!fx || !icon) return;
    // The start was converted for the camera of the counter's layer, so the effect has to be on
    // that layer to appear in the right place.
    made->SetLayerRecursively(gameObject().Layer());
    RunDeathBolt(start, endPosition + ZVConst::ParticleSystemZOffset);
    // The counter may be destroyed while the icon is in the air, for example by Clear; the handle
    // then gives null and the landing does nothing. The text is captured by value because the
    // caller's string may be gone by then.
    const engine::Handle<WinConditionDisplayElementScript> owner(this);
    fx->Play(icon->Collection(), icon->SpriteName(), start, endPosition + ZVConst::ParticleSystemZOffset,
             [owner, changeText] {
                 if (WinConditionDisplayElementScript* element = owner.Get()) element->CompleteConditionChange(changeText);
             });
}

// The bolt is an extra beside the flying icon: if it cannot be made, the icon still flies and the
// count still changes.
void WinConditionDisplayElementScript::RunDeathBolt(engine::Vec3 from, engine::Vec3 to) {
    engine::GameObject* made = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        BattleLink::Of(*this), TargetEnemyDeathBoltScript::TemplatePath, from, DEATH_BOLT_TIME);
    auto* bolt = made ? made->GetComponent<TargetEnemyDeathBoltScript>() : nullptr;
    if (!bolt) return;
    made->SetLayerRecursively(gameObject().Layer());
    bolt->RunBolt(from, to);
}

void WinConditionDisplayElementScript::CompleteConditionChange(const std::string& changeText) {
    ZVText* text = counterText.Get();
    // Ends a pop still running from the kill before, so that it does not compete with the one
    // started below for the text's scale.
    if (text) ZVTool::StopAnimation(&text->gameObject());
    AnimateIcon();
    if (const engine::SpriteRenderer* icon = enemyIcon.Get()) {
        const engine::Vec2 scatter = viewparts::InsideUnitCircle() * RANDOM_HALF_UNIT_CIRCLE_SCALE;
        AnimTextGenerator::Generate(changeText, AnimTextGenerator::TextType::Generic,
                                    icon->transform().Position() + engine::Vec3{scatter.x, scatter.y, 0} +
                                        ZVConst::ParticleSystemZOffset);
    }
    if (text) ZVTool::Scale(&text->gameObject(), {MAX_SCALE_SIZE, MAX_SCALE_SIZE, 1}, {1, 1, 1}, SCALE_DURATION);
    // Counts landings, not kills: at 2/10 with two icons in the air the text stays at 2/10, then
    // goes to 3/10 and 4/10 as they arrive.
    ++displayAmount;
    UpdateCounterText();
}

// A shake still running is stopped first, as two of them would both write the icon's local
// position.
void WinConditionDisplayElementScript::AnimateIcon() {
    StopRoutine(shakeRoutine);
    ExpandAndGlowIcon();
    shakeRoutine = StartRoutine(ShakeRoutine(enemyIcon));
}

void WinConditionDisplayElementScript::ExpandAndGlowIcon() {
    engine::SpriteRenderer* icon = enemyIcon.Get();
    if (!icon) return;
    // Has to come before the two calls below, or it would stop the animations they start.
    ZVTool::StopAnimation(&icon->gameObject());
    ZVTool::Scale(&icon->gameObject(), pulseScale, defaultScale, SHAKE_DURATION);
    // Black adds nothing in an additive blend, so the icon ends in its own colours.
    ZVTool::FadeAdditiveColor(icon, kWhite, kBlack, SHAKE_DURATION);
}

void WinConditionDisplayElementScript::OnDisable() {
    // A hidden counter's shake has ended with its routines: the icon rests.
    if (engine::SpriteRenderer* icon = enemyIcon.Get()) icon->transform().SetLocalPosition({});
}

// ---- the totem terror counter -----------------------------------------------------------------

int GauntletTotemTerrorKillCountScript::TotemsLeft(int activationCount, int numTotemsKilled) {
    const int perStrike = std::max(activationCount, 1);  // design data guarantees 1, the counter too
    // With 3 per strike, 0 killed gives 3, 1 gives 2, 2 gives 1, and 3 gives 3 again for the next
    // strike, so the counter does not show 0. The lower bound of 1 also keeps the remainder from
    // dividing by zero.
    return perStrike - numTotemsKilled % perStrike;
}

// Subscribes on waking, not on enabling, because OnNewGame itself switches the object off and must
// still be called for the next battle.
void GauntletTotemTerrorKillCountScript::Awake() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] { OnNewGame(); });
}

void GauntletTotemTerrorKillCountScript::OnNewGame() {
    CoreGameController* battle = BattleLink::Of(*this);
    // Dropped before anything is decided, so a battle without the totem terror keeps no listener
    // from the one before.
    enemyDestroyed.Reset();
    const bool shown = battle && battle->State().GameType == GameType::Gauntlet && CurrentTotemTerrorEffect(battle);
    gameObject().SetActive(shown);
    if (!shown) return;
    enemyDestroyed = battle->Events().OnEnemyDestroyed.Subscribe(
        [this](EnemyScript* enemy, const std::shared_ptr<Source>& source) { UpdateKillCount(enemy, source); });
    enemyDefeatConditionTemplate = TargetEnemyKilledFX::TemplatePath;
    UpdateCounterText();
}

// Passes over enemies of another base type, and totems brought down by the time-out ability, which
// is recognised by the name of the ability in the source. Any other death of a totem counts, even
// one with a null source.
void GauntletTotemTerrorKillCountScript::UpdateKillCount(EnemyScript* enemy, const std::shared_ptr<Source>& source) {
    if (!enemy || enemy->EnemyBaseInfo().BaseType() != CursedTotemBaseType) return;
    if (const auto* byAbility = dynamic_cast<const EnemyAbilitySource*>(source.get()))
        if (const EnemyAbility* ability = byAbility->EnemyAbility.Get(); ability && ability->Name() == TimeOutAbilityName)
            return;
    const engine::SpriteRenderer* icon = enemyIcon.Get();
    if (!icon) return;
    // The number runs down, hence -1, and the effect flies to the icon, where the list's counters
    // use their own origin.
    PerformConditionChangeAnimation(icon->transform().Position(), enemy->EnemyViewCenter(), enemyDefeatConditionTemplate,
                                    "-1");
}

void GauntletTotemTerrorKillCountScript::UpdateCounterText() {
    // Reads the effect's present numbers and leaves the text as it is when the totem terror is no
    // longer the current effect.
    const std::optional<TotemTerrorCounts> effect = CurrentTotemTerrorEffect(BattleLink::Of(*this));
    ZVText* text = counterText.Get();
    if (effect && text) text->SetText(ZVTool::Format("{0}", TotemsLeft(effect->ActivationCount, effect->NumTotemsKilled)));
}

// ---- the list ---------------------------------------------------------------------------------

void WinConditionsDisplayScript::Awake() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] {
            // OnEnable may already have built the list for this stage, and building again would
            // throw away counters in use. If the old stage has been destroyed, its handle gives
            // null, which differs from the new stage and leads to a rebuild.
            if (builtFor.Get() != CurrentStage(*this)) Build();
        });
}

void WinConditionsDisplayScript::OnEnable() { Build(); }

void WinConditionsDisplayScript::OnDisable() { Clear(); }

void WinConditionsDisplayScript::Build() {
    Clear();
    StageScript* stage = CurrentStage(*this);
    builtFor = engine::Handle<StageScript>(stage);
    const StageGenerator* generator = stage ? stage->Generator() : nullptr;
    if (!generator) return;
    // An earlier stage may have hidden the bar, so it is shown first and hidden at the end if no
    // condition calls for it.
    if (engine::GameObject* bar = waveCounterBar.Get()) bar->SetActive(true);
    bool aboutWavesOrBosses = false;
    int shown = 0;
    for (GameCondition* condition : generator->GetWinningConditions()) {
        engine::GameObject* copy = engine::Templates::Instantiate(winConditionDisplayElementTemplate, &transform());
        auto* element = copy ? copy->GetComponent<WinConditionDisplayElementScript>() : nullptr;
        if (!element) continue;
        copy->SetLayerRecursively(gameObject().Layer());
        element->Init(condition);
        // Kept even for an element that Init has rejected: once the object is gone its handle
        // gives null, which Clear and Elements both check for.
        winConditionDisplayObjects.push_back(copy->handle());
        // The index grows for kept counters only, so a rejected condition leaves no gap: with the
        // second of three rejected, the others stand at 0 and at one ElementSpacing.
        if (element->ConditionType() != GameConditionType::None)
            copy->transform().SetLocalPosition({ElementSpacing * float(shown++), 0, 0});
        const auto* defeat = dynamic_cast<const DefeatEnemiesCondition*>(condition);
        const bool boss = defeat && std::ranges::find(defeat->EnemyTags(), kBossTag) != defeat->EnemyTags().end();
        aboutWavesOrBosses = aboutWavesOrBosses || boss || dynamic_cast<const WaveDefeatedCondition*>(condition);
    }
    // Applies to a stage with neither a wave nor a boss among its goals, and also to one with no
    // goals at all.
    if (!aboutWavesOrBosses)
        if (engine::GameObject* bar = waveCounterBar.Get()) bar->SetActive(false);
}

void WinConditionsDisplayScript::Clear() {
    for (const engine::Handle<engine::GameObject>& made : winConditionDisplayObjects)
        if (engine::GameObject* object = made.Get()) engine::Destroy(object);
    winConditionDisplayObjects.clear();
    // Forgets the stage as well, so the next comparison with a live stage finds a difference and
    // builds.
    builtFor = {};
}

// Leaves out counters that Init rejected, since their objects may still resolve until the
// destruction is carried out.
std::vector<WinConditionDisplayElementScript*> WinConditionsDisplayScript::Elements() const {
    std::vector<WinConditionDisplayElementScript*> shown;
    for (const engine::Handle<engine::GameObject>& made : winConditionDisplayObjects)
        if (const engine::GameObject* object = made.Get())
            if (auto* element = object->GetComponent<WinConditionDisplayElementScript>();
                element && element->ConditionType() != GameConditionType::None)
                shown.push_back(element);
    return shown;
}

// ---- the templates ----------------------------------------------------------------------------

namespace {

constexpr int kFrameOrder = 10, kIconOrder = 12, kBadgeOrder = 13, kTextOrder = 14;
constexpr engine::Vec2 kFrameSize{1.45f, 0.72f}, kIconSize{0.6f, 0.6f}, kBadgeSize{0.3f, 0.3f};
constexpr float kCounterSize = 0.3f;

/// A counter's parts on `element` under `root`: its frame, icon, badge and count.
void BuildCounter(engine::GameObject& root, WinConditionDisplayElementScript& element, const char* iconSprite) {
    engine::Transform& t = root.transform();
    const char* sprites = WinConditionDisplayElementScript::SpriteCollection;
    viewparts::SpritePart(t, sprites, "scoreFrame", kFrameSize, kFrameOrder)->transform().SetLocalPosition({0, 0, 0.02f});
    // The pivot holds the icon's place in the counter, so the icon itself rests at local zero,
    // which is where ShakeRoutine and OnDisable put it back.
    engine::GameObject* pivot = engine::GameObject::Create("EnemyIconPivot", &t);
    pivot->transform().SetLocalPosition({-0.38f, 0, 0});
    engine::GameObject* iconObject = engine::GameObject::Create("EnemyIcon", &pivot->transform());
    iconObject->transform().SetLocalScale(WinConditionDisplayElementScript::defaultScale);
    element.enemyIcon = engine::Handle<engine::SpriteRenderer>(viewparts::Sprite(*iconObject, sprites, iconSprite, kIconSize, kIconOrder));
    engine::SpriteRenderer* badge = viewparts::SpritePart(t, sprites, WinConditionDisplayElementScript::SubIconSprite, kBadgeSize, kBadgeOrder);
    badge->transform().SetLocalPosition({-0.16f, -0.18f, -0.01f});
    element.subIcon = engine::Handle<engine::SpriteRenderer>(badge);
    element.counterText = engine::Handle<ZVText>(barparts::Label(t, "Counter", {0.3f, 0, 0}, kCounterSize, kTextOrder));
    element.enemyDefeatConditionTemplate = TargetEnemyKilledFX::TemplatePath;
}

// The icon starts with the badge sprite; Init replaces it with the enemy's once the condition is
// known.
engine::GameObject* BuildElement(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("WinConditionDisplayElement", parent);
    BuildCounter(*root, *root->AddComponent<WinConditionDisplayElementScript>(), WinConditionDisplayElementScript::SubIconSprite);
    return root;
}

}  // namespace

WinConditionsDisplayScript* BuildWinConditionsDisplay(engine::Transform& parent, engine::Vec3 position,
                                                      engine::Vec3 totemPosition, engine::GameObject* waveCounterBar) {
    // It hides itself at every battle start, unless the battle has the totem terror.
    engine::GameObject* totem = engine::GameObject::Create("GauntletTotemTerrorKillCount", &parent);
    totem->transform().SetLocalPosition(totemPosition);
    // The joined sprite name is a temporary that lives until this call ends, so BuildCounter must
    // use the pointer at once and not keep it.
    BuildCounter(*totem, *totem->AddComponent<GauntletTotemTerrorKillCountScript>(),
                 (std::string(WinConditionDisplayElementScript::EnemyIconPrefix) +
                  GauntletTotemTerrorKillCountScript::CursedTotemBaseType).c_str());

    engine::GameObject* root = engine::GameObject::Create("WinConditionsDisplay", &parent);
    root->transform().SetLocalPosition(position);
    auto* display = root->AddComponent<WinConditionsDisplayScript>();
    display->waveCounterBar = waveCounterBar ? waveCounterBar->handle() : engine::Handle<engine::GameObject>();
    return display;
}

// The list and its counters ask for these templates by path, so they must be registered before the
// first list is built.
void RegisterWinConditionTemplates() {
    engine::Templates::Register(WinConditionsDisplayScript::ElementTemplatePath, BuildElement);
    RegisterTargetEnemyKilledFXTemplate();
    RegisterDeathBoltTemplate();
}
