/*
 * Keeps a table from glyph names to small cairo painters and draws a named one at a given centre,
 * radius and tint. The painters share one signature and measure their shapes in multiples of `r`,
 * so a glyph scales with its radius; those whose last parameter is unnamed use fixed colours and
 * ignore the tint. Shapes go down back to front, with later ones covering the joins of earlier
 * ones. Glyph looks the name up and falls back to the star when it is unknown, while IsGlyph lets
 * a caller find that out beforehand.
 */
#include "tools/assetgen/Glyphs.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace art {

namespace {

using Painter = std::function<void(cairo_t*, double cx, double cy, double r, Rgb tint)>;

// Sets the pen for detail lines to 0.12 of `r` but not under 1, so small glyphs keep visible
// lines. Some painters pass a reduced `r` for a thinner line: a gem of radius 10 passes 6, which
// gives 0.72 and is raised to 1.
void Line(cairo_t* cr, double r) { cairo_set_line_width(cr, std::fmax(1, r * 0.12)); }

// The inner ring is a partly transparent copper stroke, so some of the gold beneath shows through
// it.
void Coin(cairo_t* cr, double cx, double cy, double r, Rgb) {
    Ellipse(cr, cx, cy, r * 0.9, r * 0.9);
    Toon(cr, pal::Gold, r * 0.12);
    Ellipse(cr, cx, cy, r * 0.55, r * 0.55);
    cairo_set_source_rgba(cr, pal::Copper.r, pal::Copper.g, pal::Copper.b, 0.8);
    Line(cr, r);
    cairo_stroke(cr);
}
void Gem(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    cairo_move_to(cr, cx - r * 0.8, cy - r * 0.25);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.45, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.25);
    cairo_line_to(cr, cx, cy + r * 0.85);
    cairo_close_path(cr);
    Toon(cr, tint, r * 0.1);
    // The facets are one path: a line across the widest part and a V down from it. The V ends at
    // 0.8 below the centre, short of the outline's point at 0.85, so the white lines stay off the
    // tip.
    cairo_move_to(cr, cx - r * 0.8, cy - r * 0.25);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.25);
    cairo_move_to(cr, cx - r * 0.25, cy - r * 0.25);
    cairo_line_to(cr, cx, cy + r * 0.8);
    cairo_line_to(cr, cx + r * 0.25, cy - r * 0.25);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    Line(cr, r * 0.6);
    cairo_stroke(cr);
}
// Two mirrored curves run from the bottom point up to the notch at 0.35 above the centre and back.
// Their control points reach 1.2 of `r` sideways, but the heart itself bulges to about 0.7.
void Heart(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx, cy + r * 0.8);
    cairo_curve_to(cr, cx - r * 1.2, cy - r * 0.1, cx - r * 0.6, cy - r * 1.0, cx, cy - r * 0.35);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.0, cx + r * 1.2, cy - r * 0.1, cx, cy + r * 0.8);
    cairo_close_path(cr);
    Toon(cr, pal::Red, r * 0.12);
}
// This painter doubles as Glyph's fallback, so an unknown name comes out yellow whatever tint was
// asked for.
void StarGlyph(cairo_t* cr, double cx, double cy, double r, Rgb) {
    Star(cr, cx, cy + r * 0.05, r * 0.95, 5, 0.45);
    Toon(cr, pal::Yellow, r * 0.1);
}
// Both bars enter one path before the single Toon call, which relies on RoundRect adding to the
// path and not clearing it. Plus is built the same way with slimmer bars and the caller's tint.
void Cross(cairo_t* cr, double cx, double cy, double r, Rgb) {
    RoundRect(cr, cx - r * 0.25, cy - r * 0.75, r * 0.5, r * 1.5, r * 0.1);
    RoundRect(cr, cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 0.5, r * 0.1);
    Toon(cr, pal::Green, r * 0.1);
}
// The two points on the centre line leave a waist 0.2 of `r` wide between the bulbs.
void Hourglass(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.1, cy);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.1, cy);
    cairo_close_path(cr);
    Toon(cr, pal::Cyan, r * 0.1);
    // The sand is a triangle inside the lower bulb: its base at 0.7 sits above the glass's foot at
    // 0.8, and its tip at 0.3 stays below the waist.
    cairo_move_to(cr, cx - r * 0.3, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.7);
    cairo_line_to(cr, cx, cy + r * 0.3);
    cairo_close_path(cr);
    Flat(cr, pal::Gold);
}
// A time stone: a round violet pebble with a small golden hourglass cut in it, unlike the
// diamonds' faceted gem beside which its prices stand.
void TimeStone(cairo_t* cr, double cx, double cy, double r, Rgb) {
    Ellipse(cr, cx, cy + r * 0.05, r * 0.85, r * 0.75);
    Toon(cr, pal::Purple, r * 0.1);
    // The hourglass's halves meet in a single point, visited twice by the path. It lies 0.05 of
    // `r` below `cy`, which is also the pebble's centre, so moving one means moving the other.
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.4);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.4);
    cairo_line_to(cr, cx, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.5);
    cairo_line_to(cr, cx, cy + r * 0.05);
    cairo_close_path(cr);
    Toon(cr, pal::Gold, r * 0.07);
}
void Ball(cairo_t* cr, double cx, double cy, double r, Rgb tint) { Orb(cr, cx, cy, r * 0.75, tint, r * 0.1); }
// The steps at 0.1 below and 0.15 above the centre overlap in height, which gives the zigzag its
// thick middle.
void Bolt(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx + r * 0.15, cy - r * 0.9);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.1);
    cairo_line_to(cr, cx - r * 0.05, cy + r * 0.1);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.15);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.15);
    cairo_close_path(cr);
    Toon(cr, pal::Yellow, r * 0.1);
}
// Cranium and jaw share one path and one Toon call. The eyes form a second path because they are
// filled in ink, and they must follow or the bone would cover them.
void Skull(cairo_t* cr, double cx, double cy, double r, Rgb) {
    Ellipse(cr, cx, cy - r * 0.15, r * 0.7, r * 0.62);
    RoundRect(cr, cx - r * 0.38, cy + r * 0.2, r * 0.76, r * 0.5, r * 0.12);
    Toon(cr, pal::Bone, r * 0.1);
    Ellipse(cr, cx - r * 0.27, cy - r * 0.1, r * 0.17, r * 0.2);
    Ellipse(cr, cx + r * 0.27, cy - r * 0.1, r * 0.17, r * 0.2);
    Flat(cr, pal::Ink);
}
// A blade on its guard and grip, leaning by `angle`: the sword's, and the dagger's smaller.
void Blade(cairo_t* cr, double cx, double cy, double r, double angle, Rgb grip) {
    // Everything is drawn upright about the origin and leaned by the rotation; a positive angle
    // tips the point to the right, as cairo's y axis runs downwards. The shape spans 0.95 above to
    // 0.9 below, so leaning it does not push it past `r`.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -r * 0.14, r * 0.35);
    cairo_line_to(cr, -r * 0.14, -r * 0.7);
    cairo_line_to(cr, 0, -r * 0.95);
    cairo_line_to(cr, r * 0.14, -r * 0.7);
    cairo_line_to(cr, r * 0.14, r * 0.35);
    cairo_close_path(cr);
    Toon(cr, pal::Steel, r * 0.09);
    // The guard starts at 0.32 and the blade ends at 0.35, so the overlap leaves no gap. The grip
    // then begins where the guard stops, at 0.48.
    RoundRect(cr, -r * 0.42, r * 0.32, r * 0.84, r * 0.16, r * 0.06);
    Toon(cr, pal::Gold, r * 0.08);
    RoundRect(cr, -r * 0.08, r * 0.48, r * 0.16, r * 0.42, r * 0.06);
    Toon(cr, grip, r * 0.08);
    cairo_restore(cr);
}
// Leans 45 degrees to the right. Dagger uses the same Blade at 0.8 of the size, leaning as far to
// the left and with a red grip.
void Sword(cairo_t* cr, double cx, double cy, double r, Rgb) { Blade(cr, cx, cy, r, M_PI / 4, pal::WoodDark); }
void ShieldGlyph(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    cairo_move_to(cr, cx - r * 0.75, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.75, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.75, cy + r * 0.2, cx + r * 0.4, cy + r * 0.6, cx, cy + r * 0.9);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.6, cx - r * 0.75, cy + r * 0.2, cx - r * 0.75, cy - r * 0.7);
    cairo_close_path(cr);
    Toon(cr, tint, r * 0.1);
    // The ridge runs from 0.6 above to 0.7 below the centre, inside the outline's 0.7 and 0.9, so
    // it stays clear of the rim.
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy + r * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    Line(cr, r);
    cairo_stroke(cr);
}
// Ring, shaft and two teeth are separate subpaths painted by one InkedStroke call, so they share
// their widths and colour. The shaft begins about 0.28 of `r` from the ring's centre, inside its
// radius of 0.38, which joins the two.
void Key(cairo_t* cr, double cx, double cy, double r, Rgb) {
    Ellipse(cr, cx - r * 0.35, cy - r * 0.35, r * 0.38, r * 0.38);
    cairo_move_to(cr, cx - r * 0.15, cy - r * 0.15);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_move_to(cr, cx + r * 0.45, cy + r * 0.45);
    cairo_line_to(cr, cx + r * 0.25, cy + r * 0.65);
    cairo_move_to(cr, cx + r * 0.62, cy + r * 0.62);
    cairo_line_to(cr, cx + r * 0.42, cy + r * 0.82);
    InkedStroke(cr, pal::Gold, r * 0.34, r * 0.18);
    Ellipse(cr, cx - r * 0.35, cy - r * 0.35, r * 0.12, r * 0.12);
    Flat(cr, pal::Ink);
}
// Belly and neck are one path and take the tint together. The cork and the half transparent
// highlight are added over them in fixed colours.
void Potion(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    Ellipse(cr, cx, cy + r * 0.25, r * 0.6, r * 0.6);
    RoundRect(cr, cx - r * 0.2, cy - r * 0.75, r * 0.4, r * 0.6, r * 0.08);
    Toon(cr, tint, r * 0.1);
    RoundRect(cr, cx - r * 0.26, cy - r * 0.92, r * 0.52, r * 0.22, r * 0.06);
    Toon(cr, pal::Wood, r * 0.08);
    Ellipse(cr, cx - r * 0.2, cy + r * 0.1, r * 0.14, r * 0.2);
    Flat(cr, pal::White, 0.6);
}
void Scroll(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    RoundRect(cr, cx - r * 0.6, cy - r * 0.7, r * 1.2, r * 1.4, r * 0.1);
    Toon(cr, pal::Paper, r * 0.1);
    // The text lines collect in one path and are stroked together after the loop. They are the one
    // part of the scroll that takes the tint.
    for (double y : {-0.3, 0.0, 0.3}) {
        cairo_move_to(cr, cx - r * 0.35, cy + r * y);
        cairo_line_to(cr, cx + r * 0.35, cy + r * y);
    }
    cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    Line(cr, r);
    cairo_stroke(cr);
    // The rollers come last to hide the sheet's ends: the upper one covers 0.87 to 0.63 above the
    // centre, and the sheet ends at 0.7.
    for (double y : {-0.75, 0.75}) {
        RoundRect(cr, cx - r * 0.75, cy + r * y - r * 0.12, r * 1.5, r * 0.24, r * 0.12);
        Toon(cr, pal::Wood, r * 0.08);
    }
}
// The tint colours the lid alone. The lid reaches down to 0.15 above the centre and the box begins
// at 0.2 above it, so they overlap, and the lock is painted last across the seam.
void Chest(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    RoundRect(cr, cx - r * 0.85, cy - r * 0.2, r * 1.7, r * 0.95, r * 0.1);
    Toon(cr, pal::Wood, r * 0.1);
    RoundRect(cr, cx - r * 0.85, cy - r * 0.75, r * 1.7, r * 0.6, r * 0.3);
    Toon(cr, tint, r * 0.1);
    RoundRect(cr, cx - r * 0.15, cy - r * 0.3, r * 0.3, r * 0.35, r * 0.05);
    Toon(cr, pal::Gold, r * 0.07);
}
// The chest with its lid thrown back and its treasure glowing.
void ChestOpen(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    cairo_save(cr);
    // The origin moves to the box's top left corner, which acts as the hinge. Turning by -0.5
    // radians, about 29 degrees, swings the far end of the lid upwards by roughly 0.8 of `r` over
    // its length of 1.7.
    cairo_translate(cr, cx - r * 0.85, cy - r * 0.2);
    cairo_rotate(cr, -0.5);
    RoundRect(cr, 0, -r * 0.62, r * 1.7, r * 0.6, r * 0.3);
    Toon(cr, tint, r * 0.1);
    cairo_restore(cr);
    Ellipse(cr, cx, cy - r * 0.25, r * 0.75, r * 0.3);
    Flat(cr, pal::Yellow);
    Ellipse(cr, cx, cy - r * 0.3, r * 0.45, r * 0.16);
    Flat(cr, pal::White);
    // The box is painted after the lid and the glow so that its front hides their lower parts: the
    // yellow ellipse reaches 0.05 below the centre, while the box starts at 0.2 above it.
    RoundRect(cr, cx - r * 0.85, cy - r * 0.2, r * 1.7, r * 0.95, r * 0.1);
    Toon(cr, pal::Wood, r * 0.1);
    RoundRect(cr, cx - r * 0.15, cy - r * 0.15, r * 0.3, r * 0.3, r * 0.05);
    Toon(cr, pal::Gold, r * 0.07);
}
// The second curve ends on the tip where the first began, so the outline meets itself. The yellow
// core sits low, in the wide part of the flame.
void Flame(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx, cy - r * 0.95);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.1, cx + r * 0.75, cy + r * 0.85, cx, cy + r * 0.85);
    cairo_curve_to(cr, cx - r * 0.75, cy + r * 0.85, cx - r * 0.8, cy - r * 0.1, cx, cy - r * 0.95);
    Toon(cr, pal::Orange, r * 0.1);
    Ellipse(cr, cx, cy + r * 0.35, r * 0.3, r * 0.4);
    Flat(cr, pal::Yellow);
}
void Snow(cairo_t* cr, double cx, double cy, double r, Rgb) {
    // Three full diameters 60 degrees apart make the six arms. They stay in one path so that both
    // strokes below cover them all.
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, cx - r * 0.85 * std::cos(a), cy - r * 0.85 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.85 * std::cos(a), cy + r * 0.85 * std::sin(a));
    }
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_set_line_width(cr, r * 0.3);
    // Keeping the path lets the ice go over the ink. Widths of 0.3 and 0.16 leave an ink edge of
    // 0.07 of `r` on both sides of an arm.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, pal::Ice.r, pal::Ice.g, pal::Ice.b);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}
