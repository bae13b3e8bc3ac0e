/*
 * Writes given values into the parts of two list rows and skips a part whose handle is empty, so a
 * template may leave parts out. The battle row passes its texts to SetText, which may localize
 * them, while the hero row uses ShowPlain because its name and count are already final.
 */
#include "src/features/heroes/HeroStatRows.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/model/AchievementModel.h"
#include "src/model/HeroData.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"

void EndGameStatsListItem::Init(const std::string& statName, const std::string& statValue, bool enableBackground) {
    if (statNameText) statNameText->SetText(statName);
    if (statValueText) statValueText->SetText(statValue);
    if (background) background->gameObject().SetActive(enableBackground);
}

void HeroCampaignStatsListItem::Init(const HeroData& heroData) {
    if (heroIcon) heroIcon->SetSprite(heroparts::kHeroIconCollection, heroData.IconID());
    if (statNameText) HeroUISetters::ShowPlain(*statNameText, HeroUISetters::GetHeroLocalizedName(heroData));
    const AchievementModel* achievements = AchievementModel::instance();
    // Without an achievement model the count falls back to 0, so the row still shows a value.
    const int completions = achievements ? achievements->GetStageCompletionCount(heroData.id()) : 0;
    if (statValueText) HeroUISetters::ShowPlain(*statValueText, std::to_string(completions));
}
