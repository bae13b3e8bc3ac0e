#pragma once
// Draws UTF-8 text at its object: left-aligned from it, centred on it, or right-aligned to
// it, and vertically centred, in a font asset with its material preset, a colour or a
// four-corner gradient, and optionally only its first characters (a typewriter reveal).
//
// The text is laid out (TextLayout) once per change of what shapes it, both for drawing and
// for the measures that labels ask for, so a label that stays the same costs no layout.
// Sizes are in world units. With auto-sizing, the font size is the largest between the
// minimum and the maximum at which the text fits the box (maxWidth x maxHeight) with every
// word whole on its line; only at the minimum may a word too long break inside.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/RenderComponent.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextRenderer : public RenderComponent {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string text_) : text(std::move(text_)) {}

    std::string text;                     ///< UTF-8; '\n' starts a line
    float fontSize = 0.5f;                ///< font size (em height) in world units
    Color color;
    TextAlign alignment = TextAlign::Left;
    FontFamily font = FontFamily::DejaVuSans;  ///< the family that draws; SetFont sets it
    std::string fontName = "DejaVuSans";       ///< the font asset's name
    std::string fontMaterial = "DejaVuSans";   ///< the material preset's name; empty: none
    float maxWidth = 0;                   ///< box width; longer lines wrap at words; 0: never
    float maxHeight = 0;                  ///< box height, for auto-sizing; 0: unbounded
    float lineSpacing = 0;                ///< added between lines, in hundredths of an em
    bool autoSize = false;
    float fontSizeMin = 0.2f, fontSizeMax = 0.4f;  ///< the auto-sizing range, world units
    bool enableVertexGradient = false;
    VertexGradient colorGradient{Color::White(), Color::White(), Color::White(), Color::White()};
    int visibleCharacters = -1;           ///< characters shown from the start; negative: all

    /// Takes `asset`'s family and name, and its default material (named as the font).
    void SetFont(const FontAsset& asset);
    FontAsset Font() const { return {fontName, font}; }

    /// The font size the text is drawn at: fontSize, or the auto-sized one. O(layouts) on change.
    float DrawnFontSize() const;
    /// The text's characters (code points other than '\n'). O(1) after the layout.
    int CharacterCount() const;
    /// The laid-out text's size in world units (unscaled by the transform).
    float RenderedWidth() const;
    float RenderedHeight() const;
    /// The number of lines `candidate` would take in this component's box and style.
    int LineCount(std::string_view candidate) const;

protected:
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;

private:
    // What shapes a layout; a cache is reused while its key is unchanged.
    struct LayoutKey {
        std::string text;
        FontFamily font;
        int pixels;
        float wrapPixels, lineSpacing;
        bool keepWords;  // drawn smaller, down to a minimum, rather than split a word
        bool operator==(const LayoutKey&) const = default;
    };
    struct CachedLayout {
        std::optional<LayoutKey> key;
        TextLayout layout;
        int pixels = 0;  // drawn: the size laid out, the key's or smaller to keep the words whole
    };
    const TextLayout& LayoutFor(CachedLayout& cache, std::string_view candidate, int pixels, float wrapPixels) const;
    /// The text laid out for drawing at `pixels`, wrapped at `wrapPixels`. When the font at that
    /// whole size splits a word that the auto-size measure kept whole, the size steps down (not
    /// below `minPixels`) until the words are whole; `pixels` becomes the size laid out.
    const TextLayout& DrawnLayout(int& pixels, int minPixels, float wrapPixels) const;
    /// The text laid out at the measuring size for `size`, in world units per pixel in `unit`.
    const TextLayout& MeasureLayout(std::string_view candidate, float size, float& unit) const;

    struct AutoSizeKey {
        LayoutKey layout;  // at the measuring size, wrap unused
        float maxWidth, maxHeight, fontSizeMin, fontSizeMax;
        bool operator==(const AutoSizeKey&) const = default;
    };

    mutable CachedLayout measured_, drawn_;
    mutable std::optional<AutoSizeKey> autoSizeKey_;
    mutable float autoSized_ = 0;
};

}  // namespace engine
