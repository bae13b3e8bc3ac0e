/*
 * Paints the event banners, chapter scenes, text frame and preview veil, and separately a store
 * banner around a hero's portrait. Each painter makes a canvas of its own, lays the picture down
 * from back to front (sky, specks, hills, landmarks, border) and passes it to the caller's sink
 * under a collection and a name. The small helpers draw straight onto the cairo context they are
 * given, so the order in which a painter calls them decides what covers what. Scattered detail
 * comes from random generators built afresh from a seed argument, so no random state is shared
 * between helpers.
 */
#include "tools/assetgen/EventArt.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"

namespace art {
namespace {

using namespace pal;

constexpr const char* kCollection = "Events";
constexpr double kPi = 3.14159265358979;
// The scenes place some pieces by fractions of these sizes and others by fixed pixels, such as the
// banner's tower at x = 180, so changing a size moves only part of a picture.
constexpr int kBannerW = 1024, kBannerH = 280;
constexpr int kChapterW = 1024, kChapterH = 360;

/// One event kind's look: its sky, its ground and its accent.
struct Kind {
    // Does two jobs: it ends up inside the sprite names, and its text decides which scene is
    // painted. Renaming a kind therefore affects both.
    const char* name;
    Rgb skyTop, skyBottom, ground, accent;
};

// Each row yields one banner and a full set of chapter scenes. A row whose name is not
// LegendaryHeroEvent gets the snow, firs and lanterns.
constexpr Kind kKinds[] = {
    {"LegendaryHeroEvent", Violet, Navy, Hex(0x3b2a55), Gold},
    {"HolidayEvent", Hex(0x1f3d66), Hex(0x6aa5d8), Ice, Red},
};

void Sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    // The context takes its own reference to the pattern, so the destroy below only gives up this
    // function's reference.
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

/// Rolling hills along the bottom, `rows` of them, each lighter towards the back.
void Hills(cairo_t* cr, double w, double h, Rgb ground, int rows, unsigned seed) {
    engine::Random random(seed);
    for (int row = rows - 1; row >= 0; --row) {
        const double base = h * (0.72 + 0.1 * row);
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, base);
        // Runs one step past the width so the ridge reaches the right edge even when the width is
        // no multiple of 60: at 1024 the last point is x = 1080. Each point lies 18 to 44 pixels
        // above the base.
        for (double x = 0; x <= w + 60; x += 60)
            cairo_line_to(cr, x, base - 18 - random.Range(0.0f, 26.0f));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        Toon(cr, Lighter(ground, 0.12 * (rows - 1 - row)), row == 0 ? 3 : 0);
    }
}

void Sparkles(cairo_t* cr, double w, double h, Rgb colour, int count, unsigned seed) {
    engine::Random random(seed);
    for (int i = 0; i < count; ++i) {
        // Stars keep to the upper 60 percent, y below 168 on a 280 high banner. The hills are
        // painted afterwards and hide those that fall behind the ridge.
        const double x = random.Range(0.0f, float(w)), y = random.Range(0.0f, float(h * 0.6));
        const double r = random.Range(3.0f, 8.0f);
        Star(cr, x, y, r, 4, 0.35);
        Flat(cr, colour, 0.85);
    }
}

/// A robed figure with a tall hat and a glowing staff: the legendary hero's silhouette.
void Archmage(cairo_t* cr, double cx, double ground, double height, Rgb accent) {
    // The figure is drawn in units where 200 make up the height, but the hat's tip is at 214. At
    // height 210 the scale is 1.05 and the tip stands about 225 pixels above the ground, so leave
    // that headroom.
    const double s = height / 200;
    Glow(cr, cx + 46 * s, ground - 170 * s, 40 * s, accent, 0.7);
    cairo_move_to(cr, cx - 40 * s, ground);
    cairo_line_to(cr, cx - 22 * s, ground - 120 * s);
    cairo_line_to(cr, cx + 22 * s, ground - 120 * s);
    cairo_line_to(cr, cx + 40 * s, ground);
    cairo_close_path(cr);
    Toon(cr, Violet, 3);
    cairo_arc(cr, cx, ground - 134 * s, 17 * s, 0, 2 * kPi);
    Toon(cr, Skin, 3);
    cairo_move_to(cr, cx - 30 * s, ground - 142 * s);
    cairo_line_to(cr, cx + 6 * s, ground - 214 * s);
    cairo_line_to(cr, cx + 30 * s, ground - 142 * s);
    cairo_close_path(cr);
    Toon(cr, Purple, 3);
    Star(cr, cx + 2 * s, ground - 170 * s, 8 * s, 5, 0.45);
    Flat(cr, Gold);
    RoundRect(cr, cx + 42 * s, ground - 168 * s, 7 * s, 168 * s, 3 * s);
    Toon(cr, WoodDark, 2.5);
    // Comes after the staff so that the orb covers its upper end.
    cairo_arc(cr, cx + 46 * s, ground - 172 * s, 12 * s, 0, 2 * kPi);
    Orb(cr, cx + 46 * s, ground - 172 * s, 12 * s, Cyan, 2.5);
}

/// A hanging festival lantern.
void Lantern(cairo_t* cr, double cx, double top, double size, Rgb colour) {
    // The cord starts at the canvas's top edge whatever the lantern's height, and the border
    // painted last covers its beginning.
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, top);
    cairo_set_source_rgba(cr, Ink.r, Ink.g, Ink.b, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Glow(cr, cx, top + size * 0.6, size * 1.2, Yellow, 0.5);
    Ellipse(cr, cx, top + size * 0.6, size * 0.45, size * 0.6);
    Toon(cr, colour, 2.5);
    RoundRect(cr, cx - size * 0.25, top, size * 0.5, size * 0.14, 2);
    Toon(cr, Gold, 2);
}

/// A snow-laden fir.
void Fir(cairo_t* cr, double cx, double ground, double height) {
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts a quarter of the height lower and is wider than the one before, and
        // reaches 0.38 of the height down, so neighbours overlap. At height 120 the tips are 120,
        // 90 and 60 above the ground, and the lowest edge ends 14.4 above it.
        const double top = ground - height + tier * height * 0.25, width = height * (0.28 + 0.1 * tier);
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, cx + width / 2, top + height * 0.38);
        cairo_line_to(cr, cx - width / 2, top + height * 0.38);
        cairo_close_path(cr);
        Toon(cr, Moss, 2.5);
        cairo_move_to(cr, cx, top);
        // The tier is only about 0.16 of its width to each side at this depth, so the snow at 0.2
        // hangs slightly over the slopes.
        cairo_line_to(cr, cx + width * 0.2, top + height * 0.12);
        cairo_line_to(cr, cx - width * 0.2, top + height * 0.12);
        cairo_close_path(cr);
        Flat(cr, White, 0.9);
    }
}

