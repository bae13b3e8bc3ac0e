#include "engine/render/TextLayout.h"
#include "engine/render/TextRuns.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kDejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNotoCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kLogContext = "TextLayout";
constexpr int kMaxFontPixels = 1000;  // beyond any screen

// An inline sprite is held in the laid-out text as the code point U+F0000 + its index (the
// supplementary private use plane, which no text of ours writes).
constexpr char32_t kSpriteMarkFirst = 0xF0000;
constexpr int kMaxSpriteIndex = 0xFFFD;
constexpr size_t kSpriteMarkBytes = 4;
// The gap on each side of a sprite's square, in ems, as a glyph's side bearings.
constexpr float kSpriteBearing = 0.06f;
// How far a sprite's square sinks below the baseline, in ems, as a round glyph's bottom does.
constexpr float kSpriteDrop = 0.12f;
// Without the font file: the baseline this far down a line, in ems.
constexpr float kFallbackAscent = 0.8f;

const char* FontPath(FontFamily family) { return family == FontFamily::NotoSansCJK ? kNotoCjkPath : kDejaVuPath; }

// SDL_ttf started once, and every font opened, for the life of the process.
class FontTable {
public:
    FontTable() {
        started_ = TTF_Init() == 0;
        if (!started_) Log::Error(std::string("Failed to start SDL_ttf: ") + TTF_GetError(), kLogContext);
    }
    ~FontTable() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }
    TTF_Font* Get(FontFamily family, int pixels) {
        if (!started_) return nullptr;
        auto [it, inserted] = fonts_.try_emplace({int(family), pixels}, nullptr);
        if (!inserted) return it->second;
        it->second = TTF_OpenFont(FontPath(family), pixels);
        if (!it->second)
            Log::Error(std::string("Failed to open font ") + FontPath(family) + ": " + TTF_GetError(), kLogContext);
        return it->second;
    }

private:
    bool started_ = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // null: failed to open
};

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The code point whose encoding starts at `at` (a malformed sequence reads as its first byte).
char32_t CodePointAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || at + length > text.size()) return lead;
    char32_t point = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(text[at + k])) return lead;
        point = (point << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    }
    return point;
}

// Chinese, Japanese and Korean scripts may break a line between any two characters; other
// scripts only at spaces.
bool BreaksAnywhere(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kBlocks[] = {
        {0x1100, 0x11FF},  {0x2E80, 0x9FFF},  {0xA960, 0xA97F},  {0xAC00, 0xD7AF},
        {0xF900, 0xFAFF},  {0xFE30, 0xFE4F},  {0xFF00, 0xFFEF},  {0x20000, 0x3FFFF},
    };
    return std::any_of(std::begin(kBlocks), std::end(kBlocks),
                       [c](const auto& block) { return c >= block.first && c <= block.second; });
}

// Whether cutting `word` before byte `cut` splits it between two characters that allow no break.
bool SplitsWord(std::string_view word, size_t cut) {
    size_t previous = cut - 1;
    while (previous > 0 && IsContinuation(word[previous])) --previous;
    return !BreaksAnywhere(CodePointAt(word, previous)) && !BreaksAnywhere(CodePointAt(word, cut));
}

std::string SpriteMark(int index) {
    const char32_t c = kSpriteMarkFirst + char32_t(index);
    return {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
            char(0x80 | (c & 0x3F))};
}

// The index of the sprite mark at `at`, or -1 when no mark starts there.
int SpriteMarkAt(std::string_view text, size_t at) {
    const char32_t c = CodePointAt(text, at);
    return c >= kSpriteMarkFirst && c - kSpriteMarkFirst <= char32_t(kMaxSpriteIndex) ? int(c - kSpriteMarkFirst) : -1;
}

// Calls visit(glyphs, -1) for each stretch of glyphs and visit({}, index) for each sprite
// mark of `text`, in order; a text without marks is one stretch.
template <class Visit>
void ForEachRun(std::string_view text, Visit&& visit) {
    size_t start = 0;
    for (size_t at = text.find('\xF3'); at != std::string_view::npos; at = text.find('\xF3', at + 1)) {
        const int sprite = SpriteMarkAt(text, at);
        if (sprite < 0) continue;
        if (at > start) visit(text.substr(start, at - start), -1);
        visit(std::string_view(), sprite);
        start = at + kSpriteMarkBytes;
        at = start - 1;
    }
    if (start < text.size() || start == 0) visit(text.substr(start), -1);
}

