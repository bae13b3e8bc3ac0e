/*
 * Sets a hero up for battle and gives the rest of the game its stats, skills, animations and ball
 * tracking. Init must run first, because it creates the battle record that nearly everything else
 * reads; it then builds the skills and connects the HP bar, the info button and the view. Those
 * parts are held through handles and looked up at each use, so most calls simply do nothing once a
 * part is gone. SetBalls follows a launch through the balls' own events and drives the attack
 * animation from them.
 */
#include "src/battle/heroes/HeroScript.h"
#include "src/model/FormulasModel.h"

#include <algorithm>
#include <limits>

#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/battle/presentation/HeroInfoPanelButtonScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"

namespace {

/// Whether the campaign stage a skill is bound to is open (the stage exists and is unlocked).
bool IsCampaignStageUnlocked(const CampaignStageKey& stageKey) {
    // Without a campaign model, or for a stage it does not know, the answer is locked.
    MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(stageKey) : nullptr;
    return stage && stage->StageData.StageUnlocked;
}

}  // namespace

HeroScript::HeroScript() = default;
HeroScript::~HeroScript() = default;

// ---------------------------------------------------------------------------------------
// Set-up

void HeroScript::Init(std::shared_ptr<::HeroData> heroData) {
    // Taken before heroData is moved away on the next line. The pointer stays good because the
    // battle record keeps the hero's record alive.
    HeroBaseInfo = &heroData->HeroBaseInfo();
    data = std::make_unique<HeroGameData>(std::move(heroData));

    const CoreGameController* controller = BattleLink::Of(*this);
    if (controller) {
        const auto& slots = controller->AllHeroesPositions();
        const auto found = std::find(slots.begin(), slots.end(), this);
        // -1 marks a hero that is not among the controller's positions.
        HeroSlotIndex = found == slots.end() ? -1 : int(found - slots.begin());
    }

    const BattleSession* session = BattleSession::Of(*this);
    TurnPhaseController* phases = session ? session->TurnPhases() : nullptr;
    const ::HeroData& record = GetHeroData();
    for (const auto& records : {record.GetAllActiveSkills(), record.GetAllPassiveSkills(), record.GetAllLeaderSkills()})
        for (const HeroSkillData* skill : records) {
            // A skill with no unlock stage is not tied to the campaign; one that has a stage needs
            // both the open stage and its own unlock.
            const bool stageOpen = !skill->UnlockStage() || IsCampaignStageUnlocked(*skill->UnlockStage());
            if (!stageOpen || !skill->IsUnlocked()) continue;
            HeroSkill* created = CreateSkill(*skill, true);
            // A passive that runs its work in the turn phases joins them as the hero arrives.
            if (skill->SkillType() == HeroSkillType::Passive) PhaseControlResolver::ResolveToControllers(phases, created, true);
        }

    // Set again after the skills are built, so the hero starts full at whatever maximum holds by
    // then.
    data->CurrentHP = data->MaxHP;
    // The battle record subscribed to the same bonuses in its constructor, so the stats are
    // already refreshed when this runs and GetBallCount returns the new number. Subscribing after
    // the skill loop also means that building the skills sends no ball count events from here.
    ballCountHook_ = OnBonusUpdated().Subscribe([this](BonusType type, float) {
        if (type == BonusType::StartingBalls || type == BonusType::StartingBallsMult)
            HeroBallCountUpdatedDelegate.Invoke(GetBallCount());
    });
    PreviousPosition = transform().Position();
    // Both columns start equal, so the first MoveHero compares against where the hero really
    // stands.
    HeroColumn = HeroPreviousColumn = ClosestColumn(PreviousPosition.x);
    heroHpScript = engine::Handle<HeroHpScript>(HeroHpScript::CreateFor(*this));
    infoPanelButton = engine::Handle<HeroInfoPanelButtonScript>(HeroInfoPanelButtonScript::CreateFor(*this));
    view = engine::Handle<HeroView>(gameObject().GetComponentInChildren<HeroView>(true));
    if (HeroView* shown = view.Get()) shown->Init(*this);
}

HeroSkill* HeroScript::CreateSkill(const HeroSkillData& record, bool includeLeader) {
    // The new skill is returned whatever its type, but it enters a list of the battle record only
    // if its class matches the type that the record names.
    HeroSkill* skill = HeroSkill::Create(record, this, BattleLink::Of(*this));
    switch (record.SkillType()) {
        case HeroSkillType::Active:
            if (auto* active = dynamic_cast<ActiveSkill*>(skill)) data->ActiveSkills.push_back(active);
            break;
        case HeroSkillType::Passive:
            if (auto* passive = dynamic_cast<PassiveSkill*>(skill)) data->PassiveSkills.push_back(passive);
            break;
        case HeroSkillType::Leader:
            // Init passes true and AddSkill passes false, so a leader skill gained during battle
            // is created but not listed among the leader skills.
            if (auto* leader = dynamic_cast<LeaderSkill*>(skill); leader && includeLeader)
                data->LeaderSkills.push_back(leader);
            break;
        case HeroSkillType::None: break;
    }
    return skill;
}