void Drop(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    cairo_move_to(cr, cx, cy - r * 0.9);
    cairo_curve_to(cr, cx + r * 0.3, cy - r * 0.4, cx + r * 0.7, cy, cx + r * 0.7, cy + r * 0.3);
    // The curve before it ends where this arc begins, 0.7 to the right, so no stray line is added.
    // From 0 to pi the arc passes through the bottom, because y grows downwards, and it reaches a
    // full `r` below the centre.
    cairo_arc(cr, cx, cy + r * 0.3, r * 0.7, 0, M_PI);
    cairo_curve_to(cr, cx - r * 0.7, cy, cx - r * 0.3, cy - r * 0.4, cx, cy - r * 0.9);
    Toon(cr, tint, r * 0.1);
}
// Both curves run between the stem's end at the lower left and the tip at the upper right, with
// their control points pulled to opposite sides.
void Leaf(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx - r * 0.7, cy + r * 0.7);
    cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.5, cx + r * 0.2, cy - r * 0.9, cx + r * 0.8, cy - r * 0.8);
    cairo_curve_to(cr, cx + r * 0.8, cy, cx + r * 0.3, cy + r * 0.8, cx - r * 0.7, cy + r * 0.7);
    Toon(cr, pal::Green, r * 0.1);
}
void Plus(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    RoundRect(cr, cx - r * 0.2, cy - r * 0.7, r * 0.4, r * 1.4, r * 0.12);
    RoundRect(cr, cx - r * 0.7, cy - r * 0.2, r * 1.4, r * 0.4, r * 0.12);
    Toon(cr, tint, r * 0.1);
}
// A check mark: a short stroke down to the left and a long one up to the right.
void Tick(cairo_t* cr, double cx, double cy, double r, Rgb) {
    // The mark is a filled band with six corners rather than a stroked line, so Toon can paint it
    // like the other solid glyphs.
    cairo_move_to(cr, cx - r * 0.8, cy + r * 0.05);
    cairo_line_to(cr, cx - r * 0.5, cy - r * 0.25);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.85, cy - r * 0.45);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.7);
    cairo_close_path(cr);
    Toon(cr, pal::Green, r * 0.1);
}
// Points up as drawn; a caller that wants another direction has to turn the context first. The
// shaft, 0.56 of `r` wide, starts at the head's base on the centre line.
void Arrow(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    cairo_move_to(cr, cx, cy - r * 0.9);
    cairo_line_to(cr, cx + r * 0.7, cy);
    cairo_line_to(cr, cx + r * 0.28, cy);
    cairo_line_to(cr, cx + r * 0.28, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.28, cy + r * 0.85);
    cairo_line_to(cr, cx - r * 0.28, cy);
    cairo_line_to(cr, cx - r * 0.7, cy);
    cairo_close_path(cr);
    Toon(cr, tint, r * 0.1);
}
// Three layers share one centre, so their order matters: white, then the iris in the tint, then
// the ink pupil on top.
void Eye(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    Ellipse(cr, cx, cy, r * 0.9, r * 0.5);
    Toon(cr, pal::White, r * 0.1);
    Ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    Flat(cr, tint);
    Ellipse(cr, cx, cy, r * 0.15, r * 0.15);
    Flat(cr, pal::Ink);
}
// The middle spike rises to 0.7 and the outer two to 0.5, and the sides draw in slightly towards
// the base.
void Crown(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx - r * 0.8, cy + r * 0.55);
    cairo_line_to(cr, cx - r * 0.85, cy - r * 0.5);
    cairo_line_to(cr, cx - r * 0.4, cy - r * 0.05);
    cairo_line_to(cr, cx, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.4, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.85, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.8, cy + r * 0.55);
    cairo_close_path(cr);
    Toon(cr, pal::Gold, r * 0.1);
}
// The rim is what stays visible of the tinted disc, radius 0.85, around the paper face of radius
// 0.62.
void Clock(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    Ellipse(cr, cx, cy, r * 0.85, r * 0.85);
    Toon(cr, tint, r * 0.1);
    Ellipse(cr, cx, cy, r * 0.62, r * 0.62);
    Flat(cr, pal::Paper);
    // One open path gives both hands: from near twelve down to the centre, then out to a shorter
    // end a little past three.
    cairo_move_to(cr, cx, cy - r * 0.45);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.32, cy + r * 0.1);
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    Line(cr, r);
    cairo_stroke(cr);
}
// The animated clock beside a countdown, in two pieces: the face without hands and the one hand
// the code turns about the picture's centre (drawn pointing at twelve).
void ClockFace(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    // Rim and face have the same radii as in Clock. The hand is missing here on purpose of the
    // split, and ClockHand must be drawn with the same centre and `r` to fit.
    Ellipse(cr, cx, cy, r * 0.85, r * 0.85);
    Toon(cr, tint, r * 0.1);
    Ellipse(cr, cx, cy, r * 0.62, r * 0.62);
    Flat(cr, pal::Paper);
    // The marks come in the order three, six, nine, twelve, since angle 0 points right and angles
    // grow clockwise on screen. They run from 0.5 to 0.6 of `r`, inside the face's 0.62 and beyond
    // the hand's 0.46.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double a = quarter * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
    }
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    Line(cr, r * 0.7);
    cairo_stroke(cr);
}
void ClockHand(cairo_t* cr, double cx, double cy, double r, Rgb) {
    // The hand starts exactly at the centre, so turning the picture about that point keeps the hub
    // in place.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.46);
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    Line(cr, r);
    // The round cap is undone by the restore in Glyph and does not reach the next drawing.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Ellipse(cr, cx, cy, r * 0.09, r * 0.09);
    Flat(cr, pal::Ink);
}
void Rune(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    Star(cr, cx, cy, r * 0.9, 6, 1);
    Toon(cr, pal::StoneDark, r * 0.1);
    // An angle on the left and an upright on the right share one path and one stroke. They carry
    // the tint, while the stone behind them keeps its fixed colour.
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.1, cy);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.45);
    cairo_move_to(cr, cx + r * 0.3, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.45);
    cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}
