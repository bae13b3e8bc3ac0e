/*
 * Shows how many of a sought item the player owns against the amount needed. Init stores the id
 * and the amount, fills the fixed parts such as icon and name, and subscribes to the model;
 * RefreshData then reads the owned count and passes it to the shared SetFindProgressBar. Model
 * events for other ids are ignored, those for the section's own id run RefreshData again. The rune
 * section refreshes itself at the end of its setup, while the shard section shows no progress
 * until RefreshData is called.
 */
#include "src/features/store/RewardInfoSection.h"

#include <algorithm>
#include <span>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/RuneBaseInfo.h"
#include "src/model/RuneModel.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/RuneWidgets.h"

// ---- the progress ---------------------------------------------------------------------------

void RewardInfoSection::Init(const std::string&, int required, bool hideProgress) {
    numRequired = required;
    shouldHideProgress = hideProgress;
    if (barContainerGo) barContainerGo->SetActive(!shouldHideProgress);
}

// The text is not capped while the bar is: 20 of 50 gives "20/50" and a fill of 0.4, 60 of 50
// gives "60/50" and a full bar.
void RewardInfoSection::SetFindProgressBar(int numPossessed) {
    if (shouldHideProgress) return;
    if (countText) HeroUISetters::ShowPlain(*countText, std::to_string(numPossessed) + "/" + std::to_string(numRequired));
    // Reached (0 of 0 included) reads as a full bar, never as a division.
    const float fill = numPossessed < numRequired ? std::clamp(float(numPossessed) / float(numRequired), 0.0f, 1.0f) : 1.0f;
    if (barProgressSprite) HeroUISetters::SetBarFill(*barProgressSprite, fill);
}

// ---- a hero's shards ------------------------------------------------------------------------

void ShardInfoSection::Init(const std::string& id, int required, bool hideProgress) {
    RewardInfoSection::Init(id, required, hideProgress);
    heroId = id;
    // Drops the subscriptions of an earlier Init, so a section set up again does not refresh twice
    // for one change.
    heroEvents_.clear();
    HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroId) : nullptr;
    if (hero) {
        if (shardIcon) shardIcon->Init(*hero);
        if (heroNameText) HeroUISetters::ShowPlain(*heroNameText, HeroUISetters::GetHeroLocalizedName(*hero));
    }
    // A hero that was not found is still followed, because RefreshData looks it up anew on each
    // event.
    if (!heroes) return;
    for (HeroModel::HeroEvent* changed : {&heroes->HeroStarsChangedDelegate, &heroes->HeroShardChangedDelegate})
        heroEvents_.push_back(changed->Subscribe([this](HeroData& changedHero) { HandleHeroDataChanged(changedHero); }));
}

void ShardInfoSection::RefreshData() {
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroId) : nullptr;
    if (!hero) return;
    // Must come before the bar is drawn, which divides by numRequired. The amount given to Init is
    // replaced here, so a gained star moves the goal at once.
    numRequired = heroes->GetShardsRequirementForHero(*hero);
    SetFindProgressBar(hero->shards());
    // Unlinked stars are left out; the span points into this local list and holds just for the
    // call.
    std::vector<engine::GameObject*> starObjects;
    for (const auto& star : stars)
        if (star) starObjects.push_back(star.Get());
    HeroUISetters::DisplayStar(hero, std::span<engine::GameObject* const>(starObjects));
}

void ShardInfoSection::HandleHeroDataChanged(const HeroData& hero) {
    if (hero.id() == heroId) RefreshData();
}

// ---- a rune ---------------------------------------------------------------------------------

void RuneInfoSection::Init(const std::string& id, int required, bool hideProgress) {
    RewardInfoSection::Init(id, required, hideProgress);
    runeId = id;
    RuneModel* runes = RuneModel::instance();
    const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(runeId) : nullptr;
    if (rune && runeBaseUISetter) runeBaseUISetter->Init(*rune);
    // The name is built from the id alone, so it is set even when the rune is unknown; the rarity
    // needs the rune's data.
    if (runeNameText) runeNameText->SetText("RUNE_NAME_" + runeId);
    if (rune && runeRarityText) {
        runeRarityText->SetText("RUNE_RARITY_" + std::to_string(rune->rarity));
        runeRarityText->SetColour(RuneModel::RarityToColour(rune->rarity));
    }
    RefreshData();
    runeChanged_.Reset();
    if (runes) runeChanged_ = runes->RuneChangeDelegate.Subscribe([this](const std::string& changed) { RuneChangeHandler(changed); });
}

void RuneInfoSection::RefreshData() {
    const RuneModel* runes = RuneModel::instance();
    // Without a model the count reads as 0. The amount needed stays the one given to Init, unlike
    // for shards.
    SetFindProgressBar(runes ? runes->GetRuneCount(runeId) : 0);
}

void RuneInfoSection::RuneChangeHandler(const std::string& changedRuneId) {
    if (changedRuneId == runeId) RefreshData();
}
