// The enemy record: kinds by name, set-up, stats, tags, the effect-carrier role and the end of
// the object.

#include "src/battle/enemies/EnemyScript.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <set>
#include <string>

#include "engine/core/RunState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"

namespace {

// Keys looked up in the creation parameters. The first holds a dictionary of ability class names,
// each with its own parameter dictionary; the other two hold strings for the view.
constexpr std::string_view kAbilitiesOverride = "AbilitiesOverride";
constexpr std::string_view kSkinBaseOverride = "SkinBaseOverride";
constexpr std::string_view kSkinOverride = "SkinOverride";

/// The kinds whose missing class this run has logged: a board of twenty of one kind says so once.
struct GenericKindsLogged {
    std::set<std::string, std::less<>> names;
};

}  // namespace

// ---- kinds --------------------------------------------------------------------------------

EnemyScript* EnemyScript::AddKindComponent(engine::GameObject& host, std::string_view baseType) {
    // The class is found by name: the base type plus the common suffix. An unregistered name is no
    // failure for the caller, who gets a GenericEnemyScript on the host instead.
    const std::string className = std::string(baseType) + std::string(ClassSuffix);
    if (Classes().Contains(className)) return Classes().Create(className)->AddTo(host);
    // `insert` reports true only for a name not yet in the set, which limits the log to one line
    // per class and run.
    if (engine::RunState::CurrentOrProcess().Get<GenericKindsLogged>().names.insert(className).second)
        ZVDebug::LogError(ZVTool::Format("No enemy class {0}; using {1}", className, GenericEnemyScript::ClassName),
                          &host);
    return host.AddComponent<GenericEnemyScript>();
}

// ---- life -----------------------------------------------------------------------------------

EnemyScript::EnemyScript() = default;

EnemyScript::~EnemyScript() = default;

// Finds the parts that Init relies on, so it has to run before Init. Without a view the enemy's
// own transform stands in, which keeps viewTransform_ usable in Init and ViewParent.
void EnemyScript::Awake() {
    view = gameObject().GetComponentInChildren<EnemyView>(true);
    UI = engine::Handle<EnemyUI>(gameObject().GetComponentInChildren<EnemyUI>(true));
    viewTransform_ = view ? &view->transform() : &transform();
    // The factory makes the enemy under its battle's root, so the board is that battle's.
    const CoreGameController* battle = BattleLink::Of(*this);
    currentStage = battle ? battle->State().CurrentStage.Get() : nullptr;
}

void EnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
                       const engine::Dictionary* creationParameters) {
    // Copied, so the caller's dictionary need not outlive the call. The data record comes next
    // because the steps below read tags, size and HP from it.
    parameters = creationParameters ? *creationParameters : engine::Dictionary();
    data = std::make_unique<EnemyGameData>(level, enemyInfo, width, height, parameters);
    IsDead = false;
    enemyHitFlashColor = engine::Color{0.7f, 0.3f, 0.3f, 1};
    LoadCollider();
    if (enemyInfo.Tags().contains("Mesh")) AttachMesh();
    ScaleViewAndCollider();

    statusEffects = std::make_unique<::StatusEffects>(this);
    // The abilities are created first and get their merged parameters only in InitAbilities, after
    // the UI has been set up.
    allAbilities.clear();
    CreateAllAbilities();
    const engine::Dictionary abilityParams = MergedAbilityParams();
    if (UI) UI->Init(*this);
    InitAbilities(abilityParams);
    if (view)
        view->Init(*this, AnimationEnumType(), ZVTool::GetValueOrEmpty<std::string>(kSkinBaseOverride, &parameters),
                   ZVTool::GetValueOrEmpty<std::string>(kSkinOverride, &parameters));
    // Taken after the view's Init, so the stored rest position includes whatever that call did to
    // the transform.
    enemyViewLocalPosition = viewTransform_->LocalPosition();
    ShowHPBar(CoreGameController::ShowingEnemyHpBars);
    ShowCooldownBar(false);
    RegisterAbilityCooldownListeners();

    SetLayer(GridLayer::Block);
    // The first placement happens before the position handler is subscribed below, so it does not
    // count as a move for that handler.
    SetBoardPosition(position, true);
    PlayNonAttackIdleAnimation();

    // Drops all earlier subscriptions, including those of RelayBattleEvents, which therefore has
    // to be called after Init.
    subscriptions_.clear();
    subscriptions_.push_back(OnBoardPositionChanged.Subscribe(
        [this](GridObject*, ::BoardPosition, ::BoardPosition) { OnBoardPositionChangedHandler(); }));
    if (CoreGameController* controller = BattleLink::Of(*this))
        subscriptions_.push_back(controller->Events().OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayerHandler(); }));
}