void Snow(cairo_t* cr, double w, double h, int count, unsigned seed) {
    engine::Random random(seed);
    for (int i = 0; i < count; ++i) {
        cairo_arc(cr, random.Range(0.0f, float(w)), random.Range(0.0f, float(h)), random.Range(1.5f, 4.5f), 0, 2 * kPi);
        Flat(cr, White, 0.8);
    }
}

/// A tower of stacked stones with a lit window: the legendary chapters' landmark.
void Tower(cairo_t* cr, double cx, double ground, double height, Rgb accent) {
    // The height covers the walls alone; the roof adds another 0.3. A height of 150 makes a tower
    // 195 pixels tall.
    RoundRect(cr, cx - height * 0.12, ground - height, height * 0.24, height, 6);
    Toon(cr, StoneDark, 3);
    cairo_move_to(cr, cx - height * 0.17, ground - height);
    cairo_line_to(cr, cx, ground - height * 1.3);
    cairo_line_to(cr, cx + height * 0.17, ground - height);
    cairo_close_path(cr);
    Toon(cr, Purple, 3);
    Glow(cr, cx, ground - height * 0.7, height * 0.12, accent, 0.8);
    RoundRect(cr, cx - height * 0.04, ground - height * 0.78, height * 0.08, height * 0.14, 4);
    Flat(cr, accent);
}

