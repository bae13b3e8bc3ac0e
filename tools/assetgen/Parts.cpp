/*
 * Draws the separate parts of a character, each in a box of w by h with the origin at the top left
 * and y growing downwards. A painter lays out a path in fractions of that box, then colours it
 * with Toon, Flat or a cairo stroke; later shapes cover earlier ones, so the order of the calls is
 * the layering. Many outlines keep kLine clear of the box edge to leave room for the line itself.
 * The painters keep no state between calls, and those that take a Look read their shapes and
 * colours from it.
 */
#include "tools/assetgen/Parts.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Glyphs.h"

namespace art {

namespace {

void Ink(cairo_t* cr) { cairo_set_source_rgb(cr, pal::Ink.r, pal::Ink.g, pal::Ink.b); }

// The eyes stand 2 * spread apart, as spread is the distance of each from cx. The colour plays two
// roles: with glow it tints the halo and, lightened, the whole eye; without glow it is the iris on
// a white ball.
void PaintEyes(cairo_t* cr, double cx, double cy, double spread, double size, Rgb colour, bool glow) {
    for (double s : {-1.0, 1.0}) {
        if (glow) {
            Glow(cr, cx + s * spread, cy, size * 2.2, colour, 0.8);
            Ellipse(cr, cx + s * spread, cy, size, size * 0.8);
            Flat(cr, Lighter(colour, 0.5));
        } else {
            Ellipse(cr, cx + s * spread, cy, size, size * 1.2);
            Flat(cr, pal::White);
            // The offset isn't multiplied by s, so both irises shift right and down and the eyes
            // look the same way. With size 10 they move 2 right and 1.5 down.
            Ellipse(cr, cx + s * spread + size * 0.2, cy + size * 0.15, size * 0.6, size * 0.7);
            Flat(cr, colour);
            Ellipse(cr, cx + s * spread + size * 0.35, cy - size * 0.3, size * 0.22, size * 0.22);
            Flat(cr, pal::White);
        }
    }
}

}  // namespace


void PaintLimb(cairo_t* cr, double w, double h, Rgb colour, Rgb end) {
    RoundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, w * 0.45);
    Toon(cr, colour, kLine);
    // Placed and sized from w alone, so the end patch keeps its shape when a limb gets longer.
    // With w 20 and h 60 it is centred at y 51.6 and reaches down to 57.6.
    Ellipse(cr, w / 2, h - w * 0.42, w * 0.36, w * 0.3);
    Toon(cr, end, kLine * 0.8);
}

void PaintTorso(cairo_t* cr, double w, double h, const Look& look) {
    cairo_move_to(cr, w * 0.12, kLine);
    cairo_line_to(cr, w * 0.88, kLine);
    cairo_curve_to(cr, w - kLine, h * 0.4, w - kLine, h * 0.8, w * 0.82, h - kLine);
    cairo_line_to(cr, w * 0.18, h - kLine);
    cairo_curve_to(cr, kLine, h * 0.8, kLine, h * 0.4, w * 0.12, kLine);
    cairo_close_path(cr);
    Toon(cr, look.cloth, kLine);
    RoundRect(cr, w * 0.14, h * 0.62, w * 0.72, h * 0.12, 2);
    Toon(cr, Darker(look.trim, 0.3), kLine * 0.6);
    RoundRect(cr, w * 0.43, h * 0.6, w * 0.14, h * 0.16, 1.5);
    Toon(cr, pal::Gold, kLine * 0.5);
    // The emblem's radius is at most 0.2 h, so it ends by 0.52 h and stays clear of the belt,
    // which starts at 0.62 h. The stripe drawn in its place stops at 0.58 h and clears the belt
    // too.
    if (!look.emblem.empty()) Glyph(cr, look.emblem, w / 2, h * 0.32, std::min(w, h) * 0.2, look.trim);
    else {
        cairo_move_to(cr, w * 0.5, kLine * 2);
        cairo_line_to(cr, w * 0.5, h * 0.58);
        cairo_set_source_rgba(cr, look.trim.r, look.trim.g, look.trim.b, 0.9);
        cairo_set_line_width(cr, w * 0.08);
        cairo_stroke(cr);
    }
}


