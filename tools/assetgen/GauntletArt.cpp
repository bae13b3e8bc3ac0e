/*
 * Draws a fixed set of plates, rings, panels and flasks with cairo, then the map pictures a JSON
 * document asks for, handing every finished canvas to the sink with a collection and a name. Round
 * plates are built in layers: a disc, an emblem and, for the done version, a veil and a check
 * mark. The map pictures come last, so a missing document still leaves the fixed set delivered.
 * Map backgrounds take their seed from a running counter, so their order in the document decides
 * their look.
 */
#include "tools/assetgen/GauntletArt.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Random.h"

namespace art {
namespace {

using namespace pal;

constexpr const char* kCollection = "Gauntlet";
constexpr double kPi = 3.14159265358979;

// The suffix does two jobs: it ends the picture names handed to the sink, and Emblem compares it
// to pick the drawing. Renaming one changes the output name and may change the emblem.
struct Plate {
    const char* suffix;
    Rgb colour;
};

// The stage plates: one per stage effect, and the boss's.
constexpr Plate kStagePlates[] = {{"None", Steel},          {"FloorIsLava", Orange}, {"TotemTerror", Purple},
                                  {"ManaBurn", Blue},       {"ThornyEnemies", Moss}, {"Boneyard", Bone},
                                  {"Boss", Crimson}};
constexpr Plate kNodePlates[] = {{"soft_currency_merchant", Gold}, {"hard_currency_merchant", Cyan},
                                 {"tavern", Wood}, {"vault", Iron}};

// The radius keeps 6 units clear of the edge of a square of side `w`: at 128 the disc is 58 and
// its glow 62, both inside the 64 available. The darker dish at 0.74 of the radius is the ground
// the emblem stands on.
void Disc(cairo_t* cr, double w, Rgb colour, bool done) {
    const double r = w / 2 - 6;
    Glow(cr, w / 2, w / 2, r + 4, Darker(colour, 0.5), 0.35);
    cairo_arc(cr, w / 2, w / 2, r, 0, 2 * kPi);
    Toon(cr, done ? Mix(colour, Stone, 0.7) : colour, 4);
    cairo_arc(cr, w / 2, w / 2, r * 0.74, 0, 2 * kPi);
    Flat(cr, Darker(done ? Mix(colour, Stone, 0.7) : colour, 0.25), 0.9);
}

/// Two crossed blades: the mark of a battle.
void Blades(cairo_t* cr, double w, Rgb tint) {
    // Both passes draw an upright sword about the origin, turned 45 degrees to one side or the
    // other. Lengths scale with `w` but thicknesses are fixed, so the proportions suit sizes near
    // the 128 and 120 used here. Save and restore keep the second turn from adding to the first.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, w / 2);
        cairo_rotate(cr, side * kPi / 4);
        RoundRect(cr, -5, -w * 0.3, 10, w * 0.5, 4);
        Toon(cr, Mix(Steel, tint, 0.2), 2.5);
        RoundRect(cr, -12, w * 0.17, 24, 7, 3);
        Toon(cr, Gold, 2);
        RoundRect(cr, -4, w * 0.2, 8, w * 0.12, 3);
        Toon(cr, WoodDark, 2);
        cairo_restore(cr);
    }
}

void Skull(cairo_t* cr, double w) {
    Ellipse(cr, w / 2, w * 0.46, w * 0.2, w * 0.18);
    Toon(cr, Bone, 3);
    RoundRect(cr, w * 0.38, w * 0.55, w * 0.24, w * 0.14, 5);
    Toon(cr, Bone, 3);
    for (int side : {-1, 1}) {
        Ellipse(cr, w / 2 + side * w * 0.08, w * 0.46, w * 0.055, w * 0.06);
        Flat(cr, Ink);
    }
}

void Coin(cairo_t* cr, double w, Rgb colour) {
    cairo_arc(cr, w / 2, w / 2, w * 0.22, 0, 2 * kPi);
    Toon(cr, colour, 3);
    cairo_arc(cr, w / 2, w / 2, w * 0.13, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Gem(cairo_t* cr, double w, Rgb colour) {
    cairo_move_to(cr, w / 2, w * 0.26);
    cairo_line_to(cr, w * 0.72, w * 0.44);
    cairo_line_to(cr, w / 2, w * 0.76);
    cairo_line_to(cr, w * 0.28, w * 0.44);
    cairo_close_path(cr);
    Toon(cr, colour, 3);
}

void Mug(cairo_t* cr, double w) {
    RoundRect(cr, w * 0.32, w * 0.34, w * 0.3, w * 0.38, 6);
    Toon(cr, Wood, 3);
    RoundRect(cr, w * 0.3, w * 0.28, w * 0.34, w * 0.1, 5);
    Toon(cr, White, 2.5);
    cairo_arc(cr, w * 0.66, w * 0.52, w * 0.08, -kPi / 2, kPi / 2);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgb(cr, WoodDark.r, WoodDark.g, WoodDark.b);
    cairo_stroke(cr);
}

// Body, lid and lock go down in that order: the lid overlaps the body by 0.02 of `w`, and the lock
// covers the seam.
void Chest(cairo_t* cr, double w) {
    RoundRect(cr, w * 0.27, w * 0.42, w * 0.46, w * 0.3, 5);
    Toon(cr, Wood, 3);
    RoundRect(cr, w * 0.27, w * 0.3, w * 0.46, w * 0.14, 8);
    Toon(cr, WoodDark, 3);
    RoundRect(cr, w * 0.46, w * 0.4, w * 0.08, w * 0.1, 2);
    Toon(cr, Gold, 2);
}

void Check(cairo_t* cr, double w) {
    cairo_move_to(cr, w * 0.3, w * 0.52);
    cairo_line_to(cr, w * 0.45, w * 0.67);
    cairo_line_to(cr, w * 0.72, w * 0.36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 13);
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    // The path is kept for a second, thinner stroke. Green 7 wide over ink 13 wide leaves an ink
    // rim of 3 on both sides; a plain stroke here would clear the path and lose the green.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, Green.r, Green.g, Green.b);
    cairo_stroke(cr);
}

// Suffixes without a branch, here the stage effects other than the boss, fall through to the
// blades, and so would a new node kind. The soft currency coin is Gold on a Gold plate and relies
// on Disc's darker dish to show.
void Emblem(cairo_t* cr, double w, const std::string& suffix, Rgb colour) {
    if (suffix == "Boss") Skull(cr, w);
    else if (suffix == "soft_currency_merchant") Coin(cr, w, Gold);
    else if (suffix == "hard_currency_merchant") Gem(cr, w, Cyan);
    else if (suffix == "tavern") Mug(cr, w);
    else if (suffix == "vault") Chest(cr, w);
    else Blades(cr, w, colour);
}

void PaintPlate(const SpriteSink& sink, const std::string& name, const std::string& suffix, Rgb colour, bool done) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    Disc(canvas.cr(), kSize, colour, done);
    Emblem(canvas.cr(), kSize, suffix, colour);
    // The veil has the disc's own radius, 58, so it dims the emblem and leaves the corners alone.
    // The check comes after it to stay at full strength.
    if (done) {
        cairo_arc(canvas.cr(), kSize / 2.0, kSize / 2.0, kSize / 2.0 - 6, 0, 2 * kPi);
        Flat(canvas.cr(), Stone, 0.45);
        Check(canvas.cr(), kSize);
    }
    sink(canvas, kCollection, name);
}

// `width` also sets the inset. With 12 the stroke is centred on radius 52 and covers 46 to 58,
// leaving the outer 6 for the glow.
void PaintRing(const SpriteSink& sink, const std::string& name, Rgb colour, double width) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    Glow(canvas.cr(), kSize / 2.0, kSize / 2.0, kSize / 2.0, colour, 0.5);
    cairo_arc(canvas.cr(), kSize / 2.0, kSize / 2.0, kSize / 2.0 - width, 0, 2 * kPi);
    cairo_set_line_width(canvas.cr(), width);
    cairo_set_source_rgba(canvas.cr(), colour.r, colour.g, colour.b, 0.95);
    cairo_stroke(canvas.cr());
    sink(canvas, kCollection, name);
}

/// A tall map: earth and grass in the tier's colours, scattered tufts and stones, a faint
/// winding trail from bottom to top.
void PaintMapBackground(const SpriteSink& sink, const std::string& name, unsigned seed) {
    constexpr int kW = 270, kH = 900;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    static const Rgb grounds[] = {Grass, Earth, StoneDark};
    // Seeds 0, 1 and 2 give grass, earth and dark stone; 3 is grass again.
    const Rgb ground = grounds[seed % 3];
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, kH);
    const Rgb top = Darker(ground, 0.35), bottom = Lighter(ground, 0.1);
    cairo_pattern_add_color_stop_rgb(fade, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fade, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    engine::Random random(seed);
    for (int i = 0; i < 140; ++i) {
        const double x = random.Range(0.0f, float(kW)), y = random.Range(0.0f, float(kH));
        Ellipse(cr, x, y, random.Range(2.0f, 7.0f), random.Range(1.5f, 4.0f));
        Flat(cr, i % 3 == 0 ? Lighter(ground, 0.3) : Darker(ground, 0.25), 0.5);
    }
    cairo_move_to(cr, kW / 2.0, kH);
    // Twelve steps of 75 climb the full 900. The sine swings the trail at most 55 from the middle
    // line at 135, and the seed shifts its phase: with seed 0 the first point is about (188, 825).
    for (int i = 1; i <= 12; ++i)
        cairo_line_to(cr, kW / 2.0 + std::sin(i * 1.3 + seed) * 55, kH - i * kH / 12.0);
    cairo_set_line_width(cr, 26);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, Paper.r, Paper.g, Paper.b, 0.16);
    cairo_stroke(cr);
    // A 6 wide stroke centred 3 in from the edge fills the outer 6 pixels. Drawn last, it covers
    // tufts and trail ends that run to the border.
    cairo_rectangle(cr, 3, 3, kW - 6, kH - 6);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgb(cr, WoodDark.r, WoodDark.g, WoodDark.b);
    cairo_stroke(cr);
    sink(canvas, kCollection, name);
}

