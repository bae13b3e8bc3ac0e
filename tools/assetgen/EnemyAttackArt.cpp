// Arrows, bolts, quills and thrown blades of the enemy attacks, tip down.

#include "tools/assetgen/EnemyAttackArt.h"

#include <cmath>

namespace art {
namespace {

constexpr const char* kCollection = "EnemyAttacks";

struct ArrowLook {
    Rgb shaft, head, fletch;
    double thickness;  ///< of the shaft, as a share of the width
    bool glows;        ///< a coated head: a soft light of its colour about it
};

/// A shaft down the middle, fletched at the top, its head at the bottom.
void PaintArrow(cairo_t* cr, double w, double h, const ArrowLook& look) {
    const double cx = w / 2, headTop = h * 0.7;
    if (look.glows) Glow(cr, cx, h * 0.84, w * 0.5, look.head, 0.7);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, h * 0.06);
        cairo_line_to(cr, cx + side * w * 0.3, h * 0.02);
        cairo_line_to(cr, cx + side * w * 0.3, h * 0.2);
        cairo_line_to(cr, cx, h * 0.28);
        cairo_close_path(cr);
        Toon(cr, look.fletch, 1.5);
    }
    const double half = w * look.thickness / 2;
    RoundRect(cr, cx - half, h * 0.04, 2 * half, headTop - h * 0.02, half);
    Toon(cr, look.shaft, 1.5);
    cairo_move_to(cr, cx, h * 0.98);
    cairo_line_to(cr, cx + w * 0.3, headTop);
    cairo_line_to(cr, cx + w * 0.1, headTop + h * 0.03);
    cairo_line_to(cr, cx - w * 0.1, headTop + h * 0.03);
    cairo_line_to(cr, cx - w * 0.3, headTop);
    cairo_close_path(cr);
    Toon(cr, look.head, 2);
}

/// A tapered spine, banded dark and pale, sharp at the bottom.
void PaintQuill(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, h * 0.98);
    cairo_curve_to(cr, w * 0.62, h * 0.6, w * 0.74, h * 0.2, w * 0.64, h * 0.04);
    cairo_line_to(cr, w * 0.36, h * 0.04);
    cairo_curve_to(cr, w * 0.26, h * 0.2, w * 0.38, h * 0.6, w / 2, h * 0.98);
    cairo_close_path(cr);
    Toon(cr, pal::Bone, 2);
    for (double y : {0.14, 0.3, 0.46}) {
        cairo_move_to(cr, w * 0.33, h * y);
        cairo_line_to(cr, w * 0.67, h * y);
    }
    cairo_set_source_rgba(cr, pal::WoodDark.r, pal::WoodDark.g, pal::WoodDark.b, 0.85);
    cairo_set_line_width(cr, h * 0.04);
    cairo_stroke(cr);
}

/// A four-pointed steel star with a hole in its middle.
void PaintShuriken(cairo_t* cr, double w) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Star(cr, w / 2, w / 2, w * 0.47, 4, 0.3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, w / 2, w * 0.08, 0, 2 * M_PI);
    Toon(cr, pal::Steel, 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

/// A leaf blade pointing down under a wrapped grip and a ring.
void PaintKunai(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    cairo_arc(cr, cx, h * 0.1, w * 0.16, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_set_line_width(cr, w * 0.09);
    cairo_stroke(cr);
    RoundRect(cr, cx - w * 0.09, h * 0.18, w * 0.18, h * 0.3, w * 0.05);
    Toon(cr, pal::Crimson, 1.5);
    cairo_move_to(cr, cx, h * 0.98);
    cairo_curve_to(cr, cx + w * 0.42, h * 0.68, cx + w * 0.3, h * 0.52, cx, h * 0.47);
    cairo_curve_to(cr, cx - w * 0.3, h * 0.52, cx - w * 0.42, h * 0.68, cx, h * 0.98);
    cairo_close_path(cr);
    Toon(cr, pal::Iron, 2);
}

/// A long middle prong with two side tines curving down beside it, over a grip.
void PaintSai(cairo_t* cr, double w, double h, Rgb metal) {
    const double cx = w / 2, guard = h * 0.36;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, guard);
        cairo_curve_to(cr, cx + side * w * 0.4, guard, cx + side * w * 0.38, guard + h * 0.12,
                       cx + side * w * 0.3, guard + h * 0.24);
    }
    InkedStroke(cr, metal, w * 0.14, w * 0.08);
    cairo_move_to(cr, cx, guard);
    cairo_line_to(cr, cx, h * 0.96);
    InkedStroke(cr, metal, w * 0.15, w * 0.09);
    RoundRect(cr, cx - w * 0.08, h * 0.04, w * 0.16, guard - h * 0.04, w * 0.05);
    Toon(cr, pal::Violet, 1.5);
}

}  // namespace

void PaintEnemyAttackArt(const SpriteSink& sink) {
    constexpr int kArrowWidth = 40, kArrowHeight = 128;
    const auto arrow = [&](const char* name, ArrowLook look) {
        Emit(sink, kCollection, name, kArrowWidth, kArrowHeight,
             [look](cairo_t* cr, double w, double h) { PaintArrow(cr, w, h, look); });
    };
    arrow("arrow", {pal::Wood, pal::Steel, pal::Paper, 0.14, false});
    arrow("ballistaBolt", {pal::WoodDark, pal::Iron, pal::Crimson, 0.26, false});
    arrow("acidArrow", {pal::Wood, pal::Acid, pal::Moss, 0.14, true});
    arrow("poisonArrow", {pal::Wood, pal::Purple, pal::Violet, 0.14, true});
    arrow("iceArrow", {pal::Steel, pal::Ice, pal::Cyan, 0.14, true});
    Emit(sink, kCollection, "quill", 32, 128, [](cairo_t* cr, double w, double h) { PaintQuill(cr, w, h); });
    Emit(sink, kCollection, "shuriken", 64, 64, [](cairo_t* cr, double w, double) { PaintShuriken(cr, w); });
    Emit(sink, kCollection, "kunai", 48, 128, [](cairo_t* cr, double w, double h) { PaintKunai(cr, w, h); });
    Emit(sink, kCollection, "sai", 56, 128, [](cairo_t* cr, double w, double h) { PaintSai(cr, w, h, pal::Steel); });
    Emit(sink, kCollection, "bossSai", 56, 128, [](cairo_t* cr, double w, double h) { PaintSai(cr, w, h, pal::Gold); });
}

}  // namespace art