void Totem(cairo_t* cr, double cx, double cy, double r, Rgb) {
    RoundRect(cr, cx - r * 0.4, cy - r * 0.85, r * 0.8, r * 1.7, r * 0.15);
    Toon(cr, pal::Wood, r * 0.1);
    Ellipse(cr, cx - r * 0.17, cy - r * 0.35, r * 0.1, r * 0.12);
    Ellipse(cr, cx + r * 0.17, cy - r * 0.35, r * 0.1, r * 0.12);
    Flat(cr, pal::Ink);
    RoundRect(cr, cx - r * 0.22, cy + r * 0.05, r * 0.44, r * 0.2, r * 0.08);
    Flat(cr, pal::Ink);
}
void Bomb(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    Orb(cr, cx, cy + r * 0.15, r * 0.7, tint, r * 0.1);
    // The fuse starts about 0.67 of `r` from the ball's centre, just inside its radius of 0.7, so
    // it seems to come out of the surface. It ends where the spark's glow is centred.
    cairo_move_to(cr, cx + r * 0.3, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.8, cx + r * 0.7, cy - r * 0.7, cx + r * 0.75, cy - r * 0.9);
    cairo_set_source_rgb(cr, pal::Wood.r, pal::Wood.g, pal::Wood.b);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    Glow(cr, cx + r * 0.75, cy - r * 0.9, r * 0.3, pal::Yellow, 1);
}
void Fist(cairo_t* cr, double cx, double cy, double r, Rgb) {
    RoundRect(cr, cx - r * 0.6, cy - r * 0.5, r * 1.2, r * 1.0, r * 0.3);
    Toon(cr, pal::Skin, r * 0.1);
    for (double x : {-0.3, 0.0, 0.3}) {
        cairo_move_to(cr, cx + r * x, cy - r * 0.5);
        cairo_line_to(cr, cx + r * x, cy - r * 0.15);
    }
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    Line(cr, r * 0.7);
    cairo_stroke(cr);
}
void Ticket(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    RoundRect(cr, cx - r * 0.85, cy - r * 0.5, r * 1.7, r * 1.0, r * 0.15);
    Toon(cr, tint, r * 0.1);
    Star(cr, cx, cy, r * 0.32, 5, 0.45);
    Flat(cr, pal::White, 0.9);
}