void PaintHead(cairo_t* cr, double w, double h, const Look& look) {
    // The low centre leaves more room above the head than below: in a 100 by 100 box the circle
    // spans y 13 to 97.
    const double cx = w / 2, cy = h * 0.55, r = std::min(w, h) * 0.42;
    // Every head but Face is finished inside the switch and returns; Face breaks out to the code
    // after it. Ears, cheeks, beard and mouth are therefore drawn for Face alone.
    switch (look.head) {
    case Head::Skull:
        Ellipse(cr, cx, cy - r * 0.1, r, r * 0.92);
        RoundRect(cr, cx - r * 0.55, cy + r * 0.4, r * 1.1, r * 0.5, r * 0.2);
        Toon(cr, pal::Bone, kLine);
        for (double s : {-1.0, 1.0}) {
            Ellipse(cr, cx + s * r * 0.38, cy - r * 0.05, r * 0.26, r * 0.3);
            Flat(cr, pal::Ink);
        }
        PaintEyes(cr, cx, cy - r * 0.05, r * 0.38, r * 0.1, look.eye, true);
        for (double x : {-0.25, 0.0, 0.25}) {
            cairo_move_to(cr, cx + r * x, cy + r * 0.5);
            cairo_line_to(cr, cx + r * x, cy + r * 0.85);
        }
        Ink(cr);
        cairo_set_line_width(cr, kLine * 0.7);
        cairo_stroke(cr);
        return;
    case Head::Helm:
        Ellipse(cr, cx, cy, r, r);
        Toon(cr, look.metal, kLine);
        RoundRect(cr, cx - r * 0.7, cy - r * 0.12, r * 1.4, r * 0.26, r * 0.1);
        Flat(cr, pal::Ink);
        // The slit runs from 0.12 r above cy to 0.14 r below, and the eyes reach just 0.072 r up
        // and down, so they fit inside it; their halo spreads further.
        PaintEyes(cr, cx, cy, r * 0.32, r * 0.09, look.eye, true);
        cairo_move_to(cr, cx, cy + r * 0.2);
        cairo_line_to(cr, cx, cy + r * 0.85);
        Ink(cr);
        cairo_set_line_width(cr, kLine * 0.8);
        cairo_stroke(cr);
        return;
    case Head::Hood:
    case Head::Mask: {
        const bool hood = look.head == Head::Hood;
        Ellipse(cr, cx, cy, r, r);
        Toon(cr, hood ? look.cloth : pal::Black, kLine);
        if (hood) {
            Ellipse(cr, cx, cy + r * 0.15, r * 0.66, r * 0.6);
            Flat(cr, Darker(look.cloth, 0.7));
            PaintEyes(cr, cx, cy + r * 0.1, r * 0.28, r * 0.11, look.eye, true);
        } else {
            RoundRect(cr, cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 0.42, r * 0.2);
            Flat(cr, look.skin);
            PaintEyes(cr, cx, cy - r * 0.04, r * 0.34, r * 0.12, look.eye, false);
            RoundRect(cr, cx - r * 0.95, cy - r * 0.6, r * 1.9, r * 0.2, r * 0.1);
            Flat(cr, look.trim);
        }
        return;
    }
    case Head::Beast:
    case Head::Demon:
        Ellipse(cr, cx, cy, r, r * 0.9);
        Toon(cr, look.skin, kLine);
        Ellipse(cr, cx, cy + r * 0.45, r * 0.55, r * 0.36);
        Toon(cr, Lighter(look.skin, 0.3), kLine * 0.7);
        for (double s : {-1.0, 1.0}) {
            Ellipse(cr, cx + s * r * 0.18, cy + r * 0.45, r * 0.07, r * 0.09);
            Flat(cr, pal::Ink);
        }
        PaintEyes(cr, cx, cy - r * 0.15, r * 0.38, r * 0.13, look.eye, look.head == Head::Demon);
        return;
    case Head::Eyes:
        PaintEyes(cr, cx, cy, r * 0.45, r * 0.28, look.eye, false);
        return;
    case Head::Face:
        break;
    }
    // Ears come before the face so that its ellipse covers their inner ends, which start at about
    // 0.8 r.
    if (look.ears)
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + s * r * 0.8, cy - r * 0.1);
            cairo_line_to(cr, cx + s * r * 1.35, cy - r * 0.55);
            cairo_line_to(cr, cx + s * r * 0.85, cy + r * 0.3);
            cairo_close_path(cr);
            Toon(cr, look.skin, kLine * 0.8);
        }
    Ellipse(cr, cx, cy, r, r * 0.95);
    Toon(cr, look.skin, kLine);
    for (double s : {-1.0, 1.0}) {
        Ellipse(cr, cx + s * r * 0.55, cy + r * 0.3, r * 0.16, r * 0.1);
        Flat(cr, pal::Pink, 0.5);
    }
    PaintEyes(cr, cx, cy, r * 0.34, r * 0.15, look.eye, false);
    if (look.beard) {
        // The first curve sweeps low from cheek to cheek and the second returns higher up. In the
        // middle the beard runs from 0.4 r to 0.925 r below cy, where it takes the place of the
        // mouth.
        cairo_move_to(cr, cx - r * 0.85, cy + r * 0.1);
        cairo_curve_to(cr, cx - r * 0.8, cy + r * 1.2, cx + r * 0.8, cy + r * 1.2, cx + r * 0.85, cy + r * 0.1);
        cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.5, cx - r * 0.4, cy + r * 0.5, cx - r * 0.85, cy + r * 0.1);
        Toon(cr, look.trim, kLine * 0.8);
    } else {
        // With y pointing down, angles grow clockwise, so 0.2 to 0.8 pi is the lower part of the
        // circle, a smile. cairo_arc first adds a line from the current point if there is one, so
        // the path must be empty here.
        cairo_arc(cr, cx, cy + r * 0.3, r * 0.25, 0.2 * M_PI, 0.8 * M_PI);
        Ink(cr);
        cairo_set_line_width(cr, kLine * 0.7);
        cairo_stroke(cr);
    }
}

