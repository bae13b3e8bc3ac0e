/*
 * Builds a jointed figure from a Look, then turns it into a sprite sheet, a list of animation
 * frames or a still portrait. BuildRig picks a body plan and lists its parts, each with a parent,
 * a joint and a paint callback. PoseAt works out how far the parts move at a moment of a motion,
 * and Place chains those moves from parent to child into one quad per part. PaintSheet and Animate
 * each run Layout for themselves, so they must get the same rig and stage for the frames to point
 * at the right pictures. A part's index in the rig is its key everywhere: poses, quads, sheet
 * images and sprites are matched by it.
 */
#include "tools/assetgen/Character.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/assetgen/Parts.h"

namespace art {

// Index: the rigs of the body plans, motions and poses, sheet and frames.

namespace {

// Layout adds this border to both sides of an image, PaintPart shifts its drawing by it, and
// Animate and PaintPortrait enlarge the quad to make up for it. Neighbours on the sheet are thus
// four clear pixels apart.
constexpr int kPad = 2;  // transparent pixels around each sheet image

// ---------------------------------------------------------------------------------------
// Rigs.

struct RigBuilder {
    Rig rig;
    // A reference, so the Look must outlive the builder. The paint callbacks run after building
    // has ended, which is why they capture the Look by copy.
    const Look& look;
    // Returns the new part's index for use as a parent. A parent must be added before its
    // children, because Place reads the parent's joint while walking the list once from the front.
    int Add(Part part) {
        rig.parts.push_back(std::move(part));
        return int(rig.parts.size()) - 1;
    }
};

// The shadow hangs on no part (parent -1) and has the lowest depth, 0, so it is drawn behind the
// rest. The numbers after the role are width, height, parent, joint x and y, centre x and y, depth
// and side.
void AddShadow(RigBuilder& b, double width) {
    b.Add({"Shadow", Role::Shadow, width, width * 0.3, -1, 0, 0, 0, 0, 0, 0,
           [](cairo_t* cr, double w, double h) { PaintShadow(cr, w, h); }});
}

// Hangs the hat on the head part, so it follows the head's moves. Its centre lies half its height
// above the joint, which puts the brim on the joint; with no hat, nothing is added.
void AddHeadGear(RigBuilder& b, int head, double headSize) {
    const Look& look = b.look;
    if (look.hat != Hat::None) {
        const double hw = look.hat == Hat::Pointed ? headSize * 1.1 : headSize * 0.95;
        const double hh = look.hat == Hat::Pointed ? headSize * 0.9 : headSize * 0.45;
        // Goggles and bandanas sit low, across the face; other hats start higher up the head. For
        // a head of size 100 the joint is 12 or 32 above the head's own joint.
        const double y = look.hat == Hat::Goggles || look.hat == Hat::Bandana ? headSize * 0.12 : headSize * 0.32;
        b.Add({"Hat", Role::Hat, hw, hh, head, 0, y, 0, hh / 2, 7, 0,
               [look](cairo_t* cr, double w, double h) { PaintHat(cr, w, h, look); }});
    }
}

// Every size is a share of H, and widths also grow with bulk B. With H 100 and B 1 the hips are at
// 27 and a leg is 30 long with its centre 12 below the hip, so its foot ends at 27 - 12 - 15 = 0,
// on the ground.
void BuildHumanoid(RigBuilder& b, double H) {
    const Look& look = b.look;
    const double B = look.bulk;
    AddShadow(b, H * 0.6 * B);
    const double legW = H * 0.15 * B, legH = H * 0.3, hipY = H * 0.27;
    // Side -1 is left and 1 is right. The side goes into the part as well, where PoseAt uses it to
    // mirror moves and to choose which way a part flies on death.
    if (look.legs)
        for (int s : {-1, 1})
            b.Add({s < 0 ? "LegL" : "LegR", s < 0 ? Role::LegLeft : Role::LegRight, legW, legH, -1, s * H * 0.09 * B,
                   hipY, 0, -legH / 2 + legW * 0.2, 2, s,
                   [look](cairo_t* cr, double w, double h) { PaintLimb(cr, w, h, Darker(look.cloth, 0.35), pal::Black); }});
    const double bodyW = H * 0.44 * B, bodyH = H * 0.4;
    // The cape hangs from near the top of the torso but has no parent, so it follows the whole
    // figure and not the body's breathing. Depth 1 keeps it behind legs and torso.
    if (look.cape)
        b.Add({"Cape", Role::Cape, bodyW * 1.15, bodyH * 1.25, -1, 0, hipY + bodyH * 0.95, 0, -bodyH * 0.6, 1, 0,
               [look](cairo_t* cr, double w, double h) {
                   cairo_move_to(cr, w * 0.2, kLine);
                   cairo_line_to(cr, w * 0.8, kLine);
                   cairo_line_to(cr, w - kLine, h - kLine);
                   cairo_line_to(cr, kLine, h - kLine);
                   cairo_close_path(cr);
                   Toon(cr, Darker(look.trim, 0.25), kLine);
               }});
    // The body is the parent of head and arms, so its index is kept. Its joint is at its lower
    // edge: when a pose stretches it, it grows upward from the hips and carries head and arms
    // along.
    const int body = b.Add({"Body", Role::Body, bodyW, bodyH, -1, 0, hipY - H * 0.02, 0, bodyH / 2, 3, 0,
                            [look](cairo_t* cr, double w, double h) { PaintTorso(cr, w, h, look); }});
    const double headSize = H * (look.head == Head::Face ? 0.4 : 0.38);
    const int head = b.Add({"Head", Role::Head, headSize, headSize, body, 0, bodyH * 0.9, 0, headSize * 0.42, 5, 0,
                            [look](cairo_t* cr, double w, double h) { PaintHead(cr, w, h, look); }});
    AddHeadGear(b, head, headSize);
    const double armW = H * 0.13 * B, armH = H * 0.3;
    // The index s > 0 gives 0 for the left arm and 1 for the right one. Below, the weapon hangs on
    // arms[1] and the shield on arms[0], so each follows its own arm's swing.
    int arms[2];
    for (int s : {-1, 1})
        arms[s > 0] = b.Add({s < 0 ? "ArmL" : "ArmR", s < 0 ? Role::ArmBack : Role::ArmFront, armW, armH, body,
                             s * (bodyW / 2 + armW * 0.1), bodyH * 0.85, 0, -armH / 2 + armW * 0.3, 4, s,
                             [look](cairo_t* cr, double w, double h) { PaintLimb(cr, w, h, look.cloth, look.skin); }});
    if (look.weapon != Weapon::None) {
        // Small weapons are held at their middle and long ones near their lower end. A spear at H
        // 100 is 80 long with its centre 25.6 above the hand, so 14.4 of it sticks out below.
        const bool small = look.weapon == Weapon::Dagger || look.weapon == Weapon::Wand || look.weapon == Weapon::Bomb ||
                           look.weapon == Weapon::Book || look.weapon == Weapon::Fist;
        const double ww = H * (look.weapon == Weapon::Axe || look.weapon == Weapon::Hammer ? 0.28 : small ? 0.22 : 0.17);
        const double wh = small ? H * 0.26 : H * (look.weapon == Weapon::Spear || look.weapon == Weapon::Staff ? 0.8 : 0.55);
        const double grip = small ? 0 : wh * 0.32;
        // The joint lies near the lower end of the arm, measured from the shoulder: at H 100 and
        // bulk 1 it is -30 + 7.8 = -22.2. Depth 8 draws the weapon over the hand, head and hat.
        b.Add({"Weapon", Role::Weapon, ww, wh, arms[1], 0, -armH + armW * 0.6, 0, grip, 8, 1,
               [look](cairo_t* cr, double w, double h) { PaintWeapon(cr, w, h, look); }});
    }
    if (look.shield)
        b.Add({"Shield", Role::Shield, H * 0.32, H * 0.36, arms[0], -H * 0.02, -armH + armW * 0.8, 0, 0, 8, -1,
               [look](cairo_t* cr, double w, double h) { PaintShield(cr, w, h, look); }});
}

// The body stands straight on the ground, with its joint at the feet, so breathing swells it
// upward.
void BuildBlob(RigBuilder& b, double H) {
    const Look& look = b.look;
    AddShadow(b, H * 0.8 * look.bulk);
    const double w = H * 0.8 * look.bulk, h = H * 0.7;
    const int body = b.Add({"Body", Role::Body, w, h, -1, 0, 0, 0, h / 2, 3, 0,
                            [look](cairo_t* cr, double pw, double ph) { PaintBlob(cr, pw, ph, look); }});
    // A copy, so that the head type can be switched to eyes for PaintHead while the body keeps the
    // caller's Look. The part still has the head role and bobs like other heads.
    Look eyes = look;
    eyes.head = Head::Eyes;
    const int head = b.Add({"Eyes", Role::Head, w * 0.6, h * 0.35, body, 0, h * 0.55, 0, 0, 5, 0,
                            [eyes](cairo_t* cr, double pw, double ph) { PaintHead(cr, pw, ph, eyes); }});
    AddHeadGear(b, head, w * 0.6);
}

// Unlike the other plans this one gets the height before look.height is applied, and applies it to
// the body's height alone. A look twice as tall therefore gives a taller block and not a wider
// one.
void BuildBlock(RigBuilder& b, double H) {
    const Look& look = b.look;
    AddShadow(b, H * 0.9 * look.bulk);
    const double w = H * 0.8 * look.bulk, h = H * 0.75 * look.height;
    // Both halves have their joint at the middle of the figure and their centres a quarter width
    // to either side, so they meet at x = 0. Their sides, -1 and 1, send them apart when the
    // figure dies.
    int halves[2];
    for (int s : {-1, 1})
        halves[s > 0] = b.Add({s < 0 ? "BodyL" : "BodyR", Role::Body, w / 2, h, -1, 0, 0, s * w / 4, h / 2, 3, s,
                               [look, s](cairo_t* cr, double pw, double ph) { PaintBlockHalf(cr, pw, ph, look, s); }});
    // The emblem hangs on the left half, yet shows in the middle of the block because that half's
    // joint is at x = 0.
    const int head = b.Add({"Emblem", Role::Head, w * 0.5, w * 0.5, halves[0], 0, h * 0.5, 0, 0, 5, 1,
                            [look](cairo_t* cr, double pw, double ph) { PaintEmblem(cr, pw, ph, look); }});
    AddHeadGear(b, head, w * 0.5);
}

// The wings take the arm roles, so raising, casting and walking move them without any code of
// their own in PoseAt.
void BuildTotem(RigBuilder& b, double H) {
    const Look& look = b.look;
    AddShadow(b, H * 0.6);
    const double w = H * 0.34 * look.bulk, h = H * 0.6 * look.height;
    const int body = b.Add({"Pole", Role::Body, w, h, -1, 0, 0, 0, h / 2, 3, 0,
                            [look](cairo_t* cr, double pw, double ph) { PaintPole(cr, pw, ph, look); }});
    const double hs = H * 0.42;
    // The head is painted from a copy whose skin is the cloth colour, so PaintHead uses the cloth
    // colour wherever it would use skin.
    Look face = look;
    face.skin = look.cloth;
    const int head = b.Add({"Head", Role::Head, hs, hs, body, 0, h * 0.95, 0, hs * 0.4, 5, 0,
                            [face](cairo_t* cr, double pw, double ph) { PaintHead(cr, pw, ph, face); }});
    AddHeadGear(b, head, hs);
    for (int s : {-1, 1})
        b.Add({s < 0 ? "WingL" : "WingR", s < 0 ? Role::ArmBack : Role::ArmFront, H * 0.22, H * 0.12, body,
               s * w * 0.5, h * 0.6, s * H * 0.1, 0, 2, s, [look](cairo_t* cr, double pw, double ph) {
                   RoundRect(cr, kLine, kLine, pw - 2 * kLine, ph - 2 * kLine, ph * 0.4);
                   Toon(cr, look.trim, kLine);
               }});
}

/// The shell's covers over the body and its plugs along both flanks, the four states of a plug
/// stacked on one spot (the game shows one at a time).
void AddShellPlugs(RigBuilder& b, int body, double w, double h) {
    const Rgb cover = Lighter(b.look.cloth, 0.35);
    // Three covers in a row at -0.26, 0 and 0.26 of the body's width. The number becomes part of
    // the name, from LightCover1 to LightCover3.
    for (int i = 1; i <= 3; ++i)
        b.Add({"LightCover" + std::to_string(i), Role::Piece, w * 0.22, h * 0.2, body, (i - 2) * w * 0.26, h * 0.78, 0,
               0, 6, 0, [cover](cairo_t* cr, double pw, double ph) {
                   Ellipse(cr, pw / 2, ph / 2, pw / 2 - kLine, ph / 2 - kLine);
                   Toon(cr, cover, kLine);
               }});
    struct State {
        const char* name;
        Rgb colour;
    };
    // The array is local, so each paint callback below captures its colour by value. The names get
    // the plug's number added, as in PlugShielded5.
    const State states[] = {{"PlugDestroyed", pal::Black}, {"PlugHeavyAttack", pal::Red},
                            {"PlugLightAttack", pal::Yellow}, {"PlugShielded", pal::Steel}};
    const double size = h * 0.2;
    // Plugs 0 to 3 run up the left flank and 4 to 7 up the right. Plug 5 is on the right at 0.18 +
    // 0.22 * 1 = 0.40 of the body's height. With four states each they add 32 parts, and every
    // frame carries a sprite for each.
    for (int n = 0; n < 8; ++n) {
        const double x = (n < 4 ? -1 : 1) * w * 0.46;
        const double y = h * (0.18 + 0.22 * (n % 4));
        for (const State& state : states)
            b.Add({state.name + std::to_string(n), Role::Piece, size, size, body, x, y, 0, 0, 7, 0,
                   [colour = state.colour](cairo_t* cr, double pw, double ph) {
                       Orb(cr, pw / 2, ph / 2, pw / 2 - kLine, colour, kLine);
                   }});
    }
}

// The legs stand free of the body, with their own joints, so walking lifts them without moving the
// rest. The head overlaps the body's middle at depth 5, over the body's 3.
void BuildBeast(RigBuilder& b, double H) {
    const Look& look = b.look;
    AddShadow(b, H * 0.95 * look.bulk);
    const double w = H * 0.85 * look.bulk, h = H * 0.55;
    for (int s : {-1, 1})
        b.Add({s < 0 ? "LegL" : "LegR", s < 0 ? Role::LegLeft : Role::LegRight, H * 0.16, H * 0.26, -1, s * w * 0.3,
               H * 0.22, 0, -H * 0.1, 2, s,
               [look](cairo_t* cr, double pw, double ph) { PaintLimb(cr, pw, ph, Darker(look.cloth, 0.2), pal::Black); }});
    const int body = b.Add({"Body", Role::Body, w, h, -1, 0, H * 0.15, 0, h / 2, 3, 0,
                            [look](cairo_t* cr, double pw, double ph) { PaintBeastBody(cr, pw, ph, look); }});
    const double hs = H * 0.42;
    const int head = b.Add({"Head", Role::Head, hs, hs, body, 0, h * 0.35, 0, 0, 5, 0,
                            [look](cairo_t* cr, double pw, double ph) { PaintHead(cr, pw, ph, look); }});
    AddHeadGear(b, head, hs);
    if (look.shellPlugs) AddShellPlugs(b, body, w, h);
}

// The gem starts 0.12 H above the ground, so it hovers over its shadow. Having the body role and
// no parent, it breathes like other bodies.
void BuildCrystal(RigBuilder& b, double H) {
    const Look& look = b.look;
    AddShadow(b, H * 0.6);
    const double s = H * 0.8 * look.bulk;
    b.Add({"Gem", Role::Body, s, s, -1, 0, H * 0.12, 0, s / 2, 3, 0,
           [look](cairo_t* cr, double pw, double ph) { PaintCrystal(cr, pw, ph, look); }});
}

// ---------------------------------------------------------------------------------------
// Motions and poses.

enum class Motion { Idle, Walk, Attack, Strike, Recover, Cast, Hold, Raise, Lower, Hit, Death, Appear, Vanish };

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// Chooses a motion from pieces of the clip's name, case-sensitive, and the first match wins, so
// the order of the tests matters. "AttackReadyDamage1" is a hit because Damage comes before Ready,
// and "WalkMidAttacking" is a walk because Walk comes before Attack. A name that matches nothing
// idles.
Motion MotionOf(const std::string& n) {
    if (Has(n, "ToIdle")) return Motion::Lower;
    if (Has(n, "IdleTo")) return Motion::Raise;
    // Destruct counts as a death unless Ready is in the name too: "DestructReady" falls through to
    // Hold, where the figure stands with its arm up.
    if (Has(n, "Death") || (Has(n, "Destruct") && !Has(n, "Ready"))) return Motion::Death;
    if (Has(n, "Exit") || Has(n, "TeleportOut")) return Motion::Vanish;
    if (Has(n, "Spawn") || Has(n, "TeleportIn") || Has(n, "Enter")) return Motion::Appear;
    if (Has(n, "Damage") || Has(n, "Hit")) return Motion::Hit;
    // ChargeUp has to be tested before the plain Charge on the next line, or "ChargeUpLoop" would
    // be played as a walk.
    if (Has(n, "ChargeUp") || Has(n, "Summon") || Has(n, "Heal") || Has(n, "Link")) return Motion::Cast;
    if (Has(n, "Walk") || Has(n, "Jump") || Has(n, "Charge")) return Motion::Walk;
    if (Has(n, "Ready") || Has(n, "Loop") || Has(n, "WindUp") || Has(n, "Block") || Has(n, "Peek"))
        return Motion::Hold;
    if (Has(n, "AttackStart") || Has(n, "Attack2Start")) return Motion::Strike;
    if (Has(n, "AttackEnd") || Has(n, "Attack2End")) return Motion::Recover;
    if (Has(n, "Attack")) return Motion::Attack;
    return Motion::Idle;
}

// Offsets are in the rig's units, y up, and turns are in radians, counter-clockwise when positive.
// The defaults change nothing, so a pose has to fill in just what moves.
struct Pose {
    double dx = 0, dy = 0, rot = 0, sx = 1, sy = 1;
};
struct FramePose {
    Pose whole;                 // the whole figure, about its feet
    // One entry for each part of the rig, in the same order; PoseAt sizes it before anything
    // writes to it.
    std::vector<Pose> parts;    // per part, about its joint
    double alpha = 0;           // offset: -1 is gone
    double flash = 0;           // white added
    // A further alpha offset for each part, added to the figure's alpha. Animate stops the sum at
    // -1.
    std::vector<double> partAlpha;
};

// A smooth step for t from 0 to 1: it starts and ends at rest and passes 0.5 halfway. Ease(0.25)
// is 0.0625 * 2.5, about 0.16. Callers keep t in that range, since the curve turns back outside
// it.
double Ease(double t) { return t * t * (3 - 2 * t); }

// The arm of the weapon: raised (1) or at rest (0).
void ArmRaise(FramePose& p, const Rig& rig, double k, double tremble) {
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const Role r = rig.parts[i].role;
        if (r == Role::ArmFront) p.parts[i].rot += k * 2.5 + tremble;
        if (r == Role::ArmBack) p.parts[i].rot -= k * 0.5;
        if (r == Role::Body) p.parts[i].sy *= 1 - 0.04 * k;
    }
}

// Takes t from 0 to 1 through the clip; frame is the number within the clip, which Walk and Hit
// use for its parity. Lengths are shares of the rig's height, so figures of any size move alike.
FramePose PoseAt(const Rig& rig, Motion motion, double t, int frame) {
    const double H = rig.height;
    FramePose p;
    p.parts.assign(rig.parts.size(), Pose{});
    p.partAlpha.assign(rig.parts.size(), 0);
    const double wave = std::sin(2 * M_PI * t);
    auto each = [&](auto fn) {
        for (size_t i = 0; i < rig.parts.size(); ++i) fn(rig.parts[i], p.parts[i], i);
    };
    // The body without a parent stretches, the head bobs and the arms sway in mirror image. At
    // phase 0 nothing moves, so Idle at t = 0 is the rest pose that frame 0 and the portrait rely
    // on.
    auto breathe = [&](double phase) {
        each([&](const Part& part, Pose& pose, size_t) {
            if (part.role == Role::Body && part.parent < 0) pose.sy = 1 + 0.035 * phase;
            if (part.role == Role::Head) pose.dy = H * 0.012 * phase;
            if (part.role == Role::ArmFront || part.role == Role::ArmBack) pose.rot = part.side * 0.06 * phase;
        });
    };
    switch (motion) {
    case Motion::Idle:
        breathe(wave);
        break;
    case Motion::Walk: {
        const double step = std::sin(2 * M_PI * t + M_PI * 0.5 * (frame % 2 == 0));
        p.whole.dy = H * 0.035 * std::abs(step);
        p.whole.rot = 0.05 * step;
        each([&](const Part& part, Pose& pose, size_t) {
            // The legs take turns: a positive step lifts the left one and a negative step the
            // right one. A step of 0.5 raises the left foot by 0.04 H and leaves the right one
            // down.
            if (part.role == Role::LegLeft) pose.dy = H * 0.08 * std::max(0.0, step);
            if (part.role == Role::LegRight) pose.dy = H * 0.08 * std::max(0.0, -step);
            if (part.role == Role::ArmFront || part.role == Role::ArmBack) pose.rot = 0.4 * step * part.side;
            // The two halves of a block have a side and are left out of this squash.
            if (part.role == Role::Body && part.parent < 0 && part.side == 0) pose.sy = 1 - 0.04 * std::abs(step);
        });
        break;
    }
    case Motion::Attack:
    case Motion::Strike:
    case Motion::Recover: {
        // One swing: wind up (to 0.35), strike (to 0.6), recover. The halves play a part.
        double s = motion == Motion::Strike ? t * 0.62 : motion == Motion::Recover ? 0.62 + t * 0.38 : t;
        // The raise climbs from 0 to 1, drops to 1 - 1.6 = -0.6 as the blow passes rest, then
        // eases back to 0. The last branch starts at that same -0.6, so the arm does not jump
        // there.
        const double raise = s < 0.35 ? Ease(s / 0.35) : s < 0.5 ? 1 - 1.6 * Ease((s - 0.35) / 0.15)
                                                                 : -0.6 * (1 - Ease((s - 0.5) / 0.5));
        ArmRaise(p, rig, raise, 0);
        const double lunge = s < 0.35 ? -0.3 * Ease(s / 0.35) : s < 0.55 ? Ease((s - 0.35) / 0.2) : 1 - Ease((s - 0.55) / 0.45);
        // A positive lunge moves the figure down the canvas while stretching it a little; it peaks
        // at s = 0.55 and is gone at the end.
        p.whole.dy = -H * 0.07 * lunge;
        p.whole.sy = 1 + 0.06 * lunge;
        p.whole.sx = 1 - 0.03 * lunge;
        break;
    }
    case Motion::Cast:
        each([&](const Part& part, Pose& pose, size_t) {
            // Both arms go up, mirrored, and sway with the wave. The lift and flash below use 1 +
            // wave, which runs from 0 to 2, so the figure never sinks below its ground line and
            // the flash never turns negative.
            if (part.role == Role::ArmFront) pose.rot = 2.3 + 0.15 * wave;
            if (part.role == Role::ArmBack) pose.rot = -2.3 - 0.15 * wave;
        });
        p.whole.dy = H * 0.03 * (1 + wave);
        p.flash = 0.18 * (1 + wave);
        break;
    case Motion::Hold:
        // The tremble makes two full cycles per clip, so a looping clip closes without a jump. It
        // is 0 at t = 0, where the arm stands just as Raise leaves it.
        ArmRaise(p, rig, 1, 0.06 * std::sin(4 * M_PI * t));
        p.whole.sy = 1 - 0.02 * (1 + wave);
        break;
    case Motion::Raise:
        ArmRaise(p, rig, Ease(t), 0);
        break;
    case Motion::Lower:
        ArmRaise(p, rig, 1 - Ease(t), 0);
        break;
    case Motion::Hit: {
        // The blow is strongest on the first frame and gone on the last. Halfway through, k is
        // 0.25, which leaves a flash of 0.225.
        const double k = std::pow(1 - t, 2);
        p.whole.dy = H * 0.08 * k;
        // The tilt changes sign with each frame, so the figure shakes while the strength fades.
        p.whole.rot = 0.15 * k * (frame % 2 ? 1 : -1);
        p.whole.sx = 1 + 0.08 * k;
        p.whole.sy = 1 - 0.1 * k;
        p.flash = 0.9 * k;
        each([&](const Part& part, Pose& pose, size_t) {
            if (part.role == Role::Head) pose.rot = 0.25 * k;
            if (part.role == Role::ArmFront || part.role == Role::ArmBack) pose.rot = part.side * 0.8 * k;
        });
        break;
    }
    case Motion::Death:
        // The figure falls apart: every part flies off its own way, spins and fades.
        p.flash = t < 0.2 ? 0.9 * (1 - t / 0.2) : 0;
        each([&](const Part& part, Pose& pose, size_t i) {
            // Parts with a side fly that way. Those without one go left or right by even or odd
            // index, at 0.6 of the strength, so the middle parts scatter too.
            const double dir = part.side != 0 ? part.side : (i % 2 ? 0.6 : -0.6);
            const double k = Ease(std::min(1.0, t * 1.2));
            // These moves add to the parent's, since Place chains them: a head flies off from a
            // body that is itself flying.
            pose.dx = dir * H * 0.3 * k;
            pose.dy = H * (0.35 * std::sin(M_PI * std::min(1.0, t * 1.3)) - 0.25 * k) + (part.role == Role::Head ? H * 0.2 * k : 0);
            pose.rot = dir * 2.2 * k;
            // Parts stay solid until t = 0.35 and are gone at 0.95, just before the clip ends.
            p.partAlpha[i] = -std::clamp((t - 0.35) / 0.6, 0.0, 1.0);
            // The shadow stays on the ground: its flight is wiped and it shrinks to half size
            // instead. Its fade, set just above, still holds.
            if (part.role == Role::Shadow) {
                pose = Pose{};
                pose.sx = pose.sy = 1 - 0.5 * t;
            }
        });
        break;
    case Motion::Appear:
    case Motion::Vanish: {
        // Vanish runs the same curve backwards, without the pop that briefly swells an appearing
        // figure: at t = 0.5 that one has the scale 0.5 * 1.15 = 0.575.
        const double k = motion == Motion::Appear ? Ease(t) : 1 - Ease(t);
        const double pop = motion == Motion::Appear ? 1 + 0.15 * std::sin(M_PI * t) : 1;
        // The floor of 0.05 keeps the quads from shrinking to nothing, even when the figure is
        // wholly faded.
        p.whole.sx = p.whole.sy = std::max(0.05, k * pop);
        p.whole.dy = H * 0.3 * (1 - k);
        p.alpha = -(1 - k);
        p.flash = 0.6 * (1 - k);
        break;
    }
    }
    return p;
}

// A 2 x 3 affine transform, y up.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
    // In A * B the transform B acts first and A second. Place reads that way: the parent stands on
    // the left and the part's own size on the far right.
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.tx + b * o.ty + tx,
                c * o.tx + d * o.ty + ty};
    }
    static Affine Move(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Turn(double r) { return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0}; }
    static Affine Size(double x, double y) { return {x, 0, 0, y, 0, 0}; }
};

