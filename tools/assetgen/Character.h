#pragma once
// The parametric character every hero and enemy is made of. A Look (a row of the tables)
// says what the character is: its body plan, colours, head, headgear and weapon. BuildRig
// turns it into parts, each an image painted once into the sheet and hung on a joint of
// its parent; a pose function per motion moves the joints frame by frame, and the frames
// become the binary animation file. The same rig, posed at rest, is the flat sprite shown
// where the game draws the character as a single picture.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/MovraWriter.h"
#include "tools/assetgen/Style.h"

namespace art {

enum class Plan { Humanoid, Blob, Block, Totem, Beast, Crystal };
enum class Head { Face, Skull, Helm, Hood, Beast, Mask, Demon, Eyes };
enum class Hat { None, Pointed, Horns, Crown, Plume, Bandana, Goggles, Halo, Spikes, Leaf };
enum class Weapon { None, Sword, Axe, Spear, Bow, Staff, Dagger, Hammer, Wand, Book, Club, Bomb, Scythe, Flag, Fist };

struct Look {
    Plan plan = Plan::Humanoid;
    Rgb skin = pal::Skin, cloth = pal::Red, trim = pal::Gold, metal = pal::Steel, eye = pal::Ink;
    Head head = Head::Face;
    Hat hat = Hat::None;
    Weapon weapon = Weapon::None;
    bool shield = false, cape = false, beard = false, ears = false, legs = true;
    double height = 1, bulk = 1;  ///< proportions against the plan's usual figure
    std::string emblem;           ///< a glyph painted on the body (Icons.h names)
    /// The turtle boss's shell: eight weak points, four a side, each in its four states
    /// ("PlugShielded0" ...), and three light covers ("LightCover1" ...), named as the game fades them.
    bool shellPlugs = false;
    /// The crystal kinds whose core the game draws as a mesh over the body: the body leaves it out.
    bool meshCore = false;
};

enum class Role { Shadow, Body, Head, ArmBack, ArmFront, LegLeft, LegRight, Weapon, Shield, Hat, Cape, Piece };

/// One part: its image size in canvas units, the joint it hangs on (in its parent's frame,
/// y up), where its centre sits from that joint, its depth and its painter (a box of w x h
/// units, y down, origin top left).
struct Part {
    std::string name;
    Role role = Role::Body;
    double w = 10, h = 10;
    int parent = -1;
    double jointX = 0, jointY = 0, centreX = 0, centreY = 0;
    int z = 0;
    int side = 0;  ///< -1 left, 1 right, 0 centre: which way it flies when the body falls apart
    std::function<void(cairo_t*, double w, double h)> paint;
};

struct Rig {
    std::vector<Part> parts;
    double height = 100;  ///< the figure's height in canvas units, for the motions' sizes
};

/// The parts of a character `height` canvas units tall.
Rig BuildRig(const Look& look, double height);

/// How a character is laid out on its canvas and how finely its sheet is painted.
struct Stage {
    int sceneWidth = 200, sceneHeight = 200;
    double footY = 20;      ///< the feet's height above the canvas's bottom edge
    double pixelsPerUnit = 0.7;
};

/// The animation names and their motions: every name the code plays on a character.
struct Clip {
    std::string name;
    int frames = 10;
};
/// The clips of every enemy kind, with the bosses' own for a boss.
const std::vector<Clip>& EnemyClips(bool boss);
/// The clips of every hero.
const std::vector<Clip>& HeroClips();

/// Fills `file` with the sheet layout of `rig` and the frames of `clips` (frame 0 at rest);
/// returns the flags text ("name,start,length" lines). O(parts x frames).
std::string Animate(const Rig& rig, const Stage& stage, const std::vector<Clip>& clips, movra::Writer& file);
/// The sheet of `rig`: its parts at the places Animate gave them. Rigs of one plan and build
/// lay their sheets out alike, so each skin of an animation has a sheet of its own.
std::unique_ptr<Canvas> PaintSheet(const Rig& rig, const Stage& stage);
/// The rig at rest, painted into a `size` x `size` picture.
void PaintPortrait(const Rig& rig, Canvas& canvas, double margin);

}  // namespace art
