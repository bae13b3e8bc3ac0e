// Creation of hero skills by id, their wiring to the battle events, their parameters and the
// persistent-effect protocol.

#include "src/battle/skills/active/HeroSkill.h"

#include <cassert>
#include <utility>

#include "src/app/LocalizationModel.h"
#include "src/app/ServerVarsModel.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr std::string_view kToolTipPrefix = "SKILL_TOOLTIP_";

}  // namespace

HeroSkill::HeroSkill() : CoreGameInstance(CoreGameController::instance()) {}

HeroSkill::~HeroSkill() = default;

// ---------------------------------------------------------------------------------------
// Creation

HeroSkill* HeroSkill::Create(const ::HeroSkillData& record, HeroScript* owner) {
    const std::string& skillID = record.SkillID();
    if (!Classes().Contains(skillID)) {
        ZVDebug::LogError("No skill script found for: " + skillID);
        return nullptr;
    }
    const std::unique_ptr<HeroSkillClass> skillClass = Classes().Create(skillID);

    engine::GameObject* host = owner ? &owner->gameObject() : nullptr;
    if (!host) {
        CoreGameController* controller = CoreGameController::instance();
        engine::Transform* root = controller && controller->CoreGameGO ? &controller->CoreGameGO->transform() : nullptr;
        host = engine::GameObject::Create(ZVTool::Format("Skill [{0}]", skillID), root);
    }

    HeroSkill* skill = skillClass->AddTo(*host);
    // The creation hook: the skill listens from before Init on.
    skill->handledEvents_ = skillClass->HandledEvents();
    skill->RegisterHandlers();
    skill->Init(record, owner);
    return skill;
}

void HeroSkill::OnDestroy() { UnregisterHandlers(); }

// ---------------------------------------------------------------------------------------
// Wiring

void HeroSkill::RegisterHandlers() {
    if (!CoreGameInstance) return;
    for (int i = 0; i < int(HeroSkillEvent::Count); ++i) {
        const auto event = HeroSkillEvent(i);
        if (handledEvents_ & HeroSkillEventBit(event)) handlerSubscriptions_.push_back(Subscribe(*CoreGameInstance, event));
    }
}

void HeroSkill::UnregisterHandlers() {
    // A subscription whose event is gone (the game quitting) resets without effect.
    handlerSubscriptions_.clear();
    tagCountSubscription_.Reset();
}

engine::Subscription HeroSkill::Subscribe(CoreGameController& c, HeroSkillEvent event) {
    switch (event) {
        case HeroSkillEvent::OnGameStart: return c.OnGameStart.Subscribe([this] { OnGameStart(); });
        case HeroSkillEvent::OnGameEndInitiated: return c.OnGameEndInitiated.Subscribe([this] { OnGameEndInitiated(); });
        case HeroSkillEvent::OnTurnStartEnemy: return c.OnTurnStartEnemy.Subscribe([this] { OnTurnStartEnemy(); });
        case HeroSkillEvent::OnTurnStartPlayer: return c.OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayer(); });
        case HeroSkillEvent::OnTurnEndEnemy: return c.OnTurnEndEnemy.Subscribe([this] { OnTurnEndEnemy(); });
        case HeroSkillEvent::OnTurnEnd: return c.OnTurnEnd.Subscribe([this] { OnTurnEnd(); });
        case HeroSkillEvent::OnTurnEndPlayer: return c.OnTurnEndPlayer.Subscribe([this] { OnTurnEndPlayer(); });
        case HeroSkillEvent::OnBallsReady: return c.OnBallsReady.Subscribe([this] { OnBallsReady(); });
        case HeroSkillEvent::OnAdditionalBallsReady:
            return c.OnAdditionalBallsReady.Subscribe([this] { OnAdditionalBallsReady(); });
        case HeroSkillEvent::OnPreBallsLaunched:
            return c.OnPreBallsLaunched.Subscribe([this](engine::Vec2 angle) { OnPreBallsLaunched(angle); });
        case HeroSkillEvent::OnBallsLaunched:
            return c.OnBallsLaunched.Subscribe([this](engine::Vec2 angle) { OnBallsLaunched(angle); });
        case HeroSkillEvent::OnAdditionalBallsLaunched:
            return c.OnAdditionalBallsLaunched.Subscribe([this] { OnAdditionalBallsLaunched(); });
        case HeroSkillEvent::OnEnemySpawned:
            return c.OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { OnEnemySpawned(enemy); });
        case HeroSkillEvent::OnEnemyCreated:
            return c.OnEnemyCreated.Subscribe([this](EnemyScript* enemy) { OnEnemyCreated(enemy); });
        case HeroSkillEvent::OnEnemyKilled:
            return c.OnEnemyKilled.Subscribe(
                [this](EnemyScript* enemy, const SourcePtr& source) { OnEnemyKilled(enemy, source); });
        case HeroSkillEvent::OnEnemyDestroyed:
            return c.OnEnemyDestroyed.Subscribe(
                [this](EnemyScript* enemy, const SourcePtr& source) { OnEnemyDestroyed(enemy, source); });
        case HeroSkillEvent::Count: break;
    }
    assert(!"HeroSkill::Subscribe: not an event");
    return {};
}

// ---------------------------------------------------------------------------------------
// Initialisation and parameters

void HeroSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    SkillID = heroSkillData.SkillID();
    HeroSkillData = heroSkillData;
    Owner = owner;
    Source = std::make_shared<HeroSkillSource>(this);
    Parameters = heroSkillData.GetCurrentCumulativeParameters();
    ParseParameters();
    InitView();
    if (CoreGameInstance)
        tagCountSubscription_ = CoreGameInstance->OnGameStart.Subscribe([this] { ApplyHeroTagCount(); });
}

void HeroSkill::InitView() {
    view = gameObject().AddComponent<HeroSkillView>();
    view->Init("", Owner ? Owner->AttackPS() : std::string(), "", "");
}

void HeroSkill::ParseParameters() {
    using ZVTool::GetValueOrDefault;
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
    for (const engine::Value& tag : ZVTool::GetValueOrEmpty<engine::List>("BonusHitTags", Parameters)) {
        std::string text;
        if (!tag.IsNull() && ZVTool::TryConvert(tag, text)) bonusHitTags.push_back(std::move(text));
    }
}

const engine::Value* HeroSkill::GetParameter(std::string_view key) const { return Parameters.Find(key); }

void HeroSkill::SetParameter(std::string_view key, engine::Value value) { Parameters.Set(key, std::move(value)); }

void HeroSkill::RemoveParameter(std::string_view key) { Parameters.Remove(key); }

// ---------------------------------------------------------------------------------------
// Persistent effects

void HeroSkill::FireHeroSkillPersistentEffectStartDelegate() {
    if (wait) std::exchange(wait, nullptr)();
    if (!CoreGameInstance) return;
    wait = CoreGameInstance->Wait();
    CoreGameInstance->OnHeroSkillPersistentEffectStart.Invoke(Owner, this);
}

void HeroSkill::FireHeroSkillPersistentEffectCompleteDelegate() {
    if (wait) std::exchange(wait, nullptr)();
    if (CoreGameInstance) CoreGameInstance->OnHeroSkillPersistentEffectComplete.Invoke(Owner, this);
}

std::string HeroSkill::GetToolTipDesc() const {
    return LocalizationModel::GetLocalizedString(std::string(kToolTipPrefix) + SkillID);
}
