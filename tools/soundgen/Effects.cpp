/*
 * Synthesises the game's sound effects from a table in which each row describes one sound by its
 * voice, pitch, envelope, noise and notes. MakeEffects walks the table and calls Render once for a
 * plain row or once per variant. Render splits the clip's time evenly among the row's notes, adds
 * each with AddNote into one buffer and normalises the finished clip. The noise seeds come from
 * the clips' names rather than their places in the table, so moving or adding rows leaves the
 * seeds of the others as they were. The table is built once and is not changed afterwards.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

// One row of the table. A row with variants makes `name`1 .. `name`N, each `vary` semitones
// above the one before and with noise (and vowels) of its own, for the sounds the game picks
// among at random.
struct Effect {
    // Doubles as the source of the noise seed, so renaming a row changes the seed handed to the
    // synthesiser as well as the clip's name. The rows fill these members by position, which ties
    // the order of the members here to the columns of the table.
    const char* name;
    Voice voice;
    // The row "BallFiring" reads as 400 Hz, toHz 900, 0.12 seconds, attack 0.002, decay 0.04,
    // noise 0.3, cutoff 5000 and wobble 0. `seconds` is the length of the whole clip, however many
    // notes it has, so adding a note to a row packs the notes closer together instead of
    // lengthening the sound.
    double hz, toHz, seconds, attack, decay, noise, cutoff, wobble;
    /// Semitone offsets of the notes played one after another ("0 4 7"); empty for one note.
    /// Notes ring on to the clip's end unless the voice speaks (a vowel), one syllable each.
    const char* notes = "";
    // 0 and 1 are not the same: 0 makes one clip under the plain name, while 1 makes one clip with
    // the digit appended, as "TootsSad" with 1 becomes "TootsSad1". Both are played at the row's
    // own pitch.
    int variants = 0;
    // The distance between neighbouring variants, not the whole spread. "HeroHit" has 7 variants
    // at the default 0.7, which run from 2.1 semitones below the row's pitch to 2.1 above it.
    // Without variants the value is not used.
    double vary = 0.7;
};

// Three letters each, so that the voice column of the table keeps one width. The choice of Vow
// reaches beyond the timbre: Render gives notes of that voice a different length from the others.
constexpr Voice Sin = Voice::Sine, Tri = Voice::Triangle, Sqr = Voice::Square, Saw = Voice::Saw, Bel = Voice::Bell,
                Plk = Voice::Pluck, Nse = Voice::Noise, Vow = Voice::Vowel;

// The speakers of the dialogues: a pitch and a breath each; the mood is in the syllables.
constexpr double kBruin = 105, kEmilia = 250, kNecro = 140, kToots = 480;
// Builds a spoken row out of a speaker's pitch and a melody of syllables, so that the lines of one
// speaker differ just in melody and number of variants. The syllables must be parted by exactly
// one space, since the length is counted from the spaces while the notes are read as numbers. A
// doubled space would add 0.18 seconds without adding a syllable, and stretch the others to fill
// it.
Effect Line(const char* name, double hz, const char* syllables, int variants = 0) {
    // Each syllable gets 0.18 seconds: "0 5 9" has two spaces, so three syllables and 0.54
    // seconds, which Render divides back into 0.18 each. The pitch also picks the noise: the
    // speakers at 105 and 140 Hz get 0.2, those at 250 and 480 Hz get 0.08. The closing 1.0 sets
    // the variants one semitone apart instead of the default 0.7.
    return {name, Vow, hz, 0, 0.18 * (1 + std::count(syllables, syllables + std::strlen(syllables), ' ')), 0.02, 0.12,
            hz < 200 ? 0.2 : 0.08, 3200, 0, syllables, variants, 1.0};
}

// clang-format off
//  name                                        voice  hz    toHz  sec   attack decay noise cutoff wobble notes  variants vary
const std::vector<Effect>& Table() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The rows hold bare pointers to their names and notes; string literals live long
    // enough for that, a temporary string would not. The order of the rows is the order of the
    // clips. Names are not checked for repeats: two rows of one name would give two clips of that
    // name with the same seed.
    static const std::vector<Effect> table{
    {"AbsorberHit",                               Sin,  180,   90, .30, .005, .10, .2,  900, 18},
    {"ActiveSkillAimerLength",                    Tri,  600,  900, .15, .004, .08,  0,    0,  0},
    {"ActiveSkillAssassinateDoubleRing",          Bel, 1400,    0, .80, .002, .30,  0,    0,  0, "0 0"},
    {"ActiveSkillAssassinateImpact",              Sin,  220,   60, .35, .002, .08, .6, 3000,  0},
    {"ActiveSkillAssassinateSingleRing",          Bel, 1400,    0, .70, .002, .30,  0,    0,  0},
    {"ActiveSkillAoeDamageMeteorExplosion",       Sin,   90,   30, 1.2, .003, .35, .7, 1200,  0},
    {"ActiveSkillAoeDamageMeteorRumble",          Nse,  100,    0, 1.5,  .40,   0,  0,  300,  7},
    {"ActiveSkillBarrageShoot",                   Sqr,  900,  300, .15, .002, .05, .3, 4000,  0},
    {"ActiveSkillBloom",                          Bel,  660,    0, 1.0, .004, .40,  0,    0,  0, "0 4 7 12"},
    {"ActiveSkillBountyArrowDestruct",            Sin,  300,   80, .40, .003, .10, .6, 1800,  0},
    {"ActiveSkillBountyArrowHit",                 Sin,  500,  150, .20, .002, .05, .4, 3000,  0},
    {"ActiveSkillBountyArrowShoot",               Nse,  100,    0, .30,  .08, .10,  0, 2500,  0},
    {"ActiveSkillChainLightningImpact",           Saw,  120,   60, .40, .002, .12, .6, 5000,  0},
    {"ActiveSkillChainLightningSizzle",           Nse,  100,    0, .60, .010, .30,  0, 7000, 30},
    {"ActiveSkillDwarvenAlePickup",               Plk,  330,    0, .50, .002, .30,  0,    0,  0, "0 7"},
    {"ActiveSkillDwarvenAleSpawn",                Sin,  200,  500, .30, .010, .10,  0,    0, 25},
    {"ActiveSkillExplosiveBalls",                 Sin,  150,   40, .60, .002, .15, .7, 2000,  0},
    {"ActiveSkillFeyPortal",                      Tri,  400, 1200, 1.0,  .30, .40,  0,    0,  9, "0 5 10"},
    {"ActiveSkillGambleActivate",                 Sqr,  440,    0, .40, .004, .20,  0, 3000,  0, "0 4 7"},
    {"ActiveSkillGambleClunk",                    Sin,  140,   70, .15, .002, .04, .3, 1500,  0},
    {"ActiveSkillGambleSpin",                     Sqr,  700,    0, .60, .004,   0,  0, 2500, 16, "0 2 0 2 0 2 0 2"},
    {"ActiveSkillGambleResultWin",                Sqr,  523,    0, .80, .004, .30,  0, 4000,  0, "0 4 7 12"},
    {"ActiveSkillGambleResultLoss",               Tri,  330,  320, .90, .004, .40,  0,    0,  0, "0 -1 -3 -6"},
    {"ActiveSkillGambleResultJackpot",            Bel,  784,    0, 1.6, .004, .50,  0,    0,  0, "0 4 7 12 7 12 16 19"},
    {"ActiveSkillGraveyard",                      Vow,   90,   70, 1.0,  .20, .50, .2, 1500,  5},
    {"ActiveSkillHealImpact",                     Bel,  880,    0, .80, .004, .35,  0,    0,  0, "0 7 12"},
    {"ActiveSkillHeightenedSenses",               Sin,  500, 1000, .80,  .30, .30,  0,    0,  6},
    {"ActiveSkillHibernateCast",                  Tri,  600,  300, 1.0,  .20, .40,  0,    0,  3},
    {"ActiveSkillHibernateWakeUp",                Tri,  300,  700, .60,  .10, .30,  0,    0,  0},
    {"ActiveSkillHurricaneWhoosh",                Nse,  100,    0, 1.2,  .40, .40,  0, 1500,  3},
    {"ActiveSkillLightningConductorLoop",         Saw,  110,    0, 1.0,  .02,   0, .4, 3000, 12},
    {"ActiveSkillLightningConductorCharge",       Saw,  110,  880, .90,  .30,   0, .3, 4000,  0},
    {"ActiveSkillMasterMixerIngredientAdded",     Sin,  400,  800, .20, .004, .06,  0,    0, 30},
    {"ActiveSkillMasterMixerIngredientCollected", Bel, 1046,    0, .40, .002, .15,  0,    0,  0},
    {"ActiveSkillMasterMixerIngredientCollectedWind", Nse, 100, 0, .50,  .15, .15,  0, 2000,  0},
    {"ActiveSkillMasterMixerSkillUsed",           Sin,  300,  900, .60,  .05, .20,  0,    0, 20},
    {"ActiveSkillMasterMixerSkillComplete",       Bel,  660,    0, .90, .004, .35,  0,    0,  0, "0 4 7"},
    {"ActiveSkillMend",                           Tri,  520,    0, .60, .004, .25,  0,    0,  0, "0 5 9"},
    {"ActiveSkillMiningChargeFalls",              Sin, 1200,  300, .50, .004, .30,  0,    0,  0},
    {"ActiveSkillMiningRayCharge",                Saw,  200, 1000, 1.0,  .50,   0,  0, 2500, 10},
    {"ActiveSkillMoltenRainCooldownReduction",    Bel,  880,    0, .50, .002, .20,  0,    0,  0, "7 0"},
    {"ActiveSkillMoltenRainSpawn",                Nse,  100,    0, .80,  .20, .30,  0,  900,  8},
    {"ActiveSkillMoltenRainImpact",               Sin,  120,   40, .60, .002, .15, .6, 1500,  0},
    {"ActiveSkillMoltenRainImpactIndividual",     Sin,  200,   60, .30, .002, .08, .5, 2200,  0},
    {"ActiveSkillMoltenRainIgnite",               Nse,  100,    0, .50,  .05, .20,  0, 4000, 20},
    {"ActiveSkillMoltenRainFalling",              Sin,  900,  250, .70,  .05, .40, .3, 3000,  0},
    {"ActiveSkillMoltenRainBonusProjectileImpact", Sin, 260,   70, .30, .002, .08, .5, 2000,  0},
    {"ActiveSkillMoltenRainBonusProjectileLaunch", Saw, 300,  900, .30,  .02, .10, .5, 3000,  0},
    {"ActiveSkillPlague",                         Vow,  140,  110, .90,  .10, .40, .3, 1200, 14},
    {"ActiveSkillPopStartup",                     Sin,  300, 1200, .40,  .05, .20,  0,    0, 14},
    {"ActiveSkillPopExplosion",                   Sin,  180,   40, .50, .002, .10, .7, 3000,  0},
    {"ActiveSkillPushback",                       Sin,  150,   70, .40,  .02, .12, .5, 1500,  0},
    {"ActiveSkillOreMineActivate",                Sqr,  220,  440, .40, .004, .15,  0, 1800,  0, "0 7"},
    {"ActiveSkillOreMineAbsorb",                  Sin,  800,  300, .25, .004, .08,  0,    0,  0},
    {"ActiveSkillResurrect",                      Bel,  523,    0, 1.4,  .05, .50,  0,    0,  0, "0 4 7 12 16"},
    {"ActiveSkillReversePolarityActivate",        Saw,  800,  200, .60, .004, .20,  0, 3000, 20},
    {"ActiveSkillReversePolarityReflect",         Tri, 1200,  600, .20, .002, .06,  0,    0,  0},
    {"ActiveSkillScatterBotExpire",               Sqr,  600,  100, .50, .004, .20,  0, 2000,  0},
    {"ActiveSkillScatterBotFire",                 Sqr, 1000,  400, .10, .002, .03, .2, 5000,  0},
    {"ActiveSkillScatterBotSpawn",                Sqr,  300,    0, .50, .004, .15,  0, 3000,  0, "0 7 12"},
    {"ActiveSkillSilenceChargeUp",                Sin,  200,  700, .80,  .50,   0,  0,    0,  8},
    {"ActiveSkillSilenceImpact",                  Sin,  700,  100, .50, .002, .12, .3, 2500,  0},
    {"ActiveSkillSoulFlareLaunch",                Tri,  300,  900, .40,  .05, .15, .2, 3000,  0},
    {"ActiveSkillSoulFlareImpact",                Bel,  500,    0, .60, .002, .20, .2,    0,  0},
    {"ActiveSkillSpellShield",                    Bel,  700,    0, .90,  .05, .35,  0,    0,  6, "0 7"},
    {"ActiveSkillSpiritLinkChargeUp",             Tri,  250,  750, .90,  .40,   0,  0,    0, 10},
    {"ActiveSkillSpiritLinkImpact",               Bel,  750,    0, .60, .002, .25,  0,    0,  0, "0 12"},
    {"ActiveSkillSqueeze",                        Tri,  900,  400, .35, .004, .10,  0,    0, 35},
    {"ActiveSkillStompWhoosh",                    Nse,  100,    0, .40,  .12, .12,  0, 1800,  0},
    {"ActiveSkillStompTotemSpawn",                Sin,  100,   50, .50, .002, .12, .4,  900,  0},
    {"ActiveSkillTidalWaveEnemyEnter",            Nse,  100,    0, .40,  .02, .12,  0, 2500, 12},
    {"ActiveSkillTidalWaveSpawn",                 Nse,  100,    0, 1.4,  .50, .40,  0, 1400,  2},
    {"ActiveSkillTidalWaveSplashes",              Nse,  100,    0, .80,  .05, .30,  0, 3000,  9},
    {"ActiveSkillTotemBatChirp",                  Sin, 4000, 6000, .12, .002, .03,  0,    0,  0, "0 3"},
    {"ActiveSkillTotemBirdCall",                  Sin, 2000, 2800, .50, .004, .08,  0,    0,  0, "0 5 0 7"},
    {"ActiveSkillTrickShotEnd",                   Tri,  800,  400, .30, .004, .10,  0,    0,  0},
    {"ActiveSkillTrickShotHit",                   Bel, 1600,    0, .30, .002, .10,  0,    0,  0},
    {"ActiveSkillWeaponReplicator",               Sqr,  500, 1000, .50, .004, .15,  0, 3000,  0, "0 0 12"},
    {"ActiveSkillWindFuryTotemHit",               Nse,  100,    0, .30,  .02, .08,  0, 3500,  0},
    {"ActiveSkillWindFuryTotemSpawn",             Nse,  100,    0, .80,  .30, .30,  0, 1800,  4},
    {"AttackReady",                               Sqr,  220,    0, .35, .004, .12,  0, 1200,  0, "0 0"},
    {"BallActivate",                              Tri,  600, 1200, .15, .002, .05,  0,    0,  0},
    {"BallDeactivate",                            Tri, 1000,  400, .15, .002, .05,  0,    0,  0},
    {"BallDurabilityDone",                        Sin,  700,  200, .30, .002, .10, .2,    0,  0},
    {"BallFiring",                                Tri,  400,  900, .12, .002, .04, .3, 5000,  0},
    {"BallHit",                                   Tri, 1100,  900, .06, .001, .02,  0,    0,  0},
    {"BallHitCrit",                               Sqr, 1300, 1000, .12, .001, .04, .1, 6000,  0},
    {"BallReturned",                              Sin,  900, 1400, .12, .002, .04,  0,    0,  0},
    {"BomberExplosion",                           Sin,  120,   30, .90, .002, .25, .75, 1800, 0},
    {"BossBlows",                                 Nse,  100,    0, 1.2,  .20, .40,  0, 1000,  5},
    {"BossEnters",                                Sin,   70,   35, 1.2, .004, .35, .5,  600,  0},
    {"BossHitsBottom",                            Sin,   90,   40, .60, .002, .15, .4,  800,  0},
    {"BossInhale",                                Nse,  100,    0, 1.2,  .80,   0,  0,  900,  2},
    {"BossRoars",                                 Vow,   90,   60, 1.4,  .10, .60, .35, 1800, 22},
    {"BossTurtleFire",                            Sin,  200,   60, .50, .002, .12, .6, 2500,  0},
    {"BossTurtleImpactLight",                     Sin,  180,   80, .30, .002, .08, .4, 1500,  0},
    {"BossTurtleImpactHeavy",                     Sin,  100,   35, .70, .002, .20, .6, 1000,  0},
    {"BossTurtleInvulnerable",                    Bel,  300,    0, .80, .004, .30,  0,    0,  8},
    {"BossTurtleReload",                          Sqr,  150,    0, .40, .002, .06,  0, 1500,  0, "0 7"},
    {"BossTurtleStomp",                           Sin,   60,   30, .70, .002, .18, .4,  500,  0},
    {"BossTurtleWeakPointDestroyedAll",           Sin,  150,   30, 1.3, .002, .40, .7, 2000,  0},
    {"BossTurtleWeakPointDestroyedHeavy",         Sin,  140,   40, .80, .002, .20, .6, 1800,  0},
    {"BossTurtleWeakPointDestroyedLight",         Sin,  220,   70, .40, .002, .10, .5, 2200,  0},
    Line("BruinAwe", kBruin, "0 5 9"),
    Line("BruinConcerned", kBruin, "0 -1 -3", 2),
    Line("BruinConfident", kBruin, "0 4 2 7", 2),
    Line("BruinPuzzled", kBruin, "0 3 6", 2),
    Line("BruinScowl", kBruin, "0 -2"),
    Line("BruinShout", kBruin, "7 5 7"),
    {"BuffEffect",                                Tri,  500,    0, .50, .004, .20,  0,    0,  0, "0 4 7"},
    {"ChestEnters",                               Sin,  120,   70, .50, .002, .15, .4, 1000,  0},
    {"CoinPickup",                                Sqr,  988,    0, .30, .002, .12,  0, 6000,  0, "0 5"},
    {"UpgradeHero",                               Bel,  523,    0, 1.2, .004, .40,  0,    0,  0, "0 4 7 12"},
    {"FlyingItems",                               Tri,  800, 1600, .30, .004, .10,  0,    0,  0, "0 4"},
    {"ChestOpen",                                 Bel,  660,    0, 1.2, .004, .40,  0,    0,  0, "0 4 7 11 14"},
    {"CraftRune",                                 Bel,  440,    0, .90, .004, .30, .1,    0,  0, "0 7 12"},
    {"DamageAOE",                                 Sin,  140,   50, .50, .002, .12, .6, 2000,  0},
    {"DamageRows",                                Saw,  200,   80, .50, .002, .15, .5, 2500,  0},
    {"DeflectHit",                                Bel, 1500,    0, .20, .001, .06,  0,    0,  0},
    {"DropArrow",                                 Tri, 1000,  500, .20, .002, .06,  0,    0,  0},
    {"EggBreak",                                  Nse,  100,    0, .35, .002, .07,  0, 5000,  0, "0 0"},
    {"EggCrack",                                  Nse,  100,    0, .12, .001, .02,  0, 6000,  0},
    Line("EmiliaCalm", kEmilia, "0 2 0", 4),
    Line("EmiliaConcerned", kEmilia, "2 0 -3", 3),
    Line("EmiliaFlameOn", kEmilia, "0 7 12", 3),
    Line("EmiliaHopeful", kEmilia, "0 4 7", 3),
    Line("EmiliaHurt", kEmilia, "7 -3", 3),
    Line("EmiliaPuzzled", kEmilia, "0 3 5", 4),
    Line("EmiliaRegal", kEmilia, "0 7 5", 2),
    Line("EmiliaSmirk", kEmilia, "0 -2 3", 3),
    Line("EmiliaStern", kEmilia, "0 0 -2", 3),
    {"EnemiesMoveDown",                           Sin,  200,  120, .35, .004, .10, .3,  900,  0, "0 -2"},
    {"EnemyDeath",                                Sqr,  400,   80, .35, .002, .10, .3, 2500,  0},
    {"EnemyDeathBoss",                            Sin,  200,   30, 2.0, .004, .60, .6, 1800,  6},
    {"EnemyDeathTarget",                          Bel,  880,    0, .60, .002, .20,  0,    0,  0, "0 7"},
    {"EnemySkillDrawBow",                         Tri,  300,  500, .40,  .20,   0, .2, 2000, 25},
    {"EnemySkillFireArrow",                       Plk,  196,    0, .30, .002,   0, .3, 3500,  0},
    {"EquipRune",                                 Bel,  600,    0, .50, .004, .20,  0,    0,  0, "0 5"},
    {"EssenceDrainTotemSilence",                  Sin,  500,  200, .80,  .10, .30,  0,    0, 12},
    {"FailureTheme",                              Sqr,  392,    0, 2.2, .004, .50,  0, 1500,  0, "0 -2 -3 -7"},
    {"Galloping",                                 Sin,  160,  100, .60, .002, .03, .4,  900,  0, "0 0 0 0 0 0"},
    {"GateOpening",                               Saw,   70,   90, 1.5,  .20,   0, .4,  500, 14},
    {"GateShaking",                               Nse,  100,    0, .60,  .02, .20,  0,  700, 18},
    {"GhostAppears",                              Sin,  300,  600, 1.2,  .40, .40, .1,    0,  6},
    {"Heal",                                      Bel,  660,    0, .70, .004, .25,  0,    0,  0, "0 4 7"},
    {"HeroCardsAppear",                           Nse,  100,    0, .40,  .03, .06,  0, 3000,  0, "0 0 0"},
    {"HeroCardsReveal",                           Bel,  523,    0, .80, .004, .30,  0,    0,  0, "0 7 12"},
    {"HeroDamage",                                Vow,  180,  130, .30,  .01, .10, .15, 2500, 0, "", 4},
    {"HeroDeath",                                 Vow,  200,   90, .90,  .02, .35, .2, 2000,  0},
    {"HeroHit",                                   Sin,  220,   90, .18, .002, .05, .55, 2500, 0, "", 7},
    {"HeroSkillAttack",                           Saw,  300,  120, .25, .002, .07, .5, 3000,  0, "", 2, 2},
    {"HeroSkillActivate",                         Tri,  400,  800, .50,  .05, .20,  0,    0,  0, "0 7 12"},
    {"HeroUnlock",                                Bel,  523,    0, 1.5, .004, .50,  0,    0,  0, "0 4 7 12 16 19"},
    {"IceBlocksDropped",                          Bel, 1200,    0, .60, .002, .15, .3,    0,  0, "0 3 -2"},
    {"LeaderSkillHumanActivate",                  Sqr,  392,    0, .80, .004, .30,  0, 2500,  0, "0 4 7 12"},
    {"LevelUp",                                   Sqr,  523,    0, 1.0, .004, .30,  0, 4000,  0, "0 4 7 12 16"},
    {"LinkEnemy",                                 Saw,  400,  800, .40, .004, .15,  0, 2000, 20},
    {"MagicCasterProjectileFire",                 Tri,  600, 1400, .30, .004, .10, .2, 4000,  0},
    {"MagicCasterProjectileImpact",               Bel,  400,    0, .40, .002, .12, .4,    0,  0},
    {"ThiefSpawnPowerUp",                         Tri,  700,    0, .30, .004, .10,  0,    0,  0, "0 5"},
    {"ThiefSteal",                                Tri, 1200,  600, .35, .004, .12,  0,    0,  0, "0 -5"},
    {"MetaToCoreTransitionOpen",                  Nse,  100,    0, .80,  .30, .30,  0, 2500,  0},
    {"MetaToCoreTransitionClose",                 Nse,  100,    0, .80,  .10, .40,  0, 1500,  0},
    {"NecromancerSummon",                         Vow,  110,   80, 1.0,  .20, .40, .2, 1500,  7},
    {"NecromancerIncantation",                    Vow,  150,    0, 1.0,  .05,   0,  0, 2000,  0, "0 3 0 -2 0"},
    {"OgreBoxBreak",                              Nse,  100,    0, .50, .002, .12,  0, 2500,  0, "0 0 0"},
    {"PassiveSkillBasicTrigger",                  Tri,  700,    0, .35, .004, .12,  0,    0,  0, "0 7"},
    {"PassiveSkillSoulStealFlying",               Sin,  400,  900, .60,  .10, .25,  0,    0, 10},
    {"PassiveSkillSoulStealImpact",               Bel,  620,    0, .50, .002, .18,  0,    0,  0},
    {"PassiveSkillCloneError",                    Sqr,  200,    0, .40, .004, .10,  0, 1500,  0, "0 -1"},
    {"PassiveSkillFieryFalloutImpact",            Sin,  200,   60, .40, .002, .10, .6, 2500,  0},
    {"PassiveSkillFieryFalloutLaunch",            Nse,  100,    0, .40,  .05, .12,  0, 3500,  0},
    {"PassiveSkillFieryFalloutSpellBuff",         Tri,  500, 1000, .50, .004, .20, .2,    0,  0},
    {"PlayerTurnStart",                           Bel,  784,    0, .50, .002, .20,  0,    0,  0, "0 5"},
    {"PowerUpCollect",                            Sqr,  880,    0, .30, .002, .10,  0, 5000,  0, "0 7 12"},
    {"PowerUpLaserDamage",                        Saw, 1500, 1200, .25, .002, .08,  0, 6000, 40},
    {"PowerUpRandomAngle",                        Tri,  500, 1500, .20, .002, .06,  0,    0,  0},
    {"ProjectileFire",                            Sin,  600,  250, .25, .002, .07, .5, 3000,  0},
    {"PullAndTaunt",                              Vow,  160,    0, .60,  .02, .20,  0, 2500,  0, "0 5"},
    {"RazorWind",                                 Nse,  100,    0, .60,  .10, .20,  0, 5000, 25},
    {"RetireTheme",                               Tri,  330,    0, 1.8, .004, .50,  0,    0,  0, "0 -3 -5 -7"},
    {"RobotFootsteps",                            Sin,  120,   80, .18, .002, .04, .4, 1200,  0, "0 3"},
    Line("RoyalNecroAngry", kNecro, "0 -2 3", 2),
    Line("RoyalNecroConfused", kNecro, "0 4 2"),
    Line("RoyalNecroHappy", kNecro, "0 4 7", 2),
    Line("RoyalNecroHurt", kNecro, "5 -4", 3),
    Line("RoyalNecroScared", kNecro, "5 7 9", 3),
    {"ScoreUp",                                   Sqr, 1046,    0, .20, .002, .07,  0, 6000,  0, "0 7"},
    {"ShieldHit",                                 Bel,  900,    0, .30, .001, .10, .2,    0,  0, "", 2, 2},
    {"SingleBallFire",                            Tri,  500, 1000, .10, .002, .03, .2,    0,  0},
    {"SkullBash",                                 Sin,  150,   60, .30, .002, .07, .6, 1500,  0},
    {"SpawnerJump",                               Sin,  200,  500, .30, .004, .10, .2,    0,  0},
    {"Split",                                     Tri,  900,    0, .25, .002, .08, .1,    0,  0, "0 7"},
    {"Star",                                      Bel,  784,    0, .50, .002, .20,  0,    0,  0, "", 3, 3.5},
    {"StingGateOpen",                             Sqr,  392,    0, 1.2, .004, .40,  0, 2500,  0, "0 4 7 12"},
    {"Swipe",                                     Nse,  100,    0, .25,  .06, .06,  0, 3000,  0},
    {"TapButton",                                 Tri, 1200,    0, .06, .001, .015, 0,    0,  0, "", 2, 3},
    {"TauntAll",                                  Vow,  130,  160, .80,  .02, .30, .2, 2200,  0, "0 5"},
    {"Teleport",                                  Sin,  300, 2000, .50,  .05, .20,  0,    0, 30},
    Line("TootsHappy", kToots, "0 4 7", 2),
    Line("TootsNormal", kToots, "0 2", 2),
    Line("TootsSad", kToots, "0 -3 -5", 1),
    Line("TootsSurprised", kToots, "0 9", 1),
    {"TransformAbilityProjectile",                Saw,  400, 1200, .40, .004, .15,  0, 3000, 15},
    {"TutorialSnapToPosition",                    Tri,  800,    0, .12, .002, .04,  0,    0,  0, "0 12"},
    {"TutorialSpawnEnemyRow",                     Sin,  180,  120, .40, .004, .12, .3, 1200,  0},
    {"TutorialSuccessfulShot",                    Bel,  784,    0, .70, .002, .25,  0,    0,  0, "0 4 7"},
    {"VictoryTheme",                              Sqr,  523,    0, 2.4, .004, .70,  0, 3500,  0, "0 4 7 12 7 12"},
    {"WallHit",                                   Tri,  700,  600, .05, .001, .015, 0,    0,  0},
    {"Whoosh",                                    Nse,  100,    0, .35,  .12, .10,  0, 2200,  0},
    };
    return table;
}
// clang-format on

std::vector<double> Offsets(std::string_view notes) {
    // Turns a row's note text into semitone offsets, in playing order: "0 -1 -3" gives 0, -1 and
    // -3. Repeats are kept, since "0 0" means the same note struck twice.
    std::vector<double> offsets;
    std::istringstream in{std::string(notes)};
    // Reading ends at the end of the text or at the first thing that is no number, without a
    // report: "0 4 x 7" would give 0 and 4 and drop the rest.
    for (double offset; in >> offset;) offsets.push_back(offset);
    // A row without notes still sounds once at its own pitch. This also means the list is never
    // empty, which Render relies on when it divides the clip's length by the number of notes.
    if (offsets.empty()) offsets.push_back(0);
    return offsets;
}

// Gives each clip name a fixed starting point for its noise. The result depends on the bytes of
// the name alone, so a rebuild passes the same seeds, which std::hash would not promise across
// standard libraries.
uint32_t SeedOf(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // give another hash on such platforms. The multiplication is meant to overflow: unsigned
    // arithmetic wraps modulo 2 to the 32nd. The order matters too, as multiplying before the
    // exclusive-or is a different hash.
    for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

// Makes one finished clip. `semitones` moves the whole sound up or down on top of the notes' own
// offsets and is 0 for a row without variants. `seed` belongs to the first note, and the later
// notes count up from it.
std::vector<float> Render(const Effect& effect, double semitones, uint32_t seed) {
    // Sized once for the whole clip, with a fraction of a sample cut off, and filled with zeros
    // because the notes are laid over each other in this one buffer.
    std::vector<float> samples(size_t(effect.seconds * kRate), 0.0f);
    const std::vector<double> offsets = Offsets(effect.notes);
    // The notes start at even distances. "ActiveSkillGambleResultWin" has 0.8 seconds and four
    // notes, so they start at 0, 0.2, 0.4 and 0.6 seconds.
    const double step = effect.seconds / double(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Twelve semitones double the frequency. "ActiveSkillBloom" at 660 Hz plays its offset 7
        // at about 989 Hz and its offset 12 at 1320 Hz.
        const double shift = std::exp2((offsets[i] + semitones) / 12);
        const double start = step * double(i);
        // The start is passed in samples but the length in seconds. A vowel lasts one step, so
        // syllables follow each other; other voices last until the clip's end, so the first of
        // four notes in 0.8 seconds gets 0.8 and the last 0.2. Both pitches take the same factor,
        // which keeps the interval between them for each note and leaves a toHz of 0 at 0. Adding
        // the note's index to the seed gives the equal notes of a row such as "0 0 0" different
        // seeds.
        AddNote(samples, start * kRate,
                {.voice = effect.voice,
                 .hz = effect.hz * shift,
                 .toHz = effect.toHz * shift,
                 .seconds = effect.voice == Voice::Vowel ? step : effect.seconds - start,
                 .attack = effect.attack,
                 .decay = effect.decay,
                 .noise = effect.noise,
                 .cutoff = effect.cutoff,
                 .wobble = effect.wobble,
                 .seed = seed + uint32_t(i)},
                false);
    }
    // Must come after the loop: the notes overlap, so the level of the clip is not known until the
    // last one has been added. Doing it per note would also rescale what the earlier notes had
    // already put in the buffer.
    Normalise(samples, 0.8f);
    return samples;
}

}  // namespace

// Returns the clips in table order, with a row's variants together and rising in pitch. A plain
// row counts for one clip and a row with variants for as many as it names, so the result is longer
// than the table.
std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    for (const Effect& effect : Table()) {
        if (effect.variants == 0) {
            // The seed is taken from the very name the clip carries, here the row's own, and there
            // is no shift in pitch.
            clips.push_back({effect.name, Render(effect, 0, SeedOf(effect.name))});
            continue;
        }
        // Counts from 1 because the number becomes part of the name: "Star" with three variants
        // gives "Star1", "Star2" and "Star3", and no clip called plain "Star".
        for (int k = 1; k <= effect.variants; ++k) {
            const std::string name = effect.name + std::to_string(k);
            // Centres the variants on the row's pitch. "Star" has 3 variants at 3.5, so they lie
            // at -3.5, 0 and 3.5 semitones, about 640, 784 and 960 Hz. An even number has none at
            // the row's own pitch: "ShieldHit" with 2 variants at 2 gets -1 and 1. The divisor
            // must stay 2.0, since whole-number division would turn that pair into 0 and 2.
            const double semitones = effect.vary * (k - 1 - (effect.variants - 1) / 2.0);
            // Hashing the numbered name gives each variant a seed of its own, so variants differ
            // in more than pitch. With the row's name here, they would all be rendered from the
            // same seed.
            clips.push_back({name, Render(effect, semitones, SeedOf(name))});
        }
    }
    return clips;
}

}  // namespace soundgen
