#pragma once
// EventAwareSpriteInformation: a sprite setting that follows the seasonal UI skin, one
// SpriteInformation per skin number (Default 0, then one per seasonal skin), falling back to
// the first entry for a skin it has no set entry for.

#include <vector>

#include "src/foundation/VisualMasks.h"
#include "src/ui/UiSkinModel.h"

/// The number of the seasonal UI skin in force.
inline int CurrentUiSkin() { return int(UiSkinModel::Current()); }

struct EventAwareSpriteInformation {
    /// Indexed by skin number; a new record holds one empty entry.
    std::vector<SpriteInformation> spriteList{SpriteInformation()};

    /// The current skin's entry when it lies in the list and is set, else the first.
    const SpriteInformation& GetSpriteInformation() const {
        const size_t skin = size_t(CurrentUiSkin());
        if (skin < spriteList.size() && spriteList[skin].IsValid()) return spriteList[skin];
        return spriteList.front();
    }
};
