/*
 * Fills in Look records, the colours, gear and proportions from which the part painters draw a
 * character. An enemy starts as a copy of its table row, or of a body chosen by its tags, and its
 * skin's colours then go on top. A hero is built up in layers, first rarity, then class, then
 * tags, and a later layer overwrites an earlier one, so the order of the statements is part of the
 * result. The two tables are built on first use, don't change afterwards and are handed out by
 * reference.
 */
#include "tools/assetgen/Looks.h"

#include <algorithm>
#include <map>

namespace art {

namespace {

using P = Plan;
using H = Head;
using T = Hat;
using W = Weapon;

Look Humanoid(Rgb cloth, H head, T hat, W weapon, Rgb trim = pal::Gold) {
    Look l;
    l.cloth = cloth;
    l.head = head;
    l.hat = hat;
    l.weapon = weapon;
    l.trim = trim;
    return l;
}
// Sets neither head nor weapon; ChargingBull, for example, gets its head afterwards through With.
// An empty emblem counts as no emblem: the painters test for it and draw eyes, a stripe or nothing
// in its place.
Look Other(P plan, Rgb cloth, Rgb trim, std::string emblem = {}, T hat = T::None) {
    Look l;
    l.plan = plan;
    l.cloth = cloth;
    l.trim = trim;
    l.emblem = std::move(emblem);
    l.hat = hat;
    return l;
}
// Takes the look by value, so the change works on a private copy and the result can feed a further
// With. Nested calls run from the inside out and the outermost has the last word: for OgreBoss,
// Ogre sets bulk to 1.5 and the outer lambda then makes it 1.7. In the same way Executioner's
// crimson cloth ends up black.
template <class F>
Look With(Look l, F change) {
    change(l);
    return l;
}
// These changes assign values and don't scale what is already there, so they don't add up: Big
// applied after Ogre would give a bulk of 1.35, not 1.5 times 1.35.
auto Shield = [](Look& l) { l.shield = true; };
auto Big = [](Look& l) { l.bulk = 1.35; };
// PaintHead draws ears for Head::Face and no other head, and the rows using this change all have
// H::Face. With another head the flag would have no effect there.
auto Goblin = [](Look& l) { l.skin = pal::SkinGreen; l.ears = true; };
auto Ogre = [](Look& l) { l.skin = pal::SkinGreen; l.bulk = 1.5; l.height = 1.05; };
auto RedEyes = [](Look& l) { l.eye = pal::Red; };
auto Floating = [](Look& l) { l.legs = false; };
auto MeshCore = [](Look& l) { l.meshCore = true; };

// One row per enemy base type.
const std::map<std::string, Look>& EnemyTable() {
    // Built on the first call, and C++ guarantees that this happens once even when threads race.
    // Keys have to be unique: a repeated base type would leave just one of its rows in the table,
    // without an error.
    static const std::map<std::string, Look> table = {
        {"Generic", Other(P::Block, pal::Stone, pal::StoneDark)},
        {"Scenery", With(Other(P::Block, pal::StoneDark, pal::Stone, "leaf"), [](Look& l) { l.height = 0.85; })},
        {"Shaped", With(Other(P::Crystal, pal::Cyan, pal::Ice), MeshCore)},
        {"RotatingShaped", With(Other(P::Crystal, pal::Purple, pal::Pink, "star"), MeshCore)},
        {"Pawn", Other(P::Block, pal::Wood, pal::WoodDark)},
        {"Skeleton", With(Humanoid(pal::Bone, H::Skull, T::None, W::Sword), [](Look& l) { l.eye = pal::Cyan; l.metal = pal::Iron; })},
        {"SkeletonKnight", With(Humanoid(pal::Iron, H::Skull, T::Plume, W::Sword, pal::Red), Shield)},
        {"HotSkeleton", With(Humanoid(pal::Crimson, H::Skull, T::Spikes, W::Axe, pal::Orange), [](Look& l) { l.eye = pal::Orange; })},
        {"Sculptor", Humanoid(pal::Purple, H::Hood, T::None, W::Hammer, pal::Yellow)},
        {"Tombstone", Other(P::Block, pal::StoneDark, pal::Bone, "skull")},
        {"Crate", Other(P::Block, pal::Wood, pal::Gold, "star")},
        {"WeakSwordsman", With(Humanoid(pal::Earth, H::Face, T::None, W::Dagger), Goblin)},
        {"Swordsman", With(Humanoid(pal::Red, H::Helm, T::None, W::Sword), Shield)},
        {"SwordsmanAcid", With(Humanoid(pal::Acid, H::Helm, T::Spikes, W::Sword, pal::Green), Shield)},
        {"SwordsmanArctic", With(Humanoid(pal::Ice, H::Helm, T::Spikes, W::Sword, pal::Blue), Shield)},
        {"SwordsmanPoison", With(Humanoid(pal::Purple, H::Helm, T::Spikes, W::Sword, pal::Acid), Shield)},
        {"Knight", With(Humanoid(pal::Navy, H::Helm, T::Plume, W::Sword, pal::Gold), Shield)},
        {"Pikeman", Humanoid(pal::Orange, H::Helm, T::None, W::Spear, pal::Red)},
        {"FrontBlocker", With(With(Humanoid(pal::Iron, H::Helm, T::None, W::Club), Shield), Big)},
        {"FrontBlockerWalker", With(With(Humanoid(pal::Teal, H::Helm, T::Horns, W::None), Shield), Big)},
        {"CloakedDemon", With(Humanoid(pal::Violet, H::Hood, T::Horns, W::Scythe), RedEyes)},
        {"Executioner", With(With(Humanoid(pal::Crimson, H::Hood, T::None, W::Axe), Big), [](Look& l) { l.cloth = pal::Black; l.eye = pal::Red; })},
        {"SkullDeath", With(With(Humanoid(pal::Black, H::Skull, T::Crown, W::Scythe), Floating), [](Look& l) { l.eye = pal::Green; })},
        {"BullKnight", With(With(Humanoid(pal::Crimson, H::Beast, T::Horns, W::Axe), Big), [](Look& l) { l.skin = pal::Earth; })},
        {"ClumsySwordfighter", Humanoid(pal::Yellow, H::Face, T::Bandana, W::Sword, pal::Red)},
        {"Archer", Humanoid(pal::Green, H::Hood, T::None, W::Bow, pal::Yellow)},
        {"Ballista", Other(P::Block, pal::WoodDark, pal::Steel, "arrow")},
        {"MultiBallista", With(Other(P::Block, pal::Iron, pal::Gold, "arrow", T::Spikes), Big)},
        {"ClumsyArcher", Humanoid(pal::Yellow, H::Face, T::Bandana, W::Bow, pal::Green)},
        {"DOTArcher", With(Humanoid(pal::Orange, H::Hood, T::None, W::Bow, pal::Red), [](Look& l) { l.emblem = "flame"; })},
        {"PoisonArcher", With(Humanoid(pal::Acid, H::Hood, T::None, W::Bow, pal::Purple), [](Look& l) { l.emblem = "drop"; })},
        {"StunArcher", With(Humanoid(pal::Blue, H::Hood, T::None, W::Bow, pal::Yellow), [](Look& l) { l.emblem = "bolt"; })},
        {"Hatchling", With(Other(P::Blob, pal::Orange, pal::Yellow, {}, T::Spikes), [](Look& l) { l.bulk = 0.8; })},
        {"MagicCaster", With(Humanoid(pal::Purple, H::Face, T::Pointed, W::Staff, pal::Cyan), [](Look& l) { l.beard = true; l.trim = pal::Cyan; })},
        {"Necromancer", With(Humanoid(pal::Black, H::Hood, T::None, W::Staff, pal::Green), [](Look& l) { l.eye = pal::Green; })},
        {"HotNecromancer", With(Humanoid(pal::Crimson, H::Hood, T::Horns, W::Staff, pal::Orange), [](Look& l) { l.eye = pal::Orange; })},
        {"RoyalNecromancer", With(Humanoid(pal::Violet, H::Hood, T::Crown, W::Staff, pal::Pink), [](Look& l) { l.cape = true; l.eye = pal::Pink; })},
        {"BonePile", Other(P::Blob, pal::Bone, pal::Ink, "skull")},
        {"Egg", With(Other(P::Blob, pal::Paper, pal::Orange, "star"), [](Look& l) { l.bulk = 0.75; })},
        {"Spawner", Other(P::Beast, pal::Moss, pal::Acid, {}, T::Spikes)},
        {"Transformer", Humanoid(pal::Teal, H::Demon, T::Horns, W::Wand, pal::Pink)},
        {"ManaFlower", Other(P::Totem, pal::Green, pal::Blue, "drop", T::Leaf)},
        {"Phaser", Other(P::Blob, pal::Cyan, pal::Purple, "eye")},
        {"RotatingShield", Other(P::Crystal, pal::Steel, pal::Blue)},
        {"LightningTotem", Other(P::Totem, pal::Wood, pal::Yellow, "bolt", T::Horns)},
        {"GroundingTotem", Other(P::Totem, pal::Earth, pal::Green, "rune", T::Leaf)},
        {"StompTotem", Other(P::Totem, pal::StoneDark, pal::Orange, "fist", T::Spikes)},
        {"WindFuryTotem", Other(P::Totem, pal::Teal, pal::Cyan, "leaf", T::Plume)},
        {"EssenceDrainTotem", Other(P::Totem, pal::Violet, pal::Pink, "drop", T::Horns)},
        {"CursedTotem", Other(P::Totem, pal::Black, pal::Green, "skull", T::Horns)},
        {"HealthThief", With(Humanoid(pal::Red, H::Mask, T::None, W::Dagger, pal::Pink), [](Look& l) { l.emblem = "heart"; })},
        {"ManaThief", With(Humanoid(pal::Blue, H::Mask, T::None, W::Dagger, pal::Cyan), [](Look& l) { l.emblem = "drop"; })},
        {"BallThief", With(Humanoid(pal::Black, H::Mask, T::None, W::Dagger, pal::Yellow), [](Look& l) { l.emblem = "ball"; })},
        {"CooldownThief", With(Humanoid(pal::Teal, H::Mask, T::None, W::Dagger, pal::Cyan), [](Look& l) { l.emblem = "hourglass"; })},
        {"StatusDeathPoison", Other(P::Blob, pal::Acid, pal::Purple, "drop")},
        {"StatusDeathRoot", Other(P::Blob, pal::Moss, pal::Green, {}, T::Leaf)},
        {"StatusDeathSilence", Other(P::Blob, pal::Violet, pal::Pink, "eye")},
        {"StatusDeathStun", Other(P::Blob, pal::Yellow, pal::Orange, "bolt")},
        {"AcidBomber", With(Humanoid(pal::Acid, H::Face, T::Goggles, W::Bomb), Goblin)},
        {"ArcticBomber", With(Humanoid(pal::Ice, H::Face, T::Goggles, W::Bomb, pal::Blue), Goblin)},
        {"WalkingBomber", With(Humanoid(pal::Earth, H::Face, T::Goggles, W::Bomb), Goblin)},
        {"RunningBomber", With(Humanoid(pal::Orange, H::Face, T::Bandana, W::Bomb, pal::Red), Goblin)},
        {"HorizontalBomber", With(Humanoid(pal::Blue, H::Face, T::Goggles, W::Bomb, pal::Yellow), Goblin)},
        {"VerticalBomber", With(Humanoid(pal::Red, H::Face, T::Goggles, W::Bomb, pal::Yellow), Goblin)},
        {"HorizontalVerticalBomber", With(With(Humanoid(pal::Purple, H::Face, T::Crown, W::Bomb, pal::Yellow), Goblin), Big)},
        {"MiningCharge", With(Other(P::Block, pal::Earth, pal::Orange, "bomb"), [](Look& l) { l.height = 0.6; l.bulk = 0.7; })},
        {"BigBoomSatchel", With(Other(P::Block, pal::Red, pal::Yellow, "flame"), [](Look& l) { l.height = 0.7; l.bulk = 0.8; })},
        {"MagicSatchel", With(Other(P::Block, pal::Purple, pal::Cyan, "rune"), [](Look& l) { l.height = 0.6; l.bulk = 0.7; })},
        {"SpellSatchel", With(Other(P::Block, pal::Blue, pal::Yellow, "scroll"), [](Look& l) { l.height = 0.6; l.bulk = 0.7; })},
        {"TrapSatchel", With(Other(P::Block, pal::WoodDark, pal::Steel, "key"), [](Look& l) { l.height = 0.6; l.bulk = 0.7; })},
        {"DepthCharge", With(Other(P::Block, pal::Navy, pal::Cyan, "bomb"), [](Look& l) { l.height = 0.7; l.bulk = 0.8; })},
        {"Splitter", Other(P::Blob, pal::Green, pal::Moss)},
        {"ExplosiveSplitter", Other(P::Blob, pal::Orange, pal::Red, "flame")},
        {"HealingSplitter", Other(P::Blob, pal::Pink, pal::Green, "cross")},
        {"SpinySplitter", Other(P::Blob, pal::Purple, pal::Bone, {}, T::Spikes)},
        {"Link", With(Humanoid(pal::Teal, H::Helm, T::None, W::Sword, pal::Cyan), [](Look& l) { l.emblem = "rune"; })},
        {"LinkDark", With(Humanoid(pal::Black, H::Hood, T::Horns, W::Wand, pal::Purple), [](Look& l) { l.eye = pal::Purple; l.emblem = "rune"; })},
        {"Aura", With(Humanoid(pal::Red, H::Helm, T::Plume, W::Flag, pal::Yellow), [](Look& l) { l.emblem = "crown"; })},
        {"HealingAura", Other(P::Totem, pal::Paper, pal::Green, "cross", T::Halo)},
        {"SpeedAura", Other(P::Totem, pal::Cyan, pal::Yellow, "bolt", T::Plume)},
        {"StrongHealer", With(Humanoid(pal::Paper, H::Face, T::Halo, W::Staff, pal::Green), [](Look& l) { l.cape = true; l.emblem = "cross"; })},
        {"Absorber", With(Other(P::Blob, pal::Violet, pal::Cyan, "eye", T::Crown), Big)},
        {"NinjaWeak", Humanoid(pal::Black, H::Mask, T::None, W::Dagger, pal::Red)},
        {"NinjaMedium", Humanoid(pal::Navy, H::Mask, T::None, W::Sword, pal::Cyan)},
        {"NinjaStrong", With(Humanoid(pal::Crimson, H::Mask, T::None, W::Sword, pal::Gold), [](Look& l) { l.bulk = 1.15; })},
        {"Ogre", With(Humanoid(pal::Earth, H::Face, T::None, W::Club, pal::Wood), Ogre)},
        {"OgreAngry", With(With(Humanoid(pal::Crimson, H::Face, T::Horns, W::Club, pal::Orange), Ogre), RedEyes)},
        {"TurtleBoss", With(Other(P::Beast, pal::Moss, pal::Gold, "shield", T::Spikes), [](Look& l) { l.skin = pal::Green; l.bulk = 1.2; l.shellPlugs = true; })},
        {"PusherBoss", With(Other(P::Block, pal::Iron, pal::Red, {}, T::Spikes), Big)},
        {"PusherBossBasic", With(Other(P::Block, pal::Stone, pal::Orange, {}, T::Spikes), Big)},
        {"NinjaBoss", With(With(Humanoid(pal::Crimson, H::Mask, T::Crown, W::Sword, pal::Gold), Big), [](Look& l) { l.cape = true; })},
        {"MagicCasterBoss", With(With(Humanoid(pal::Violet, H::Face, T::Pointed, W::Staff, pal::Yellow), Big), [](Look& l) { l.cape = true; l.beard = true; })},
        {"OgreBoss", With(With(Humanoid(pal::Purple, H::Face, T::Crown, W::Club, pal::Gold), Ogre), [](Look& l) { l.bulk = 1.7; l.cape = true; })},
        {"SpawnerBoss", With(Other(P::Beast, pal::Violet, pal::Acid, "eye", T::Spikes), Big)},
        {"ChargingBull", With(Other(P::Beast, pal::Crimson, pal::Gold, {}, T::Horns), [](Look& l) { l.head = H::Beast; l.skin = pal::Earth; l.bulk = 1.3; })},
    };
    return table;
}

// Skins that recolour their base type's body.
struct Skin {
    Rgb cloth, trim;
    // Replaces the base look's emblem even when empty, so an empty entry takes an emblem away and
    // doesn't keep the old one.
    std::string emblem;
};
const std::map<std::string, Skin>& SkinTable() {
    // Rows are found by skin name alone, without regard to the base type, so one name can't mean
    // different colours for two enemies. The four totem crates share cloth and emblem and differ
    // just in trim.
    static const std::map<std::string, Skin> table = {
        {"PawnWoodSquare", {pal::Wood, pal::WoodDark, {}}},
        {"PawnWoodTriangle", {Lighter(pal::Wood, 0.2), pal::WoodDark, {}}},
        {"PawnRockSquare", {pal::Stone, pal::StoneDark, {}}},
        {"PawnRockLarge", {pal::StoneDark, pal::Stone, {}}},
        {"PawnSteelSquare", {pal::Steel, pal::Iron, {}}},
        {"CrateHeal", {pal::Wood, pal::Green, "cross"}},
        {"CrateCooldown", {pal::Wood, pal::Cyan, "hourglass"}},
        {"CrateExtraBall", {pal::Wood, pal::Orange, "ball"}},
        {"CrateTotem", {pal::Wood, pal::Yellow, "totem"}},
        {"CrateStompTotem", {pal::Wood, pal::Orange, "totem"}},
        {"CrateWindFuryTotem", {pal::Wood, pal::Cyan, "totem"}},
        {"CrateGroundingTotem", {pal::Wood, pal::Purple, "totem"}},
    };
    return table;
}

bool HasTag(const std::vector<std::string>& tags, const char* tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Gives a name a colour that is stable from run to run, which std::hash doesn't promise; different
// names may share one of the seven colours. The hash is 32-bit FNV-1a: "a" hashes to 3826002220,
// and 3826002220 % 7 is 5, which picks pal::Teal.
Rgb FromName(const std::string& name) {
    // The order and number of entries are part of the mapping: adding or moving one recolours
    // names that already have a colour.
    static const Rgb choices[] = {pal::Red, pal::Blue, pal::Green, pal::Purple, pal::Orange, pal::Teal, pal::Crimson};
    unsigned hash = 2166136261u;
    // Reading the characters as unsigned char keeps bytes above 127 from turning negative and
    // flipping the upper bits in the xor. The product wraps modulo 2^32, which is well defined for
    // unsigned.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return choices[hash % std::size(choices)];
}

}  // namespace

// Tags count just for a base type without a row, and the first test that holds decides: one tagged
// both Totem and Crate becomes a totem. No input fails, as the last branch dresses whatever is
// left as a helmeted humanoid, with a bow if tagged Ranged and a sword if not.
Look EnemyLook(const std::string& baseType, const std::string& skin, const std::vector<std::string>& tags) {
    Look look;
    if (auto it = EnemyTable().find(baseType); it != EnemyTable().end()) look = it->second;
    else if (HasTag(tags, "Totem")) look = Other(P::Totem, pal::Wood, FromName(baseType), "rune", T::Horns);
    else if (HasTag(tags, "Crate")) look = Other(P::Block, pal::Wood, FromName(baseType), "star");
    else if (HasTag(tags, "Skeleton")) look = Humanoid(pal::Bone, H::Skull, T::None, W::Sword);
    else look = Humanoid(FromName(baseType), H::Helm, T::None, HasTag(tags, "Ranged") ? W::Bow : W::Sword);
    // Comes after the body is settled, so that the skin's colours win over those of the table or
    // the tags. For base type Crate with skin CrateHeal, the gold trim and star become a green
    // trim and a cross, while the block shape stays. An unlisted skin changes nothing.
    if (auto it = SkinTable().find(skin); it != SkinTable().end()) {
        look.cloth = it->second.cloth;
        look.trim = it->second.trim;
        look.emblem = it->second.emblem;
    }
    return look;
}

Rgb RarityColour(int rarity) {
    static const Rgb colours[] = {Hex(0x8f9a8c), Hex(0x4fae5a), Hex(0x3f7fd9), Hex(0x9a4fd0), Hex(0xf09a2a)};
    // Clamping makes any int a valid index: 0 or less gives the first colour and 9 the fifth. The
    // minus one turns 1..5 into 0..4.
    return colours[std::clamp(rarity, 1, 5) - 1];
}

Look HeroLook(const std::string& classType, const std::vector<std::string>& tags, int rarity, int index) {
    static const Rgb tones[] = {pal::Skin, Hex(0xd9a47c), pal::SkinDark, Hex(0xf5d3b5)};
    Look look;
    look.cloth = RarityColour(rarity);
    // Needs look.cloth from the line before. Rarity 5 and up gets gold, 3 and 4 a lighter shade of
    // their own cloth, 2 and below paper.
    look.trim = rarity >= 5 ? pal::Gold : rarity >= 3 ? Lighter(look.cloth, 0.5) : pal::Paper;
    // The cast to size_t comes before the remainder, so a negative index can't give a negative
    // subscript. With four tones, index 5 gives tone 1.
    look.skin = tones[size_t(index) % std::size(tones)];
    look.cape = rarity >= 4;
    if (classType == "Warrior") { look.weapon = W::Sword; look.shield = true; look.hat = T::Plume; }
    else if (classType == "Ranger") { look.weapon = W::Bow; look.hat = T::Bandana; }
    else if (classType == "Mage") { look.weapon = W::Staff; look.hat = T::Pointed; }
    else if (classType == "Support") { look.weapon = W::Staff; look.hat = T::Halo; }
    else if (classType == "Rogue") { look.weapon = W::Dagger; look.head = H::Mask; }
    else if (classType == "Engineer") { look.weapon = W::Hammer; look.hat = T::Goggles; }
    // Separate tests, not an else chain, so with several weapon tags the last one here wins: Wand
    // plus Club gives a club. The class's shield and hat stay as they were.
    if (HasTag(tags, "Wand")) look.weapon = W::Wand;
    if (HasTag(tags, "Book")) look.weapon = W::Book;
    if (HasTag(tags, "Axe")) look.weapon = W::Axe;
    if (HasTag(tags, "Fist")) look.weapon = W::Fist;
    if (HasTag(tags, "Club")) look.weapon = W::Club;
    if (HasTag(tags, "Priest") && classType == "Warrior") look.hat = T::Halo;
    // PaintHead paints the beard in the trim colour, so this trim colours the beard too. It also
    // replaces the trim that came from the rarity: a legendary dwarf loses the gold on belt and
    // hat.
    if (HasTag(tags, "Dwarf")) { look.height = 0.86; look.bulk = 1.25; look.beard = true; look.trim = Hex(0xc0703a); }
    // Runs after Dwarf, so a hero with both tags gets height 1.05 but keeps the bulk of 1.25. The
    // ears show on a plain face and not with a rogue's mask.
    if (HasTag(tags, "Elf")) { look.ears = true; look.height = 1.05; }
    if (HasTag(tags, "Beast")) { look.head = H::Beast; look.skin = pal::Earth; }
    // Fills an empty place and replaces nothing: a Mage tagged Tech keeps the pointed hat. It has
    // to follow the other hat assignments to see the final one.
    if (HasTag(tags, "Tech") && look.hat == T::None) look.hat = T::Goggles;
    return look;
}

}  // namespace art
