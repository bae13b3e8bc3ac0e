#include "tools/assetgen/Sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/Glyphs.h"
#include "tools/assetgen/Parts.h"
#include "tools/assetgen/Scenery.h"

namespace art {

// Index: name rules (kind, colour, glyph), painters per kind, the name tables.

namespace {

enum class Kind { Panel, Button, BarFill, BarFrame, Badge, Icon, Cell, Wall, Ball, Glow, Backdrop, Shade, Ring,
                  Arrow, Line, Shadow, Banner, Gate, Floor, Particle, Crosshair, Vignette, Stars, Border, Tile, Dot,
                  Cancel, Bottle, Hand, Spike, Bubble, Tombstone, Erosion, Named };

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

// ---------------------------------------------------------------------------------------
// Rules: what a name says about its sprite.

Kind KindOf(const std::string& n) {
    static const std::pair<const char*, Kind> rules[] = {
        // A star's fill or empty slot is an icon, whatever else its name says.
        {"pointinghand", Kind::Hand},
        // A fallen hero's grave, the aimer's handle and the marks where its path bounces, and the
        // flash over a skill's button (additive, tinted by the code).
        {"tombstone", Kind::Tombstone}, {"aimerhandle", Kind::Ring}, {"collisionpoint", Kind::Dot},
        {"whitefade", Kind::Glow},
        // The aim path's tile, repeated along the path as it scrolls.
        {"aimerpath", Kind::Line},
        {"stars", Kind::Stars},   {"starfill", Kind::Icon}, {"starempty", Kind::Icon},
        {"bottleglass", Kind::Bottle}, {"liquidsurface", Kind::Dot},
        {"shadow", Kind::Shadow}, {"_core", Kind::Ball},   {"crosshair", Kind::Crosshair}, {"blur", Kind::Vignette},
        {"diamond", Kind::Icon},  {"gizmo", Kind::Cell},   {"zone", Kind::Line},      {"glow", Kind::Glow},    {"fx", Kind::Glow},        {"flash", Kind::Glow},
        {"dim", Kind::Shade},     {"cover", Kind::Shade},  {"darkbackground", Kind::Shade}, {"mask", Kind::Shade},
        {"gate", Kind::Gate},     {"button", Kind::Button}, {"outline", Kind::BarFrame}, {"line", Kind::Line},      {"arrow", Kind::Arrow},
        {"circle", Kind::Ring},   {"origin", Kind::Ring},  {"ring", Kind::Ring},      {"indicator", Kind::Ring},
        {"fill", Kind::BarFill},  {"bar", Kind::BarFrame}, {"badge", Kind::Badge},
        {"icon", Kind::Icon},     {"powerup", Kind::Icon}, {"perk", Kind::Icon},      {"banner", Kind::Banner},
        {"cell", Kind::Cell},     {"wall", Kind::Wall},    {"floor", Kind::Floor},    {"surface", Kind::Floor},
        {"ball", Kind::Ball},
        {"theme", Kind::Backdrop}, {"background", Kind::Backdrop}, {"screen", Kind::Backdrop},
        {"spinner", Kind::Ring},
    };
    // "background" names a scenery, but "background" and a colour or a material after it (the UI
    // sheet's "backgroundDarkBrown", "backgroundWood") is the fill behind a panel's rows.
    if (n.rfind("background", 0) == 0 && n.size() > std::string_view("background").size()) return Kind::Panel;
    for (const auto& [word, kind] : rules)
        if (Has(n, word)) return kind;
    return Kind::Panel;
}

Rgb ColourOf(const std::string& n, Rgb fallback) {
    static const std::pair<const char*, Rgb> colours[] = {
        // The team selection's tabs are wood, so that their light captions read on them; so is a
        // framed panel's body, under its light title and the pale cards of its rows.
        {"panelbackground", pal::WoodDark},
        // The tournaments' pictures: the kinds, the top-ten streak and the first three places.
        {"tournamentsurvival", pal::Green}, {"tournamenttop10", pal::Gold}, {"placesilver", pal::Steel},
        {"placebronze", pal::Copper},
        {"heroexp", pal::Green}, {"checkbundle", pal::Green},
        {"teamselecttabselected", pal::Wood}, {"teamselecttab", pal::WoodDark},
        // The pale blue paper of the language rows and the guild chat, written on in ink.
        {"bluewhite", Lighter(pal::Blue, 0.78)},
        {"dwarvenaleempty", pal::Stone}, {"dwarvenale", pal::Gold}, {"ingredientblue", pal::Blue},
        {"ingredientyellow", pal::Yellow}, {"ingredientred", pal::Red},
        {"green", pal::Green}, {"red", pal::Red},       {"orange", pal::Orange}, {"blue", pal::Blue},
        {"wood", pal::Wood},   {"beige", pal::Paper},   {"brown", pal::WoodDark}, {"grey", pal::Stone},
        {"gray", pal::Stone},  {"disabled", pal::Stone}, {"black", pal::Black},  {"white", pal::Paper},
        {"purple", pal::Purple}, {"yellow", pal::Yellow}, {"gold", pal::Gold},   {"hp", pal::Red},
        {"health", pal::Red},  {"mana", pal::Blue},     {"xp", pal::Purple},    {"exp", pal::Purple},
        {"loading", pal::Gold}, {"charge", pal::Cyan},  {"shield", pal::Steel},  {"high", pal::Green},
        {"medium", pal::Yellow}, {"low", pal::Red},     {"heal", pal::Green},    {"damage", pal::Red},
        {"poison", pal::Acid}, {"acid", pal::Acid},     {"ice", pal::Ice},       {"chill", pal::Ice},
        {"fire", pal::Orange}, {"burn", pal::Orange},   {"stun", pal::Yellow},   {"silence", pal::Violet},
        {"root", pal::Moss},   {"crit", pal::Yellow},   {"zone", pal::Gold},     {"dark", pal::Night},
        {"uncommon", pal::Green}, {"common", pal::Stone}, {"rare", pal::Blue}, {"epic", pal::Purple},
        {"legendary", pal::Gold}, {"empty", pal::Stone}, {"lava", pal::Orange}, {"molten", pal::Orange},
        {"plague", pal::Acid},
    };
    Rgb c = fallback;
    for (const auto& [word, colour] : colours)
        if (Has(n, word)) {
            c = colour;
            break;
        }
    if (Has(n, "darker")) c = Darker(c, 0.35);
    else if (Has(n, "dark") && !Has(n, "darkbackground")) c = Darker(c, 0.25);
    if (Has(n, "lighter")) c = Lighter(c, 0.4);
    else if (Has(n, "light")) c = Lighter(c, 0.25);
    return c;
}

std::string GlyphOf(const std::string& n) {
    static const std::pair<const char*, const char*> glyphs[] = {
        // The information buttons' picture, whatever they inform of; a refusal's red cross; the
        // inbox's letter; a hero card's mark of a stage it has cleared.
        {"heroinfo", "eye"}, {"redx", "xmark"}, {"inbox", "envelope"}, {"stagecompleted", "tick"},
        // the store's quests: its coin, not the battle's sword that "main" gives
        {"mainshop", "coin"},
        // Each hero tag its own picture, before the words of the other rules that its name holds.
        {"taghuman", "person"}, {"tagdwarf", "helmet"}, {"tagelf", "leaf"},
        {"tagbeast", "paw"}, {"tagknight", "shield"}, {"tagpriest", "cross"}, {"tagranger", "bow"},
        {"tagrogue", "key"}, {"tagaccurate", "eye"}, {"tagarrow", "arrow"}, {"tagaxe", "axe"},
        {"tagbook", "book"}, {"tagbrute", "skull"}, {"tagclub", "club"}, {"tagdagger", "dagger"},
        {"tagfist", "fist"}, {"tagmagic", "rune"}, {"tagreckless", "bomb"}, {"tagstaff", "staff"},
        {"tagsword", "sword"}, {"tagtech", "gear"}, {"tagwand", "wand"},
        // Each reward kind its own picture: the player's experience wears the profile's crown,
        // a hero's the training fist; only stars themselves are stars.
        {"playerexp", "crown"}, {"heroexp", "fist"},
        // the tournaments: surviving, clearing every enemy, the top-ten streak, the places
        {"tournamentsurvival", "heart"}, {"tournamentenemies", "skull"}, {"tournamenttop10", "trophy"},
        {"tournamentplace", "medal"},
        {"hourglass", "hourglass"}, {"timestone", "timeStone"}, {"molten", "flame"}, {"dwarvenale", "potion"}, {"ingredient", "drop"},
        {"coin", "coin"},     {"diamond", "gem"},   {"gem", "gem"},       {"shard", "gem"},    {"stone", "gem"},
        {"health", "heart"},  {"hp", "heart"},      {"heal", "cross"},    {"heart", "heart"},  {"potion", "potion"},
        {"energy", "bolt"},   {"lightning", "bolt"}, {"stun", "bolt"},     {"crit", "bolt"},    {"key", "key"},
        {"rune", "rune"},     {"scroll", "scroll"}, {"chest", "chest"},   {"timer", "clock"},  {"time", "hourglass"},
        {"cooldown", "hourglass"}, {"lock", "key"}, {"token", "ticket"},  {"ticket", "ticket"}, {"exp", "star"},
        {"star", "star"},     {"damage", "sword"},  {"melee", "sword"},   {"attack", "sword"}, {"sword", "sword"},
        {"armour", "shield"}, {"shield", "shield"}, {"block", "shield"},  {"poison", "drop"},  {"acid", "drop"},
        {"mana", "drop"},     {"chill", "snow"},    {"ice", "snow"},      {"freeze", "snow"},  {"arctic", "snow"},
        {"death", "skull"},   {"skull", "skull"},   {"selfdestruct", "bomb"}, {"bomb", "bomb"}, {"burn", "flame"},
        {"fire", "flame"},    {"flame", "flame"},   {"ball", "ball"},     {"plus", "plus"},    {"add", "plus"},
        {"hp", "heart"},      {"profile", "crown"}, {"hero", "crown"},    {"player", "crown"}, {"guild", "shield"},
        {"clan", "shield"},   {"move", "arrow"},    {"speed", "arrow"},   {"aimer", "arrow"},  {"range", "arrow"},
        {"magic", "rune"},    {"search", "eye"},    {"info", "eye"},      {"root", "leaf"},    {"leaf", "leaf"},
        {"silence", "eye"},   {"check", "tick"},    {"craft", "rune"},    {"quest", "scroll"}, {"level", "star"},
        {"totem", "totem"},   {"fist", "fist"},     {"caution", "bolt"},  {"pencil", "scroll"}, {"infinity", "gem"},
        {"reward", "chest"},  {"charge", "bolt"},   {"passive", "rune"},  {"skill", "rune"},
        {"store", "coin"},    {"main", "sword"},    {"event", "star"},    {"pushback", "arrow"}, {"sleep", "clock"},
        {"tombstone", "skull"}, {"lava", "flame"}, {"gear", "gear"}, {"machine", "gear"}, {"oremine", "gem"},
        {"thorn", "leaf"},
        // after "ticket", which also holds the word
        {"tick", "tick"},
        // after "token": a tower's attempt token is a ticket, a tower itself its keep
        {"tower", "tower"},
    };
    if (Has(n, "chest") && Has(n, "open") && !Has(n, "slot")) return "chestOpen";
    if (Has(n, "timerface")) return "clockFace";
    if (Has(n, "timerhand")) return "clockHand";
    // A tag's white chip wears the tag's picture.
    std::string name = n;
    if (const size_t white = name.find("tagwhite"); white != std::string::npos) name.erase(white + 3, 5);
    for (const auto& [word, glyph] : glyphs)
        if (Has(name, word)) return glyph;
    return "star";
}

// ---------------------------------------------------------------------------------------
// Painters.

struct Size {
    int w, h;
};

Size SizeOf(Kind kind, const std::string& n) {
    if (kind == Kind::Wall && (Has(n, "left") || Has(n, "right"))) return {48, 480};
    if (kind == Kind::Wall && Has(n, "top")) return {480, 48};
    if (kind == Kind::Line && Has(n, "aimerpath")) return {80, 16};
    switch (kind) {
    case Kind::Vignette: return {270, 480};
    case Kind::Button:
        // The get-more buttons are square, so that their "+" keeps its shape.
        if (Has(n, "plus")) return {72, 72};
        return {192, 72};
    case Kind::BarFill:
    case Kind::BarFrame: return {160, 28};
    case Kind::Backdrop: return {270, 480};
    case Kind::Shade: return {16, 16};
    case Kind::Line: return {64, 10};
    case Kind::Stars: return {192, 72};
    case Kind::Shadow: return {128, 44};
    case Kind::Banner: return {512, 128};
    case Kind::Gate:
        if (Has(n, "lock")) return {96, 96};
        if (Has(n, "left") || Has(n, "right")) return {110, 116};
        return {300, 150};
    case Kind::Ball: return {64, 64};
    case Kind::Wall: return {64, 64};
    case Kind::Particle: return {48, 48};
    case Kind::Bottle: return {128, 160};
    case Kind::Spike: return {72, 128};
    case Kind::Bubble: return {112, 128};
    case Kind::Tombstone: return {104, 128};
    default: return {128, 128};
    }
}

void PaintPanel(cairo_t* cr, double w, double h, Rgb c) {
    RoundRect(cr, 3, 3, w - 6, h - 6, 18);
    Toon(cr, c, 4);
    RoundRect(cr, 12, 12, w - 24, h - 24, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A framed panel's body: its wood from top to bottom, without the house fill's lit top, so
// that the light title over the top reads as well as the texts further down.
void PaintPanelBody(cairo_t* cr, double w, double h, Rgb c) {
    RoundRect(cr, 3, 3, w - 6, h - 6, 18);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 3, 0, h - 3);
    const Rgb bottom = Darker(c, 0.15);
    cairo_pattern_add_color_stop_rgb(fill, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundRect(cr, 12, 12, w - 24, h - 24, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintButton(cairo_t* cr, double w, double h, Rgb c) {
    RoundRect(cr, 3, 8, w - 6, h - 11, h * 0.35);
    Flat(cr, Darker(c, 0.45));
    RoundRect(cr, 3, 3, w - 6, h - 12, h * 0.35);
    Toon(cr, c, 3.5);
    RoundRect(cr, 14, 8, w - 28, h * 0.22, h * 0.11);
    Flat(cr, pal::White, 0.35);
}

// A white "+" on a square button's face (above its rim): the get-more buttons.
void PaintButtonPlus(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = (h - 9) / 2, a = h * 0.26, t = h * 0.07;
    const double outline[][2] = {{-t, -a}, {t, -a}, {t, -t}, {a, -t}, {a, t}, {t, t},
                                 {t, a},   {-t, a}, {-t, t}, {-a, t}, {-a, -t}, {-t, -t}};
    cairo_move_to(cr, cx + outline[0][0], cy + outline[0][1]);
    for (const auto& point : outline) cairo_line_to(cr, cx + point[0], cy + point[1]);
    cairo_close_path(cr);
    Toon(cr, pal::White, 2.5);
}

// One, two or three white chevrons pointing right across a button: a speed, by their count.
void PaintChevrons(cairo_t* cr, double w, double h, int count) {
    const double size = h * 0.26, step = size * 1.5;
    const double left = w / 2 - step * (count - 1) / 2 - size / 2;
    for (int i = 0; i < count; ++i) {
        const double x = left + i * step;
        cairo_move_to(cr, x, h * 0.5 - 2 - size);
        cairo_line_to(cr, x + size, h * 0.5 - 2);
        cairo_line_to(cr, x, h * 0.5 - 2 + size);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, h * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void PaintBar(cairo_t* cr, double w, double h, Rgb c, bool fill) {
    RoundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    if (fill) {
        Toon(cr, c, 0);
        RoundRect(cr, 8, 5, w - 16, h * 0.25, h * 0.12);
        Flat(cr, pal::White, 0.45);
    } else {
        cairo_set_source_rgba(cr, 0.12, 0.08, 0.14, 0.85);
        cairo_fill_preserve(cr);
        Ellipse(cr, w / 2, h / 2, 0, 0);  // the stroke below keeps the trough's path
        cairo_new_path(cr);
        RoundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
        cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

/// A bar's trough set in a rim of `rim` with a rivet at each end: the battle HUD's bars, dark
/// inside, so that the fill laid over the trough reads on it.
void PaintRimmedTrough(cairo_t* cr, double w, double h, Rgb rim, Rgb trough) {
    RoundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    Toon(cr, rim, 2);
    RoundRect(cr, 6, 5, w - 12, h - 10, (h - 10) / 2);
    Toon(cr, trough, 1.5);
    for (double x : {h * 0.28, w - h * 0.28}) {
        Ellipse(cr, x, h / 2, 2.2, 2.2);
        Flat(cr, Lighter(rim, 0.5));
    }
}

/// The rim of a hero whose fur thickens its health: shaggy tufts all round the bar.
void PaintFurRim(cairo_t* cr, double w, double h) {
    for (double x = 4; x < w - 2; x += 7)
        for (double y : {3.0, h - 3.0}) {
            Ellipse(cr, x, y, 5, 3.5);
            Flat(cr, pal::Earth);
        }
    for (double x : {4.0, w - 4.0}) {
        Ellipse(cr, x, h / 2, 4, h / 2 - 2);
        Flat(cr, pal::Earth);
    }
    RoundRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
    cairo_set_source_rgb(cr, pal::WoodDark.r, pal::WoodDark.g, pal::WoodDark.b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

/// The battle HUD's bar frames by name: the heroes' iron, the team's wood with a heart at its
/// end, the charge's gold over night blue; false for another bar.
bool PaintHudBarFrame(cairo_t* cr, double w, double h, const std::string& n) {
    if (Has(n, "thickfur")) {
        PaintFurRim(cr, w, h);
    } else if (Has(n, "herohpbar")) {
        PaintRimmedTrough(cr, w, h, pal::Iron, pal::Ink);
    } else if (Has(n, "teamhpbar")) {
        PaintRimmedTrough(cr, w, h, pal::Wood, pal::Ink);
        Glyph(cr, "heart", h * 0.5, h / 2, h * 0.42, pal::Red);
    } else if (Has(n, "chargebarbackground")) {
        PaintRimmedTrough(cr, w, h, pal::Gold, pal::Night);
    } else {
        return false;
    }
    return true;
}

void PaintBadge(cairo_t* cr, double w, const std::string& n, Rgb c) {
    const double r = w / 2;
    Ellipse(cr, r, r, r - 4, r - 4);
    Toon(cr, pal::Gold, 4);
    Ellipse(cr, r, r, r - 14, r - 14);
    Toon(cr, c, 3);
    if (!Has(n, "cover") && !Has(n, "outline") && !Has(n, "expiry") && !Has(n, "badgeblue") && !Has(n, "badgegray") &&
        !Has(n, "badgered") && !Has(n, "badgeorange"))
        Glyph(cr, GlyphOf(n), r, r, r * 0.48, c);
}

void PaintCell(cairo_t* cr, double w) {
    RoundRect(cr, 4, 4, w - 8, w - 8, 14);
    cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.16);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.32);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundRect(cr, 10, w - 18, w - 20, 8, 4);
    Flat(cr, pal::Ink, 0.12);
}

void PaintWall(cairo_t* cr, double w, double h) {
    // Bricks of a fixed size, so a long wall piece keeps square bricks.
    const double bw = 32, bh = 16;
    cairo_rectangle(cr, 0, 0, w, h);
    Flat(cr, pal::StoneDark);
    for (int row = 0; row * bh < h; ++row)
        for (int col = -1; col * bw < w; ++col) {
            const double x = col * bw + (row % 2) * bw / 2, y = row * bh;
            RoundRect(cr, x + 1.5, y + 1.5, bw - 3, bh - 3, 3);
            Toon(cr, Mix(pal::Stone, pal::StoneDark, (row * 3 + col + 4) % 5 * 0.12), 1.5);
        }
}

/// One brick of the fortify wall: wood with its grain, stone with its chips, armour with its
/// rivets; a half brick is the same at half width.
void PaintBrick(cairo_t* cr, double w, double h, int material) {
    const Rgb base = material == 0 ? pal::Wood : material == 1 ? pal::Stone : pal::Steel;
    const Rgb dark = material == 0 ? pal::WoodDark : material == 1 ? pal::StoneDark : pal::Iron;
    RoundRect(cr, 2, 2, w - 4, h - 4, material == 2 ? 3 : 6);
    Toon(cr, base, 3);
    cairo_set_source_rgba(cr, dark.r, dark.g, dark.b, 0.7);
    cairo_set_line_width(cr, 2.5);
    if (material == 0) {
        for (int i = 1; i <= 2; ++i) {
            const double y = h * i / 3.0;
            cairo_move_to(cr, 8, y);
            cairo_curve_to(cr, w * 0.35, y - 4, w * 0.65, y + 4, w - 8, y);
        }
        cairo_stroke(cr);
    } else if (material == 1) {
        cairo_move_to(cr, w * 0.3, 6);
        cairo_line_to(cr, w * 0.38, h * 0.45);
        cairo_line_to(cr, w * 0.3, h - 8);
        cairo_stroke(cr);
    } else {
        for (double x : {10.0, w - 10}) {
            for (double y : {10.0, h - 10}) {
                Ellipse(cr, x, y, 3.5, 3.5);
                Flat(cr, dark);
            }
        }
    }
}

void PaintCrosshair(cairo_t* cr, double w, Rgb c, bool inner) {
    const double r = w / 2 - 8;
    Ellipse(cr, w / 2, w / 2, inner ? r * 0.45 : r, inner ? r * 0.45 : r);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, w / 2 + std::cos(a) * r * 0.55, w / 2 + std::sin(a) * r * 0.55);
        cairo_line_to(cr, w / 2 + std::cos(a) * r * 1.05, w / 2 + std::sin(a) * r * 1.05);
    }
    InkedStroke(cr, c, 9, 4.5, 0.7);
}

void PaintVignette(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, 1, h / w);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, w / 2, w * 0.35, w / 2, w / 2, w * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.05, 0.1, 0.8);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void PaintBall(cairo_t* cr, double w, Rgb c) { Orb(cr, w / 2, w / 2, w / 2 - 4, c, 3); }

void PaintGlow(cairo_t* cr, double w, double h, Rgb c) {
    cairo_save(cr);
    cairo_scale(cr, 1, h / w);
    Glow(cr, w / 2, w / 2, w / 2, Lighter(c, 0.5), 0.9);
    cairo_restore(cr);
}

void PaintRing(cairo_t* cr, double w, Rgb c) {
    Ellipse(cr, w / 2, w / 2, w / 2 - 8, w / 2 - 8);
    InkedStroke(cr, c, 10, 5, 0.6);
}

void PaintLine(cairo_t* cr, double w, double h, Rgb c) {
    RoundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    Flat(cr, c, 0.9);
}

// Two white dots on a clear tile: the aim path tints them and repeats the tile along its
// length, so the path reads as a train of beads that moves as the tile scrolls.
void PaintPathDots(cairo_t* cr, double w, double h) {
    for (double x : {w / 4, w * 3 / 4}) {
        cairo_new_path(cr);
        Ellipse(cr, x, h / 2, h * 0.42, h * 0.42);
        Flat(cr, pal::White, 1);
    }
}

// The line the enemies must not reach: a soft band with a bright dashed edge.
void PaintZone(cairo_t* cr, double w, double h) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(band, 0, pal::Gold.r, pal::Gold.g, pal::Gold.b, 0.7);
    cairo_pattern_add_color_stop_rgba(band, 1, pal::Gold.r, pal::Gold.g, pal::Gold.b, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    for (double x = 2; x < w; x += 12) {
        RoundRect(cr, x, 1, 7, h * 0.3, 1.5);
        Flat(cr, pal::White, 0.85);
    }
}

void PaintBanner(cairo_t* cr, double w, double h, Rgb c) {
    for (double s : {-1.0, 1.0}) {
        const double x = s < 0 ? 4 : w - 4;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x + s * -w * 0.14, h * 0.3);
        cairo_line_to(cr, x + s * -w * 0.14, h * 0.9);
        cairo_line_to(cr, x, h * 0.9);
        cairo_line_to(cr, x + s * -w * 0.05, h * 0.6);
        cairo_close_path(cr);
        Toon(cr, Darker(c, 0.3), 3);
    }
    RoundRect(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.66, 10);
    Toon(cr, c, 4);
    RoundRect(cr, w * 0.11, h * 0.2, w * 0.78, h * 0.5, 6);
    cairo_set_source_rgba(cr, pal::Gold.r, pal::Gold.g, pal::Gold.b, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void PaintFloor(cairo_t* cr, double w, const std::string& n) {
    const Rgb c = Has(n, "ice") ? pal::Ice : Has(n, "acid") ? pal::Acid : Has(n, "lava") ? pal::Orange : Has(n, "ground") ? pal::Earth : pal::Blue;
    RoundRect(cr, 3, 3, w - 6, w - 6, 16);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, w / 2, w * 0.1, w / 2, w / 2, w * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.7, c.g * 0.7, c.b * 0.7, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 5; ++i) {
        Ellipse(cr, w * (0.2 + 0.15 * i), w * (0.3 + 0.1 * ((i * 3) % 5)), w * 0.08, w * 0.03);
        Flat(cr, pal::White, 0.45);
    }
}

/// A crescent swept from lower left to upper right, thick in its middle: a blade's cut.
void PaintSlashParticle(cairo_t* cr, double w) {
    cairo_move_to(cr, w * 0.08, w * 0.86);
    cairo_curve_to(cr, w * 0.2, w * 0.3, w * 0.56, w * 0.08, w * 0.94, w * 0.1);
    cairo_curve_to(cr, w * 0.62, w * 0.22, w * 0.32, w * 0.44, w * 0.08, w * 0.86);
    cairo_close_path(cr);
    Flat(cr, pal::White);
    cairo_move_to(cr, w * 0.2, w * 0.7);
    cairo_curve_to(cr, w * 0.34, w * 0.36, w * 0.58, w * 0.18, w * 0.86, w * 0.14);
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
}

/// A jagged bolt from top to bottom in a halo: the spark of a spell.
void PaintBoltParticle(cairo_t* cr, double w) {
    Glow(cr, w / 2, w / 2, w / 2, pal::White, 0.5);
    const double points[][2] = {{0.58, 0.04}, {0.3, 0.5}, {0.48, 0.5}, {0.36, 0.96}, {0.72, 0.42}, {0.54, 0.42}, {0.7, 0.04}};
    cairo_move_to(cr, w * points[0][0], w * points[0][1]);
    for (const auto& p : points) cairo_line_to(cr, w * p[0], w * p[1]);
    cairo_close_path(cr);
    Flat(cr, pal::White);
}

/// The path of a tongue of flame pointing up, round at its root.
void FlameTongue(cairo_t* cr, double w) {
    cairo_move_to(cr, w * 0.5, w * 0.03);
    cairo_curve_to(cr, w * 0.6, w * 0.28, w * 0.87, w * 0.43, w * 0.81, w * 0.68);
    cairo_curve_to(cr, w * 0.75, w * 0.92, w * 0.25, w * 0.92, w * 0.19, w * 0.68);
    cairo_curve_to(cr, w * 0.13, w * 0.43, w * 0.4, w * 0.28, w * 0.5, w * 0.03);
    cairo_close_path(cr);
}

/// A tongue of flame pointing up, hot at its root.
void PaintFlameParticle(cairo_t* cr, double w) {
    FlameTongue(cr, w);
    Flat(cr, pal::White, 0.9);
    Ellipse(cr, w * 0.5, w * 0.7, w * 0.16, w * 0.14);
    Flat(cr, pal::White);
}

/// A ball of fire whose flames stream up behind it, so that it heads downwards: the
/// hatchling's fireball, turned along its flight. Drawn in its own colours.
void PaintFireball(cairo_t* cr, double w) {
    Glow(cr, w / 2, w * 0.62, w * 0.48, pal::Orange, 0.7);
    FlameTongue(cr, w);
    Toon(cr, pal::Red, 1.5);
    Ellipse(cr, w * 0.5, w * 0.66, w * 0.2, w * 0.18);
    Flat(cr, pal::Orange);
    Ellipse(cr, w * 0.5, w * 0.7, w * 0.1, w * 0.09);
    Flat(cr, pal::Yellow);
}

/// A see-through bubble with a glint: the fumes of poison and plague.
void PaintBubbleParticle(cairo_t* cr, double w) {
    Glow(cr, w / 2, w / 2, w * 0.46, pal::White, 0.45);
    cairo_arc(cr, w / 2, w / 2, w * 0.34, 0, 2 * M_PI);
    cairo_set_line_width(cr, w * 0.07);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_stroke(cr);
    Ellipse(cr, w * 0.38, w * 0.36, w * 0.08, w * 0.06);
    Flat(cr, pal::White);
}

/// Four curved strokes bent about a centre: the throbbing vein of an angered, taunted foe.
void PaintAngerParticle(cairo_t* cr, double w) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        const double ox = std::cos(a), oy = std::sin(a);
        const double cx = w / 2 + ox * w * 0.26, cy = w / 2 + oy * w * 0.26;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, w * 0.16, a + M_PI * 0.35, a + M_PI * 1.65);
    }
    cairo_set_line_width(cr, w * 0.12);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
}

/// A thin bright ring: the shock of a blow.
void PaintShockwaveParticle(cairo_t* cr, double w) {
    cairo_arc(cr, w / 2, w / 2, w * 0.4, 0, 2 * M_PI);
    cairo_set_line_width(cr, w * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_stroke(cr);
    Glow(cr, w / 2, w / 2, w * 0.48, pal::White, 0.25);
}

/// A plus in a soft light: healing.
void PaintHealCrossParticle(cairo_t* cr, double w) {
    Glow(cr, w / 2, w / 2, w / 2, pal::White, 0.5);
    RoundRect(cr, w * 0.4, w * 0.16, w * 0.2, w * 0.68, w * 0.05);
    Flat(cr, pal::White);
    RoundRect(cr, w * 0.16, w * 0.4, w * 0.68, w * 0.2, w * 0.05);
    Flat(cr, pal::White);
}

/// An arrow pointing up, fletched at its foot: a volley's shaft, turned by its particle.
void PaintShaftParticle(cairo_t* cr, double w) {
    cairo_move_to(cr, w * 0.5, w * 0.22);
    cairo_line_to(cr, w * 0.5, w * 0.9);
    cairo_set_line_width(cr, w * 0.06);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.5, w * 0.04);
    cairo_line_to(cr, w * 0.62, w * 0.26);
    cairo_line_to(cr, w * 0.38, w * 0.26);
    cairo_close_path(cr);
    Flat(cr, pal::White);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w * 0.5, w * 0.74);
        cairo_line_to(cr, w * (0.5 + side * 0.14), w * 0.96);
        cairo_line_to(cr, w * (0.5 + side * 0.14), w * 0.8);
        cairo_close_path(cr);
        Flat(cr, pal::White, 0.85);
    }
}

void PaintParticle(cairo_t* cr, double w, const std::string& n) {
    const Rgb c = ColourOf(n, pal::Yellow);
    // The skills' and the attacks' shapes, white so that their systems tint them.
    if (n == "slash") return PaintSlashParticle(cr, w);
    if (n == "bolt") return PaintBoltParticle(cr, w);
    if (n == "flame") return PaintFlameParticle(cr, w);
    if (n == "dragonfireball") return PaintFireball(cr, w);
    if (n == "bubble") return PaintBubbleParticle(cr, w);
    if (n == "anger") return PaintAngerParticle(cr, w);
    if (n == "shockwave") return PaintShockwaveParticle(cr, w);
    if (n == "healcross") return PaintHealCrossParticle(cr, w);
    if (n == "shaft") return PaintShaftParticle(cr, w);
    if (n == "bat") {  // a small silhouette with two scalloped wings, tinted by its system
        cairo_move_to(cr, w * 0.5, w * 0.42);
        cairo_curve_to(cr, w * 0.38, w * 0.22, w * 0.12, w * 0.26, w * 0.04, w * 0.4);
        cairo_curve_to(cr, w * 0.16, w * 0.46, w * 0.22, w * 0.58, w * 0.26, w * 0.66);
        cairo_curve_to(cr, w * 0.34, w * 0.56, w * 0.42, w * 0.58, w * 0.5, w * 0.64);
        cairo_curve_to(cr, w * 0.58, w * 0.58, w * 0.66, w * 0.56, w * 0.74, w * 0.66);
        cairo_curve_to(cr, w * 0.78, w * 0.58, w * 0.84, w * 0.46, w * 0.96, w * 0.4);
        cairo_curve_to(cr, w * 0.88, w * 0.26, w * 0.62, w * 0.22, w * 0.5, w * 0.42);
        cairo_close_path(cr);
        Flat(cr, pal::White);
    } else if (Has(n, "blade")) {  // a short sword pointing up: the particle's turn aims it
        cairo_move_to(cr, w * 0.5, w * 0.04);
        cairo_line_to(cr, w * 0.6, w * 0.2);
        cairo_line_to(cr, w * 0.58, w * 0.66);
        cairo_line_to(cr, w * 0.42, w * 0.66);
        cairo_line_to(cr, w * 0.4, w * 0.2);
        cairo_close_path(cr);
        Toon(cr, pal::Ice, 2);
        RoundRect(cr, w * 0.26, w * 0.66, w * 0.48, w * 0.08, 2);
        Toon(cr, pal::Iron, 1.5);
        RoundRect(cr, w * 0.45, w * 0.74, w * 0.1, w * 0.2, 2);
        Toon(cr, pal::Wood, 1.5);
    } else if (Has(n, "spark") || Has(n, "glint") || Has(n, "star") || Has(n, "crit")) {
        Glow(cr, w / 2, w / 2, w / 2, c, 0.6);
        Star(cr, w / 2, w / 2, w * 0.42, 4, 0.25);
        Flat(cr, Lighter(c, 0.6));
    } else if (Has(n, "shard") || Has(n, "ice") || Has(n, "arrow")) {
        Star(cr, w / 2, w / 2, w * 0.4, 3, 1);
        Toon(cr, Has(n, "ice") ? pal::Ice : c, 2);
    } else if (Has(n, "dust") || Has(n, "puff") || Has(n, "wisp") || Has(n, "smoke")) {
        Glow(cr, w / 2, w / 2, w / 2, pal::Paper, 0.8);
    } else {
        Glow(cr, w / 2, w / 2, w / 2, Lighter(c, 0.4), 1);
    }
}

/// A horseshoe magnet on a riveted steel base, poles down: the squeeze's device.
void PaintMagnetDevice(cairo_t* cr, double w, double h) {
    RoundRect(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.24, 8);
    Toon(cr, pal::Iron, 3);
    for (double x : {0.2, 0.8}) {
        Ellipse(cr, w * x, h * 0.18, w * 0.03, w * 0.03);
        Flat(cr, pal::Steel);
    }
    cairo_set_line_width(cr, w * 0.16);
    cairo_move_to(cr, w * 0.3, h * 0.3);
    cairo_line_to(cr, w * 0.3, h * 0.6);
    cairo_arc_negative(cr, w * 0.5, h * 0.6, w * 0.2, 3.14159265, 0);
    cairo_line_to(cr, w * 0.7, h * 0.3);
    cairo_set_source_rgb(cr, pal::Red.r, pal::Red.g, pal::Red.b);
    cairo_stroke(cr);
    for (double x : {0.3, 0.7}) {
        cairo_rectangle(cr, w * x - w * 0.08, h * 0.3, w * 0.16, h * 0.1);
        Flat(cr, pal::Steel);
    }
}

// The boss gate: the stone arch with its opening clear ("bossGate"), a barred crimson wing
// for each half of the opening ("bossGateLeft", "bossGateRight", half the skull each, so that
// the closed wings show it whole), and the padlock over their meeting line ("bossGateLock").
void PaintGateWing(cairo_t* cr, double w, double h, bool left) {
    // The opening's half: its outer edge straight, its top the arch's curve down to the side.
    const double outer = left ? 0 : w, inner = left ? w : 0;
    cairo_move_to(cr, outer, h);
    cairo_line_to(cr, outer, h * 0.42);
    cairo_curve_to(cr, outer, h * 0.05, inner, 4, inner, 4);
    cairo_line_to(cr, inner, h);
    cairo_close_path(cr);
    Toon(cr, pal::Crimson, 3);
    for (double x = 14; x < w - 6; x += 24) {
        cairo_move_to(cr, x, h * 0.2);
        cairo_line_to(cr, x, h - 2);
    }
    cairo_set_source_rgb(cr, pal::Iron.r, pal::Iron.g, pal::Iron.b);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    Glyph(cr, "skull", inner, h * 0.36, h * 0.17, pal::Bone);
    cairo_restore(cr);
}

void PaintPadlock(cairo_t* cr, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.42, w * 0.24, M_PI, 2 * M_PI);
    cairo_set_source_rgb(cr, pal::Iron.r, pal::Iron.g, pal::Iron.b);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
    RoundRect(cr, w * 0.16, h * 0.42, w * 0.68, h * 0.52, w * 0.08);
    Toon(cr, pal::Gold, 3);
    cairo_arc(cr, w / 2, h * 0.62, w * 0.07, 0, 2 * M_PI);
    cairo_move_to(cr, w / 2 - w * 0.03, h * 0.64);
    cairo_line_to(cr, w / 2 + w * 0.03, h * 0.64);
    cairo_line_to(cr, w / 2 + w * 0.05, h * 0.8);
    cairo_line_to(cr, w / 2 - w * 0.05, h * 0.8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_fill(cr);
}

void PaintGate(cairo_t* cr, double w, double h, const std::string& n) {
    if (Has(n, "left") || Has(n, "right")) return PaintGateWing(cr, w, h, Has(n, "left"));
    if (Has(n, "lock")) return PaintPadlock(cr, w, h);
    // The arch: its outline less the opening, filled with the even-odd rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, 10, h - 4);
    cairo_line_to(cr, 10, h * 0.45);
    cairo_curve_to(cr, 10, 4, w - 10, 4, w - 10, h * 0.45);
    cairo_line_to(cr, w - 10, h - 4);
    cairo_close_path(cr);
    cairo_move_to(cr, 40, h - 4);
    cairo_line_to(cr, 40, h * 0.5);
    cairo_curve_to(cr, 40, h * 0.2, w - 40, h * 0.2, w - 40, h * 0.5);
    cairo_line_to(cr, w - 40, h - 4);
    cairo_close_path(cr);
    Toon(cr, pal::StoneDark, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// An empty star: a dim hollow with a gold rim, so a missing star reads as a slot to fill.
void PaintEmptyStar(cairo_t* cr, double cx, double cy, double r) {
    Star(cr, cx, cy + r * 0.05, r * 0.95, 5, 0.45);
    cairo_set_source_rgba(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b, 0.45);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b, 0.8);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke_preserve(cr);
    const Rgb rim = Darker(pal::Gold, 0.2);
    cairo_set_source_rgb(cr, rim.r, rim.g, rim.b);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
}

// A highlight's rim: a white rounded square outline the code tints and pulses.
void PaintBorder(cairo_t* cr, double w) {
    RoundRect(cr, 6, 6, w - 12, w - 12, 16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A frame that a cut-out eats away: a white rounded-square band whose alpha is highest along
// its middle line and mottled along its length, so a rising cut-off frays it from its edges
// and its faint patches in until nothing is left.
void PaintErosionFrame(cairo_t* cr, double w) {
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface), size = int(w);
    const double half = w / 2 - 12, corner = 18, band = 9;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance to the rounded square's outline, inside or out.
            const double px = std::abs(x + 0.5 - w / 2) - (half - corner), py = std::abs(y + 0.5 - w / 2) - (half - corner);
            const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0)) + std::min(std::max(px, py), 0.0);
            const double across = std::clamp(1 - std::abs(outside - corner) / band, 0.0, 1.0);
            const double mottle = 0.5 + 0.25 * std::sin(x * 0.41 + y * 0.13) + 0.25 * std::cos(y * 0.37 - x * 0.19);
            const double alpha = across * (0.35 + 0.65 * mottle);
            const auto a = static_cast<unsigned char>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
            unsigned char* p = data + y * stride + x * 4;
            p[0] = p[1] = p[2] = p[3] = a;  // premultiplied white
        }
    cairo_surface_mark_dirty(surface);
}

// A highlight's fill: a white rounded square, solid at its rim and fading to its middle.
void PaintTile(cairo_t* cr, double w) {
    RoundRect(cr, 4, 4, w - 8, w - 8, 16);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, w / 2, w * 0.1, w / 2, w / 2, w * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A white disc with a soft edge, tinted by the code.
void PaintDot(cairo_t* cr, double w) {
    Glow(cr, w / 2, w / 2, w / 2, pal::White, 0.6);
    Ellipse(cr, w / 2, w / 2, w * 0.3, w * 0.3);
    Flat(cr, pal::White);
}

// Cancel: a red disc with a white cross.
void PaintCancel(cairo_t* cr, double w) {
    Ellipse(cr, w / 2, w / 2, w / 2 - 6, w / 2 - 6);
    Toon(cr, pal::Red, 4);
    const double a = w * 0.22;
    cairo_move_to(cr, w / 2 - a, w / 2 - a);
    cairo_line_to(cr, w / 2 + a, w / 2 + a);
    cairo_move_to(cr, w / 2 + a, w / 2 - a);
    cairo_line_to(cr, w / 2 - a, w / 2 + a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    InkedStroke(cr, pal::White, w * 0.14, w * 0.08);
}

// The mixer's bottle: a jar of white glass with a neck and a cork, drawn white so that the
// code tints its outline; its body is clear enough for the liquids behind it to show.
void PaintBottle(cairo_t* cr, double w, double h) {
    const double bodyTop = h * 0.3, neckW = w * 0.34;
    RoundRect(cr, w * 0.12, bodyTop, w * 0.76, h - bodyTop - 6, w * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    RoundRect(cr, (w - neckW) / 2, h * 0.1, neckW, bodyTop - h * 0.1 + 4, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    RoundRect(cr, (w - neckW * 0.8) / 2, 2, neckW * 0.8, h * 0.12, 5);
    Toon(cr, pal::Wood, 3);
    // The glint down the glass's left side.
    RoundRect(cr, w * 0.2, bodyTop + h * 0.08, w * 0.07, h * 0.36, w * 0.035);
    Flat(cr, pal::White, 0.55);
}

// The tutorials' pointing hand: a white glove whose index finger points straight up, its tip
// at the top middle of the canvas, which is where the game puts what it points at.
void PaintPointingHand(cairo_t* cr, double w, double h) {
    const double finger = w * 0.17, fingerX = w / 2 - finger / 2;
    // The fist below the finger, its three folded fingers as bumps along its top.
    RoundRect(cr, w * 0.24, h * 0.42, w * 0.56, h * 0.5, w * 0.14);
    Toon(cr, pal::White, 5);
    for (int i = 0; i < 3; ++i) {
        RoundRect(cr, w * (0.47 + 0.11 * i), h * 0.4, w * 0.12, h * 0.2, w * 0.06);
        Toon(cr, pal::White, 4);
    }
    // The thumb across the palm.
    RoundRect(cr, w * 0.16, h * 0.56, w * 0.36, h * 0.14, w * 0.07);
    Toon(cr, pal::White, 4);
    // The pointing finger, over the rest.
    RoundRect(cr, fingerX, 4, finger, h * 0.56, finger / 2);
    Toon(cr, pal::White, 5);
    // The cuff.
    RoundRect(cr, w * 0.28, h * 0.86, w * 0.48, h * 0.12, 6);
    Toon(cr, pal::Blue, 4);
}

// The tutorial area skill: a comet diving from the top left onto the middle of a three by
// three square of board tiles, the middle tile lit by the blast and the eight around it warm.
void PaintCometStrikeIcon(cairo_t* cr, double w, double h) {
    const double tile = w * 0.18, gap = w * 0.025, left = w * 0.36, top = h * 0.36;
    const double cx = left + 1.5 * tile + gap, cy = top + 1.5 * tile + gap;
    Glow(cr, cx, cy, w * 0.42, pal::Orange, 0.55);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const bool centre = row == 1 && column == 1;
            RoundRect(cr, left + column * (tile + gap), top + row * (tile + gap), tile, tile, tile * 0.18);
            Toon(cr, centre ? pal::Yellow : Mix(pal::Stone, pal::Orange, 0.45), 3);
        }
    // The tail: three tapering flames, widest and reddest outermost, along the dive.
    const double headX = cx - w * 0.1, headY = cy - h * 0.12, tailX = w * 0.04, tailY = h * 0.02;
    const Rgb flames[] = {pal::Red, pal::Orange, pal::Yellow};
    for (int i = 0; i < 3; ++i) {
        const double r = w * (0.13 - 0.035 * i);
        cairo_move_to(cr, tailX + w * 0.03 * i, tailY + h * 0.03 * i);
        cairo_line_to(cr, headX - r * 0.7, headY + r * 0.7);
        cairo_arc(cr, headX, headY, r, 3.14159265358979 * 0.75, 3.14159265358979 * 1.75);
        cairo_close_path(cr);
        Flat(cr, flames[i], 0.9);
    }
    // The rock itself, a hot orb with its ink outline.
    Orb(cr, headX, headY, w * 0.1, Mix(pal::StoneDark, pal::Red, 0.35), 3);
    // Sparks thrown off the square.
    for (int i = 0; i < 4; ++i) {
        const double a = 0.4 + i * 0.55, r = w * 0.4;
        Star(cr, cx + r * std::cos(a), cy - r * std::sin(a) * 0.25 + h * 0.1, w * 0.035, 4, 0.4);
        Flat(cr, pal::Yellow);
    }
}

// A rune's kind, by its picture (a shield guards, a sword is might, an eye precision, a heart
// vitality); null for a name that names none.
const char* RuneKindGlyph(const std::string& n) {
    static constexpr std::pair<const char*, const char*> kKinds[] = {
        {"guard", "shield"}, {"might", "sword"}, {"precision", "eye"}, {"vitality", "heart"}};
    for (const auto& [word, glyph] : kKinds)
        if (Has(n, word)) return glyph;
    return nullptr;
}

// A rune by its kind and rarity: a six-sided stone rimmed in the rarity's colour with its
// kind's picture cut in it; its crafting material is a smaller chip of the same stone.
void PaintRuneIcon(cairo_t* cr, double w, double h, const std::string& n, const char* glyph) {
    const double r = w * (Has(n, "mat") ? 0.34 : 0.44);
    const Rgb rim = ColourOf(n, pal::Stone);
    Star(cr, w / 2, h / 2, r, 6, 1);
    cairo_set_source_rgb(cr, pal::StoneDark.r, pal::StoneDark.g, pal::StoneDark.b);
    cairo_fill_preserve(cr);
    InkedStroke(cr, rim, 9, 5);
    Glyph(cr, glyph, w / 2, h / 2, r * 0.62, rim);
}

unsigned NameHash(const std::string& name) {
    unsigned hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The picture a word of `name` asks for, or, when none does, one the name picks among many:
// icons of one family never all wear the same default star.
std::string GlyphOrPicked(const std::string& name, unsigned pick) {
    const std::string glyph = GlyphOf(name);
    if (glyph != "star" || Has(name, "star")) return glyph;
    static constexpr const char* kPicks[] = {"sword", "shield", "bolt", "flame", "snow", "drop", "leaf", "eye",
                                             "gear", "totem", "bomb", "fist", "skull", "heart", "arrow", "gem",
                                             "rune", "hourglass", "axe", "bow", "dagger", "staff", "wand", "book"};
    return kPicks[pick % std::size(kPicks)];
}

// The skill icons' name prefixes, by kind: active, passive, leader.
constexpr std::string_view kSkillIconKinds[] = {"iconactiveskill", "iconpassiveskill", "iconleaderskill"};

// The kind of a skill icon's name (an index into kSkillIconKinds); none for another name.
std::optional<size_t> SkillIconKind(const std::string& n) {
    for (size_t i = 0; i < std::size(kSkillIconKinds); ++i)
        if (n.rfind(kSkillIconKinds[i], 0) == 0) return i;
    return std::nullopt;
}

// A skill's icon: a backing in a colour of its own (a disc for an active skill, a rounded
// square for a passive one, gold for a leader's) under the picture a word of its name asks
// for, or one the name picks when none does: skills side by side never share one face.
void PaintSkillIcon(cairo_t* cr, double w, double h, const std::string& n, size_t kind) {
    const std::string rest = n.substr(kSkillIconKinds[kind].size());
    const unsigned hash = NameHash(rest);
    static constexpr Rgb kBackings[] = {pal::Blue, pal::Red, pal::Green, pal::Purple, pal::Orange, pal::Teal,
                                        pal::Crimson, pal::Navy, pal::Moss, pal::Violet, pal::Copper};
    const Rgb back = kind == 2 ? pal::Gold : kBackings[hash % std::size(kBackings)];
    if (kind == 0)
        Ellipse(cr, w / 2, h / 2, w * 0.45, h * 0.45);
    else
        RoundRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.2);
    Toon(cr, back, 4);
    // A leader's skill names the tag it leads, and wears that tag's picture.
    const std::string glyph = GlyphOrPicked(kind == 2 ? "tag" + rest : rest, hash / std::size(kBackings));
    Glyph(cr, glyph, w / 2, h / 2, w * 0.34, Lighter(back, 0.55));
}

// A grave: a stone with a rounded or peaked head (by the name's last digit), a cross cut in it
// and a mound of earth at its foot.
void PaintTombstone(cairo_t* cr, double w, double h, const std::string& n) {
    const int variant = n.empty() || !std::isdigit(static_cast<unsigned char>(n.back())) ? 1 : n.back() - '0';
    const double left = w * 0.2, right = w * 0.8, top = h * 0.12, foot = h * 0.82;
    cairo_move_to(cr, left, foot);
    if (variant % 2 == 0) {
        cairo_line_to(cr, left, top + h * 0.16);
        cairo_line_to(cr, w / 2, top);
        cairo_line_to(cr, right, top + h * 0.16);
    } else {
        const double r = (right - left) / 2;
        cairo_line_to(cr, left, top + r);
        cairo_arc(cr, w / 2, top + r, r, M_PI, 2 * M_PI);
    }
    cairo_line_to(cr, right, foot);
    cairo_close_path(cr);
    Toon(cr, variant == 3 ? Darker(pal::Stone, 0.15) : pal::Stone, 3);
    // The cross, cut into the stone.
    const double cx = w / 2, cy = h * 0.42;
    cairo_rectangle(cr, cx - w * 0.04, cy - h * 0.13, w * 0.08, h * 0.3);
    cairo_rectangle(cr, cx - w * 0.14, cy - h * 0.05, w * 0.28, h * 0.07);
    Flat(cr, pal::StoneDark);
    // The mound.
    cairo_save(cr);
    cairo_translate(cr, w / 2, foot);
    cairo_scale(cr, w * 0.42, h * 0.1);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    Toon(cr, pal::WoodDark, 3);
}

// A clear bubble over what it guards: a faint fill, a bright rim and a glint, so the figure
// inside stays in sight.
void PaintBubble(cairo_t* cr, double w, double h, Rgb c) {
    Ellipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b, 0.45);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, Lighter(c, 0.4).r, Lighter(c, 0.4).g, Lighter(c, 0.4).b, 0.95);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2 - 16, h / 2 - 16);
    cairo_arc(cr, 0, 0, 1, 3.55, 4.5);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A spike standing on its base and pointing up, with a bright edge down its left face; the
// code turns it to point where it strikes.
void PaintSpike(cairo_t* cr, double w, double h, Rgb tint) {
    cairo_move_to(cr, w / 2, h * 0.05);
    cairo_line_to(cr, w * 0.86, h * 0.95);
    cairo_line_to(cr, w * 0.14, h * 0.95);
    cairo_close_path(cr);
    Toon(cr, tint, 3);
    cairo_move_to(cr, w / 2, h * 0.16);
    cairo_line_to(cr, w * 0.3, h * 0.86);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.65);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A star rating: as many gold stars as the name's digit, the rest of three dark.
void PaintStars(cairo_t* cr, double w, double h, const std::string& n) {
    const auto digit = std::find_if(n.begin(), n.end(), [](unsigned char c) { return std::isdigit(c); });
    const int lit = digit == n.end() ? 3 : *digit - '0';
    const double r = std::min(w / 6, h / 2) - 3;
    for (int i = 0; i < 3; ++i) {
        Star(cr, w * (i + 0.5) / 3, h / 2 + (i == 1 ? -2 : 3), r * (i == 1 ? 1.08 : 0.92), 5, 0.45);
        Toon(cr, i < lit ? pal::Gold : Darker(pal::Stone, 0.45), 3);
    }
}

void Paint(cairo_t* cr, Kind kind, const std::string& name, double w, double h) {
    const std::string n = Lower(name);
    switch (kind) {
    case Kind::Panel:
        if (n == "panelbackground")
            PaintPanelBody(cr, w, h, ColourOf(n, pal::WoodDark));
        else
            PaintPanel(cr, w, h, ColourOf(n, Has(n, "frame") || Has(n, "slot") ? pal::Wood : pal::Paper));
        break;
    case Kind::Button:
        PaintButton(cr, w, h, ColourOf(n, pal::Blue));
        if (Has(n, "navigationarrow")) PaintChevrons(cr, w, h, Has(n, "x3") ? 3 : Has(n, "x2") ? 2 : 1);
        else if (Has(n, "plus")) PaintButtonPlus(cr, w, h);
        break;
    case Kind::BarFill: PaintBar(cr, w, h, ColourOf(n, pal::Green), true); break;
    case Kind::BarFrame:
        if (!PaintHudBarFrame(cr, w, h, n)) PaintBar(cr, w, h, pal::Ink, false);
        break;
    case Kind::Badge: PaintBadge(cr, w, n, ColourOf(n, pal::Blue)); break;
    case Kind::Icon:
        if (Has(n, "magnetdevice"))
            PaintMagnetDevice(cr, w, h);
        else if (Has(n, "tutorialactiveskillaoedamage"))
            PaintCometStrikeIcon(cr, w, h);
        else if (const std::optional<size_t> skill = SkillIconKind(n))
            PaintSkillIcon(cr, w, h, n, *skill);
        else if (Has(n, "empty") && GlyphOf(n) == "star")
            PaintEmptyStar(cr, w / 2, h / 2, w * 0.44);
        else if (const char* rune = n.rfind("iconrune", 0) == 0 ? RuneKindGlyph(n) : nullptr)
            PaintRuneIcon(cr, w, h, n, rune);
        else if (n.rfind("effecticon", 0) == 0)
            Glyph(cr, GlyphOrPicked(n, NameHash(n)), w / 2, h / 2, w * 0.44, ColourOf(n, pal::Blue));
        else
            Glyph(cr, GlyphOf(n), w / 2, h / 2, w * 0.44, ColourOf(n, pal::Blue));
        break;
    case Kind::Cell: PaintCell(cr, w); break;
    case Kind::Wall: PaintWall(cr, w, h); break;
    case Kind::Ball: PaintBall(cr, w, ColourOf(n, pal::Paper)); break;
    case Kind::Glow: PaintGlow(cr, w, h, ColourOf(n, pal::Yellow)); break;
    case Kind::Backdrop: {
        unsigned seed = 1;
        for (unsigned char c : name) seed = seed * 31 + c;
        PaintBackdrop(cr, w, h, name, seed);
        break;
    }
    case Kind::Shade:  // the code tints covers and masks: the texture stays white
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Kind::Ring: PaintRing(cr, w, ColourOf(n, pal::Paper)); break;
    case Kind::Arrow: Glyph(cr, "arrow", w / 2, h / 2, w * 0.44, ColourOf(n, pal::Yellow)); break;
    case Kind::Line:
        if (Has(n, "zone")) PaintZone(cr, w, h);
        else if (Has(n, "aimerpath")) PaintPathDots(cr, w, h);
        else PaintLine(cr, w, h, ColourOf(n, pal::Paper));
        break;
    case Kind::Shadow: PaintShadow(cr, w, h); break;
    case Kind::Banner: PaintBanner(cr, w, h, ColourOf(n, pal::Crimson)); break;
    case Kind::Gate: PaintGate(cr, w, h, n); break;
    case Kind::Floor: PaintFloor(cr, w, n); break;
    case Kind::Particle: PaintParticle(cr, w, n); break;
    case Kind::Spike: PaintSpike(cr, w, h, ColourOf(n, pal::Ice)); break;
    case Kind::Bubble: PaintBubble(cr, w, h, ColourOf(n, pal::Steel)); break;
    case Kind::Tombstone: PaintTombstone(cr, w, h, n); break;
    case Kind::Crosshair: PaintCrosshair(cr, w, ColourOf(n, pal::Paper), Has(n, "inner")); break;
    case Kind::Vignette: PaintVignette(cr, w, h); break;
    case Kind::Stars: PaintStars(cr, w, h, n); break;
    case Kind::Border: PaintBorder(cr, w); break;
    case Kind::Erosion: PaintErosionFrame(cr, w); break;
    case Kind::Tile: PaintTile(cr, w); break;
    case Kind::Dot: PaintDot(cr, w); break;
    case Kind::Cancel: PaintCancel(cr, w); break;
    case Kind::Bottle: PaintBottle(cr, w, h); break;
    case Kind::Hand: PaintPointingHand(cr, w, h); break;
    case Kind::Named: break;
    }
}

void PaintNamed(const SpriteSink& sink, const std::string& collection, const std::string& name, Kind kind) {
    if (kind == Kind::Named) kind = KindOf(Lower(name));
    const Size size = SizeOf(kind, Lower(name));
    Canvas canvas(size.w, size.h);
    Paint(canvas.cr(), kind, name, size.w, size.h);
    sink(canvas, collection, name);
}

// ---------------------------------------------------------------------------------------
// The names the game's code asks for, by collection; Named lets the name choose the kind.

struct Collection {
    const char* name;
    Kind kind;
    std::vector<const char*> sprites;
};

// The stat bonuses an effect can lay (the game's bonus types): each has its buff's icon,
// "effectIcon" + name; a debuff shows the default icon.
constexpr const char* kBonusTypes[] = {
    "AbsorbDamageMult", "AimerLengthBase", "AimerLengthMult", "ArmourBase", "ArmourMult", "AuraDamage",
    "BallDamageMult", "BlockChance", "BlockRate", "CritChance", "CritRate", "CritRateMult", "DamageBase", "DamageMult",
    "DamageTakenMult", "AimerDispersion", "AimerDispersionMult", "DungeonMult", "Durability", "DurabilityMult",
    "EvasionBase", "EvasionMult", "ExtraStep", "HPBase", "HPMult", "LaunchDelayMult", "LaunchWidth", "LaunchWidthMult",
    "LaunchSpeedMult", "ManaCost", "MaxUses", "PlayerDamageReduction", "PowerUpAdd", "PowerUpMult", "RowsToSpawn",
    "SkillDamage", "SkillDamageMult", "SkillHeal", "SkillHealMult", "SkillMovement", "StartingBalls",
    "StartingBallsMult", "BallDamageMultAdd", "CritRateMultAdd", "DamageMultAdd", "DamageTakenMultAdd", "HPMultAdd",
    "PowerUpMultAdd", "SkillDamageMultAdd", "SkillHealMultAdd", "RootChance"};

std::vector<const char*> BonusEffectIcons() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const char* type : kBonusTypes) {
            all.push_back(std::string("effectIcon") + type);
        }
        return all;
    }();
    std::vector<const char*> pointers;
    for (const std::string& name : names) pointers.push_back(name.c_str());
    return pointers;
}