// Each part's quad (unit square to its place on the canvas, y up, origin at the feet).
std::vector<Affine> Place(const Rig& rig, const FramePose& pose) {
    const Affine whole = Affine::Move(pose.whole.dx, pose.whole.dy) * Affine::Turn(pose.whole.rot) *
                         Affine::Size(pose.whole.sx, pose.whole.sy);
    std::vector<Affine> joints(rig.parts.size()), quads(rig.parts.size());
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const Part& part = rig.parts[i];
        const Pose& q = pose.parts[i];
        const Affine parent = part.parent >= 0 ? joints[size_t(part.parent)] : whole;
        // The part turns and stretches about its joint, and children inherit both. Its width and
        // height come in with the quad below and are not passed on.
        joints[i] = parent * Affine::Move(part.jointX + q.dx, part.jointY + q.dy) * Affine::Turn(q.rot) *
                    Affine::Size(q.sx, q.sy);
        quads[i] = joints[i] * Affine::Move(part.centreX, part.centreY) * Affine::Size(part.w, part.h);
    }
    return quads;
}

struct SheetImage {
    int x = 0, y = 0, width = 0, height = 0;
};

std::vector<SheetImage> Layout(const Rig& rig, const Stage& stage, int& sheetW, int& sheetH) {
    std::vector<SheetImage> out;
    const int maxRow = 512;
    int x = 0, y = 0, rowH = 0;
    sheetW = 1;
    for (const Part& part : rig.parts) {
        const int w = int(std::ceil(part.w * stage.pixelsPerUnit)) + 2 * kPad;
        const int h = int(std::ceil(part.h * stage.pixelsPerUnit)) + 2 * kPad;
        // A new row starts when the image would pass 512 pixels. The test x > 0 keeps an image
        // wider than that from leaving an empty row behind; it stands alone and widens the sheet.
        if (x + w > maxRow && x > 0) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        out.push_back({x, y, w, h});
        x += w;
        rowH = std::max(rowH, h);
        sheetW = std::max(sheetW, x);
    }
    sheetH = y + rowH;
    return out;
}