// A cog of ten teeth around a hole: the options.
void Gear(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    Star(cr, cx, cy, r * 0.9, 10, 0.8);
    Toon(cr, tint, r * 0.1);
    // The hole is painted in the paper colour, not cut out, so what lies behind the gear does not
    // show through.
    Ellipse(cr, cx, cy, r * 0.3, r * 0.3);
    Toon(cr, pal::Paper, r * 0.08);
}

// A two-handled cup on a stepped foot: a tournament's standing.
void Trophy(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    // The handles are stroked first and the bowl then hides their inner parts: they span 0.3 to
    // 0.8 from the middle, while the bowl's top reaches 0.6.
    for (double side : {-1.0, 1.0}) {
        Ellipse(cr, cx + side * r * 0.55, cy - r * 0.35, r * 0.25, r * 0.25);
        cairo_set_source_rgb(cr, Darker(tint, 0.3).r, Darker(tint, 0.3).g, Darker(tint, 0.3).b);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.6, cy - r * 0.75);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.05, cx + r * 0.3, cy + r * 0.2, cx + r * 0.1, cy + r * 0.25);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.25);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.2, cx - r * 0.6, cy - r * 0.05, cx - r * 0.6, cy - r * 0.75);
    cairo_close_path(cr);
    Toon(cr, tint, r * 0.1);
    // Stem and foot stack without a gap: the stem runs from 0.25 to 0.55 below the centre, and the
    // foot goes on from there to 0.85.
    cairo_rectangle(cr, cx - r * 0.1, cy + r * 0.25, r * 0.2, r * 0.3);
    Toon(cr, Darker(tint, 0.2), r * 0.08);
    RoundRect(cr, cx - r * 0.45, cy + r * 0.55, r * 0.9, r * 0.3, r * 0.08);
    Toon(cr, pal::WoodDark, r * 0.08);
    Star(cr, cx, cy - r * 0.35, r * 0.22, 5, 0.45);
    Flat(cr, pal::White, 0.85);
}

