#pragma once
// A sprite named by a base name and a rarity: the frames, ribbons and backgrounds of hero
// cards, team slots and other hero widgets come in one sprite per rarity ("frameCommon",
// "frameEpic", ...). A widget keeps a list of them, filled by its template, and sets them all
// at once when its hero's rarity changes.

#include <span>
#include <string>

#include "engine/scene/Object.h"
#include "src/model/HeroData.h"

namespace engine {
class SpriteRenderer;
}

struct RaritySpriteDisplay {
    engine::Handle<engine::SpriteRenderer> sprite;
    std::string baseSpriteName;

    /// The sprite becomes `baseSpriteName` + the rarity's name ("Common" .. "Legendary"), in
    /// its renderer's own collection; nothing when the renderer is gone.
    void SetSprite(HeroData::RarityEnum rarity) const;
    /// SetSprite(rarity) on every entry.
    static void SetAll(std::span<const RaritySpriteDisplay> displays, HeroData::RarityEnum rarity);
};
