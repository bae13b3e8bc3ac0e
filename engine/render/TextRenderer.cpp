#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/InlineSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRuns.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Measures are taken at this many pixels per em and scaled to world units.
constexpr int kMeasurePixels = 64;
// The auto-sizing search stops when its bounds are this close (world units).
constexpr float kAutoSizePrecision = 0.005f;
constexpr const char* kLogContext = "TextRenderer";

// The inline sprite of `run` as drawn on a line whose top-left corner is `lineTopLeft`: its
// square centred in the run's advance, `box.top` below the line's top.
Rect InlineSpriteRect(InlineSpriteBox box, const TextRun& run, Vec2 lineTopLeft) {
    return {lineTopLeft.x + run.x + (run.width - box.size) / 2, lineTopLeft.y - box.top - box.size, box.size, box.size};
}

}  // namespace

void TextRenderer::SetFont(const FontAsset& asset) {
    font = asset.family;
    fontName = asset.name;
    fontMaterial = asset.name;
}

const TextLayout& TextRenderer::LayoutFor(CachedLayout& cache, std::string_view candidate, int pixels,
                                          float wrapPixels) const {
    LayoutKey key{std::string(candidate), font, pixels, wrapPixels, lineSpacing, false};
    if (cache.key != key) {
        cache.layout = LayOutText(candidate, font, pixels, wrapPixels, lineSpacing);
        cache.key = std::move(key);
    }
    return cache.layout;
}

const TextLayout& TextRenderer::DrawnLayout(int& pixels, int minPixels, float wrapPixels) const {
    LayoutKey key{text, font, pixels, wrapPixels, lineSpacing, autoSize};
    if (drawn_.key != key) {
        drawn_.layout = LayOutText(text, font, pixels, wrapPixels, lineSpacing);
        drawn_.pixels = pixels;
        // The font's hinting at a small whole size, and the rounding to it, can widen a word
        // past the box the measure at a large size found it fits, or a line into one more
        // line than the box's height holds: drawn a pixel smaller until it lays out as measured.
        if (autoSize) {
            float unit = 0;
            const TextLayout& measured = MeasureLayout(text, DrawnFontSize(), unit);
            const bool measuredBroken = measured.brokenWord;
            const size_t measuredLines = measured.lines.size();
            auto widened = [&] {
                return (drawn_.layout.brokenWord && !measuredBroken) || drawn_.layout.lines.size() > measuredLines;
            };
            while (widened() && drawn_.pixels > minPixels)
                drawn_.layout = LayOutText(text, font, --drawn_.pixels, wrapPixels, lineSpacing);
        }
        drawn_.key = std::move(key);
    }
    pixels = drawn_.pixels;
    return drawn_.layout;
}

const TextLayout& TextRenderer::MeasureLayout(std::string_view candidate, float size, float& unit) const {
    unit = size / float(kMeasurePixels);
    float wrap = maxWidth > 0 && size > 0 ? maxWidth / unit : 0;
    return LayoutFor(measured_, candidate, kMeasurePixels, wrap);
}