// The sprite index of a "<sprite=N>" tag's argument ("=N"), or -1 when it is not one.
int SpriteTagIndex(std::string_view argument) {
    if (argument.size() < 2 || argument.front() != '=') return -1;
    int index = 0;
    for (char c : argument.substr(1)) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
        if (index > kMaxSpriteIndex) return -1;
    }
    return index;
}

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using WidthTable = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;
// Fonts stay open until the process ends (FontTable), so a font's address names it for good.
constexpr size_t kMaxMeasuredWidths = 4096;  // per font; then the table starts again
std::unordered_map<TTF_Font*, WidthTable>& MeasuredWidths() {
    static std::unordered_map<TTF_Font*, WidthTable> widths;
    return widths;
}

class Measurer {
public:
    Measurer(FontFamily family, int pixels) : font_(SharedFont(family, pixels)), pixels_(pixels) {}
    float Width(std::string_view text) const {
        float width = 0;
        ForEachRun(text, [&](std::string_view glyphs, int sprite) { width += sprite < 0 ? GlyphWidth(glyphs) : SpriteAdvance(); });
        return width;
    }
    /// `text` cut into glyph stretches and sprites, each placed after the ones before it.
    std::vector<TextRun> Runs(std::string_view text) const {
        std::vector<TextRun> runs;
        float x = 0;
        int character = 0;
        ForEachRun(text, [&](std::string_view glyphs, int sprite) {
            TextRun& run = runs.emplace_back();
            run.text = std::string(glyphs);
            run.sprite = sprite;
            run.firstCharacter = character;
            run.characterCount = sprite < 0 ? CountCharacters(glyphs) : 1;
            run.x = x;
            run.width = sprite < 0 ? GlyphWidth(glyphs) : SpriteAdvance();
            x += run.width;
            character += run.characterCount;
        });
        return runs;
    }
    float LineSkip() const { return font_ ? float(TTF_FontLineSkip(font_)) : float(pixels_) * 1.2f; }
    float Ascent() const { return font_ ? float(TTF_FontAscent(font_)) : float(pixels_) * kFallbackAscent; }
    float SpriteSize() const { return float(pixels_); }

private:
    float GlyphWidth(std::string_view text) const {
        if (text.empty()) return 0;
        if (font_) {
            // A font's measure of a text never changes; shaping a changed number (a hit's
            // damage, a counter) again every time it is laid out is most of the layout's cost.
            auto& widths = MeasuredWidths()[font_];
            if (auto known = widths.find(text); known != widths.end()) return float(known->second);
            int w = 0, h = 0;
            std::string measured(text);
            if (TTF_SizeUTF8(font_, measured.c_str(), &w, &h) == 0) {
                if (widths.size() >= kMaxMeasuredWidths) widths.clear();
                widths.emplace(std::move(measured), w);
                return float(w);
            }
        }
        return float(CountCharacters(text)) * float(pixels_) * 0.5f;
    }
    float SpriteAdvance() const { return float(pixels_) * (1 + 2 * kSpriteBearing); }

private:
    TTF_Font* font_;
    int pixels_;
};