/// A decoration of the map, by the word in its name: rocks, trees or ruins (else rocks).
void PaintTerrain(const SpriteSink& sink, const std::string& name) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    // The match is case-sensitive, and trees win when a name holds both words.
    const bool trees = name.find("Tree") != std::string::npos;
    const bool ruins = name.find("Ruin") != std::string::npos;
    if (trees) {
        // The middle tree comes last so that it stands in front of the two it overlaps.
        for (const double x : {38.0, 88.0, 62.0}) {
            RoundRect(cr, x - 5, 78, 10, 34, 3);
            Toon(cr, WoodDark, 2.5);
            cairo_arc(cr, x, 64, 26, 0, 2 * kPi);
            Toon(cr, x == 62.0 ? GrassDark : Moss, 3);
        }
    } else if (ruins) {
        for (const double x : {22.0, 58.0, 94.0}) {
            // All three columns stand on y 112. The middle one, 70 tall, tops out at 42 and so
            // reaches the lintel, painted afterwards across 40 to 54.
            const double h = x == 58.0 ? 70 : 48;
            RoundRect(cr, x - 10, 112 - h, 22, h, 3);
            Toon(cr, Stone, 3);
        }
        RoundRect(cr, 14, 40, 92, 14, 3);
        Toon(cr, StoneDark, 3);
    } else {
        Ellipse(cr, 50, 82, 34, 26);
        Toon(cr, Stone, 3);
        Ellipse(cr, 88, 92, 24, 18);
        Toon(cr, StoneDark, 3);
    }
    sink(canvas, kCollection, name);
}