void EnemyScript::RelayBattleEvents() {
    // Adds to the list without clearing it, so a second call would relay each event twice. Mind
    // the argument order: damage events carry current before previous, HP events previous before
    // current, and as all are floats the compiler would not notice a swap.
    subscriptions_.push_back(EnemyDamagedDelegate.Subscribe(
        [](EnemyScript* enemy, const SourcePtr& source, float current, float previous, float damage) {
            if (CoreGameController* controller = BattleLink::Of(*enemy))
                CoreGameController::FireEvent(controller->Events().OnEnemyDamaged, enemy, source, current, previous, damage);
        }));
    subscriptions_.push_back(HPChangedDelegate.Subscribe([this](float previous, float current, float max) {
        if (CoreGameController* controller = BattleLink::Of(*this))
            CoreGameController::FireEvent(controller->Events().OnEnemyHPChanged, this, previous, current, max);
    }));
}

// Merges key by key instead of replacing whole entries: a design entry {Damage 2, Cooldown 3} with
// the override {Cooldown 1} becomes {Damage 2, Cooldown 1}. An override for a class the design
// does not list adds a new entry.
engine::Dictionary EnemyScript::MergedAbilityParams() const {
    // Value semantics: this is already a per-enemy copy; the design data never changes.
    engine::Dictionary merged = data->EnemyBaseInfo.AbilityParams();
    const auto overrides = ZVTool::GetValueOrEmpty<engine::Dictionary>(kAbilitiesOverride, parameters);
    for (const auto& [className, overrideValue] : overrides) {
        const engine::Value* designEntry = merged.Find(className);
        const engine::Dictionary* designParams = designEntry ? designEntry->TryGet<engine::Dictionary>() : nullptr;
        // `designParams` points into `merged`, so its content is copied before `merged` is written
        // below. An override that is not a dictionary leaves the design values as they are.
        engine::Dictionary entry = designParams ? *designParams : engine::Dictionary();
        if (const auto* values = overrideValue.TryGet<engine::Dictionary>())
            for (const auto& [key, value] : *values) entry.Set(key, value);
        merged.Set(className, engine::Value(std::move(entry)));
    }
    return merged;
}

void EnemyScript::OnDestroy() {
    // On quitting nothing below runs, so no battle event is raised while the game is being torn
    // down.
    if (GameController::isGameQuitting()) return;
    // The enemy's own listeners go first, so the base clean-up cannot call back into it through
    // them. The battle hears of the destruction last, once that clean-up is done.
    subscriptions_.clear();
    cooldownListeners_.clear();
    GridObject::OnDestroy();
    if (CoreGameController* controller = BattleLink::Of(*this))
        CoreGameController::FireEvent(controller->Events().OnEnemyDestroyed, this, destroySource);
}

// ---- stats ----------------------------------------------------------------------------------

void EnemyScript::SetCurrentHP(float value) {
    // The one place here that both limits the value and announces it: 250 with a maximum of 200
    // stores 200. The event is raised even if the value stays the same.
    const float previous = data->CurrentHP;
    data->CurrentHP = std::clamp(value, 0.0f, data->MaxHP);
    HPChangedDelegate.Invoke(previous, data->CurrentHP, data->MaxHP);
}

float EnemyScript::PercentHP() const {
    // The tiny lower bound stands in for a maximum of 0, so 0 of 0 HP gives 0 instead of an
    // invalid number.
    return data->CurrentHP / std::max(data->MaxHP, std::numeric_limits<float>::min());
}

// `damageMult` takes the place of the enemy's own BaseDamageMult, while level and bonuses still
// apply.
float EnemyScript::GetDamageFromFormulas(float damageMult) const {
    return FormulasModel::GetEnemyDamage(Level(), damageMult, &data->AllBonuses);
}

int EnemyScript::GetHighestCooldown() const {
    int highest = 0;
    // Other kinds of ability are skipped; an enemy without attack abilities gives 0.
    for (const auto& [trigger, ability] : allAbilities)
        if (dynamic_cast<const EnemyAttackAbility*>(ability)) highest = std::max(highest, ability->Cooldown);
    return highest;
}

void EnemyScript::OverrideMaxHp(float value) {
    assert(value > 0 && "OverrideMaxHp needs a value above 0");
    // Has to be read before the new value is stored. The first override fills the enemy to its new
    // maximum; later ones keep the fraction, so half HP stays half.
    const bool hadOverride = data->overrideMaxHp > 0;
    // The refresh already keeps the HP fraction; scaling it again by value / previous would
    // count the change twice (half HP would become full HP on a doubled override).
    data->SetOverrideMaxHp(value);
    // Even when the value is unchanged it goes through the setter, because the data record raises
    // no event and listeners would miss the new maximum.
    SetCurrentHP(hadOverride ? data->CurrentHP : data->MaxHP);
}