// Lays out one paragraph (no '\n') into `out`, counting characters from `first`; sets
// `brokenWord` when a word had to be split where its script allows no break.
void WrapParagraph(std::string_view paragraph, const Measurer& measure, float wrap, int first,
                   std::vector<TextLine>& out, bool& brokenWord) {
    auto emit = [&](std::string text, int characters) {
        const float width = measure.Width(text);
        out.push_back({std::move(text), first, characters, width});
        first += characters;
    };
    if (wrap <= 0) {
        emit(std::string(paragraph), CountCharacters(paragraph));
        return;
    }
    std::string line;
    const size_t linesBefore = out.size();
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string_view word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (measure.Width(candidate) <= wrap) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) {
                emit(line, CountCharacters(line) + 1);  // the space it broke at
                line.clear();
            }
            // A word wider than the line breaks between characters.
            while (!word.empty() && measure.Width(word) > wrap) {
                size_t cut = 0;
                for (size_t next = 1; next <= word.size(); ++next) {
                    if (next < word.size() && IsContinuation(word[next])) continue;
                    if (measure.Width(word.substr(0, next)) > wrap) break;
                    cut = next;
                }
                if (cut == 0)  // not even one character fits: it takes a line of its own
                    for (cut = 1; cut < word.size() && IsContinuation(word[cut]); ++cut) {}
                if (cut < word.size() && SplitsWord(word, cut)) brokenWord = true;
                emit(std::string(word.substr(0, cut)), CountCharacters(word.substr(0, cut)));
                word.remove_prefix(cut);
            }
            line = std::string(word);
        }
        if (end == paragraph.size()) break;
        start = end + 1;
    }
    // An empty paragraph is an empty line; a word broken to its end leaves none to add.
    if (!line.empty() || out.size() == linesBefore) emit(line, CountCharacters(line));
}
}  // namespace

TTF_Font* SharedFont(FontFamily family, int pixels) {
    static FontTable table;
    return table.Get(family, std::clamp(pixels, 1, kMaxFontPixels));
}

int CountCharacters(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!IsContinuation(c) && c != '\n') ++count;
    return count;
}

size_t CharacterPrefixBytes(std::string_view text, int characters) {
    if (characters <= 0) return 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsContinuation(text[i]) && characters-- == 0) return i;
    return text.size();
}

std::optional<Color> ParseTagColour(std::string_view argument) {
    if (argument.empty() || argument.front() != '#') return std::nullopt;
    argument.remove_prefix(1);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (char c : argument)
        if (digit(c) < 0) return std::nullopt;
    auto channel = [&](size_t at, size_t digits) {
        const int value = digits == 1 ? digit(argument[at]) * 17 : digit(argument[at]) * 16 + digit(argument[at + 1]);
        return float(value) / 255;
    };
    if (argument.size() == 3) return Color{channel(0, 1), channel(1, 1), channel(2, 1), 1};
    if (argument.size() == 6) return Color{channel(0, 2), channel(2, 2), channel(4, 2), 1};
    if (argument.size() == 8) return Color{channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2)};
    return std::nullopt;
}

namespace {
// The text without its rich-text tags; with `keepSprites`, each "<sprite=N>" as its mark; with
// `colours`, where its colour tags change the colour.
std::string Flatten(std::string_view text, bool keepSprites, std::vector<TextColourSpan>* colours = nullptr) {
    static constexpr std::string_view kDropped[] = {"color", "b", "i", "u", "size", "sprite", "indent", "line-height"};
    std::string plain;
    plain.reserve(text.size());
    std::vector<std::optional<Color>> nested;  // the colour tags not closed yet, innermost last
    auto changeColour = [&](std::optional<Color> color) {
        const int at = CountCharacters(plain);
        if (!colours->empty() && colours->back().firstCharacter == at) colours->pop_back();
        const std::optional<Color> before = colours->empty() ? std::nullopt : colours->back().color;
        if (before != color) colours->push_back({at, color});
    };
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) break;
        plain.append(text.substr(at, open - at));
        std::string_view tag = text.substr(open + 1, close - open - 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        // "<#RRGGBB>" opens a colour as "<color=#RRGGBB>" does; "</color>" closes either.
        const std::optional<Color> shortColour = closing ? std::nullopt : ParseTagColour(tag);
        const std::string_view name = shortColour ? std::string_view("color") : tag.substr(0, tag.find('='));
        // An indent stands for the gap after a list's bullet: one space, where lines are not indented.
        if (name == "space" || (name == "indent" && !closing))
            plain += ' ';
        else if (name == "sprite" && keepSprites && SpriteTagIndex(tag.substr(name.size())) >= 0)
            plain += SpriteMark(SpriteTagIndex(tag.substr(name.size())));
        else if (std::find(std::begin(kDropped), std::end(kDropped), name) == std::end(kDropped))
            plain.append(text.substr(open, close - open + 1));
        if (colours && name == "color") {
            const std::optional<Color> around = nested.empty() ? std::nullopt : nested.back();
            if (!closing) {
                // An argument that is no colour still opens a tag, in the colour around it.
                const std::optional<Color> color =
                    shortColour ? shortColour : ParseTagColour(tag.substr(std::min(tag.size(), name.size() + 1)));
                nested.push_back(color ? color : around);
            } else if (!nested.empty()) {
                nested.pop_back();
            }
            changeColour(nested.empty() ? std::nullopt : nested.back());
        }
        at = close + 1;
    }
    if (at < text.size()) plain.append(text.substr(at));
    return plain;
}
}  // namespace