/// A node panel's header: a panel of the node kind's colour with its emblem on the left.
void PaintNodePanel(const SpriteSink& sink, const Plate& plate) {
    constexpr int kW = 512, kH = 128;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    RoundRect(cr, 4, 4, kW - 8, kH - 8, 20);
    Toon(cr, Mix(plate.colour, Paper, 0.55), 4);
    cairo_save(cr);
    // Moving the 120 square by (8, 4) centres the disc at (68, 64), halfway up the panel.
    cairo_translate(cr, 8, 4);
    Disc(cr, 120, plate.colour, false);
    Emblem(cr, 120, plate.suffix, plate.colour);
    cairo_restore(cr);
    sink(canvas, kCollection, std::string("gauntlet_panel_") + plate.suffix);
}

/// A potion's flask, tinted by what it strengthens; a greater potion has a gold collar.
void PaintFlask(const SpriteSink& sink, const std::string& perk, Rgb liquid, bool greater) {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 64, 80, 34, 0, 2 * kPi);
    Toon(cr, Mix(White, Ice, 0.5), 3);
    // The arc runs through the bottom of the flask, and closing it draws a straight chord, which
    // becomes the liquid's surface at about y 88.
    cairo_arc(cr, 64, 84, 27, 0.05 * kPi, 0.95 * kPi);
    cairo_close_path(cr);
    Flat(cr, liquid);
    RoundRect(cr, 52, 20, 24, 30, 5);
    Toon(cr, Mix(White, Ice, 0.5), 3);
    RoundRect(cr, 48, 12, 32, 12, 4);
    Toon(cr, greater ? Gold : Wood, 2.5);
    Glow(cr, 54, 72, 10, White, 0.6);
    sink(canvas, "UI", "iconPotion_" + perk);
}

