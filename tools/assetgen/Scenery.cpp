/*
 * Paints the stage backdrops and the bar above the board from one table of palettes. A requested
 * name is matched to a table row, whose colours and feature then steer a single painter: sky
 * gradient, shapes on the horizon, ground, and props down both sides, each layer covering the
 * last. The randomness comes from one generator seeded by the caller, so the same row, size and
 * seed repeat the same picture. The top bar uses the same lookup but no randomness.
 */
#include "tools/assetgen/Scenery.h"

#include <cmath>

#include "engine/core/Random.h"

namespace art {

namespace {

// A new value needs its own case among the horizon shapes, where nothing is drawn without one; the
// edge props fall back to plain stones.
enum class Feature { Hills, Dunes, Trees, Pillars, Ice, Graves, Lava, Dungeon, Arena };
struct Scenery {
    const char* name;
    Rgb sky, ground, accent;
    Feature feature;
};

// The first row doubles as the fallback of SceneryOf, so it must stay first. The names also become
// sprite names: PaintSprites emits "theme" and "topBar" plus each of them.
const Scenery kSceneries[] = {
    {"None", Hex(0x8fc3e0), pal::Grass, pal::GrassDark, Feature::Hills},
    {"Desert", Hex(0xf3c98b), Hex(0xd9a25f), Hex(0xb77a3e), Feature::Dunes},
    {"Grassland", Hex(0x9fd3ec), pal::Grass, pal::GrassDark, Feature::Hills},
    {"ElfForest", Hex(0x7fbfa0), Hex(0x4f8f4a), Hex(0x2f5f3a), Feature::Trees},
    {"TempleOfJustice", Hex(0xe8d8b0), Hex(0xc8b890), pal::Gold, Feature::Pillars},
    {"IceCastle", Hex(0xbfe4f5), Hex(0xdff3fb), pal::Cyan, Feature::Ice},
    {"CreepyForest", Hex(0x4a4a6a), Hex(0x3a4a3a), Hex(0x1f2a25), Feature::Trees},
    {"RuinsOfElders", Hex(0xa8b8a0), Hex(0x8a9878), pal::StoneDark, Feature::Pillars},
    {"Canyon", Hex(0xf0b080), Hex(0xc0703a), Hex(0x8a4a2a), Feature::Dunes},
    {"CityOfDead", Hex(0x5a5070), Hex(0x4a4a55), pal::Bone, Feature::Graves},
    {"InfernoMountain", Hex(0x7a3a3a), Hex(0x4a2a2a), pal::Orange, Feature::Lava},
    {"BossCastle1", Hex(0x3a3050), Hex(0x505060), pal::Crimson, Feature::Pillars},
    {"DungeonWorld0", Hex(0x40384a), Hex(0x5a5060), pal::Gold, Feature::Dungeon},
    {"DungeonWorld1", Hex(0x38404a), Hex(0x50606a), pal::Cyan, Feature::Dungeon},
    {"DungeonWorld2", Hex(0x4a3838), Hex(0x6a5050), pal::Orange, Feature::Dungeon},
    {"DungeonWorld3", Hex(0x384a38), Hex(0x506a50), pal::Acid, Feature::Dungeon},
    {"DungeonWorld4", Hex(0x48384a), Hex(0x60506a), pal::Purple, Feature::Dungeon},
    {"DungeonWorld5", Hex(0x2a2a3a), Hex(0x45455a), pal::Red, Feature::Dungeon},
    {"Tournament0", Hex(0x9fc0e8), Hex(0xc8a878), pal::Red, Feature::Arena},
    {"GauntletFloorIsLava", Hex(0x5a2a2a), Hex(0x3a2020), pal::Orange, Feature::Lava},
    {"GauntletTotemTerror", Hex(0x6a8a5a), Hex(0x5a7040), pal::Wood, Feature::Trees},
    {"GauntletManaBurn", Hex(0x3a3a7a), Hex(0x404070), pal::Cyan, Feature::Ice},
    {"GauntletThornyEnemies", Hex(0x6a7a4a), Hex(0x4a5a30), pal::Moss, Feature::Trees},
    {"GauntletBoneyard", Hex(0x605a70), Hex(0x5a5550), pal::Bone, Feature::Graves},
    {"LegendaryCharredForest", Hex(0x503a3a), Hex(0x3a3030), pal::Orange, Feature::Trees},
    {"LegendaryFortress", Hex(0x6a7090), Hex(0x606070), pal::Gold, Feature::Pillars},
};

// Adding, removing or reordering a draw shifts every later one and so changes the pictures of
// existing seeds. The transition's two doors rely on the repeatability: each paints the whole
// double-width scene with one seed and shows its own half.
void PaintScenery(cairo_t* cr, double w, double h, const Scenery& s, unsigned seed) {
    // One draw per statement (or per declarator): argument order differs between compilers.
    engine::Random rng(seed);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    // With h = 480 the plain sky colour sits at 120 and the blend towards the ground at 192, so
    // the horizon line at 144 falls inside the change.
    const Rgb top = Darker(s.sky, 0.15), mid = s.sky, low = Mix(s.sky, s.ground, 0.6);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.25, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.4, low.r, low.g, low.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, s.ground.r, s.ground.g, s.ground.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern set as its source; this gives up only the
    // one from its creation.
    cairo_pattern_destroy(sky);
    // Far shapes of the feature along the horizon.
    for (int i = 0; i < 7; ++i) {
        // Seven shapes at steps of a sixth of the width: for w = 270 they start 45 apart, and the
        // last lies at 270 or beyond, so its left part fills the right edge.
        const double x = (i + rng.Value() * 0.6) * w / 6, base = h * 0.3, size = w * (0.1 + rng.Value() * 0.08);
        const Rgb c = Mix(s.accent, s.sky, 0.45);
        switch (s.feature) {
        case Feature::Hills:
        case Feature::Dunes:
        case Feature::Arena:
            Ellipse(cr, x, base + size * 0.4, size * 1.6, size * 0.8);
            Flat(cr, c, 0.8);
            break;
        case Feature::Trees:
            cairo_move_to(cr, x, base - size * 1.4);
            cairo_line_to(cr, x + size * 0.6, base + size * 0.3);
            cairo_line_to(cr, x - size * 0.6, base + size * 0.3);
            cairo_close_path(cr);
            Flat(cr, c, 0.9);
            break;
        case Feature::Pillars:
        case Feature::Dungeon:
            cairo_rectangle(cr, x - size * 0.25, base - size * 1.2, size * 0.5, size * 1.6);
            Flat(cr, c, 0.8);
            break;
        case Feature::Ice:
            Star(cr, x, base, size, 3, 1);
            Flat(cr, Lighter(c, 0.3), 0.8);
            break;
        case Feature::Graves:
            RoundRect(cr, x - size * 0.3, base - size * 0.6, size * 0.6, size, size * 0.25);
            Flat(cr, c, 0.8);
            break;
        case Feature::Lava:
            cairo_move_to(cr, x - size, base + size * 0.3);
            cairo_line_to(cr, x, base - size * 1.2);
            cairo_line_to(cr, x + size, base + size * 0.3);
            cairo_close_path(cr);
            Flat(cr, Darker(c, 0.4), 0.9);
            break;
        }
    }
    // The ground: broad soft patches, then a floor pattern of the feature, then speckles.
    for (int i = 0; i < 18; ++i) {
        // Patches start at 0.38 of the height, below the horizon at 0.3, and their half opacity
        // lets overlapping ones build up uneven tones.
        const double x = rng.Value() * w, y = h * (0.38 + 0.62 * rng.Value());
        const double rx = w * (0.12 + 0.2 * rng.Value()), ry = h * (0.03 + 0.04 * rng.Value());
        Ellipse(cr, x, y, rx, ry);
        Flat(cr, rng.Value() < 0.5 ? Lighter(s.ground, 0.12) : Darker(s.ground, 0.12), 0.5);
    }
    if (s.feature == Feature::Dungeon || s.feature == Feature::Pillars || s.feature == Feature::Arena) {
        const double tile = w / 6;
        // Each row starts at a different offset left of the edge, so the joints do not line up.
        // For w = 270 and h = 480 the tile is 45: the first row, y = 172.8, starts at -7.2 and the
        // next, y = 204.3, at -20.7.
        for (double y = h * 0.36; y < h; y += tile * 0.7)
            for (double x = std::fmod(y, tile) - tile; x < w; x += tile) {
                RoundRect(cr, x + 2, y + 2, tile - 4, tile * 0.7 - 4, 4);
                // Drawn into a variable first, because a second draw follows in the call below and
                // the two must come in a fixed order.
                const Rgb towards = rng.Value() < 0.5 ? pal::White : pal::Ink;
                Flat(cr, Mix(s.ground, towards, 0.06 + 0.06 * rng.Value()), 0.8);
            }
    }
    for (int i = 0; i < 160; ++i) {
        const double x = rng.Value() * w, y = h * (0.35 + 0.65 * rng.Value()), r = 1 + rng.Value() * 2.5;
        Ellipse(cr, x, y, r * 1.6, r);
        Flat(cr, rng.Value() < 0.5 ? Lighter(s.ground, 0.2) : Darker(s.ground, 0.2), 0.55);
    }
    // Props along the edges, outlined like everything else.
    for (int i = 0; i < 14; ++i) {
        const double x = (i % 2 ? w - 12 : 12) + (rng.Value() - 0.5) * 22, y = h * (0.38 + 0.6 * rng.Value()), r = 6 + rng.Value() * 6;
        switch (s.feature) {
        case Feature::Trees:
            Ellipse(cr, x, y - r, r * 1.3, r * 1.5);
            Toon(cr, s.accent, 1.5);
            break;
        case Feature::Graves:
            RoundRect(cr, x - r * 0.5, y - r, r, r * 1.4, r * 0.4);
            Toon(cr, pal::Stone, 1.5);
            break;
        case Feature::Ice:
            Star(cr, x, y - r * 0.5, r, 4, 0.45);
            Toon(cr, pal::Ice, 1.5);
            break;
        case Feature::Lava:
            Glow(cr, x, y, r * 2, pal::Orange, 0.6);
            Ellipse(cr, x, y, r * 0.8, r * 0.4);
            Flat(cr, pal::Yellow, 0.9);
            break;
        default:
            Ellipse(cr, x, y, r, r * 0.7);
            // This case takes one more draw per prop than the others, so the same seed places
            // later props differently here.
            Toon(cr, rng.Value() < 0.6 ? Mix(s.ground, pal::Stone, 0.6) : Darker(s.accent, 0.1), 1.5);
            break;
        }
    }
    // Painted last, so these glows also light the props already drawn.
    if (s.feature == Feature::Lava)
        for (int i = 0; i < 12; ++i) {
            const double x = rng.Value() * w, y = h * (0.4 + 0.6 * rng.Value()), r = 10 + rng.Value() * 14;
            Glow(cr, x, y, r, pal::Orange, 0.5);
        }
}

// Finds the first row whose name occurs anywhere in `name`, case included, so callers must not
// lower it first. Row order matters when one name contains another: a "DungeonWorld10" added after
// "DungeonWorld1" would never be reached.
const Scenery& SceneryOf(const std::string& name) {
    for (const Scenery& s : kSceneries)
        if (name.find(s.name) != std::string::npos && std::string(s.name) != "None") return s;
    return kSceneries[0];
}

}  // namespace

// The names come in table order and include "None", so the fallback scenery gets sprites of its
// own.
std::vector<std::string> SceneryNames() {
    std::vector<std::string> names;
    for (const Scenery& s : kSceneries) names.push_back(s.name);
    return names;
}

void PaintBackdrop(cairo_t* cr, double w, double h, const std::string& name, unsigned seed) {
    PaintScenery(cr, w, h, SceneryOf(name), seed);
}

void PaintTopBar(cairo_t* cr, double w, double h, const std::string& name) {
    cairo_rectangle(cr, 0, 0, w, h);
    Toon(cr, Darker(SceneryOf(name).accent, 0.3), 0);
    // A gold strip along the bottom edge, painted over the bar: at a height of 30 it covers 26 to
    // 30.
    cairo_rectangle(cr, 0, h - 4, w, 4);
    Flat(cr, pal::Gold);
}

}  // namespace art