void PaintHat(cairo_t* cr, double w, double h, const Look& look) {
    const double cx = w / 2;
    switch (look.hat) {
    case Hat::Pointed:
        cairo_move_to(cr, kLine, h - kLine);
        cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.45, h * 0.3, w * 0.7, kLine);
        cairo_curve_to(cr, w * 0.6, h * 0.4, w * 0.75, h * 0.7, w - kLine, h - kLine);
        cairo_close_path(cr);
        Toon(cr, look.cloth, kLine);
        Star(cr, w * 0.48, h * 0.62, w * 0.1, 5, 0.45);
        Flat(cr, look.trim);
        return;
    case Hat::Horns:
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + s * w * 0.2, h - kLine);
            cairo_curve_to(cr, cx + s * w * 0.45, h * 0.7, cx + s * w * 0.5, h * 0.3, cx + s * (w / 2 - kLine), kLine);
            cairo_curve_to(cr, cx + s * w * 0.3, h * 0.35, cx + s * w * 0.2, h * 0.6, cx + s * w * 0.05, h - kLine);
            cairo_close_path(cr);
            Toon(cr, pal::Bone, kLine * 0.8);
        }
        return;
    case Hat::Crown:
        Glyph(cr, "crown", cx, h * 0.55, std::min(w, h) * 0.48, look.trim);
        return;
    case Hat::Plume:
        cairo_move_to(cr, cx, h - kLine);
        cairo_curve_to(cr, cx - w * 0.4, h * 0.5, cx - w * 0.1, kLine, cx + w * 0.3, kLine);
        cairo_curve_to(cr, cx + w * 0.05, h * 0.35, cx + w * 0.2, h * 0.7, cx, h - kLine);
        Toon(cr, look.trim, kLine * 0.8);
        return;
    case Hat::Bandana:
        RoundRect(cr, kLine, h * 0.45, w - 2 * kLine, h * 0.4, h * 0.15);
        Toon(cr, look.trim, kLine);
        return;
    case Hat::Goggles:
        for (double s : {-1.0, 1.0}) {
            Ellipse(cr, cx + s * w * 0.22, h * 0.55, w * 0.18, h * 0.3);
            Toon(cr, pal::Copper, kLine);
            Ellipse(cr, cx + s * w * 0.22, h * 0.55, w * 0.1, h * 0.17);
            Flat(cr, pal::Cyan);
        }
        return;
    case Hat::Halo:
        // Stroked and not filled, which leaves the ring open so that what lies behind it shows.
        Ellipse(cr, cx, h / 2, w / 2 - kLine, h / 2 - kLine);
        cairo_set_source_rgb(cr, pal::Yellow.r, pal::Yellow.g, pal::Yellow.b);
        cairo_set_line_width(cr, h * 0.25);
        cairo_stroke(cr);
        return;
    case Hat::Spikes:
        // The centres run from 0.12 w to 0.88 w in steps of 0.19 w, and each spike is 0.18 w wide,
        // which leaves gaps of 0.01 w. Odd spikes start 0.3 h lower. The one Toon after the loop
        // colours all five.
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.12 + 0.19 * i);
            cairo_move_to(cr, x - w * 0.09, h - kLine);
            cairo_line_to(cr, x, kLine + (i % 2) * h * 0.3);
            cairo_line_to(cr, x + w * 0.09, h - kLine);
            cairo_close_path(cr);
        }
        Toon(cr, look.trim, kLine * 0.8);
        return;
    case Hat::Leaf:
        Glyph(cr, "leaf", cx, h / 2, std::min(w, h) * 0.48, look.trim);
        return;
    case Hat::None:
        return;
    }
}