const std::vector<Collection>& Tables() {
    static const std::vector<Collection> tables = {
        {"EffectIcons", Kind::Icon, BonusEffectIcons()},
        {"Board", Kind::Named, {"background", "darkBackground", "darkCover", "cell", "bossGate", "bossGateLeft", "bossGateRight", "bossGateLock", "TopWall", "LeftWall",
                                "RightWall", "EndZone"}},
        {"Terrain", Kind::Named, {"wallPiece", "acidFloor", "iceFloor", "waterSurface", "lavaFloor"}},
        {"Balls", Kind::Named, {"iconBallMeleeNEUTRAL_CORE", "iconBallMeleeNEUTRAL_GLOW", "iconBallMeleeNEUTRAL_CORE_Pierce",
                                "iconBallMeleeNEUTRAL_GLOW_Pierce"}},
        {"Aimer", Kind::Named, {"aimerHandle", "aimerPath", "ballAttackLine", "ballAttackLineGlow", "ballReadyFX",
                                "ballReadyFXFlash", "fingerPositionOrigin", "hintArrow", "launchIndicator",
                                "circlePoint", "collisionPoint", "diamond", "followCrosshair", "innerCrosshair", "outerCrosshair",
                                "outerCrosshair2", "horizontalLine", "landingIndicatorBall", "landingIndicatorCircle",
                                "landingIndicatorLine"}},
        {"Targeting", Kind::Named, {"fingerCircle", "targetedCellLine", "frameDimout", "heroTargetBox", "targetBox",
                                    "targetMask", "huntersMarkArrow", "GizmoAvailable"}},
        {"EnemyUI", Kind::Named, {"hpBarFill", "hpBarOutline", "expiryBadgeGray", "expiryBadgeHigh", "expiryBadgeLow",
                                  "expiryBadgeMedium"}},
        // The block shield over a hero who blocks attacks.
        {"Heroes", Kind::Bubble, {"critShield"}},
        {"Heroes", Kind::Named, {"heroShadow", "heroShadowLarge", "Tombstone01", "Tombstone02",
                                 "Tombstone03", "Tombstone04", "Tombstone05"}},
        // the top bar's currency box: a plain box, not the scenery its name's "Background" would give
        {"HUD", Kind::Panel, {"slotBackground"}},
        // an ad chest's generic reward, by the best shard rarity it can give
        {"UI", Kind::Icon, {"iconShardGenericCommon", "iconShardGenericUncommon", "iconShardGenericRare",
                            "iconShardGenericEpic", "iconShardGenericLegendary"}},
        {"HUD", Kind::Named, {"hudFrame", "menuButton", "manaBadge", "manaBadgeCover", "manaBadgeOutline", "badgeBlue", "badgeGray",
                              "badgeOrange", "badgeRed", "buttonPlus", "iconPlayerProfile", "levelBadge", "playerSlot",
                              "slotFill", "tab", "tabOn", "tabBarBackground", "topBarBackground",
                              "xpBarBackground", "xpBarFill", "iconTopChestKey", "iconTopCoin", "iconTopDiamond",
                              "iconTopDungeonToken", "iconTopEnergy", "iconTopEnergyToken", "iconTopGauntletToken",
                              "iconTopGeneralizedEnergy", "iconTopGuildToken", "iconTopLegendaryEnergy",
                              "iconTopPlayerEXP", "iconTopShardDust", "iconTopTimeStone", "iconTopTournamentAttemptToken",
                              "iconTopTournamentToken", "iconTopTowerAttemptToken", "skillButton", "skillGlow",
                              "skillWhiteFade", "skillWhiteGlow", "heroHpBarFrame", "heroHpBarThickFur",
                              "heroHpBarFill", "heroHpBarUpcomingDamage", "heroHpBarEventualDamage", "teamHpBarFrame",
                              "teamHpBarTrail", "teamHpBarFill", "chargeBarBackground", "chargeBarFill",
                              "chargeBarDivider", "chargeIcon", "passiveBadgeBackground", "radialRingDot", "scoreFrame",
                              "scoreGlow", "bannerHeader", "bannerFinalWave", "bannerBossPurple", "bannerVictoryGold",
                              "bannerDefeatGrey", "stageEffectIconFloorIsLava", "stageEffectIconTotemTerror",
                              "stageEffectIconManaBurn", "stageEffectIconThornyEnemies", "stageEffectIconBoneyard",
                              "iconStars3", "iconStars2", "iconStars1", "iconDamageTotal", "iconMainBattle",
                              "enemyIconGlow", "tabHalloweenOrange", "tabOnHalloweenOrange", "tabWinterIce",
                              "tabOnWinterIce"}},
        // The skill button's cover while the skill cannot be used: tinted by the button, so the
        // icon under it stays in sight, dimmed.
        {"HUD", Kind::Shade, {"skillGrey"}},
        {"SkillEffects", Kind::Icon, {"tauntSkullLower", "tauntSkullUpper"}},
        // The potions' flasks, the cooldown hourglasses and the master mixer's bottle.
        {"SkillEffects", Kind::Icon, {"potionFlaskGreen", "potionFlaskBlue", "potionFlaskRed", "potionFlaskOrange",
                                      "potionFlaskPurple", "potionFlaskWhite", "potionFlaskYellow", "HourglassGeneric",
                                      "HourglassPurePotions", "mixerPurityBlue", "mixerPurityYellow", "mixerPurityRed"}},
        {"SkillEffects", Kind::Named, {"mixerBottleGlass", "mixerLiquidSurface"}},
        // The casks of ale and the mixer's ingredients on the board.
        {"PowerUps", Kind::Icon, {"dwarvenAle", "dwarvenAleFull", "dwarvenAleEmpty", "MasterMixerIngredientBlue",
                                  "MasterMixerIngredientYellow", "MasterMixerIngredientRed", "coinPickup"}},
        // What the ore mine and scatter bot power-ups leave on the board.
        {"PowerUps", Kind::Icon, {"oreMine", "scatterMachine"}},
        // The ice crush's spikes around its area, the plague's spreading arrows (both turned by
        // the code) and the barrage's arrows.
        {"SkillEffects", Kind::Spike, {"iceSpikeTop", "iceSpikeBottom", "iceSpikeLeft", "iceSpikeRight",
                                       "iceSpikeTopLeft", "iceSpikeTopRight", "iceSpikeBottomLeft",
                                       "iceSpikeBottomRight"}},
        {"SkillEffects", Kind::Arrow, {"plagueArrowUp", "plagueArrowDown", "plagueArrowLeft", "plagueArrowRight",
                                       "huntersMarkArrow"}},
        // The battle bar's ball speed and recall buttons, kept hidden by the HUD.
        {"HUD", Kind::Icon, {"ballSpeed", "destroyBalls"}},
        // A hero without a portrait of its own.
        {"Heroes", Kind::Icon, {"_DefaultNone"}},
        // The difficult terrain's bursting mushroom and the bad luck passive's fading mark.
        {"SkillEffects", Kind::Icon, {"bombShroom", "badLuckMark"}},
        // The squeeze's magnet devices and the charge between them.
        {"SkillEffects", Kind::Icon, {"magnetDevice", "magnetChargeBolt"}},
        // The mound of earth a graveyard's tomb rises out of.
        {"SkillEffects", Kind::Floor, {"graveGroundBack", "graveGroundFront"}},
        // The defence skills' shields over a hero: a soft bubble and a bright rim.
        {"SkillEffects", Kind::Glow, {"spellShieldBubble"}},
        {"SkillEffects", Kind::Ring, {"mirrorShield"}},
        // The manual targeting's marks: tinted and pulsed by the code, so painted white.
        {"Targeting", Kind::Border, {"pulsateBorder"}},
        {"Targeting", Kind::Tile, {"pulsateFade"}},
        {"Targeting", Kind::Dot, {"locatorFill"}},
        {"Targeting", Kind::Named, {"connectorLine", "connectorLineFlash", "locatorFlash"}},
        {"Aimer", Kind::Named, {"mimicAimerGlow"}},
        // The enemy info panel's pointer and the square over the tapped enemy, pulsed white.
        {"CoreGame", Kind::Arrow, {"infoPanelArrow"}},
        {"CoreGame", Kind::Border, {"squareSelect"}},
        {"CoreGame", Kind::Erosion, {"frameFlash"}},
        // A skill button's cancel mark and its spent-use ring.
        {"HUD", Kind::Cancel, {"skillCancel"}},
        {"HUD", Kind::Ring, {"usesEmpty"}},
        {"UI", Kind::Panel, {"popupBackground"}},
        // every framed panel's body: a box, not the scenery its name's "Background" would give
        {"UI", Kind::Panel, {"panelBackground"}},
        {"UI", Kind::Icon, {"iconArrowRight"}},
        {"SkillIcons", Kind::Icon, {"iconPassiveSkillDefault"}},
        {"UI", Kind::Icon, {"iconLockerOutlined", "iconCheckmarkGreen"}},  // the status of a skill level
        // A stage requirement row's mark: met or not.
        {"UI", Kind::Icon, {"iconCheckBundle"}},
        {"UI", Kind::Cancel, {"iconRedX"}},
        {"TabIcons", Kind::Icon, {"Event", "Guild", "Hero", "Main", "Store"}},
        {"Transition", Kind::Named, {"transitionIcon"}},
        {"StatusEffects", Kind::Icon, {"Stunned", "Rooted", "Silenced", "Pushback", "Sleep"}},
        {"EffectIcons", Kind::Icon, {"effectIconDefault", "effectIconDamageBase", "effectIconDamageOverTime",
                                     "effectIconEnraged", "effectIconHealHeroesOnDamageTaken", "effectIconHealOverTime",
                                     "effectIconHeroAimerDisable", "effectIconHuntersMark", "effectIconLivingBomb",
                                     "effectIconPoison", "effectIconPushback", "effectIconRooted", "effectIconSilenced",
                                     "effectIconSleep", "effectIconStunned", "effectIconSubmerged", "effectIconTaunted",
                                     "effectIconTaunting", "effectIconAimerLength", "effectIconExplosiveBall",
                                     "effectIconExplosiveBallHeroBuff", "effectIconFeyPortal", "effectIconFeyPortalBall",
                                     "effectIconPoisonField", "effectIconSplitShotBall", "effectIconSplitShotHeroBuff",
                                     "effectIconWeaponReplicator", "effectIconLavaField"}},
        // The totem effects and the resource effects over the turns.
        {"EffectIcons", Kind::Icon, {"effectIconGroundingTotem", "effectIconLightningTotem", "effectIconStompTotem",
                                     "effectIconWindFuryTotem", "effectIconManaGainOverTime", "effectIconRefundMana"}},
        // The gauntlet stage effects' debuffs on the heroes.
        {"EffectIcons", Kind::Icon, {"effectIconGauntletFloorIsLava", "effectIconGauntletManaBurn",
                                     "effectIconGauntletThornyEnemies"}},
        // The defence effects' icons: ball chances, shields, dodges, guards and second lives.
        {"EffectIcons", Kind::Icon, {"effectIconActionReductionChance", "effectIconPushbackChance", "effectIconRoot",
                                     "effectIconStun", "effectIconAbsorbDamage", "effectIconShareDamage",
                                     "effectIconDodgeRangedAttacks", "effectIconDeflectRangedAttacks",
                                     "effectIconResurrection", "effectIconWizardGuardTaunt",
                                     "effectIconWizardGuardRedirection", "effectIconBlockChance"}},
        {"Particles", Kind::Particle, {"Default", "Particle", "Cleanse", "CleanseBeam", "AimerRelease", "ArrowDestroy", "ArrowLand", "ArrowsDrop",
                                       "ArrowsLaunch", "BallGlint", "BallPuff", "Blast", "BombExplosion", "BounceSpark",
                                       "Burst", "CritSpark", "DeathShard", "ExitWisp", "Heal", "IceExplode",
                                       "IceFullSet", "IceShatter", "LivingBomb", "PlagueDamage", "RewardSpark",
                                       "ShieldHit", "ShieldSpark", "SkillSummon", "Sparkle", "SpawnDust",
                                       "ThickFurPlatform", "Trail", "WindHit", "Common", "Uncommon", "Rare", "Epic",
                                       "Legendary", "TauntMark", "TauntRipple", "Smoke", "Bat",
                                       "MirrorStrike", "SensesCrit", "DeflectShot", "EssenceMark", "ReplicatorBlade",
                                       "ArcherIce", "TeleportArrival", "TeleportTrail", "ArrowDrop", "SwordPoof",
                                       "IceArrowDrop", "PoisonArrowDrop", "Slash", "Bolt", "Flame", "DragonFireball", "Bubble",
                                       "Anger", "Shockwave", "HealCross", "Shaft", "ThrownBlade"}},
        {"UI", Kind::Named, {
            "buttonWood", "buttonOrange", "buttonGreen", "buttonGrey", "buttonRed", "buttonBlue", "buttonClose",
            "buttonDisabled", "buttonBeige", "buttonPlus", "buttonInfo", "buttonArrow", "buttonBluePlus",
            "buttonChestSlotDisabled", "buttonChestSlotOpenNow", "buttonChestSlotReady", "buttonChestSlotUnlock",
            "buttonDarkGreen", "buttonDarkOrange", "buttonDarkRed", "buttonDarkerBlue", "buttonLightGreen",
            "buttonLightOrange", "buttonLightRed", "buttonLighterBlue", "buttonNavigationArrow",
            "buttonNavigationArrowX2", "buttonNavigationArrowX3", "panelBG1", "panelBG2", "panelBG3",
            "blockerDim", "spinner", "borderBlur", "loadingBarFill", "loadingBarFrame", "loadingScreen", "bar", "barFillBlue",
            "barFillGreen", "backgroundBlue", "backgroundBlueWhite", "backgroundCharCard", "backgroundCharSelect",
            "backgroundCharSwap", "backgroundCheckerBlue", "backgroundDarkBrown", "backgroundPotionDark",
            "backgroundPotionLight", "backgroundWood", "frameBlack", "frameGreen", "frameLevel", "frameOrange",
            "frameWhite", "tab1", "tab2", "tab3", "tab4", "tab5", "iconBrownPlus", "iconCaution", "iconCheck",
            "iconChestPlay", "iconClanInfo", "iconHeroInfo", "iconCoin", "iconCoinLarge", "iconDailyLock", "iconDefault", "iconDiamond",
            "iconEnergy", "iconEquipAdd", "iconEquipCraft", "iconGuildToken", "iconHealth", "iconHeroEXP",
            "iconHeroStatsBalls", "iconHeroStatsCritAmount", "iconHeroStatsCritChance", "iconHeroStatsDamage",
            "iconHeroStatsEnergy", "iconHeroStatsHp", "iconInfinityStone", "iconLock", "iconPencil", "iconPlayerEXP",
            "iconPotion1", "iconPotion2", "iconPotion3", "iconPotion4", "iconPotion5", "iconPotion6", "iconQuestPoint",
            "iconRewardPotion", "iconRewardRune", "iconRune", "iconSearch", "iconShard", "iconStar", "iconStarEmpty",
            "iconTimer", "iconTimerLocked", "iconSelfdestruct", "iconPassiveSkillDefault", "iconCoreEnemySkillAcid",
            "iconCoreEnemySkillChilled", "iconCoreEnemySkillDeath", "iconCoreEnemySkillMagicAbility",
            "iconCoreEnemySkillMagicAttack", "iconCoreEnemySkillMeleeAttack", "iconCoreEnemySkillMove",
            "iconCoreEnemySkillPoison", "iconCoreEnemySkillRangeAttack",
            // items, the inventory and the rune screens
            "iconRuneRarity1", "iconRuneRarity2", "iconRuneRarity3", "iconRuneRarity4", "iconRuneRarity5",
            "iconRuneGeneric", "bgRuneOwned", "bgRuneFind", "bgMaterialOwned", "bgMaterialFind", "bannerRarity", "bgPaperTab",
            "bgPaperTabSelected", "iconClanToken", "iconDungeonToken", "iconEnergyToken", "iconGauntletToken", "iconGeneralizedEnergy", "iconLegendaryEnergy",
            "iconShardDust", "iconTimeStone", "iconTournamentAttemptToken", "iconTournamentToken",
            "iconTowerAttemptToken",
            // the skill information, upgrades and assignable-slot panels
            "iconHourglass", "iconTopGauntletEnergy", "iconManaCost", "iconBaseDamage", "iconBaseHealing",
            "buttonGreenCurrency", "buttonCurrencyDisabled", "iconSkillScrollCommon", "iconSkillScrollUncommon", "iconSkillScrollRare", "iconSkillScrollEpic",
            "iconSkillScrollLegendary",
            // the hero menu, its cards and the hero information panel
            "HeroShardBorderCommon", "HeroShardBorderUncommon", "HeroShardBorderRare", "HeroShardBorderEpic",
            "HeroShardBorderLegendary", "buttonOrangeCurrency", "bgLargeSkill", "bgLargeSkillLeader",
            // the team selection panel
            "bgTeamSelectTab", "bgTeamSelectTabSelected", "bannerStage", "iconStageStarFill", "iconStageStarEmpty",
            // the team selection's slots, figures and hero cards, the hero card's unlock button
            "teamSlotPad", "teamSlotBaseCommon", "teamSlotBaseUncommon", "teamSlotBaseRare", "teamSlotBaseEpic",
            "teamSlotBaseLegendary", "frameBonusCyan", "heroSelectMarker",
            "frameGold", "buttonBlueCurrency"}},
        {"UI", Kind::Icon, {"iconLeaderCrown", "iconStageCompleted"}},  // the team selection's marks
        {"UI", Kind::Named, {"buttonGreyishBrown"}},  // the daily login calendar's closing button
        {"UI", Kind::Icon, {"iconOptionsGear"}},  // the menus' options button
        // the countdowns' ticking clock: its face and the hand the code turns
        {"UI", Kind::Icon, {"iconTimerFace", "iconTimerHand"}},
        {"UI", Kind::Named, {"tipPointerArrow"}},  // the hero tips' pointer on the hero panel
        {"UI", Kind::Named, {"pointingHand"}},  // the tutorials' pointing hand
        {"UI", Kind::Icon, {"iconTick"}},  // the rate panel's never-ask-again box
        // The potions panel's potions, by their skin ids.
        {"UI", Kind::Icon, {"potionTiny", "potionSmall", "potionMedium", "potionLarge", "potionHuge", "potionSupreme"}},
        {"Heroes", Kind::Icon, {"iconHeroDefault"}},
        // The tower menu: each dungeon's tower and name bar, by its colour name.
        {"UI", Kind::Icon, {"iconTowerBlue", "iconTowerYellow", "iconTowerGreen", "iconTowerRed", "iconTowerPurple",
                            "iconTowerPink"}},
        {"UI", Kind::Named, {"bgTowerBarBlue", "bgTowerBarYellow", "bgTowerBarGreen", "bgTowerBarRed",
                             "bgTowerBarPurple", "bgTowerBarPink"}},
        // the reward tiles and the reward screens
        {"UI", Kind::Named, {"rewardTileGlow", "rewardTileOverlay", "rewardLimitedRing",
                             "bannerLimitedReward", "frameBattlePassReward", "6pxRoundedSquare-9slice"}},
        // a tile's own card, not the scenery its name's "Background" would give
        {"UI", Kind::Panel, {"rewardTileBackground"}},
        // The world map: its strip, banners and toggle, the stage rows and the progress bar.
        {"UI", Kind::Named, {"bgStage", "bgStageCurrent", "bgStageLocked", "bgStageFlash", "iconBattleSwords",
                             "bgRewardTile", "bgRewardTileEmpty", "bannerFirstTime", "barDivider", "bgMapPreviewNode",
                             "barBackground", "barFillOrange", "barFillOrangeEnd", "bgMapAreaBannerGlowNormal",
                             "bgMapAreaBannerGlowHeroic", "bgMapAreaBannerBackNormal", "bgMapAreaBannerBackHeroic",
                             "bgMapAreaBannerNormal", "bgMapAreaBannerHeroic", "bgMapModeBannerNormal",
                             "bgMapModeBannerHeroic", "bgMapWater", "bgMapWaterDeep", "mapSceneryNormal",
                             "mapSceneryHeroic"}},
        {"UI", Kind::Icon, {"areaIconGrassland", "enemyIconSwordsman"}},
        // The store: its tab strip and header, section banners and discount badges, the cards
        // and their promotional and purchase-bonus banners.
        {"UI", Kind::Named, {"bgTabStore", "bgTabStoreSelected", "bgStoreHeader", "bannerStoreSection",
                             "badgeStoreDiscount", "bgStoreCard", "bgStoreBannerRed", "bgStorePurchaseBannerBlue",
                             "bgStorePurchaseBannerRed"}},
        // The bundle tiles' frame, tinted with the bundle's border colour.
        {"UI", Kind::Border, {"frameStoreBundle"}},
        // The pictures of the gold and diamond offers, "iconStore" and the product's id.
        {"UI", Kind::Icon, {"iconStoreGoldPouch", "iconStoreGoldSack", "iconStoreGoldCrate", "iconStoreDiamondPackSmall",
                            "iconStoreDiamondPackMedium", "iconStoreDiamondPackLarge"}},
        // The store's chests, by their catalogue pictures, and the banners of its sections.
        {"UI", Kind::Icon, {"iconChestFree", "iconChestWood", "iconChestSilver", "iconChestGold"}},
        {"UI", Kind::Banner, {"bannerStoreChests", "bannerStoreDeals", "bannerStoreBundles", "bannerStoreGold",
                              "bannerStoreDiamonds"}},
        // The chests with their lids open ("Open" after the catalogue's picture) and the reward
        // screen's own chest, closed and open.
        {"UI", Kind::Icon, {"iconChestWoodOpen", "iconChestSilverOpen", "iconChestGoldOpen", "iconChestFreeOpen",
                            "normalChest", "normalChestOpen"}},
        // the unlocks the level-up panel names (PlayerLevelUpDisplay)
        {"UI", Kind::Icon, {"iconLevelUpDailyObjectives", "iconLevelUpDungeon", "iconLevelUpObjectives", "iconLevelUpShop",
                            "iconLevelUpSkillSlot", "iconLevelUpTraitSlot"}},
        // The gamble's slot machine: white frames, dimmer and backdrop tinted by the code, the
        // cards, and the blank a block shows when it holds no power-up.
        {"SkillEffects", Kind::Border, {"gambleWinFrame", "gambleLoseFrame"}},
        {"SkillEffects", Kind::Shade, {"gambleDimmer", "gambleBackdrop"}},
        {"SkillEffects", Kind::Panel, {"gambleCard"}},
        {"PowerUps", Kind::Cancel, {"NullReward"}},
        // The mining ray's shaft, stretched along the beam and tinted by the code.
        {"SkillEffects", Kind::Glow, {"miningRayShaft"}},
        // The point-blank shot's arrows.
        {"SkillEffects", Kind::Arrow, {"pointBlankArrow", "deflectArrow"}},
        // The death curse's glyph wheel: its ring and glyphs, tinted by the code.
        {"SkillEffects", Kind::Icon, {"curseGlyphSkull", "curseGlyphRune", "curseGlyphSilence"}},
        {"SkillEffects", Kind::Ring, {"curseWheelRing"}},
        // The preview of a cell a pick refuses: the gizmo cell, tinted inactive by the code.
        {"Targeting", Kind::Named, {"GizmoUnavailable"}},
        // The molten rain: its comet rock, the burning zone, the clouds over the board, the
        // screen tint (white, tinted by the code) and the hourglass of the cooldown it takes off.
        {"SkillEffects", Kind::Ball, {"moltenCometLava"}},
        {"SkillEffects", Kind::Glow, {"moltenFieldFire", "moltenCloudsGlowDark"}},
        {"SkillEffects", Kind::Shade, {"moltenScreenDim"}},
        {"SkillEffects", Kind::Icon, {"HourglassMoltenRain"}},
        // The dialogue bubble's tail, in the bubble's paper, and its orange tap-on prompt.
        {"UI", Kind::Arrow, {"speechTailBeige", "speechPromptOrange"}},
        // The objectives and the inbox: the rows' paper, the menu buttons and the claim buttons
        // and the objective kinds' icons (the built-in notes' pictures come with the heroes).
        {"UI", Kind::Panel, {"bgPaperBeige1", "bgPaperBeige3", "bgObjectiveOrange", "bgObjectiveGrey"}},
        {"UI", Kind::Button, {"buttonRoundBlue", "buttonRoundGrey"}},
        {"UI", Kind::Icon, {"iconQuestObjectives", "iconInbox", "iconMainShop"}},
        // Inline text icons no counter shows: a tournament's points and a spell shield's health.
        {"UI", Kind::Icon, {"iconTournamentPoints", "iconSpellShield"}},
        // A tournament's kind on its banners (a kill tournament shows its enemy's icon), the
        // top-ten streak, the first three places' medals and a claimed pass reward's mark.
        {"UI", Kind::Icon, {"iconTournamentSurvival", "iconTournamentEnemies", "iconTournamentTop10",
                            "iconTournamentPlaceGold", "iconTournamentPlaceSilver", "iconTournamentPlaceBronze",
                            "iconCheckmarkCollected"}},
        {"Objective", Kind::Icon, {"iconMainBattle", "iconMainShop", "iconObjectivePowerUp", "iconObjectiveEnemies",
                                   "iconObjectiveGauntlet", "iconMainGuild", "iconPlayerEXP", "iconMainHero",
                                   "iconObjectiveCollectStars", "iconObjectiveRegisterAccount", "iconObjectiveDamage",
                                   "iconObjectiveTournament", "iconObjectiveActiveSkill", "iconMainEvents",
                                   "iconGenericRune"}},
    };
    return tables;
}