// Has to come last in a scene, since it frames whatever is already there. The outer line covers 1
// to 9 pixels from the edge and the inner one 12.5 to 15.5, leaving a strip of the scene between
// them.
void Border(cairo_t* cr, double w, double h, Rgb accent) {
    RoundRect(cr, 5, 5, w - 10, h - 10, 22);
    cairo_set_source_rgba(cr, accent.r, accent.g, accent.b, 1);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    RoundRect(cr, 14, 14, w - 28, h - 28, 16);
    cairo_set_source_rgba(cr, Ink.r, Ink.g, Ink.b, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintBanner(const SpriteSink& sink, const Kind& kind, unsigned seed) {
    Canvas canvas(kBannerW, kBannerH);
    cairo_t* cr = canvas.cr();
    Sky(cr, kBannerW, kBannerH, kind.skyTop, kind.skyBottom);
    // Wrapped in a string so that the text is compared; two plain char pointers would compare
    // addresses.
    const bool legendary = std::string(kind.name) == "LegendaryHeroEvent";
    if (legendary) {
        Sparkles(cr, kBannerW, kBannerH, Gold, 40, seed);
        // The hills take the next seed so their ridge does not draw the same random sequence as
        // the sparkles.
        Hills(cr, kBannerW, kBannerH, kind.ground, 2, seed + 1);
        Tower(cr, 180, kBannerH * 0.78, 150, kind.accent);
        Archmage(cr, kBannerW * 0.78, kBannerH * 0.9, 210, kind.accent);
    } else {
        Snow(cr, kBannerW, kBannerH, 90, seed);
        Hills(cr, kBannerW, kBannerH, kind.ground, 2, seed + 1);
        for (int i = 0; i < 4; ++i) Fir(cr, 90 + i * 110.0, kBannerH * 0.86, 120 + 20 * (i % 2));
        for (int i = 0; i < 5; ++i) Lantern(cr, kBannerW * 0.55 + i * 85.0, 30 + 24 * (i % 2), 46, i % 2 ? Red : Orange);
    }
    Border(cr, kBannerW, kBannerH, kind.accent);
    sink(canvas, kCollection, std::string("eventBanner_") + kind.name);
}

/// A chapter's scene: the kind's sky shifting with the chapter, with its landmark.
void PaintChapter(const SpriteSink& sink, const Kind& kind, int chapter) {
    Canvas canvas(kChapterW, kChapterH);
    cairo_t* cr = canvas.cr();
    // Chapters count from 0, which gives a weight of 0. Chapter 2 gives 0.36 for the top of the
    // sky and 0.216 for the bottom; from chapter 6 the top weight would exceed 1.
    const double shift = 0.18 * chapter;
    Sky(cr, kChapterW, kChapterH, Mix(kind.skyTop, Night, shift), Mix(kind.skyBottom, kind.accent, shift * 0.6));
    // Depends on the chapter alone (77, 90, 103 and so on), so both kinds use the same seed for
    // the same chapter.
    const unsigned seed = 77u + unsigned(chapter) * 13u;
    const bool legendary = std::string(kind.name) == "LegendaryHeroEvent";
    if (legendary) {
        Sparkles(cr, kChapterW, kChapterH, Lighter(kind.accent, 0.3), 30 + 10 * chapter, seed);
        Hills(cr, kChapterW, kChapterH, Mix(kind.ground, Earth, 0.2 * chapter), 3, seed + 1);
        Tower(cr, 260 + 160.0 * chapter, kChapterH * 0.8, 150 + 25.0 * chapter, kind.accent);
    } else {
        Snow(cr, kChapterW, kChapterH, 70 + 30 * chapter, seed);
        Hills(cr, kChapterW, kChapterH, kind.ground, 3, seed + 1);
        for (int i = 0; i <= chapter + 2; ++i) Fir(cr, 80 + i * 150.0, kChapterH * 0.9, 130 + 15 * (i % 3));
        // Chapter 0 has three lanterns and each later one adds another. The last hangs at x = 900
        // in chapter 2; a chapter 3 would put its last at 1090, beyond the 1024 wide canvas.
        for (int i = 0; i < 3 + chapter; ++i) Lantern(cr, 140 + i * 190.0, 24 + 30 * (i % 2), 50, i % 2 ? Red : Orange);
    }
    Border(cr, kChapterW, kChapterH, kind.accent);
    sink(canvas, kCollection, std::string("eventChapter_") + kind.name + "_" + std::to_string(chapter));
}

/// The frame under a chapter's number, title and description: parchment edged in gold.
void PaintTextBorder(const SpriteSink& sink) {
    constexpr int kW = 1024, kH = 300;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    RoundRect(cr, 6, 6, kW - 12, kH - 12, 26);
    Toon(cr, Mix(Paper, WoodDark, 0.75), 4);
    RoundRect(cr, 20, 20, kW - 40, kH - 40, 18);
    cairo_set_source_rgba(cr, Gold.r, Gold.g, Gold.b, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (const double x : {40.0, kW - 40.0})
        for (const double y : {40.0, kH - 40.0}) {
            Star(cr, x, y, 12, 4, 0.4);
            Flat(cr, Gold);
        }
    sink(canvas, kCollection, "eventTextBorder");
}

/// The preview overlay: a frosted veil with a keyhole.
void PaintPreviewVeil(const SpriteSink& sink) {
    constexpr int kSize = 512;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    RoundRect(cr, 4, 4, kSize - 8, kSize - 8, 30);
    Flat(cr, Night, 0.85);
    Snow(cr, kSize, kSize, 60, 5);
    Glow(cr, kSize / 2.0, kSize * 0.42, 120, Cyan, 0.35);
    cairo_arc(cr, kSize / 2.0, kSize * 0.38, 46, 0, 2 * kPi);
    Toon(cr, Gold, 4);
    cairo_arc(cr, kSize / 2.0, kSize * 0.38, 16, 0, 2 * kPi);
    Flat(cr, Ink);
    // The slot begins at y = 204.8, above the round hole's lower edge at about 210.6, so the two
    // dark shapes join into one keyhole.
    cairo_move_to(cr, kSize / 2.0 - 10, kSize * 0.4);
    cairo_line_to(cr, kSize / 2.0 + 10, kSize * 0.4);
    cairo_line_to(cr, kSize / 2.0 + 16, kSize * 0.5);
    cairo_line_to(cr, kSize / 2.0 - 16, kSize * 0.5);
    cairo_close_path(cr);
    Flat(cr, Ink);
    sink(canvas, kCollection, "eventPreviewVeil");
}

}  // namespace

void PaintHeroBanner(const SpriteSink& sink, const Rig& rig, const std::string& name, unsigned seed) {
    // The note's picture box is 6.4 times as wide as it is high.
    constexpr int kW = 1024, kH = 160, kFigure = 150;
    struct Weather {
        Rgb top, bottom, ground;
    };
    constexpr Weather kWeathers[] = {
        {Blue, Ice, Grass}, {Navy, Teal, GrassDark}, {Violet, Pink, Moss}, {Hex(0xd86a3a), Yellow, Earth}};
    // The seed picks the weather by its remainder as well as scattering the details: seed 6 takes
    // the third row, and seeds four apart share a sky. Adding a row reassigns the weather of
    // existing seeds.
    const Weather& sky = kWeathers[seed % (sizeof(kWeathers) / sizeof(kWeathers[0]))];
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    Sky(cr, kW, kH, sky.top, sky.bottom);
    Sparkles(cr, kW, kH, White, 24, seed);
    Hills(cr, kW, kH, sky.ground, 2, seed + 1);
    // The hero a third of the way in, standing on the front hill.
    Canvas figure(kFigure, kFigure);
    // The portrait gets a canvas of its own because it fills a square picture; it is then laid
    // over the scene as a whole.
    PaintPortrait(rig, figure, 4);
    // Puts the square's centre at 0.3 of the width and its bottom 4 pixels above the banner's: the
    // corner lands at x = 232.2, y = 6. Outside the square the surface is transparent, so the
    // paint below leaves the scene as it was.
    cairo_set_source_surface(cr, figure.surface(), kW * 0.3 - kFigure / 2.0, kH - kFigure - 4);
    cairo_paint(cr);
    Border(cr, kW, kH, Gold);
    // Goes to the store's collection instead of the events' one, under the caller's name with no
    // prefix added.
    sink(canvas, "Images/Store", name);
}

void PaintEventArt(const SpriteSink& sink) {
    unsigned seed = 11;
    for (const Kind& kind : kKinds) {
        // The seed is raised before the call, so the banners get 18 and 25. Inserting a kind
        // before another changes the later one's scatter, while the chapter scenes keep theirs.
        PaintBanner(sink, kind, seed += 7);
        for (int chapter = 0; chapter < kEventChapterBanners; ++chapter) PaintChapter(sink, kind, chapter);
    }
    PaintTextBorder(sink);
    PaintPreviewVeil(sink);
}

}  // namespace art