void PaintWeapon(cairo_t* cr, double w, double h, const Look& look) {
    const double cx = w / 2;
    // Draws the shaft at once, from y0 to y1 around cx, so the place of the call within a case
    // decides whether the weapon's head covers the shaft or the other way round.
    auto handle = [&](double y0, double y1) {
        RoundRect(cr, cx - w * 0.12, y0, w * 0.24, y1 - y0, w * 0.1);
        Toon(cr, pal::WoodDark, kLine * 0.8);
    };
    switch (look.weapon) {
    // Sword and dagger share one drawing, so a difference in length has to come from the w and h
    // passed in. The guard, 0.70 h to 0.77 h, covers the blade's lower end at 0.72 h, and the grip
    // starts where the guard ends.
    case Weapon::Sword:
    case Weapon::Dagger:
        cairo_move_to(cr, cx - w * 0.25, h * 0.72);
        cairo_line_to(cr, cx - w * 0.25, h * 0.14);
        cairo_line_to(cr, cx, kLine);
        cairo_line_to(cr, cx + w * 0.25, h * 0.14);
        cairo_line_to(cr, cx + w * 0.25, h * 0.72);
        cairo_close_path(cr);
        Toon(cr, look.metal, kLine);
        RoundRect(cr, kLine, h * 0.7, w - 2 * kLine, h * 0.07, 2);
        Toon(cr, pal::Gold, kLine * 0.7);
        handle(h * 0.77, h - kLine);
        return;
    case Weapon::Axe:
    case Weapon::Scythe:
        handle(kLine, h - kLine);
        cairo_move_to(cr, cx, h * 0.08);
        cairo_curve_to(cr, w - kLine, h * 0.02, w - kLine, h * 0.35, cx, h * 0.32);
        // The second curve mirrors the first and gives the axe its other edge. A scythe skips it,
        // and closing the path then runs straight along the shaft.
        if (look.weapon == Weapon::Axe) cairo_curve_to(cr, kLine, h * 0.35, kLine, h * 0.02, cx, h * 0.08);
        cairo_close_path(cr);
        Toon(cr, look.metal, kLine);
        return;
    case Weapon::Spear:
    case Weapon::Flag:
        handle(h * 0.15, h - kLine);
        if (look.weapon == Weapon::Spear) {
            cairo_move_to(cr, cx, kLine);
            cairo_line_to(cr, cx + w * 0.3, h * 0.2);
            cairo_line_to(cr, cx, h * 0.26);
            cairo_line_to(cr, cx - w * 0.3, h * 0.2);
            cairo_close_path(cr);
            Toon(cr, look.metal, kLine);
        } else {
            cairo_move_to(cr, cx, h * 0.08);
            cairo_line_to(cr, w - kLine, h * 0.1);
            cairo_line_to(cr, w * 0.8, h * 0.25);
            cairo_line_to(cr, w - kLine, h * 0.42);
            cairo_line_to(cr, cx, h * 0.42);
            cairo_close_path(cr);
            Toon(cr, look.trim, kLine);
            Ellipse(cr, cx, h * 0.06, w * 0.1, w * 0.1);
            Toon(cr, pal::Gold, kLine * 0.6);
        }
        return;
    case Weapon::Bow:
        cairo_move_to(cr, cx + w * 0.2, kLine);
        cairo_curve_to(cr, w * 0.05, h * 0.3, w * 0.05, h * 0.7, cx + w * 0.2, h - kLine);
        Ink(cr);
        cairo_set_line_width(cr, w * 0.3);
        // Keeping the path lets the bow be stroked twice, wide in ink and then narrower in wood.
        // At w 20 the strokes are 6 and 3.4 wide, which leaves 1.3 of ink on each side.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, pal::Wood.r, pal::Wood.g, pal::Wood.b);
        cairo_set_line_width(cr, w * 0.17);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + w * 0.2, kLine);
        cairo_line_to(cr, cx + w * 0.2, h - kLine);
        cairo_set_source_rgb(cr, pal::Paper.r, pal::Paper.g, pal::Paper.b);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    case Weapon::Staff:
    case Weapon::Wand:
        handle(h * 0.2, h - kLine);
        Glow(cr, cx, h * 0.13, w * 0.55, look.trim, 0.7);
        Orb(cr, cx, h * 0.13, w * 0.3, look.trim, kLine * 0.8);
        return;
    case Weapon::Hammer:
    case Weapon::Club:
        handle(h * 0.2, h - kLine);
        if (look.weapon == Weapon::Hammer) {
            RoundRect(cr, kLine, kLine, w - 2 * kLine, h * 0.3, 3);
            Toon(cr, look.metal, kLine);
        } else {
            Ellipse(cr, cx, h * 0.22, w * 0.4, h * 0.2);
            Toon(cr, pal::Wood, kLine);
        }
        return;
    case Weapon::Book:
        RoundRect(cr, kLine, h * 0.2, w - 2 * kLine, h * 0.6, 3);
        Toon(cr, look.trim, kLine);
        RoundRect(cr, w * 0.2, h * 0.25, w * 0.65, h * 0.5, 2);
        Flat(cr, pal::Paper);
        Glyph(cr, "rune", cx, h * 0.5, w * 0.22, look.cloth);
        return;
    case Weapon::Bomb:
        Glyph(cr, "bomb", cx, h / 2, std::min(w, h) * 0.48, pal::Black);
        return;
    case Weapon::Fist:
        Glyph(cr, "fist", cx, h / 2, std::min(w, h) * 0.48, look.skin);
        return;
    case Weapon::None:
        return;
    }
}