void PaintPart(cairo_t* cr, const Part& part, const SheetImage& at, const Stage& stage) {
    cairo_save(cr);
    cairo_translate(cr, at.x + kPad, at.y + kPad);
    // Stretches the part's own units over the inside of the image, whose size was rounded up to
    // whole pixels. The callback can then draw in the rig's units with y down. A part's width and
    // height must not be zero.
    cairo_scale(cr, (at.width - 2 * kPad) / part.w, (at.height - 2 * kPad) / part.h);
    part.paint(cr, part.w, part.h);
    cairo_restore(cr);
    (void)stage;
}

// Sorts part indices from back to front by depth. The stable sort keeps parts of equal depth in
// the order they were added, so the shield is drawn after the weapon.
std::vector<int> DrawOrder(const Rig& rig) {
    std::vector<int> order(rig.parts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rig.parts[size_t(a)].z < rig.parts[size_t(b)].z; });
    return order;
}

}  // namespace

// ---------------------------------------------------------------------------------------

Rig BuildRig(const Look& look, double height) {
    RigBuilder b{{}, look};
    // PoseAt measures its moves by this plain height, without look.height, so a tall look does not
    // jump further than a short one.
    b.rig.height = height;
    const double H = height * look.height;
    switch (look.plan) {
    case Plan::Humanoid: BuildHumanoid(b, H); break;
    case Plan::Blob: BuildBlob(b, H); break;
    // Passes the plain height, since BuildBlock applies look.height itself.
    case Plan::Block: BuildBlock(b, height); break;
    case Plan::Totem: BuildTotem(b, H); break;
    case Plan::Beast: BuildBeast(b, H); break;
    case Plan::Crystal: BuildCrystal(b, H); break;
    }
    return b.rig;
}