// A round medal on a two-tailed ribbon, its face left plain for the rank the code writes on it.
void Medal(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    // The left tail is red and the right one, drawn over it, is blue. Their lower corners lie
    // inside the medal's radius of 0.65, so the disc painted next hides where they cross.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * r * 0.15, cy - r * 0.2);
        cairo_line_to(cr, cx + side * r * 0.55, cy - r * 0.95);
        cairo_line_to(cr, cx + side * r * 0.2, cy - r * 0.95);
        cairo_line_to(cr, cx - side * r * 0.1, cy - r * 0.35);
        cairo_close_path(cr);
        Toon(cr, side < 0 ? pal::Red : pal::Blue, r * 0.08);
    }
    Ellipse(cr, cx, cy + r * 0.25, r * 0.65, r * 0.65);
    Toon(cr, tint, r * 0.1);
    Ellipse(cr, cx, cy + r * 0.25, r * 0.48, r * 0.48);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
}

// The hero tags' own pictures: the weapons, the folk and the callings a team's bonuses name.
void Person(cairo_t* cr, double cx, double cy, double r, Rgb) {
    // The shoulders come first so that the head and its outline lie over them.
    cairo_move_to(cr, cx - r * 0.75, cy + r * 0.85);
    cairo_curve_to(cr, cx - r * 0.75, cy + r * 0.1, cx - r * 0.4, cy - r * 0.05, cx, cy - r * 0.05);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.05, cx + r * 0.75, cy + r * 0.1, cx + r * 0.75, cy + r * 0.85);
    cairo_close_path(cr);
    Toon(cr, pal::Blue, r * 0.1);
    Ellipse(cr, cx, cy - r * 0.45, r * 0.36, r * 0.38);
    Toon(cr, pal::Skin, r * 0.1);
}
void Helmet(cairo_t* cr, double cx, double cy, double r, Rgb) {
    // A horned helm over a braided beard.
    cairo_move_to(cr, cx - r * 0.5, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.9);
    cairo_close_path(cr);
    Toon(cr, pal::Copper, r * 0.1);
    // `side` mirrors the horn. Its lower corner begins just inside the helm's radius of 0.52, and
    // the helm is painted last to cover that root.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r * 0.45, cy - r * 0.25);
        cairo_curve_to(cr, cx + side * r * 0.85, cy - r * 0.35, cx + side * r * 0.9, cy - r * 0.7, cx + side * r * 0.8,
                       cy - r * 0.9);
        cairo_line_to(cr, cx + side * r * 0.55, cy - r * 0.45);
        cairo_close_path(cr);
        Toon(cr, pal::Bone, r * 0.08);
    }
    // From pi to 2 pi the arc takes the upper half of the circle, and closing it draws the brim
    // straight across at `cy`.
    cairo_arc(cr, cx, cy, r * 0.52, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Toon(cr, pal::Steel, r * 0.1);
}
void Paw(cairo_t* cr, double cx, double cy, double r, Rgb) {
    Ellipse(cr, cx, cy + r * 0.35, r * 0.45, r * 0.38);
    Toon(cr, pal::WoodDark, r * 0.1);
    // Toe offsets in units of `r`, from left to right; the outer two sit lower than the inner two.
    const double toes[4][2] = {{-0.6, -0.15}, {-0.22, -0.55}, {0.22, -0.55}, {0.6, -0.15}};
    for (const auto& toe : toes) {
        Ellipse(cr, cx + r * toe[0], cy + r * toe[1], r * 0.2, r * 0.24);
        Toon(cr, pal::WoodDark, r * 0.08);
    }
}
void Axe(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 8);
    RoundRect(cr, -r * 0.08, -r * 0.85, r * 0.16, r * 1.75, r * 0.06);
    Toon(cr, pal::Wood, r * 0.08);
    // The head's inner edge lies at 0.05, inside the haft's half width of 0.08, so painting it
    // second leaves no gap between them.
    cairo_move_to(cr, r * 0.05, -r * 0.7);
    cairo_curve_to(cr, r * 0.55, -r * 0.85, r * 0.8, -r * 0.5, r * 0.75, -r * 0.1);
    cairo_curve_to(cr, r * 0.5, -r * 0.25, r * 0.3, -r * 0.25, r * 0.05, -r * 0.2);
    cairo_close_path(cr);
    Toon(cr, pal::Steel, r * 0.09);
    cairo_restore(cr);
}
void Club(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 5);
    cairo_move_to(cr, -r * 0.1, r * 0.9);
    cairo_line_to(cr, -r * 0.32, -r * 0.45);
    cairo_curve_to(cr, -r * 0.35, -r * 0.95, r * 0.35, -r * 0.95, r * 0.32, -r * 0.45);
    cairo_line_to(cr, r * 0.1, r * 0.9);
    cairo_close_path(cr);
    Toon(cr, pal::WoodDark, r * 0.09);
    // The two rows of two studs are placed in the club's own turned frame, before the restore, so
    // they lean with it.
    for (double y : {-0.55, -0.2})
        for (int side : {-1, 1}) {
            Ellipse(cr, side * r * 0.18, r * y, r * 0.06, r * 0.06);
            Flat(cr, pal::Bone);
        }
    cairo_restore(cr);
}
void Dagger(cairo_t* cr, double cx, double cy, double r, Rgb) { Blade(cr, cx, cy, r * 0.8, -M_PI / 4, pal::Red); }
void Book(cairo_t* cr, double cx, double cy, double r, Rgb) {
    RoundRect(cr, cx - r * 0.7, cy - r * 0.75, r * 1.4, r * 1.5, r * 0.1);
    Toon(cr, pal::Red, r * 0.1);
    RoundRect(cr, cx - r * 0.5, cy - r * 0.75, r * 1.1, r * 1.35, r * 0.06);
    Flat(cr, pal::Paper);
    RoundRect(cr, cx - r * 0.55, cy - r * 0.8, r * 1.15, r * 1.4, r * 0.08);
    Toon(cr, Darker(pal::Red, 0.1), r * 0.1);
    // Centres the star on the front cover, whose middle works out at 0.025 to the right and 0.1
    // above the centre.
    Star(cr, cx + r * 0.03, cy - r * 0.1, r * 0.28, 4, 0.45);
    Flat(cr, pal::Gold);
}
void Bow(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_move_to(cr, cx - r * 0.2, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.85, cy - r * 0.5, cx + r * 0.85, cy + r * 0.5, cx - r * 0.2, cy + r * 0.85);
    InkedStroke(cr, pal::Wood, r * 0.3, r * 0.16);
    // The string joins the two ends of the limb, 0.2 to the left of the centre and 0.85 above and
    // below. Moving the limb's ends means moving these points too.
    cairo_move_to(cr, cx - r * 0.2, cy - r * 0.85);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.85);
    cairo_set_source_rgb(cr, pal::Paper.r, pal::Paper.g, pal::Paper.b);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
}
void Staff(cairo_t* cr, double cx, double cy, double r, Rgb) {
    RoundRect(cr, cx - r * 0.08, cy - r * 0.45, r * 0.16, r * 1.35, r * 0.06);
    Toon(cr, pal::Wood, r * 0.08);
    // The orb reaches down to 0.3 above the centre and the rod up to 0.45, so painting the orb
    // second hides the rod's end.
    Orb(cr, cx, cy - r * 0.6, r * 0.3, pal::Blue, r * 0.08);
}
void Wand(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 5);
    RoundRect(cr, -r * 0.06, -r * 0.3, r * 0.12, r * 1.15, r * 0.05);
    Toon(cr, pal::Ink, r * 0.05);
    cairo_restore(cr);
    Star(cr, cx - r * 0.32, cy - r * 0.45, r * 0.4, 5, 0.45);
    Toon(cr, pal::Gold, r * 0.08);
}

