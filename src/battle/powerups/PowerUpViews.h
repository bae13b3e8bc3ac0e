#pragma once
// The looks every power-up shares, on the base template: the blob that immediate kinds show
// their icon in (BlobAnimationScript), the plain icon of the others, and the expiry badge with
// the turns left (ExpiryUIScript). Kinds that carry an object of their own (the ale cask, the
// ore mine, the scatter machine, the coin) find theirs in PowerUpObjects.h.

#include <string_view>

#include "src/battle/presentation/widgets/BlobAnimationScript.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"

/// The names of the base template's parts.
struct PowerUpTemplateParts {
    static constexpr std::string_view Collider = "Collider";
    static constexpr std::string_view Blob = "Blob";
    static constexpr std::string_view RawIcon = "RawIcon";
    /// The icon sprite inside the blob and inside the plain icon.
    static constexpr std::string_view Icon = "Icon";
    static constexpr std::string_view Expiry = "Expiry";
};
