/*
 * Shows one requirement at a time on a chip. Every setter first hides all parts through Reset and
 * then turns on its own, so a reused chip never keeps an earlier requirement beside the new one.
 */
#include "src/features/gauntlet/GauntletHeroRequirementDisplay.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroTagListItem.h"

// Each part is tested by itself, so a template that lacks one of them still works.
void GauntletHeroRequirementDisplay::Reset() {
    if (minStarsPart) minStarsPart->SetActive(false);
    if (heroIDSprite) heroIDSprite->gameObject().SetActive(false);
    if (heroTagListItem) heroTagListItem->gameObject().SetActive(false);
}

void GauntletHeroRequirementDisplay::SetMinStars(int stars) {
    Reset();
    if (minStarsPart) minStarsPart->SetActive(true);
    if (minStarsText) {
        minStarsText->skipLocalization = true;  // a number
        minStarsText->SetText(std::to_string(stars));
    }
}

void GauntletHeroRequirementDisplay::SetHeroIDSprite(const std::string& heroID) {
    Reset();
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
    // Reset has already run, so an unknown hero leaves the chip empty rather than showing the
    // previous portrait.
    if (!hero || !heroIDSprite) return;
    heroIDSprite->gameObject().SetActive(true);
    heroparts::ShowPortrait(*heroIDSprite, hero->IconID(), heroparts::kHeroIconCollection, ZVDisplayConst::DEFAULT_SPRITE_NAME);
}

void GauntletHeroRequirementDisplay::SetHeroTag(const std::string& tag) {
    Reset();
    if (!heroTagListItem) return;
    // The part is switched on before Init fills it with the tag.
    heroTagListItem->gameObject().SetActive(true);
    heroTagListItem->Init(tag, false, std::nullopt, std::nullopt);
}
