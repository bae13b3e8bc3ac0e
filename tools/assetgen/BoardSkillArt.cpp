// Wind, towers, rings and bolts of the board-moving skills.

#include "tools/assetgen/BoardSkillArt.h"

#include <cmath>

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kCollection = "BoardSkills";

/// A tall column of air: a pale band fading to its sides, with rising streaks.
void PaintWindColumn(cairo_t* cr, double w, double h) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(band, 0, pal::Ice.r, pal::Ice.g, pal::Ice.b, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, pal::White.r, pal::White.g, pal::White.b, 0.55);
    cairo_pattern_add_color_stop_rgba(band, 1, pal::Ice.r, pal::Ice.g, pal::Ice.b, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.2 + 0.6 * std::fmod(i * 0.618, 1.0));
        const double y = h * std::fmod(i * 0.37 + 0.1, 1.0);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - w * 0.08, y + h * 0.05, x + w * 0.08, y + h * 0.1, x, y + h * 0.16);
        cairo_set_source_rgba(cr, pal::White.r, pal::White.g, pal::White.b, 0.8);
        cairo_set_line_width(cr, w * 0.06);
        cairo_stroke(cr);
    }
}

/// A funnel of wind: three spiral arms around a bright eye.
void PaintWhirlwind(cairo_t* cr, double w) {
    const double c = w / 2;
    Glow(cr, c, c, c, pal::Ice, 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 3; ++arm) {
        for (double t = 0; t < 1; t += 0.02) {
            const double a = arm * 2 * kPi / 3 + t * 3 * kPi, r = c * (0.12 + 0.8 * t);
            if (t == 0)
                cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
            else
                cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        cairo_set_source_rgba(cr, pal::White.r, pal::White.g, pal::White.b, 0.9);
        cairo_set_line_width(cr, w * 0.05);
        cairo_stroke(cr);
    }
}

/// A bumper tower: a stone pylon with a copper band and a glowing orange orb on top.
void PaintTower(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.25, h);
    cairo_line_to(cr, w * 0.35, h * 0.35);
    cairo_line_to(cr, w * 0.65, h * 0.35);
    cairo_line_to(cr, w * 0.75, h);
    cairo_close_path(cr);
    Toon(cr, pal::StoneDark, 3);
    RoundRect(cr, w * 0.28, h * 0.55, w * 0.44, h * 0.08, 3);
    Toon(cr, pal::Copper, 2);
    Glow(cr, w / 2, h * 0.22, w * 0.5, pal::Orange, 0.7);
    Orb(cr, w / 2, h * 0.22, w * 0.18, pal::Orange, 2);
}

/// The bumper line: a bright core along a soft band, white so the code tints it.
void PaintBeam(cairo_t* cr, double w, double h) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
}

/// A ring of force: a bright rim thinning inward.
void PaintRing(cairo_t* cr, double w, Rgb colour) {
    const double c = w / 2;
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, c, c, c * (0.9 - i * 0.08), c * (0.9 - i * 0.08));
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 0.9 - i * 0.22);
        cairo_set_line_width(cr, w * (0.06 - i * 0.012));
        cairo_stroke(cr);
    }
}

/// A silence bolt: a violet orb with a pale crossed-out mouth mark.
void PaintSilenceBolt(cairo_t* cr, double w) {
    const double c = w / 2;
    Glow(cr, c, c, c, pal::Violet, 0.8);
    Orb(cr, c, c, w * 0.22, pal::Purple, 2);
    cairo_move_to(cr, c - w * 0.12, c - w * 0.12);
    cairo_line_to(cr, c + w * 0.12, c + w * 0.12);
    cairo_set_source_rgb(cr, pal::Paper.r, pal::Paper.g, pal::Paper.b);
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
}

/// A cloud of dust thrown up by a landing: three overlapping puffs.
void PaintPuff(cairo_t* cr, double w) {
    const double c = w / 2;
    for (const double dx : {-0.18, 0.0, 0.18}) Glow(cr, c + dx * w, c + std::fabs(dx) * w * 0.4, c * 0.6, pal::Earth, 0.8);
}

/// One third of a ring: a bright arc with soft ends, white so the aimer tints it.
void PaintRingArc(cairo_t* cr, double w) {
    const double c = w / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, c * 0.8, -kPi / 2 - 0.9, -kPi / 2 + 0.9);
        cairo_set_source_rgba(cr, 1, 1, 1, pass == 0 ? 0.35 : 1);
        cairo_set_line_width(cr, w * (pass == 0 ? 0.16 : 0.07));
        cairo_stroke(cr);
    }
}

}  // namespace

void PaintBoardSkillArt(const SpriteSink& sink) {
    Emit(sink, kCollection, "windColumn", 64, 512, [](cairo_t* cr, double w, double h) { PaintWindColumn(cr, w, h); });
    Emit(sink, kCollection, "windFoot", 96, 48, [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_scale(cr, 1, h / w);
        Glow(cr, w / 2, w / 2, w / 2, pal::Ice, 0.9);
        cairo_restore(cr);
    });
    Emit(sink, kCollection, "whirlwind", 96, 96, [](cairo_t* cr, double w, double) { PaintWhirlwind(cr, w); });
    Emit(sink, kCollection, "bumperTower", 48, 96, [](cairo_t* cr, double w, double h) { PaintTower(cr, w, h); });
    Emit(sink, kCollection, "bumperLine", 64, 16, [](cairo_t* cr, double w, double h) { PaintBeam(cr, w, h); });
    Emit(sink, kCollection, "shockRing", 96, 96, [](cairo_t* cr, double w, double) { PaintRing(cr, w, pal::Ice); });
    Emit(sink, kCollection, "silenceBolt", 48, 48, [](cairo_t* cr, double w, double) { PaintSilenceBolt(cr, w); });
    Emit(sink, kCollection, "pierceRing", 96, 96, [](cairo_t* cr, double w, double) { PaintRingArc(cr, w); });
    Emit(sink, kCollection, "landingPuff", 64, 64, [](cairo_t* cr, double w, double) { PaintPuff(cr, w); });
}

}  // namespace art