// ---- tags -----------------------------------------------------------------------------------

void EnemyScript::AddTag(const std::string& tag, const SourcePtr& source) {
    // Listeners hear only of real changes: an empty tag or one already present ends here.
    // RemoveTag does the same for a tag that is not there.
    if (tag.empty() || !data->Tags.insert(tag).second) return;
    TagAddedDelegate.Invoke(this, source, tag);
}

void EnemyScript::RemoveTag(const std::string& tag, const SourcePtr& source) {
    if (tag.empty() || data->Tags.erase(tag) == 0) return;
    TagRemovedDelegate.Invoke(this, source, tag);
}

// An empty list gives false here but true in HasAllTags, so callers with optional tag lists must
// pick the right one.
bool EnemyScript::HasAnyTag(const std::vector<std::string>& tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& tag) { return data->Tags.contains(tag); });
}

bool EnemyScript::HasAllTags(const std::vector<std::string>& tags) const {
    return std::all_of(tags.begin(), tags.end(), [this](const std::string& tag) { return data->Tags.contains(tag); });
}

// Decided by the "Pawn" tag, not by the Block layer that Init gives the enemy.
bool EnemyScript::IsBlock() const { return data->Tags.contains("Pawn"); }

bool EnemyScript::IsImmuneBalls() const { return data->Tags.contains("ImmuneAll") || data->Tags.contains("ImmuneBalls"); }

// Checks `data` first, so it can be asked before Init and answers false. The other tag queries
// need Init to have run.
bool EnemyScript::IsBoss() const { return data && data->Tags.contains("Boss"); }

bool EnemyScript::CanActivateRowZero() const { return BoardPosition().Row() == 0 && EnemyBaseInfo().DestructMult() > 0; }

// ---- roles ----------------------------------------------------------------------------------

engine::Vec3 EnemyScript::Position() const { return transform().Position(); }

// True as soon as destruction of either the component or its object is requested, which can be
// before the object is actually gone.
bool EnemyScript::isNull() const { return IsDestroyRequested() || gameObject().IsDestroyRequested(); }

engine::Transform& EnemyScript::ViewParent() { return *viewTransform_; }

Effect* EnemyScript::AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source,
                               int duration, const engine::Dictionary& effectParameters) {
    // A dead enemy takes no new effects; callers get null and must check the result.
    if (!effect || IsDead) return nullptr;
    return AttachEffect(effect, typeName, std::move(source), duration, effectParameters);
}

void EnemyScript::RemoveEffect(Effect* effect, bool removeUncleansable) { DetachEffect(effect, removeUncleansable); }

void EnemyScript::RemoveAllEffectsByType(EffectType effectType) {
    for (Effect* effect : data->AttachedEffects.GetAllEffects(effectType)) RemoveEffect(effect, false);
}

// ---- fixed lists ----------------------------------------------------------------------------

const GridObject::LayerList& EnemyScript::enemyBlockingOccupancyLayers() {
    // Built once and shared, so the reference stays valid for callers to keep. This is the default
    // list of CanMoveTo.
    static const LayerList layers = {GridLayer::Block, GridLayer::IntangibleBlock};
    return layers;
}

const GridObject::LayerList& EnemyScript::blockOccupancyLayer() {
    static const LayerList layers = {GridLayer::Block};
    return layers;
}

const std::vector<EnemyAbilityTrigger>& EnemyScript::stunAbilityTriggers() {
    static const std::vector<EnemyAbilityTrigger> triggers = {
        EnemyAbilityTrigger::OnPostSpawn, EnemyAbilityTrigger::OnAction,    EnemyAbilityTrigger::OnPostAction,
        EnemyAbilityTrigger::OnPostMove,  EnemyAbilityTrigger::OnTurnStart, EnemyAbilityTrigger::OnTurnEnd};
    return triggers;
}

// Shares the stun list, so a trigger added there applies to silence as well.
const std::vector<EnemyAbilityTrigger>& EnemyScript::silenceAbilityTriggers() { return stunAbilityTriggers(); }

const std::vector<EnemyAbilityTrigger>& EnemyScript::rootAbilityTriggers() {
    // Holds only None, so it has no trigger in common with the stun list.
    static const std::vector<EnemyAbilityTrigger> triggers = {EnemyAbilityTrigger::None};
    return triggers;
}