// Both lists are built on the first call and live to the end of the program, so the reference
// stays valid. The order of the clips sets their frame numbers in Animate, so a clip put in the
// middle moves the start of all that follow.
const std::vector<Clip>& EnemyClips(bool boss) {
    static const std::vector<Clip> common = [] {
        std::vector<Clip> out;
        auto add = [&](std::initializer_list<const char*> names, int frames) {
            // The names are used twice: they are written to the flags as they stand, and MotionOf
            // picks the motion from them. A new or renamed clip should be checked against its
            // tests.
            for (const char* n : names) out.push_back({n, frames});
        };
        add({"Idle", "None", "FallenIdle"}, 30);
        add({"WalkStart", "WalkEnd", "WalkStartAttacking", "WalkEndAttacking"}, 4);
        add({"WalkMid", "WalkMidAttacking"}, 8);
        add({"JumpStart", "ChargeEnd"}, 8);
        add({"AttackStart", "Attack2Start", "HealStart", "LinkStart", "SummonStart"}, 8);
        add({"AttackEnd", "Attack2End", "HealEnd", "LinkEnd", "SummonEnd"}, 6);
        add({"AttackLoop", "AttackReady", "DestructReady", "HealReady", "LinkReady", "Block", "IdlePeek"}, 12);
        add({"IdleToAttackReady", "IdleToDestructReady", "IdleToHealReady", "IdleToLinkReady", "AttackReadyToFallenIdle",
             "FallenToIdle"}, 6);
        add({"Damage1", "Damage2", "Damage3", "AttackReadyDamage1", "AttackReadyDamage2", "AttackReadyDamage3",
             "FallenDamage1", "FallenDamage2", "FallenDamage3"}, 9);
        add({"Death", "Destruct", "FallenDeath"}, 18);
        add({"Spawn", "TeleportIn"}, 10);
        add({"Exit", "TeleportOut"}, 10);
        // The second sets of the kinds that play their animations in two states: the phaser's
        // invisible twins, the rotating shield's vertical and horizontal sets, the totems' blink,
        // and the throws, jumps and break of the ninjas and the chained ogre.
        add({"IdleInvisible", "IdleVertical", "IdleHorizontal", "IdleBlink"}, 30);
        add({"VisibleToInvisible", "InvisibleToVisible", "VerticalToHorizontal", "HorizontalToVertical"}, 10);
        add({"WalkStartInvisible", "WalkEndInvisible", "WalkStartVeritcal", "WalkEndVertical", "WalkStartHorizontal",
             "WalkEndHorizontal", "JumpEnd"}, 4);
        add({"WalkMidInvisible", "WalkMidVertical", "WalkMidHorizontal", "JumpMid"}, 8);
        add({"Damage1Invisible", "Damage2Invisible", "Damage3Invisible", "Damage1Vertical", "Damage2Vertical",
             "Damage3Vertical", "Damage1Horizontal", "Damage2Horizontal", "Damage3Horizontal"}, 9);
        add({"DeathInvisible", "DeathVertical", "DeathHorizontal", "DestructInvisible", "DestructVertical",
             "DestructHorizontal", "Break"}, 18);
        add({"IdleToDestructReadyInvisible", "IdleToDestructReadyVertical", "IdleToDestructReadyHorizontal"}, 6);
        add({"DestructReadyInvisible", "DestructReadyVertical", "DestructReadyHorizontal"}, 12);
        add({"ThrowStart"}, 8);
        add({"ThrowEnd"}, 6);
        add({"SplitReady"}, 12);
        add({"IdleToSplitReady"}, 6);
        add({"Split", "Submerge"}, 10);
        // The chained ogre's fury.
        add({"IdleToEnraged"}, 6);
        add({"Enraged"}, 12);
        // The bull knight's charge: its dizzy spell after it, the stance before it and the run.
        add({"DizzyIdle"}, 30);
        add({"IdleToReadyToCharge"}, 6);
        add({"ReadyToChargeIdle"}, 12);
        add({"ChargeStart"}, 4);
        add({"ChargeMid"}, 8);
        // The walkers' casts, the angry ogre's rise, the ninja's vanishing and attack walk, the
        // clumsy fighter's landing.
        add({"CastStart", "DisappearStart"}, 8);
        add({"CastEnd", "SpawnEnd", "DisappearEnd", "JumpToIdle"}, 6);
        add({"SpawnStart"}, 10);
        add({"WalkStartAttack", "WalkEndAttack"}, 4);
        add({"WalkMidAttack"}, 8);
        // The egg, whole and cracked (each of its clips again, once the shell cracked), and its
        // hatching.
        add({"CrackShell", "Hatch", "HatchCracked", "SpawnCracked", "CrackShellCracked"}, 10);
        add({"IdleCracked", "NoneCracked"}, 30);
        add({"WalkStartCracked", "WalkEndCracked"}, 4);
        add({"WalkMidCracked"}, 8);
        add({"IdleToDestructReadyCracked"}, 6);
        add({"DestructReadyCracked"}, 12);
        add({"Damage1Cracked", "Damage2Cracked", "Damage3Cracked"}, 9);
        add({"DeathCracked", "DestructCracked"}, 18);
        // The bone pile's rising again and the spawner's flight and laying.
        add({"IdleToRespawnReady", "IdleToLayReady", "Land", "LayEnd"}, 6);
        add({"RespawnReady", "LayReady"}, 12);
        add({"Respawn"}, 10);
        add({"Fly", "LayStart", "LayStartNoEgg"}, 8);
        return out;
    }();
    // The bosses' own clips go in the bosses' files only: every clip is a cost of each file
    // that carries it, as it loads and whenever a sprite of it is tinted.
    static const std::vector<Clip> bosses = [] {
        // The common clips come first, so each of them starts at the same frame in a boss's file
        // as in an ordinary one.
        std::vector<Clip> out = common;
        auto add = [&](std::initializer_list<const char*> names, int frames) {
            for (const char* n : names) out.push_back({n, frames});
        };
        // The bosses' entrance and roar, the turtle's pop-out, failed attack and dizzy spell, and
        // the pusher's return from its blow.
        add({"EnterStart", "EnterEnd", "FailedAttackToDizzy"}, 10);
        add({"RoarLoop"}, 12);
        add({"Dizzy"}, 30);
        add({"RoarToIdle", "PopOut", "AttackToIdle"}, 6);
        add({"PopOutToAttack"}, 8);
        // The ninja boss's entrance blow, the caster boss's enraged steps back and the ogre
        // boss's closing steps after its roar.
        add({"EntranceAttackEnd"}, 6);
        // With two frames t is 0 and then 1, so each of these clips shows the raised arm once and
        // then the rest pose.
        add({"AttackReadyToIdle1", "AttackReadyToIdle2", "AttackReadyToIdle3", "AttackReadyToIdle4",
             "AttackReadyToIdle5", "AttackReadyToIdle6", "AttackReadyToIdle7"}, 2);
        add({"AttackReadyToIdle01", "AttackReadyToIdle02", "AttackReadyToIdle03", "AttackReadyToIdle04",
             "AttackReadyToIdle05", "AttackReadyToIdle06", "AttackReadyToIdle07", "AttackReadyToIdle08",
             "AttackReadyToIdle09", "AttackReadyToIdle10", "AttackReadyToIdle11", "AttackReadyToIdle12",
             "AttackReadyToIdle13", "AttackReadyToIdle14", "AttackReadyToIdle15", "AttackReadyToIdle16"}, 2);
        // The charging bull's collision and charge.
        add({"Collide"}, 9);
        add({"Charging"}, 8);
        return out;
    }();
    return boss ? bosses : common;
}