// ---------------------------------------------------------------------------------------
// Stats and identity

float HeroScript::MaxHP() const { return std::max(data->MaxHP, std::numeric_limits<float>::denorm_min()); }

// The stored count is left alone, so it applies again as soon as the stun ends or the hero is
// resurrected.
int HeroScript::GetBallCount() const { return IsDead() || IsStunned() ? 0 : data->BallCount; }

void HeroScript::SetBallStats(float ballDamage, int ballCount) {
    // The base values are replaced too, so a later refresh starts from the new numbers and not
    // from the hero's record.
    data->BaseBallDamage = ballDamage;
    data->BaseBallCount = ballCount;
    data->RefreshStats();
    // Written over the refreshed values, so the given numbers count exactly, without bonuses. The
    // next refresh puts the bonuses back on top unless disableRefresh is set.
    data->BallDamage = ballDamage;
    data->BallCount = ballCount;
    data->HeroDamage = FormulasModel::GetHeroDamage(ballDamage, ballCount);
    HeroBallCountUpdatedDelegate.Invoke(GetBallCount());
}

const std::string& HeroScript::HeroId() const { return GetHeroData().id(); }
int HeroScript::HeroIdNum() const { return GetHeroData().idNum(); }
int HeroScript::stars() const { return GetHeroData().stars(); }
int HeroScript::level() const { return GetHeroData().level(); }
int HeroScript::UnlockStar() const { return GetHeroData().GetUnlockStar(); }
const std::string& HeroScript::SkinID() const { return HeroBaseInfo->SkinID(); }
const std::string& HeroScript::AnimationID() const { return HeroBaseInfo->AnimationID(); }
const std::string& HeroScript::AttackPS() const { return HeroBaseInfo->AttackPS(); }

bool HeroScript::HasBonus(const BonusPtr& bonus) const {
    // A null bonus is looked up as None and then answered with false. The comparison is by
    // pointer, so an equal bonus held in another object does not match.
    const auto all = data->AllBonuses.GetAllBonuses(bonus ? bonus->bonusType : BonusType::None);
    return bonus && std::find(all.begin(), all.end(), bonus) != all.end();
}

engine::Vec3 HeroScript::Position() const { return transform().Position(); }

// True as soon as destruction is requested for the component or its object, not only once it is
// carried out.
bool HeroScript::isNull() const { return IsDestroyRequested() || gameObject().IsDestroyRequested(); }

// ---------------------------------------------------------------------------------------
// Skills

void HeroScript::AddSkill(std::string_view serverSkillID, int level) {
    HeroModel* heroes = HeroModel::instance();
    std::shared_ptr<HeroSkillBaseInfo> baseInfo = heroes ? heroes->GetHeroSkillBaseInfoByServerID(serverSkillID) : nullptr;
    // An unknown ID, or a missing hero model, leaves the hero unchanged.
    if (!baseInfo) return;
    AddSkill(HeroSkillData(std::move(baseInfo), level));
}

void HeroScript::AddSkill(const HeroSkillData& heroSkillData) {
    // Only the skill's own unlock is checked here; the campaign stage that Init also asks for is
    // not.
    if (!heroSkillData.IsUnlocked()) return;
    // The skill is entered in the hero's record as well as in the battle lists.
    GetHeroData().AddSkill(heroSkillData.ServerSkillID(), heroSkillData);
    CreateSkill(heroSkillData, false);
}

void HeroScript::RemoveSkill(std::string_view serverSkillID) { GetHeroData().RemoveSkill(serverSkillID); }

bool HeroScript::CanUseActiveSkill(const ActiveSkill* skill) const {
    if (!HasActiveSkills() || !skill) return false;
    const CoreGameController* controller = BattleLink::Of(*this);
    const ::Player* team = controller ? controller->State().Player.Get() : nullptr;
    // Without a controller or a player the charge is not checked, and the skill's own test decides
    // alone.
    if (team && team->CurrentCharge() < GetActiveSkillManaCost(skill)) return false;
    return skill->CanUseActiveSkill();
}

bool HeroScript::UseActiveSkill(ActiveSkill* skill) {
    // The conditions are checked again at the moment of use, so a caller need not ask first and
    // can tell from the result whether the skill ran.
    if (!CanUseActiveSkill(skill)) return false;
    skill->UseActiveSkill();
    return true;
}

