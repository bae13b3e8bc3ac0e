#pragma once
// What a text looks like beyond its words: the font asset it is set in, the material preset
// of that font, and a four-corner colour gradient.
//
// The system has two font families (Latin and CJK); a font asset gives a family the name that
// game styles choose it by ("Montserrat", "Yuanti"). A material preset (outline, underlay,
// inner shadow) is kept by name only and drawn as the plain font, so a label keeps its preset
// through font changes and a later renderer can draw it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct FontAsset {
    std::string name = "DejaVuSans";
    FontFamily family = FontFamily::DejaVuSans;
    bool operator==(const FontAsset&) const = default;
};

/// Colours at the four corners of each line; the text colour multiplies them.
struct VertexGradient {
    Color topLeft, topRight, bottomLeft, bottomRight;
    constexpr bool operator==(const VertexGradient&) const = default;
    /// `top` along the top edge fading to `bottom` along the bottom one.
    static constexpr VertexGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    /// `left` along the left edge fading to `right` along the right one.
    static constexpr VertexGradient Horizontal(Color left, Color right) { return {left, right, left, right}; }
};

/// The built-in fonts and material presets by resource path ("Font/Baloo",
/// "Font/Baloo_Underlay"). The registry is closed: filled at start-up; an unknown path is
/// answered with nothing (callers decide whether that is an error).
class FontLibrary {
public:
    /// Registers (or replaces) the font at `path`.
    static void RegisterFont(const std::string& path, FontAsset font);
    /// Registers a material preset's name at `path`.
    static void RegisterMaterial(const std::string& path, std::string material);
    /// The font at `path`, or nothing. O(log n).
    static std::optional<FontAsset> FindFont(std::string_view path);
    /// The material preset at `path`, or nothing. O(log n).
    static std::optional<std::string> FindMaterial(std::string_view path);
    /// Empties the registry (tests).
    static void Clear();
};

}  // namespace engine
