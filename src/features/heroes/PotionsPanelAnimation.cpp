// PotionsPanel's xp bar: the level-by-level animation after a level-up, its effects, the
// final state and the look at the level cap (PotionsPanel.h).

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/ZVAnimText.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/PotionsPanel.h"

namespace {

constexpr engine::Vec3 kEffectScale{4, 5, 0};
constexpr float kLevelUpSoundPause = 0.3f;
constexpr HeroUISetters::LevelDisplay kLevelDisplay{.displayNotMaxedProgressText = true, .isSmallBar = false,
                                                    .colourLevelText = false, .newLineLevelText = false};

// Without a hero model this returns 0, and that 0 is what the bar's fill is then computed against.
int XpToLevelUp(int level) {
    const HeroModel* heroes = HeroModel::instance();
    return heroes ? heroes->GetXPReqToLevelUp(level) : 0;
}

}  // namespace

void PotionsPanel::DrawLevel(int level, int xp) {
    HeroUISetters::DisplayLevelProgress(level, xp, xpProgressBarSprite.Get(), LevelProgressText.Get(), LevelText.Get(),
                                        kLevelDisplay);
}

// Plays one step of the bar, from the drawn state (prevLevel, prevXp) towards the hero's, which
// already holds the end result. DoneXpProgressAnimation advances the drawn state and calls back
// here until the two meet. With level 5 and 30 xp drawn and a hero at level 7 with 40 xp, the
// steps are: fill level 5 from 30, fill level 6 from 0, then level 7 from 0 to 40.
void PotionsPanel::XPProgressUIHandler() {
    const HeroData* hero = Hero();
    if (!hero) return;
    if (HeroListItem* card = heroListItem.Get()) card->UpdateView(heroID, HeroSortingType::Damage, true);
    // Worked out anew at each step, so steps lengthen as the gap closes: from level 5 to 7 they
    // take a third, a half and then the whole of kLevelProgressSeconds. The + 1 counts the last,
    // partial level and keeps the divisor at 1 when the levels are equal.
    eachLevelProgressDuration = kLevelProgressSeconds / float(hero->level() - prevLevel + 1);
    // A level-up that lands on exactly 0 xp ends here, because the step before it left prevXp at
    // 0.
    if (prevLevel == hero->level() && prevXp == hero->xp()) {
        PlayFinalAnimations();
    } else {
        const int requirement = XpToLevelUp(prevLevel);
        int goal = hero->xp();
        if (hero->level() != prevLevel) {
            goal = requirement;
            // Stays set over the following steps until PlayFinalAnimations shows the stat increase
            // and clears it.
            levelUp = true;
            // A bar that starts full has no distance to cover, so its end leads to the final state
            // and not to another step.
            incrementLevelAfterLevelUpAnimation = prevXp != requirement;
        } else {
            incrementLevelAfterLevelUpAnimation = false;
        }
        const float to = HeroUISetters::Fill(goal, requirement);
        // The whiteout jumps to the step's goal at once, and the blue fill then grows towards it.
        if (engine::SpriteRenderer* whiteout = XPProgressAnimationWhiteout.Get()) {
            whiteout->gameObject().SetActive(true);
            whiteout->addColor = engine::Color::White();
            HeroUISetters::SetBarFill(*whiteout, to);
        }
        if (engine::SpriteRenderer* bar = xpProgressBarSprite.Get()) {
            StopBarTweens();
            // The tween holds a handle, not the raw pointer, so an update that comes after the bar
            // is gone does nothing. Its target is the bar's object, the one StopBarTweens kills
            // by.
            engine::Handle<engine::SpriteRenderer> barHandle(bar);
            engine::TweenEngine::Current().ValueTo(HeroUISetters::Fill(prevXp, requirement), to,
                                                   eachLevelProgressDuration,
                                                   [barHandle](float fill) {
                                                       if (barHandle) HeroUISetters::SetBarFill(*barHandle, fill);
                                                   },
                                                   &bar->gameObject())
                .OnComplete([this] { DoneXpProgressAnimation(); });
        } else {
            // With no bar to tween, the step ends at once, so the level and xp still reach their
            // final values.
            DoneXpProgressAnimation();
        }
    }
    // Judged by the hero's real level, not prevLevel, so the cap look appears as soon as the first
    // step starts.
    UpdateUIAtMaxLevel();
}

void PotionsPanel::DoneXpProgressAnimation() {
    if (incrementLevelAfterLevelUpAnimation) {
        // The drawn level and xp must move on before XPProgressUIHandler runs again, since it
        // starts from them. Each pass brings prevLevel one closer to the hero's level, which ends
        // the chain.
        ++prevLevel;
        prevXp = 0;
        DrawLevel(prevLevel, prevXp);
        PlayLevelUpAnimationPS();
        XPProgressUIHandler();
        return;
    }
    // Remembers the xp reached, so that the next run starts from it.
    if (const HeroData* hero = Hero()) prevXp = hero->xp();
    PlayFinalAnimations();
}

void PotionsPanel::StopBarTweens() {
    for (engine::GameObject* target : {xpProgressBarSprite ? &xpProgressBarSprite->gameObject() : nullptr,
                                       LevelProgressText ? &LevelProgressText->gameObject() : nullptr})
        if (target) engine::TweenEngine::Current().KillTarget(target);
}

void PotionsPanel::PlayFinalAnimations() {
    StopBarTweens();
    // Hidden before the hero check, so the whiteout goes away even when there is no hero.
    if (XPProgressAnimationWhiteout) XPProgressAnimationWhiteout->gameObject().SetActive(false);
    const HeroData* hero = Hero();
    if (!hero) return;
    DrawLevel(hero->level(), hero->xp());
    // Gaining xp without a level changes the bar only, so the stat increase is skipped.
    if (!levelUp) return;
    levelUp = false;
    // The old values must be shown before the next two lines replace them with the baseline for
    // the next level-up.
    ShowHpAndDamageIncrease(oldDamage, oldHp);
    oldDamage = hero->GetHeroDamage();
    oldHp = hero->GetMaxHP();
}

void PotionsPanel::ShowHpAndDamageIncrease(float damageBefore, float hpBefore) {
    const HeroData* hero = Hero();
    if (hero && LevelText)
        ZVAnimText::GenerateHpAndDamageIncrease(LevelText->transform().Position(), damageBefore, hpBefore, *hero);
}

void PotionsPanel::PlayLevelUpAnimationPS() {
    // Short steps can follow each other closely, hence the minimum pause between two plays of the
    // sound.
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::LevelUp, 1, 1, 1, kLevelUpSoundPause);
    if (HeroListItem* card = heroListItem.Get())
        heroparts::PlayEffect(levelUpIconPS, kLevelUpIconEffect, card->transform(), kEffectScale);
    if (LevelText) heroparts::PlayEffect(levelUpTextPS, kLevelUpTextEffect, LevelText->transform(), kEffectScale);
}

void PotionsPanel::UpdateUIAtMaxLevel() {
    const HeroData* hero = Hero();
    // A missing hero counts as below the cap, which leaves the toggles showing and the note
    // hidden.
    const bool atCap = hero && hero->level() >= FormulasModel::GetCurrentMaxHeroLevelPossible();
    if (toggleButtonContainer) toggleButtonContainer->SetActive(!atCap);
    if (maxLevelContainer) maxLevelContainer->SetActive(atCap);
    if (!atCap) return;
    ShowModeTexts(0, 0);
    SetLevelUpButton(false);
}