void HeroScript::CancelActiveSkill(ActiveSkill* skill) {
    AudioManager::PlayOneSound(SoundEnum::TapButton1);
    if (skill) skill->FireActiveSkillCancelledDelegate();
    const BattleSession* session = BattleSession::Of(*this);
    if (TargetingView* targeting = session ? session->Targets() : nullptr) targeting->DisableTargetingView();
    if (HeroView* shown = view.Get()) shown->PlayAnimation(HeroAnimations::Idle, HeroView::PlayType::Loop);
}

// Active skills cost this hero no charge, so the comparison in CanUseActiveSkill turns down only a
// charge below 0.
int HeroScript::GetActiveSkillManaCost(const ActiveSkill*) const { return 0; }

void HeroScript::PlaySpawnAnimation(std::function<void()> onComplete) {
    // With no view the callback runs at once, so whoever waits for the entrance still goes on.
    if (HeroView* shown = view.Get())
        shown->PlaySpawnAnimation(std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void HeroScript::PlayCheerAnimation() {
    if (HeroView* shown = view.Get()) shown->PlayCheerAnimation();
}

void HeroScript::DoSkillActivateAnimation() {
    HeroView* shown = view.Get();
    // A hero still hidden before its entrance keeps its spawn to come, which the battle waits on.
    if (!shown || !gameObject().ActiveInHierarchy()) return;
    // The callback looks the hero up through a handle, since the hero or its view may be gone when
    // the animation ends.
    shown->PlayChargeUpAnimation([self = engine::Handle<HeroScript>(this)] {
        HeroScript* hero = self.Get();
        HeroView* again = hero ? hero->view.Get() : nullptr;
        if (!again) return;
        // With balls still out the hero returns to its attack loop; otherwise it goes idle.
        if (hero->ballsToLaunch_ > 0) again->PlayPostAttackLoop();
        else again->PlayAnimation(HeroAnimations::Idle, HeroView::PlayType::Loop);
    });
}

void HeroScript::SetExpectedDamage(float upcomingDamage, const std::shared_ptr<Source>& source, float eventualDamage) {
    if (HeroHpScript* bar = heroHpScript.Get()) bar->SetExpectedDamage(upcomingDamage, source, eventualDamage);
}

void HeroScript::ToggleThickFurHealthBarVisual(bool toggle) {
    if (HeroHpScript* bar = heroHpScript.Get()) bar->ToggleThickFurHealthBarBorder(toggle);
}

void HeroScript::WalkOnOffScreen(float duration, bool isOffScreen, float moveDistance, float animationSpeed,
                                 engine::Ease easing, std::function<void()> onComplete) {
    if (IsDead()) return;
    if (HeroView* shown = view.Get())
        shown->PlayWalkInOffAnimation(duration, isOffScreen, moveDistance, animationSpeed, easing, std::move(onComplete));
}

void HeroScript::DisableHPVisuals() {
    if (HeroHpScript* bar = heroHpScript.Get()) bar->gameObject().SetActive(false);
}

void HeroScript::ScaleFigure(float factor) {
    if (HeroView* shown = view.Get()) {
        // The factor multiplies the present scale, so calls add up: 1.5 applied twice gives 2.25.
        // Depth is left as it is.
        const engine::Vec3 size = shown->transform().LocalScale();
        shown->transform().SetLocalScale({size.x * factor, size.y * factor, size.z});
    }
}

void HeroScript::SetBalls(const std::vector<BallScript*>& balls, bool resetBalls) {
    // Without a reset the new balls join the running launch: 3 balls and then 2 more make 5 to
    // wait for.
    if (resetBalls) {
        AllBalls.Clear();
        ballsToLaunch_ = 0;
        ballHooks_.clear();  // the balls of the launch before are gone by now
    }
    ballsToLaunch_ += int(balls.size());
    for (BallScript* ball : balls) {
        ballHooks_.push_back(ball->BallShotDelegate.Subscribe([this](BallScript*) {
            // Only the first shot of a launch starts the attack animation; the counter goes on
            // rising for the others.
            if (++launchedBalls_ != 1 || IsDead()) return;
            if (HeroView* shown = view.Get()) shown->PlayAttackAnimation();
        }));
        ballHooks_.push_back(ball->BallDestroyedDelegate.Subscribe([this](BallScript*) {
            // Despite its name, the counter falls when a ball is destroyed, not when it is
            // launched. The last one to go ends the attack and clears the shot counter, so the
            // next launch plays its attack animation again.
            if (--ballsToLaunch_ > 0) return;
            launchedBalls_ = 0;
            if (HeroView* shown = view.Get(); shown && !IsDead()) shown->PlayEndAttackAnimation({});
        }));
        AllBalls.Add(ball);
    }
}
