#pragma once
// The painters of a character's parts: limbs, torso, heads, headgear, weapons and the bodies
// of the plans that are no figure (blobs, blocks, totems, beasts, crystals). Each paints a
// box of w x h canvas units (y down, origin top left) in the house style, from its Look.

#include "tools/assetgen/Character.h"

namespace art {

/// The outline of every part, in canvas units.
inline constexpr double kLine = 2.4;

/// An arm or a leg in `colour`, ending in a hand or foot of `end`.
void PaintLimb(cairo_t* cr, double w, double h, Rgb colour, Rgb end);
/// The tunic with its belt and buckle, and the emblem or a trim stripe.
void PaintTorso(cairo_t* cr, double w, double h, const Look& look);
/// The look's head: a face, skull, helm, hood, mask, beast or demon head, or eyes alone.
void PaintHead(cairo_t* cr, double w, double h, const Look& look);
/// The look's headgear (nothing for Hat::None).
void PaintHat(cairo_t* cr, double w, double h, const Look& look);
/// The look's weapon, its grip at the bottom of the box.
void PaintWeapon(cairo_t* cr, double w, double h, const Look& look);
/// A shield in the metal colour with a boss of the trim colour.
void PaintShield(cairo_t* cr, double w, double h, const Look& look);
/// The soft shadow under a character or a prop.
void PaintShadow(cairo_t* cr, double w, double h);
/// A jelly body with spots and the emblem.
void PaintBlob(cairo_t* cr, double w, double h, const Look& look);
/// The left (side -1) or right half of a block body, so the block can break in two.
void PaintBlockHalf(cairo_t* cr, double w, double h, const Look& look, int side);
/// The emblem glyph, or glowing eyes when the look has none.
void PaintEmblem(cairo_t* cr, double w, double h, const Look& look);
/// A totem's banded pole.
void PaintPole(cairo_t* cr, double w, double h, const Look& look);
/// A glowing crystal, a star when the emblem says so.
void PaintCrystal(cairo_t* cr, double w, double h, const Look& look);
/// The round body of a beast.
void PaintBeastBody(cairo_t* cr, double w, double h, const Look& look);

}  // namespace art
