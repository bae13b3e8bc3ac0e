#pragma once
// A developer gallery of the layout and small visual components: "Moulds/LayoutGallery"
// builds a canvas on the main camera with a table of tiles, a strip of equal slots, a
// clickable row, a masked scroll list, pulsing and flashing items, the masked sprite, the
// toon mesh, the particle clouds and the safe-area placement. `brackenfall --gallery` shows it.

#include <string_view>

/// The gallery's template path.
inline constexpr std::string_view kLayoutGalleryTemplate = "Moulds/LayoutGallery";
/// Registers kLayoutGalleryTemplate with the engine's templates.
void RegisterLayoutGalleryTemplates();
