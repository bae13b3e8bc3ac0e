// The battle rules of two modes: a gauntlet battle starts with the merchant's potions and the
// node's stage effect, and a tournament battle ends by itself when its tournament closes.

#include <optional>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/GauntletMerchantEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/features/gauntlet/GauntletModel.h"
#include "src/features/gauntlet/GauntletStageNodeInfo.h"
#include "src/features/tournament/TournamentModel.h"
#include "src/features/tournament/TournamentState.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ResourceTags.h"
#include "src/foundation/SchedulerModel.h"

namespace {

/// The gauntlet starter's plain key of the node's stage effect.
constexpr std::string_view kStageEffectKey = "stage_effect";
/// The class of the merchant's stat buffs.
constexpr std::string_view kBuffEffectClass = "BuffEffectScript";

// ---- calls into other parts --------------------------------------------------------------

/// GauntletStageEffectsController.Init: a node's effect creates nothing (and the clean-up has
/// nothing to remove). // waits: GauntletStageEffectsController
void InitStageEffect(GauntletStageEffectType /*type*/) {}

/// TournamentData.EndTimeWithClientGracePeriod: the tournament record carries no start and
/// duration, so a closing tournament is not scheduled; the finalized update that follows ends
/// the battle. // waits: TournamentData
std::optional<DateTimeOffset> EndTimeWithClientGracePeriod(const TournamentModel::CurrentTournament&) {
    return std::nullopt;
}

}  // namespace

// ---- gauntlet ---------------------------------------------------------------------------

void CoreGameController::InitGauntlet(const engine::Dictionary& parameters) {
    if (state_.GameType != ::GameType::Gauntlet) return;
    InitStageEffect(ZVTool::GetValueOrDefault(kStageEffectKey, parameters, GauntletStageEffectType::None));
    InitGauntletMerchantStartOfGameEffects();
    for (HeroScript* hero : AllLivingHeroes()) InitGauntletMerchantHeroBuffEffects(hero);
    if (session_)
        session_->Keep(events_.OnHeroResurrected.Subscribe([this](HeroScript* hero) { InitGauntletMerchantHeroBuffEffects(hero); }));
}

void CoreGameController::InitGauntletMerchantStartOfGameEffects() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    const auto effects = GauntletMerchantEffects::StartOfGameEffects(gauntlet->GetGauntletMerchantPerkEffectsObtained());
    if (effects.charge != 0 && state_.Player)
        state_.Player->SetCurrentCharge(state_.Player->CurrentCharge() + effects.charge);
    if (effects.cooldownReduction == 0) return;
    for (HeroScript* hero : AllLivingHeroes())
        for (ActiveSkill* skill : hero->ActiveSkills()) skill->ReduceCooldown(effects.cooldownReduction);
}

void CoreGameController::InitGauntletMerchantHeroBuffEffects(HeroScript* hero) {
    const GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet || !hero) return;
    for (const auto& buff : GauntletMerchantEffects::HeroBuffs(gauntlet->GetGauntletMerchantPerkEffectsObtained()))
        InitGauntletMerchantBuffEffect(buff.bonusType, buff.amount, hero);
}

void CoreGameController::InitGauntletMerchantBuffEffect(const std::string& buffEffectKey, float buffValue,
                                                        HeroScript* hero) {
    auto parameters = std::make_shared<engine::Dictionary>();
    parameters->Set(SharedEffectJSONTags::BonusType, buffEffectKey);
    parameters->Set(SharedEffectJSONTags::Amount, buffValue);
    Effect::CreateEffect(kBuffEffectClass, {.target = hero,
                                            .source = coreGameSource,
                                            .removeOnSourceKilled = true,
                                            .showInUI = true,
                                            .showViewIcon = true,
                                            .parameters = std::move(parameters)});
}

// ---- tournament ---------------------------------------------------------------------------

void CoreGameController::SubscribeTournamentForceEnd() {
    TournamentModel* tournaments = TournamentModel::instance();
    if (state_.GameType != ::GameType::Tournament || !tournaments || !session_) return;
    session_->Keep(tournaments->TournamentUpdated.Subscribe([this] { CheckForTournamentForceEnd(); }));
}

void CoreGameController::CheckForTournamentForceEnd() {
    // An update after the end (while the result is settled) changes nothing any more.
    if (state_.gameEnded) return;
    DeregisterCheckForTournamentForceEnd();
    const TournamentModel* tournaments = TournamentModel::instance();
    const TournamentModel::CurrentTournament* tournament = tournaments ? tournaments->Current() : nullptr;
    if (!tournament) return;
    switch (GetTournamentStateFromServerString(tournament->Status)) {
        case TournamentState::Finalizing:
            if (std::optional<DateTimeOffset> end = EndTimeWithClientGracePeriod(*tournament)) ScheduleTournamentForceEnd(*end);
            break;
        case TournamentState::Finalized:
            EndGame(ResultEnum::Retired);
            break;
        default:
            break;
    }
}

void CoreGameController::ScheduleTournamentForceEnd(const DateTimeOffset& at) {
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // The ticket belongs to this battle: should it ever outlive it, its serial is no battle's.
    state_.isTournamentForceEndScheduled = true;
    state_.tournamentForceEndSchedulerTicketId =
        scheduler->RegisterCallback(at, [self = engine::Handle<CoreGameController>(this), battle = BattleSerial()] {
            CoreGameController* controller = self.Get();
            if (!controller || !controller->IsCurrentBattle(battle)) return;
            controller->state_.isTournamentForceEndScheduled = false;
            controller->EndGame(ResultEnum::Retired);
        });
}

void CoreGameController::DeregisterCheckForTournamentForceEnd() {
    if (!state_.isTournamentForceEndScheduled) return;
    state_.isTournamentForceEndScheduled = false;
    if (SchedulerModel* scheduler = SchedulerModel::instance())
        scheduler->DeregisterCallback(state_.tournamentForceEndSchedulerTicketId);
    state_.tournamentForceEndSchedulerTicketId = -1;
}
