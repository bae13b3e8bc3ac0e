#pragma once
// The small hero widgets that many screens share besides the tag chip:
// - HeroShardVisualsScript, the hero shard icon: the hero's portrait inside a frame coloured
//   by rarity, wherever hero shards are shown;
// - HeroSelectorItem, a shard icon that can be tapped, in lists that let the player pick a hero.
//
// The sprite names are made on each Init: they are short concatenations, and a cache of them
// would be state shared across runs for no measurable gain.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/HeroData.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine

class HeroShardVisualsScript : public engine::Component {
public:
    /// The portraits' collection ("iconHero" + skin id) and the frames' ("HeroShardBorder" + rarity).
    static constexpr const char* kHeroIconCollection = "Heroes";
    static constexpr const char* kHudCollection = "UI";

    engine::Handle<engine::SpriteRenderer> heroImage;
    engine::Handle<engine::SpriteRenderer> shardBorder;

    /// Init with the hero's skin id and rarity.
    void Init(const HeroData& heroData) { Init(heroData.SkinID(), heroData.Rarity()); }
    /// The portrait of the skin inside the frame of the rarity.
    void Init(std::string_view skinID, HeroData::RarityEnum rarity);
    /// Tints the portrait.
    void SetColor(engine::Color color);

    /// "HeroShardBorder" + the rarity's name.
    static std::string BorderName(HeroData::RarityEnum rarity);
};

class HeroSelectorItem : public engine::Component {
public:
    engine::Handle<engine::Clickable> clickHandler;
    engine::Handle<HeroShardVisualsScript> shardVisualsScript;

    /// Fills the icon from the hero and makes `onClick` the tap's action; before the item has
    /// woken, the action is bound when it wakes, once either way.
    void Init(const HeroData& heroData, std::function<void()> onClick);

protected:
    void Awake() override;

private:
    void Bind();

    bool wasEnabled = false;
    std::function<void()> onClick;
    engine::Subscription clicked;
};