std::string PlainText(std::string_view text) { return Flatten(text, false); }

namespace {
// The colour in effect at character `at`.
std::optional<Color> ColourAt(std::span<const TextColourSpan> colours, int at) {
    std::optional<Color> color;
    for (const TextColourSpan& span : colours) {
        if (span.firstCharacter > at) break;
        color = span.color;
    }
    return color;
}

// `runs` of a line whose first character is `first`, each stretch of glyphs cut where `colours`
// changes and given its colour.
std::vector<TextRun> ColourRuns(std::vector<TextRun> runs, int first, std::span<const TextColourSpan> colours,
                                const Measurer& measure) {
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (TextRun& run : runs) {
        const int begin = first + run.firstCharacter;
        if (run.sprite >= 0 || run.characterCount == 0) {
            out.push_back(std::move(run));
            continue;
        }
        int cut = 0;  // characters of the run already placed
        float x = 0;  // their width
        while (cut < run.characterCount) {
            int next = run.characterCount;
            for (const TextColourSpan& span : colours)
                if (span.firstCharacter > begin + cut) {
                    next = std::min(next, span.firstCharacter - begin);
                    break;
                }
            TextRun& piece = out.emplace_back();
            const size_t from = CharacterPrefixBytes(run.text, cut), to = CharacterPrefixBytes(run.text, next);
            piece.text = run.text.substr(from, to - from);
            piece.firstCharacter = run.firstCharacter + cut;
            piece.characterCount = next - cut;
            piece.color = ColourAt(colours, begin + cut);
            const float end = next == run.characterCount ? run.width : measure.Width(std::string_view(run.text).substr(0, to));
            piece.x = run.x + x;
            piece.width = end - x;
            x = end;
            cut = next;
        }
    }
    return out;
}
}  // namespace

std::vector<TextRun> LineRuns(const TextLine& line, FontFamily family, int pixels,
                              std::span<const TextColourSpan> colours) {
    std::vector<TextRun> runs;
    if (line.text.find('\xF3') == std::string::npos) {
        // No sprite: the whole line, as the layout measured it.
        TextRun& run = runs.emplace_back();
        run.text = line.text;
        run.characterCount = CountCharacters(line.text);
        run.width = line.width;
        if (colours.empty()) return runs;
    }
    const Measurer measure(family, pixels);
    if (runs.empty()) runs = measure.Runs(line.text);
    return colours.empty() ? runs : ColourRuns(std::move(runs), line.firstCharacter, colours, measure);
}

InlineSpriteBox InlineSpriteBoxOf(FontFamily family, int pixels) {
    const Measurer measure(family, pixels);
    return {measure.SpriteSize(), measure.Ascent() - (1 - kSpriteDrop) * measure.SpriteSize()};
}

std::vector<TextColourSpan> TextColours(std::string_view text) {
    std::vector<TextColourSpan> colours;
    if (text.find("color") != std::string_view::npos) Flatten(text, true, &colours);
    return colours;
}

TextLayout LayOutText(std::string_view markedText, FontFamily family, int pixels, float wrapPixels, float lineSpacing) {
    const std::string plain = Flatten(markedText, true);
    const std::string_view text = plain;
    Measurer measure(family, pixels);
    TextLayout layout;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        WrapParagraph(paragraph, measure, wrapPixels, layout.characterCount, layout.lines, layout.brokenWord);
        layout.characterCount = layout.lines.back().firstCharacter + layout.lines.back().characterCount;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    layout.lineHeight = std::max(1.0f, measure.LineSkip() + lineSpacing * 0.01f * float(pixels));
    for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * float(layout.lines.size());
    return layout;
}

}  // namespace engine
