/*
 * Fills a shard icon's portrait and frame from a skin id and a rarity, and makes such an icon
 * tappable. The tappable item's Init and Awake may run in either order: whichever comes second
 * finds both the action and the awake flag set, and makes the subscription.
 */
#include "src/features/heroes/HeroShardVisuals.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/features/heroes/HeroUISetters.h"

std::string HeroShardVisualsScript::BorderName(HeroData::RarityEnum rarity) {
    return "HeroShardBorder" + ZVTool::GetEnumString(rarity);
}

void HeroShardVisualsScript::Init(std::string_view skinID, HeroData::RarityEnum rarity) {
    if (heroImage) heroImage->SetSprite(kHeroIconCollection, HeroUISetters::GetHeroIconSpriteName(skinID));
    if (shardBorder) shardBorder->SetSprite(kHudCollection, BorderName(rarity));
}

void HeroShardVisualsScript::SetColor(engine::Color color) {
    if (heroImage) heroImage->color = color;
}

void HeroSelectorItem::Init(const HeroData& heroData, std::function<void()> action) {
    if (shardVisualsScript) shardVisualsScript->Init(heroData);
    onClick = std::move(action);
    if (wasEnabled) Bind();
}

void HeroSelectorItem::Awake() {
    wasEnabled = true;
    if (onClick) Bind();
}

// The item keeps one subscription: binding again replaces the last action, and the item's
// destruction unbinds it.
void HeroSelectorItem::Bind() {
    if (!clickHandler) return;
    // The lambda holds its own copy of the action, so a changed `onClick` takes effect at the next
    // Bind.
    clicked = clickHandler->onClick.Subscribe([action = onClick] { action(); });
}