void PaintShield(cairo_t* cr, double w, double h, const Look& look) {
    Glyph(cr, "shield", w / 2, h / 2, std::min(w, h) * 0.48, look.metal);
    Ellipse(cr, w / 2, h * 0.45, w * 0.14, w * 0.14);
    Toon(cr, look.trim, kLine * 0.6);
}

void PaintShadow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Maps the unit circle onto the box, so that a round gradient comes out as an ellipse. Neither
    // w nor h may be 0: cairo can't invert such a matrix and puts the context into an error state
    // that lasts.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.06, 0.12, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.06, 0.12, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // Drops just this function's reference; the context holds its own until cairo_restore brings
    // the old source back.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Bodies of the other plans.
void PaintBlob(cairo_t* cr, double w, double h, const Look& look) {
    cairo_move_to(cr, kLine, h * 0.85);
    cairo_curve_to(cr, kLine, h * 0.2, w * 0.25, kLine, w / 2, kLine);
    cairo_curve_to(cr, w * 0.75, kLine, w - kLine, h * 0.2, w - kLine, h * 0.85);
    cairo_curve_to(cr, w * 0.8, h - kLine, w * 0.2, h - kLine, kLine, h * 0.85);
    Toon(cr, look.cloth, kLine);
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, w * (0.2 + 0.2 * i), h * (0.55 + 0.1 * (i % 2)), w * 0.05, w * 0.05);
        Flat(cr, Lighter(look.cloth, 0.45), 0.8);
    }
    if (!look.emblem.empty()) Glyph(cr, look.emblem, w / 2, h * 0.7, w * 0.14, look.trim);
}