void Tower(cairo_t* cr, double cx, double cy, double r, Rgb tint) {
    // A keep with three merlons and a door, roofed in its tower's colour.
    cairo_move_to(cr, cx - r * 0.55, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.35);
    for (int i = 0; i < 3; ++i) {
        const double x = cx - r * 0.55 + i * r * 0.42;
        cairo_line_to(cr, x, cy - r * 0.7);
        cairo_line_to(cr, x + r * 0.26, cy - r * 0.7);
        cairo_line_to(cr, x + r * 0.26, cy - r * 0.5);
        cairo_line_to(cr, x + r * 0.42, cy - r * 0.5);
    }
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.45, cy - r * 0.35);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.9);
    cairo_close_path(cr);
    Toon(cr, pal::Stone, r * 0.09);
    // The band is the one part that takes the tint. It lies over the finished stone, so it has to
    // follow the keep's Toon call.
    RoundRect(cr, cx - r * 0.5, cy - r * 0.38, r * 1.0, r * 0.2, r * 0.05);
    Toon(cr, tint, r * 0.07);
    cairo_move_to(cr, cx - r * 0.18, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.18, cy + r * 0.45);
    // Half a circle through the top links the left jamb to the right one. Its radius of 0.18 is
    // half the door's width, so both ends meet the straight sides.
    cairo_arc(cr, cx, cy + r * 0.45, r * 0.18, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + r * 0.18, cy + r * 0.9);
    cairo_close_path(cr);
    Flat(cr, pal::WoodDark);
}
void Envelope(cairo_t* cr, double cx, double cy, double r, Rgb) {
    RoundRect(cr, cx - r * 0.85, cy - r * 0.55, r * 1.7, r * 1.1, r * 0.1);
    Toon(cr, pal::Paper, r * 0.1);
    // The flap is an open V whose point lies at the seal's centre, 0.1 below the middle; the seal
    // is painted last to cover the corner.
    cairo_move_to(cr, cx - r * 0.8, cy - r * 0.48);
    cairo_line_to(cr, cx, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.48);
    cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    Ellipse(cr, cx, cy + r * 0.1, r * 0.16, r * 0.16);
    Toon(cr, pal::Red, r * 0.06);
}
void XMark(cairo_t* cr, double cx, double cy, double r, Rgb) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The bars are laid out as an upright plus and turned together by 45 degrees, which keeps them
    // at right angles.
    cairo_rotate(cr, M_PI / 4);
    RoundRect(cr, -r * 0.2, -r * 0.85, r * 0.4, r * 1.7, r * 0.1);
    RoundRect(cr, -r * 0.85, -r * 0.2, r * 1.7, r * 0.4, r * 0.1);
    Toon(cr, pal::Red, r * 0.1);
    cairo_restore(cr);
}