// The heroes' names go through the same MotionOf: "PostAttackLoop" is held because Loop is tested
// before Attack, and "ChargeUpStart" is a cast.
const std::vector<Clip>& HeroClips() {
    static const std::vector<Clip> clips = {
        {"Idle", 30},          {"None", 30},         {"Walk", 12},          {"Attack", 10},
        {"AttackToIdle", 6},   {"PostAttackLoop", 12}, {"WindUp", 6},       {"WindUpLoop", 12},
        {"WindUpToIdle", 6},   {"ChargeUpStart", 8}, {"ChargeUpLoop", 12},  {"SummonStart", 8},
        {"SummonLoop", 12},    {"SummonToIdle", 6},  {"Hit", 9},            {"Death", 18},
        {"Spawn", 10},
    };
    return clips;
}

// Draws each part once, upright and unposed, at the place Layout gives it. All movement comes from
// the quads that Animate writes.
std::unique_ptr<Canvas> PaintSheet(const Rig& rig, const Stage& stage) {
    int w = 0, h = 0;
    const std::vector<SheetImage> images = Layout(rig, stage, w, h);
    auto sheet = std::make_unique<Canvas>(w, h);
    for (size_t i = 0; i < rig.parts.size(); ++i) PaintPart(sheet->cr(), rig.parts[i], images[i], stage);
    return sheet;
}