void PaintBlockHalf(cairo_t* cr, double w, double h, const Look& look, int side) {
    // The body is one rounded block cut in two; each half draws its own outline and grain.
    const double full = w * 2;
    cairo_save(cr);
    // Both halves are drawn in the coordinates of the whole block; for the right half this shift
    // brings x from w to 2 w into the box.
    if (side > 0) cairo_translate(cr, -w, 0);
    cairo_save(cr);
    cairo_rectangle(cr, side > 0 ? w : 0, 0, w, h);
    // Must come before the shapes, or they would spill over the seam. The clip cuts the outline
    // there and doesn't close it, so two halves set side by side meet without a line between them.
    // cairo_clip also empties the path, so the rectangle itself isn't painted.
    cairo_clip(cr);
    RoundRect(cr, kLine, kLine, full - 2 * kLine, h - 2 * kLine, full * 0.12);
    Toon(cr, look.cloth, kLine);
    for (double y : {0.3, 0.55, 0.8}) {
        cairo_move_to(cr, full * 0.1, h * y);
        // The halves tilt opposite ways: at the seam the left lines have risen by 1 unit and the
        // right ones sunk by 1, so the grain breaks by 2 units there.
        cairo_line_to(cr, full * 0.9, h * y + (side > 0 ? 2 : -2));
    }
    cairo_set_source_rgba(cr, look.trim.r, look.trim.g, look.trim.b, 0.55);
    cairo_set_line_width(cr, kLine * 0.8);
    cairo_stroke(cr);
    RoundRect(cr, kLine * 2, kLine * 2, full - 4 * kLine, h - 4 * kLine, full * 0.1);
    cairo_set_source_rgba(cr, look.metal.r, look.metal.g, look.metal.b, 0.9);
    cairo_set_line_width(cr, kLine * 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void PaintEmblem(cairo_t* cr, double w, double h, const Look& look) {
    // Without an emblem the part shows a pair of glowing eyes. Ink is too dark to glow, so that
    // eye colour is swapped for yellow.
    if (!look.emblem.empty()) Glyph(cr, look.emblem, w / 2, h / 2, std::min(w, h) * 0.46, look.trim);
    else PaintEyes(cr, w / 2, h / 2, w * 0.22, w * 0.1, look.eye == pal::Ink ? pal::Yellow : look.eye, true);
}

void PaintPole(cairo_t* cr, double w, double h, const Look& look) {
    RoundRect(cr, kLine, kLine, w - 2 * kLine, h - 2 * kLine, w * 0.2);
    Toon(cr, look.cloth, kLine);
    for (double y : {0.25, 0.5, 0.75}) {
        // Centres a band of fixed thickness 4 on h * y; the bands don't grow with the pole, just
        // their spacing does.
        RoundRect(cr, kLine, h * y - 2, w - 2 * kLine, 4, 2);
        Flat(cr, Darker(look.cloth, 0.35));
    }
    if (!look.emblem.empty()) Glyph(cr, look.emblem, w / 2, h * 0.5, w * 0.3, look.trim);
}

void PaintCrystal(cairo_t* cr, double w, double h, const Look& look) {
    Glow(cr, w / 2, h / 2, w / 2, look.trim, 0.5);
    // No emblem is painted on a crystal: the name "star" selects the five-pointed outline, and any
    // other name gives the four-pointed one.
    Star(cr, w / 2, h / 2, w * 0.42, look.emblem == "star" ? 5 : 4, look.emblem == "star" ? 0.5 : 1);
    Toon(cr, look.cloth, kLine);
    // Leaves before the bright inner star, so a look with meshCore keeps a plain centre.
    if (look.meshCore) return;
    Star(cr, w / 2, h / 2, w * 0.2, 4, 1);
    Flat(cr, Lighter(look.cloth, 0.6), 0.8);
}

void PaintBeastBody(cairo_t* cr, double w, double h, const Look& look) {
    Ellipse(cr, w / 2, h / 2, w / 2 - kLine, h / 2 - kLine);
    Toon(cr, look.cloth, kLine);
    Ellipse(cr, w / 2, h * 0.6, w * 0.3, h * 0.25);
    Flat(cr, Lighter(look.cloth, 0.3), 0.7);
    // Drawn last so that it lies over the light belly patch; its radius follows h alone, so a
    // wider body doesn't enlarge it.
    if (!look.emblem.empty()) Glyph(cr, look.emblem, w / 2, h * 0.45, h * 0.2, look.trim);
}

}  // namespace art