// The table is built on the first call and lives for the rest of the run, so the returned
// reference stays valid. std::less<> lets find take a string_view without making a std::string
// first. A new painter is unknown to IsGlyph and Glyph until it has an entry here.
const std::map<std::string, Painter, std::less<>>& Painters() {
    static const std::map<std::string, Painter, std::less<>> painters = {
        {"coin", Coin},       {"gem", Gem},         {"heart", Heart},   {"star", StarGlyph}, {"cross", Cross},
        {"hourglass", Hourglass}, {"timeStone", TimeStone}, {"ball", Ball},   {"bolt", Bolt},     {"skull", Skull},    {"sword", Sword},
        {"shield", ShieldGlyph},  {"key", Key},     {"potion", Potion}, {"scroll", Scroll},  {"chest", Chest},   {"chestOpen", ChestOpen},
        {"flame", Flame},     {"snow", Snow},       {"drop", Drop},     {"leaf", Leaf},      {"plus", Plus},
        {"arrow", Arrow},     {"eye", Eye},         {"crown", Crown},   {"clock", Clock},    {"rune", Rune},
        {"clockFace", ClockFace}, {"clockHand", ClockHand},
        {"totem", Totem},     {"bomb", Bomb},       {"fist", Fist},     {"ticket", Ticket},
        {"gear", Gear},       {"tick", Tick},       {"trophy", Trophy}, {"medal", Medal},
        {"person", Person},   {"helmet", Helmet},   {"paw", Paw},       {"axe", Axe},        {"club", Club},
        {"dagger", Dagger},   {"book", Book},       {"bow", Bow},       {"staff", Staff},    {"wand", Wand},
        {"tower", Tower},     {"envelope", Envelope}, {"xmark", XMark},
    };
    return painters;
}

}  // namespace

// False means that Glyph would draw the star instead. The match is exact, including case, as in
// "timeStone".
bool IsGlyph(std::string_view name) { return Painters().find(name) != Painters().end(); }

void Glyph(cairo_t* cr, std::string_view name, double cx, double cy, double r, Rgb tint) {
    auto it = Painters().find(name);
    // Save and restore contain the pen width, colour, cap and transform a painter sets. In cairo
    // the path is not part of that state, so a painter has to use up its own path before it
    // returns.
    cairo_save(cr);
    (it != Painters().end() ? it->second : Painter(StarGlyph))(cr, cx, cy, r, tint);
    cairo_restore(cr);
}

}  // namespace art
