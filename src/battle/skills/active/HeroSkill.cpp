// Creation of hero skills by id, their wiring to the battle events, their parameters and the
// persistent-effect protocol.

#include "src/battle/skills/active/HeroSkill.h"

#include <utility>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/Formatting.h"

namespace {

// Joined with the skill id to form the localization key, as in
// SKILL_TOOLTIP_ActiveSkillHeightenedSenses.
constexpr std::string_view kToolTipPrefix = "SKILL_TOOLTIP_";

}  // namespace

HeroSkill::HeroSkill() = default;

HeroSkill::~HeroSkill() = default;

// ---------------------------------------------------------------------------------------
// Creation

HeroSkill* HeroSkill::Create(const ::HeroSkillData& record, HeroScript* owner, CoreGameController* battle) {
    const std::string& skillID = record.SkillID();
    // Checked before any object is made, so an unknown id leaves nothing behind in the scene.
    if (!Classes().Contains(skillID)) {
        ZVDebug::LogError("No skill script found for: " + skillID);
        return nullptr;
    }
    // Needed only during creation; the skill itself is a component of the host and outlives it.
    const std::unique_ptr<HeroSkillClass> skillClass = Classes().Create(skillID);

    engine::GameObject* host = owner ? &owner->gameObject() : nullptr;
    if (!host) {
        // Without a battle or its root object this is null, and the new host is created with no
        // parent.
        engine::Transform* root =
            battle && battle->State().CoreGameGO ? &battle->State().CoreGameGO->transform() : nullptr;
        host = engine::GameObject::Create(ZVTool::Format("Skill [{0}]", skillID), root);
    }

    HeroSkill* skill = skillClass->AddTo(*host);
    skill->CoreGameInstance = battle;
    // The creation hook: the skill listens from before Init on.
    skill->handledEvents_ = skillClass->HandledEvents();
    // Needs both assignments above: without CoreGameInstance it returns at once, and with an empty
    // event set it subscribes nothing.
    skill->RegisterHandlers();
    skill->Init(record, owner);
    return skill;
}

void HeroSkill::OnDestroy() {
    // A virtual call, so a subclass that keeps further subscriptions drops them here too.
    UnregisterHandlers();
    // A skill that goes while its effect runs must not hold the battle's barrier to its cap.
    if (wait) std::exchange(wait, nullptr)();
}

// ---------------------------------------------------------------------------------------
// Wiring

void HeroSkill::RegisterHandlers() {
    if (!CoreGameInstance) return;
    // The handlers capture `this` and call virtual methods, so the subclass's override runs; the
    // subscriptions must not outlive the skill.
    BattleEvents& events = CoreGameInstance->Events();
    // Only what the class handles, in this order: the other events keep no subscriber of it.
    const auto hear = [this](HeroSkillEvent event, auto& battleEvent, auto handler) {
        // Tests the event's bit in the class's set: OnTurnEnd has value 5, so its bit is 1 << 5 =
        // 32, and a skill handling only that event passes this test once.
        if (handledEvents_ & HeroSkillEventBit(event)) handlerSubscriptions_.push_back(battleEvent.Subscribe(handler));
    };
    using E = HeroSkillEvent;
    hear(E::OnGameStart, events.OnGameStart, [this] { OnGameStart(); });
    hear(E::OnGameEndInitiated, events.OnGameEndInitiated, [this] { OnGameEndInitiated(); });
    hear(E::OnTurnStartEnemy, events.OnTurnStartEnemy, [this] { OnTurnStartEnemy(); });
    hear(E::OnTurnStartPlayer, events.OnTurnStartPlayer, [this] { OnTurnStartPlayer(); });
    hear(E::OnTurnEndEnemy, events.OnTurnEndEnemy, [this] { OnTurnEndEnemy(); });
    hear(E::OnTurnEnd, events.OnTurnEnd, [this] { OnTurnEnd(); });
    hear(E::OnTurnEndPlayer, events.OnTurnEndPlayer, [this] { OnTurnEndPlayer(); });
    hear(E::OnBallsReady, events.OnBallsReady, [this] { OnBallsReady(); });
    hear(E::OnAdditionalBallsReady, events.OnAdditionalBallsReady, [this] { OnAdditionalBallsReady(); });
    hear(E::OnPreBallsLaunched, events.OnPreBallsLaunched, [this](engine::Vec2 angle) { OnPreBallsLaunched(angle); });
    hear(E::OnBallsLaunched, events.OnBallsLaunched, [this](engine::Vec2 angle) { OnBallsLaunched(angle); });
    hear(E::OnAdditionalBallsLaunched, events.OnAdditionalBallsLaunched, [this] { OnAdditionalBallsLaunched(); });
    hear(E::OnEnemySpawned, events.OnEnemySpawned, [this](EnemyScript* enemy) { OnEnemySpawned(enemy); });
    hear(E::OnEnemyCreated, events.OnEnemyCreated, [this](EnemyScript* enemy) { OnEnemyCreated(enemy); });
    hear(E::OnEnemyKilled, events.OnEnemyKilled,
         [this](EnemyScript* enemy, const SourcePtr& source) { OnEnemyKilled(enemy, source); });
    hear(E::OnEnemyDestroyed, events.OnEnemyDestroyed,
         [this](EnemyScript* enemy, const SourcePtr& source) { OnEnemyDestroyed(enemy, source); });
}