// Fills `file` with the sheet's images and all frames, and returns one line per clip with its
// name, first frame and frame count. Whatever `file` held before is lost.
std::string Animate(const Rig& rig, const Stage& stage, const std::vector<Clip>& clips, movra::Writer& file) {
    int w = 0, h = 0;
    const std::vector<SheetImage> images = Layout(rig, stage, w, h);
    file = movra::Writer{};
    // Each frame holds one sprite for every part, faded ones included, so the number of parts is
    // also the largest number of sprites.
    file.maxSprites = int(rig.parts.size());
    file.sheetWidth = w;
    file.sheetHeight = h;
    file.sceneWidth = stage.sceneWidth;
    file.sceneHeight = stage.sceneHeight;
    for (size_t i = 0; i < rig.parts.size(); ++i)
        file.images.push_back({int(i), rig.parts[i].name, false, images[i].x, images[i].y, images[i].width, images[i].height});

    const std::vector<int> order = DrawOrder(rig);
    auto addFrame = [&](const FramePose& pose) {
        const std::vector<Affine> quads = Place(rig, pose);
        std::vector<movra::Writer::Sprite> frame;
        for (int i : order) {
            const Part& part = rig.parts[size_t(i)];
            // The image carries its padding, so the quad grows by the same share.
            const double gx = double(images[size_t(i)].width) / (images[size_t(i)].width - 2 * kPad);
            const double gy = double(images[size_t(i)].height) / (images[size_t(i)].height - 2 * kPad);
            // The enlargement acts first, on the unit square, so the picture inside the border
            // keeps its size and place. An image 54 pixels wide grows by 54 / 50 = 1.08.
            const Affine q = quads[size_t(i)] * Affine::Size(gx, gy);
            // The shadow gets no white, or it would light up on the ground with each flash.
            const double flash = part.role == Role::Shadow ? 0 : pose.flash;
            movra::Writer::Sprite s;
            s.image = i;
            s.r = s.g = s.b = float(flash);
            // The figure's and the part's fades can add up to less than -1, which already means
            // gone, so the sum stops there.
            s.a = float(std::max(-1.0, pose.alpha + pose.partAlpha[size_t(i)]));
            s.scaleX = float(q.a);
            // The names run across the matrix: skewY takes b, the share of y in the new x, and
            // skewX takes c, the share of x in the new y.
            s.skewY = float(q.b);
            s.skewX = float(q.c);
            s.scaleY = float(q.d);
            // The figure's origin goes to the middle of the scene, and footY is counted up from
            // its lower edge, with y = 0 at the top and negative below. In a 200 by 200 scene with
            // footY 20 the feet are at (100, -180).
            s.posX = float(stage.sceneWidth / 2.0 + q.tx);
            s.posY = float(-stage.sceneHeight + stage.footY + q.ty);
            // Depth stays 0: the quads are listed back to front and drawn in that order.
            frame.push_back(s);
        }
        file.frames.push_back(std::move(frame));
    };

    std::string flags;
    // This extra frame belongs to no clip, so the first clip starts at frame 1.
    addFrame(PoseAt(rig, Motion::Idle, 0, 0));  // frame 0: at rest
    for (const Clip& clip : clips) {
        const int start = int(file.frames.size());
        const Motion motion = MotionOf(clip.name);
        for (int f = 0; f < clip.frames; ++f) {
            const bool loops = motion == Motion::Idle || motion == Motion::Walk || motion == Motion::Hold || motion == Motion::Cast;
            // A looping clip stops one step short of t = 1, because that pose equals its first
            // frame: 30 frames end at 29/30. Other clips reach 1 on their last frame, 8/8 for nine
            // frames, and a single frame shows the end pose.
            const double t = loops ? double(f) / clip.frames : clip.frames > 1 ? double(f) / (clip.frames - 1) : 1;
            addFrame(PoseAt(rig, motion, t, f));
        }
        // With the enemy clips the first lines are "Idle,1,30" and "None,31,30".
        flags += clip.name + "," + std::to_string(start) + "," + std::to_string(clip.frames) + "\n";
    }
    return flags;
}