void PaintFlasks(const SpriteSink& sink) {
    const std::pair<const char*, Rgb> kinds[] = {{"Strength", Red},   {"Toughness", Green}, {"Accuracy", Yellow},
                                                 {"Mana", Blue},      {"Readiness", Purple}, {"Stamina", Orange}};
    for (const auto& [kind, colour] : kinds) {
        PaintFlask(sink, std::string("PotionOf") + kind, colour, false);
        PaintFlask(sink, std::string("GreaterPotionOf") + kind, colour, true);
    }
}

}  // namespace

void PaintGauntletArt(const std::filesystem::path& documents, const SpriteSink& sink) {
    for (const Plate& plate : kStagePlates) {
        PaintPlate(sink, std::string("gauntlet_node_stage_") + plate.suffix, plate.suffix, plate.colour, false);
        PaintPlate(sink, std::string("gauntlet_stageIcon_off_") + plate.suffix, plate.suffix, plate.colour, true);
    }
    for (const Plate& plate : kNodePlates) {
        PaintPlate(sink, std::string("gauntlet_node_") + plate.suffix, plate.suffix, plate.colour, false);
        PaintPlate(sink, std::string("gauntlet_nodeIcon_off_") + plate.suffix, plate.suffix, plate.colour, true);
        PaintNodePanel(sink, plate);
    }
    PaintRing(sink, "gauntletNodeSelection", White, 10);
    PaintRing(sink, "gauntletBossSelection", Red, 12);
    PaintRing(sink, "gauntletNodeUnlockedRing", Yellow, 6);
    {
        Canvas canvas(128, 128);
        cairo_arc(canvas.cr(), 64, 64, 52, 0, 2 * kPi);
        Toon(canvas.cr(), Steel, 3);
        Blades(canvas.cr(), 128, Steel);
        sink(canvas, kCollection, "iconGauntletMercenary");
    }
    PaintFlasks(sink);

    // The map document names the tiers' backgrounds and decorations.
    std::ifstream in(documents / "GauntletMapObjects.json");
    // A missing document is accepted quietly, but malformed JSON makes the parse below throw,
    // after the fixed pictures have already gone to the sink.
    if (!in) return;
    const nlohmann::json tiers = nlohmann::json::parse(in);
    std::set<std::string> painted;
    unsigned seed = 0;
    for (const auto& tier : tiers) {
        for (const auto& object : tier) {
            const std::string type = object.value("Type", std::string("Background"));
            const std::string id = object.value("ID", std::string());
            // The order of the tests matters: a node's id is never inserted, so it cannot block a
            // later decoration of the same name. For a repeated id the first object decides the
            // picture and the rest are skipped.
            if (id.empty() || type == "Node" || !painted.insert(id).second) continue;
            // The seed advances only for a background that is painted. Inserting one early in the
            // document therefore changes the ground, tufts and trail of those after it.
            if (type == "Background") PaintMapBackground(sink, id, seed++);
            else PaintTerrain(sink, id);
        }
    }
}

}  // namespace art
