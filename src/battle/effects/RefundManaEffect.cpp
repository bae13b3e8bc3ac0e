/*
 * Listens to the battle's skill completions, rolls a chance for those of its own hero and
 * schedules the refund. The subscription lives from Init to OnEffectRemoved. The delayed step
 * works only on values captured at the roll, then shows the burst, plays the sound and charges the
 * player.
 */
#include "src/battle/effects/RefundManaEffect.h"

#include "engine/app/Engine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/NumberFormat.h"
#include "src/app/LocalizationModel.h"

void RefundManaEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    activationChance = ZVTool::GetValueOrDefault("ActivationChance", Parameters(), 0.0f);
    if (CoreGameController* controller = BattleLink::Of(*this))
        skillComplete_ = controller->Events().OnActiveSkillComplete.Subscribe(
            [this](HeroScript* hero, ActiveSkill* skill) { OnActiveSkillComplete(hero, skill); });
}

void RefundManaEffect::OnEffectRemoved() {
    skillComplete_.Reset();
    Effect::OnEffectRemoved();
}

void RefundManaEffect::OnActiveSkillComplete(HeroScript* hero, ActiveSkill* skill) {
    // The event reports completions in the whole battle, so the hero is compared with this
    // effect's carrier.
    if (!skill || hero != dynamic_cast<HeroScript*>(Owner())) return;
    if (!engine::Engine::Current().gameplayRandom().Chance(activationChance)) return;
    // The cost is copied and the battle held by a handle, so the delayed call needs neither the
    // skill nor a battle that still exists.
    Invoke(
        [manaCost = skill->ManaCost, battle = engine::Handle<CoreGameController>(BattleLink::Of(*this))] {
            // A missing HUD costs only the burst; the mana is still given as long as the battle
            // and its player are there.
            if (const CoreGameHUD* hud = battle && battle->Session() ? battle->Session()->Hud() : nullptr; hud && hud->HUDFrame)
                CoreGameUtilities::SpawnParticleSystemInCoreGame(battle.Get(),
                    ManaBarFwoosh, hud->HUDFrame->transform().Position() + ManaBarFwooshOffset, 0);
            AudioManager::PlayOneSound(SoundEnum::LeaderSkillHumanActivate);
            CoreGameController* controller = battle.Get();
            if (controller && controller->State().Player) controller->State().Player->GainCharge(manaCost);
        },
        RefundDelaySeconds);
}

std::string RefundManaEffect::GetDescriptionString() const {
    // A chance of 0.125 becomes "12.5" and 0.25 becomes "25"; a failed format gives an empty
    // string.
    const std::string percent =
        ZVTool::TryFormatNumber(ZVTool::DecimalNumber(double(activationChance) * 100), "0.##").value_or(std::string());
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + std::string(ClassName), percent);
}