nlohmann::json Read(const std::filesystem::path& documents, const char* name) {
    std::ifstream in(documents / name);
    if (!in) throw std::runtime_error(std::string("cannot open ") + (documents / name).string());
    return nlohmann::json::parse(in);
}

}  // namespace

void Emit(const SpriteSink& sink, const char* collection, const char* name, int w, int h,
          const std::function<void(cairo_t*, double, double)>& paint) {
    Canvas canvas(w, h);
    paint(canvas.cr(), double(w), double(h));
    sink(canvas, collection, name);
}

void PaintSprites(const std::filesystem::path& documents, const SpriteSink& sink) {
    for (const Collection& c : Tables())
        for (const char* name : c.sprites) PaintNamed(sink, c.name, name, c.kind);
    // The loading screen's pictures, one scenery each; the splash cycles through them.
    const char* loadingSceneries[] = {"Grassland", "CreepyForest", "Desert"};
    for (int i = 0; i < int(std::size(loadingSceneries)); ++i) {
        Canvas picture(270, 480);
        PaintBackdrop(picture.cr(), 270, 480, loadingSceneries[i], unsigned(i * 7919 + 11));
        sink(picture, "Images/Loading", "loadingScreen" + std::to_string(i));
    }
    // The transition's doors (8 by 26 units each): the two halves of one scenery, so that the
    // closed doors show one picture at its own proportions, not two that meet at a seam.
    constexpr int kDoorWidth = 148, kDoorHeight = 480;
    for (int side = 0; side < 2; ++side) {
        Canvas door(kDoorWidth, kDoorHeight);
        cairo_translate(door.cr(), -side * kDoorWidth, 0);
        PaintBackdrop(door.cr(), 2 * kDoorWidth, kDoorHeight, "Grassland", 4099);
        sink(door, "Transition", side == 0 ? "transitionLeft" : "transitionRight");
    }
    for (const std::string& scenery : SceneryNames()) {
        Canvas theme(270, 480), bar(270, 30);
        PaintBackdrop(theme.cr(), 270, 480, scenery, unsigned(scenery.size() * 7919 + 5));
        PaintTopBar(bar.cr(), 270, 30, scenery);
        sink(theme, "Board", "theme" + scenery);
        sink(bar, "Board", "topBar" + scenery);
    }
    // A skill's icon on its button, by skill class; "_DefaultNone" for a skill without one.
    // The tutorial hero's area skill has no design record, so its icon is named here.
    PaintNamed(sink, "SkillIcons", "_DefaultNone", Kind::Icon);
    PaintNamed(sink, "SkillIcons", "iconTutorialActiveSkillAoeDamage", Kind::Icon);
    // The fortify wall's bricks, whole and half, by material.
    const char* brickMaterials[] = {"Wood", "Stone", "Armor"};
    for (int material = 0; material < 3; ++material)
        for (bool half : {false, true}) {
            const int w = half ? 40 : 80, h = 64;
            Canvas brick(w, h);
            PaintBrick(brick.cr(), w, h, material);
            sink(brick, "SkillEffects", std::string("Brick_") + brickMaterials[material] + (half ? "Half" : ""));
        }
    // The stage rows' icons by the campaign's stages: "areaIcon" + theme, "enemyIcon" + enemy.
    // The world map's area pictures, each in the scenery of its first stage; the map's slots
    // past the campaign's areas show the default land.
    const nlohmann::json campaign = Read(documents, "MainCampaignClient.json");
    constexpr int kMapAreas = 6, kAreaWidth = 184, kAreaHeight = 248;
    for (int i = 0; i < kMapAreas; ++i) {
        std::string theme = "None";
        if (i < int(campaign.size())) {
            const nlohmann::json difficulties = campaign[size_t(i)].value("Difficulties", nlohmann::json::array());
            if (!difficulties.empty() && !difficulties[0].empty()) theme = difficulties[0][0].value("MainTheme", theme);
        }
        Canvas picture(kAreaWidth, kAreaHeight);
        PaintBackdrop(picture.cr(), kAreaWidth, kAreaHeight, theme, unsigned(i * 7919 + 3));
        sink(picture, "UI", "mapArea" + std::to_string(i));
    }
    for (const auto& area : campaign)
        for (const auto& difficulty : area.value("Difficulties", nlohmann::json::array()))
            for (const auto& stage : difficulty) {
                if (auto theme = stage.find("MainTheme"); theme != stage.end() && theme->is_string())
                    PaintNamed(sink, "UI", "areaIcon" + theme->get<std::string>(), Kind::Icon);
                if (auto enemy = stage.find("EnemyIcon"); enemy != stage.end() && enemy->is_string())
                    PaintNamed(sink, "UI", "enemyIcon" + enemy->get<std::string>(), Kind::Icon);
            }
    // A kill tournament's banner icon is its enemy's, which no campaign stage need name. The
    // document holds each tournament's tiers in a list of its own.
    for (const auto& tiers : Read(documents, "Tournaments.json"))
        for (const auto& tier : tiers.is_array() ? tiers : nlohmann::json::array())
            if (auto enemy = tier.find("EnemyId"); enemy != tier.end() && enemy->is_string() && !enemy->empty())
                PaintNamed(sink, "UI", "enemyIcon" + enemy->get<std::string>(), Kind::Icon);
    const nlohmann::json skills = Read(documents, "Skills.json");
    for (const auto& [id, record] : skills.items())
        if (auto skill = record.find("SkillID"); skill != record.end() && skill->is_string())
            PaintNamed(sink, "SkillIcons", "icon" + skill->get<std::string>(), Kind::Icon);
    // Item icons by their documents: runes by skin, potions by skin, scrolls by "icon" + skin,
    // hero shards by "iconShard" + hero id.
    const std::pair<const char*, const char*> itemIcons[] = {
        {"RunesClient.json", "iconRune"}, {"Potions.json", ""}, {"Scrolls.json", "icon"}};
    for (const auto& [document, prefix] : itemIcons) {
        const nlohmann::json records = Read(documents, document);
        for (const auto& [id, record] : records.items())
            if (auto skin = record.find("SkinID"); skin != record.end() && skin->is_string())
                PaintNamed(sink, "UI", prefix + skin->get<std::string>(), Kind::Icon);
    }
    const nlohmann::json heroes = Read(documents, "Heroes.json");
    for (const auto& [id, record] : heroes.items()) PaintNamed(sink, "UI", "iconShard" + id, Kind::Icon);
    // A hero tag's chip icon, by tag.
    std::set<std::string> tags;
    for (const auto& [id, record] : heroes.items())
        if (auto list = record.find("Tags"); list != record.end() && list->is_array())
            for (const auto& tag : *list)
                if (tag.is_string()) tags.insert(tag.get<std::string>());
    for (const std::string& tag : tags) PaintNamed(sink, "HeroTags", "iconHeroTag" + tag, Kind::Icon);
    // The white chips of the team selection's leader bonus.
    for (const std::string& tag : tags) PaintNamed(sink, "HeroTags", "iconHeroTagWhite" + tag, Kind::Icon);
    // The player portraits and guild emblems by their documents' ids, and the picker's cell
    // tile and the white frame of its chosen cell (tinted by the code).
    for (const auto& [document, collection] : {std::pair{"IconsPlayer.json", "PlayerIcons"},
                                               std::pair{"IconsGuild.json", "GuildIcons"}}) {
        const nlohmann::json icons = Read(documents, document);
        for (const auto& [id, record] : icons.items()) PaintNamed(sink, collection, id, Kind::Icon);
    }
    // The guild regions' flags, by their document's codes, and the flag of no region.
    PaintNamed(sink, "UI", "REGION_ANY", Kind::Banner);
    for (const auto& code : Read(documents, "GuildRegions.json"))
        if (code.is_string()) PaintNamed(sink, "UI", "REGION_" + code.get<std::string>(), Kind::Banner);
    PaintNamed(sink, "UI", "bgIconCell", Kind::Panel);
    PaintNamed(sink, "UI", "frameIconSelected", Kind::Border);
    const nlohmann::json powerUps = Read(documents, "PowerUps.json");
    for (const auto& [id, record] : powerUps.items())
        if (auto icon = record.find("Icon"); icon != record.end() && icon->is_string())
            PaintNamed(sink, "PowerUps", icon->get<std::string>(), Kind::Named);
}

}  // namespace art