float TextRenderer::DrawnFontSize() const {
    if (!autoSize) return fontSize;
    AutoSizeKey key{{text, font, kMeasurePixels, 0, lineSpacing, false}, maxWidth, maxHeight, fontSizeMin, fontSizeMax};
    if (autoSizeKey_ == key) return autoSized_;
    auto fits = [&](float size) {
        float unit = 0;
        const TextLayout& layout = MeasureLayout(text, size, unit);
        // A word split across lines to fit the width does not fit: the text shrinks instead.
        return !layout.brokenWord && (maxWidth <= 0 || layout.width * unit <= maxWidth) &&
               (maxHeight <= 0 || layout.height * unit <= maxHeight);
    };
    float low = fontSizeMin, high = std::max(fontSizeMin, fontSizeMax);
    if (fits(high)) {
        low = high;
    } else {
        // The largest size that fits; the minimum when none does, where a word too long
        // for the box still breaks between its characters.
        while (high - low > kAutoSizePrecision) {
            float middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
    }
    autoSizeKey_ = std::move(key);
    autoSized_ = low;
    return low;
}

int TextRenderer::CharacterCount() const {
    float unit = 0;
    return MeasureLayout(text, DrawnFontSize(), unit).characterCount;
}

float TextRenderer::RenderedWidth() const {
    float unit = 0;
    return MeasureLayout(text, DrawnFontSize(), unit).width * unit;
}

float TextRenderer::RenderedHeight() const {
    float unit = 0;
    return MeasureLayout(text, DrawnFontSize(), unit).height * unit;
}

int TextRenderer::LineCount(std::string_view candidate) const {
    float unit = 0;
    return int(MeasureLayout(candidate, DrawnFontSize(), unit).lines.size());
}

void TextRenderer::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (text.empty() || visibleCharacters == 0) return;
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    float ppu = camera.PixelsPerUnit();
    float pixels = DrawnFontSize() * std::abs(scale.y) * ppu;
    int wholePixels = int(std::lround(pixels));
    if (wholePixels < 1) return;
    float wrapPixels = maxWidth * std::abs(scale.x) * ppu;
    int drawnPixels = wholePixels;
    const int minPixels = std::max(1, int(std::lround(fontSizeMin * std::abs(scale.y) * ppu)));
    const TextLayout& layout = DrawnLayout(drawnPixels, minPixels, wrapPixels);

    DrawRecord& r = out.emplace_back();
    r.kind = DrawKind::Text;
    r.color = color;
    r.text = text;
    r.position = camera.PicturePoint(t.Position()).xy();
    r.font = font;
    r.fontPixels = drawnPixels == wholePixels ? pixels : float(drawnPixels);
    r.wrapPixels = wrapPixels;
    r.align = alignment;
    r.lineHeightPixels = layout.lineHeight;
    if (enableVertexGradient)
        r.gradient = {Color::Scale(colorGradient.topLeft, color), Color::Scale(colorGradient.topRight, color),
                      Color::Scale(colorGradient.bottomLeft, color), Color::Scale(colorGradient.bottomRight, color)};
    const float top = r.position.y + layout.height / 2;
    // Sprites go after the text's record (which `out` may move as it grows), in white with
    // the text's opacity: a colour tint or a gradient is the glyphs' own.
    struct Sprite {
        int index;
        Rect rect;
    };
    std::vector<Sprite> sprites;
    // The stretches of colour tags, by colour.
    struct Tinted {
        Color color;
        std::vector<DrawTextLine> lines;
    };
    std::vector<Tinted> tinted;
    const size_t textIndex = out.size() - 1;
    const std::vector<TextColourSpan> colours = TextColours(text);
    const InlineSpriteBox box = InlineSpriteBoxOf(font, wholePixels);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int shown = visibleCharacters < 0 ? line.characterCount : visibleCharacters - line.firstCharacter;
        // An empty line draws nothing but the lines after it still draw; a reveal ends at the
        // first line it has not reached.
        if (line.characterCount == 0) continue;
        if (shown <= 0) break;
        float left = alignment == TextAlign::Left     ? r.position.x
                     : alignment == TextAlign::Center ? r.position.x - line.width / 2
                                                      : r.position.x - line.width;
        const Vec2 lineTopLeft{left, top - float(i) * layout.lineHeight};
        if (colours.empty() && line.text.find('\xF3') == std::string::npos) {
            // No sprite and no colour: LineRuns' one run of the whole line, without making it.
            const int lineShown = std::min(shown, CountCharacters(line.text));
            if (lineShown > 0)
                r.lines.push_back({line.text.substr(0, CharacterPrefixBytes(line.text, lineShown)),
                                   {lineTopLeft.x + 0.0f, lineTopLeft.y}});
            continue;
        }
        for (const TextRun& run : LineRuns(line, font, wholePixels, colours)) {
            const int runShown = std::min(shown - run.firstCharacter, run.characterCount);
            if (runShown <= 0) break;
            if (run.sprite >= 0) {
                sprites.push_back({run.sprite, InlineSpriteRect(box, run, lineTopLeft)});
                continue;
            }
            if (run.text.empty()) continue;
            DrawTextLine drawn{run.text.substr(0, CharacterPrefixBytes(run.text, runShown)), {lineTopLeft.x + run.x, lineTopLeft.y}};
            if (!run.color) {
                r.lines.push_back(std::move(drawn));
                continue;
            }
            // A colour tag's stretch draws in its colour, with the text's opacity.
            const Color tagged{run.color->r, run.color->g, run.color->b, run.color->a * color.a};
            auto same = std::find_if(tinted.begin(), tinted.end(), [&](const Tinted& t) { return t.color == tagged; });
            if (same == tinted.end()) same = tinted.insert(tinted.end(), Tinted{tagged, {}});
            same->lines.push_back(std::move(drawn));
        }
    }
    // Each colour's stretches as a record of their own after the text's, alike but for colour.
    for (Tinted& t : tinted) {
        DrawRecord copy = out[textIndex];
        copy.color = t.color;
        copy.gradient.reset();
        copy.lines = std::move(t.lines);
        out.push_back(std::move(copy));
    }
    if (sprites.empty()) return;
    const InlineSpriteTable* table = InlineSpriteTable::HasCurrent() ? &InlineSpriteTable::Current() : nullptr;
    const Color tint{1, 1, 1, color.a};
    for (const Sprite& sprite : sprites) {
        const InlineSpriteTable::Entry* entry = table ? table->Find(sprite.index) : nullptr;
        if (!entry) continue;
        AppendSpriteRecord(out, entry->key, sprite.rect, tint, kLogContext).greyscale = entry->greyscale;
    }
}

}  // namespace engine