// Measures the posed figure first, then paints its parts afresh at the scale that fits, so nothing
// is enlarged from a smaller sheet. The scale comes from the canvas's width, so the canvas should
// be at least as high as it is wide.
void PaintPortrait(const Rig& rig, Canvas& canvas, double margin) {
    // The figure at rest, fitted into the canvas with its feet on the bottom margin.
    const FramePose pose = PoseAt(rig, Motion::Idle, 0, 0);
    const std::vector<Affine> quads = Place(rig, pose);
    // There is no lower bound for y: the feet stand at 0, on the margin, and whatever hangs below
    // them is not counted.
    double x0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Affine& q : quads)
        for (double ux : {-0.5, 0.5})
            for (double uy : {-0.5, 0.5}) {
                x0 = std::min(x0, q.a * ux + q.b * uy + q.tx);
                x1 = std::max(x1, q.a * ux + q.b * uy + q.tx);
                y1 = std::max(y1, q.c * ux + q.d * uy + q.ty);
            }
    // The larger of width and height decides, so both fit. The 1.0 keeps a tiny or empty figure
    // from giving a huge scale or a division by zero. A canvas 128 wide with margin 8 and a span
    // of 2 gives 112 / 2 = 56.
    const double span = std::max({x1 - x0, y1, 1.0});
    const double scale = (canvas.width() - 2 * margin) / span;
    cairo_t* cr = canvas.cr();
    Stage stage;
    // Layout needs nothing else from the stage here; the scene's size plays no part in a portrait.
    stage.pixelsPerUnit = scale;
    int w = 0, h = 0;
    const std::vector<SheetImage> images = Layout(rig, stage, w, h);
    Canvas sheet(w, h);
    for (size_t i = 0; i < rig.parts.size(); ++i) PaintPart(sheet.cr(), rig.parts[i], images[i], stage);
    for (int i : DrawOrder(rig)) {
        const SheetImage& img = images[size_t(i)];
        const Affine& q = quads[size_t(i)];
        const double gx = double(img.width) / (img.width - 2 * kPad), gy = double(img.height) / (img.height - 2 * kPad);
        cairo_save(cr);
        // Canvas pixels: x right from the centre, y down from the feet.
        cairo_translate(cr, canvas.width() / 2.0 - (x0 + x1) / 2 * scale, canvas.height() - margin);
        // The negative y turns cairo's downward axis up, to match the quads from Place.
        cairo_scale(cr, scale, -scale);
        // Cairo's matrix lists its fields by column (xx, yx, xy, yy), so c comes before b. The
        // factors gx and gy widen the quad for the border, as in Animate.
        cairo_matrix_t m{q.a * gx, q.c * gx, q.b * gy, q.d * gy, q.tx, q.ty};
        cairo_transform(cr, &m);
        // The unit square, y up, from the image's pixels (y down).
        cairo_scale(cr, 1.0 / img.width, -1.0 / img.height);
        // Moves the origin to the image's top left corner, so that its middle falls on the centre
        // of the unit square.
        cairo_translate(cr, -img.width / 2.0, -img.height / 2.0);
        // Shifts the sheet so that this part's image starts at the origin; the rectangle of the
        // image's size then keeps its neighbours out of the picture.
        cairo_set_source_surface(cr, sheet.surface(), -img.x, -img.y);
        cairo_rectangle(cr, 0, 0, img.width, img.height);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace art