void HeroSkill::UnregisterHandlers() {
    // A subscription whose event is gone (the game quitting) resets without effect.
    handlerSubscriptions_.clear();
    // Taken in Init, not in RegisterHandlers, but dropped here as well, so registering again does
    // not bring it back.
    tagCountSubscription_.Reset();
}

// ---------------------------------------------------------------------------------------
// Initialisation and parameters

void HeroSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    SkillID = heroSkillData.SkillID();
    // The member has the same name as its type, which is why the type is written ::HeroSkillData
    // in this class.
    HeroSkillData = heroSkillData;
    Owner = owner;
    Source = std::make_shared<HeroSkillSource>(this);
    // Has to precede ParseParameters, which reads only this dictionary.
    Parameters = heroSkillData.GetCurrentCumulativeParameters();
    ParseParameters();
    InitView();
    // Independent of handledEvents_: ApplyHeroTagCount is called at game start even for a class
    // that declares no OnGameStart.
    if (CoreGameInstance)
        tagCountSubscription_ = CoreGameInstance->Events().OnGameStart.Subscribe([this] { ApplyHeroTagCount(); });
}

void HeroSkill::InitView() {
    view = gameObject().AddComponent<HeroSkillView>();
    // A skill without an owner passes an empty string in place of the hero's attack effect.
    view->Init("", Owner ? Owner->AttackPS() : std::string(), "", "");
}

void HeroSkill::ParseParameters() {
    using ZVTool::GetValueOrDefault;
// The key's name becomes the lookup string and the field's present value the fallback, so an
// absent "CritChance" leaves critChance at 1 and an absent "Amount" leaves amount at 0.
#define HERO_SKILL_READ(Key, field) field = GetValueOrDefault(#Key, Parameters, field);
    HERO_SKILL_FLOAT_PARAMS_DEFAULT_1(HERO_SKILL_READ)
    HERO_SKILL_FLOAT_PARAMS_DEFAULT_0(HERO_SKILL_READ)
    HERO_SKILL_INT_PARAMS_DEFAULT_0(HERO_SKILL_READ)
    HERO_SKILL_BOOL_PARAMS(HERO_SKILL_READ)
#undef HERO_SKILL_READ
    growthRate = GetValueOrDefault("GrowthRate", Parameters, ServerVarsModel::SkillGrowthRate);
    distance = GetValueOrDefault("Distance", Parameters, distance);
    bonusType = GetValueOrDefault("BonusType", Parameters, bonusType);
    // Element by element, so that one bad entry costs that tag and not the skill.
    bonusHitTags.clear();
    // Null entries and those that don't convert to text are skipped and the order is kept: a text,
    // a null and a text give two tags.
    for (const engine::Value& tag : ZVTool::GetValueOrEmpty<engine::List>("BonusHitTags", Parameters)) {
        std::string text;
        if (!tag.IsNull() && ZVTool::TryConvert(tag, text)) bonusHitTags.push_back(std::move(text));
    }
}

const engine::Value* HeroSkill::GetParameter(std::string_view key) const { return Parameters.Find(key); }

// Changes the dictionary only. Parsed fields are not refreshed: after setting "Duration" here,
// `duration` keeps its old value until ParseParameters runs again.
void HeroSkill::SetParameter(std::string_view key, engine::Value value) { Parameters.Set(key, std::move(value)); }

void HeroSkill::RemoveParameter(std::string_view key) { Parameters.Remove(key); }

// ---------------------------------------------------------------------------------------
// Persistent effects

void HeroSkill::FireHeroSkillPersistentEffectStartDelegate() {
    // At most one handle is held, so starting twice in a row still needs a single completion. The
    // exchange empties `wait` before the release runs, so a nested call can't release the same
    // handle again.
    if (wait) std::exchange(wait, nullptr)();
    if (!CoreGameInstance) return;
    // Taken before the event is raised, so listeners already find the barrier held.
    wait = CoreGameInstance->Wait();
    CoreGameInstance->Events().OnHeroSkillPersistentEffectStart.Invoke(Owner, this);
}

void HeroSkill::FireHeroSkillPersistentEffectCompleteDelegate() {
    // Released before the event, so a listener that starts another persistent effect gets a fresh
    // handle that this call leaves alone. The event is raised even if no handle was held.
    if (wait) std::exchange(wait, nullptr)();
    if (CoreGameInstance) CoreGameInstance->Events().OnHeroSkillPersistentEffectComplete.Invoke(Owner, this);
}

void HeroSkill::PlayPSEffect(engine::Vec3 position, EnemyScript* enemy) {
    // The view exists only once InitView has run; before that the call does nothing.
    if (view) view->PlayEffect(position, enemy);
}

std::string HeroSkill::GetToolTipDesc() const {
    return LocalizationModel::GetLocalizedString(std::string(kToolTipPrefix) + SkillID);
}
