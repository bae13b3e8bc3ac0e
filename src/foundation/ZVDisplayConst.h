/*
 * Holds compile-time values, with no run-time state and no initialisation order to respect. Two
 * macros write string constants from their arguments and are undefined again at the end, so they
 * do not reach the files that include this one. Layer numbers are looked up by name in the
 * ZVLayers table during compilation, and a closing assertion stops the build when a name is not
 * found. The depth values rank the planes against each other, so check the neighbours before
 * moving one.
 */
#pragma once
// The display, layout and resource constants of ZVConst (which derives from this struct, so
// they read as ZVConst::SCREEN_MIN_HEIGHT and so on): the reference screen, depth planes,
// colours and rich-text tags, layers, tags, sprite names, resource folders, a few battle and
// menu numbers and the debug device-preference keys.

#include <string_view>

#include "engine/core/Math.h"
#include "src/foundation/ZVLayers.h"

// The # operator copies the argument as it is spelled, and the adjacent literals join: index 1
// gives "<sprite=1>". Pass a plain number, because a named constant would put its name into the
// text instead of its value.
#define ZV_TEXT_SPRITE(Name, index) static constexpr std::string_view Name = "<sprite=" #index ">"
// The string is the identifier itself, so renaming such a constant also changes the key, and a
// value stored under the old key is no longer found.
#define ZV_OWN_NAME(Name) static constexpr std::string_view Name = #Name

struct ZVDisplayConst {
    // ---- Screen and units: the layout is designed for a 1080 x 1920 portrait screen ----
    static constexpr int SCREEN_MIN_HEIGHT = 1920;
    // At the reference width, 1080 x 2340 is the tallest shape these limits describe, with an
    // aspect of about 0.46; 1440 x 1920 is the widest, with 0.75.
    static constexpr int SCREEN_MAX_HEIGHT = 2340;
    static constexpr int SCREEN_MIN_WIDTH = 1080;
    static constexpr int SCREEN_MAX_WIDTH = 1440;
    // 1080 / 1920 = 0.5625, so this must change together with the two minimum sizes.
    static constexpr float SCREEN_TARGET_ASPECT = 0.5625f;  ///< width over height
    // At this scale the 1080 x 1920 reference screen measures 10.8 x 19.2 world units.
    static constexpr int PIXELS_PER_UNIT = 100;
    // Pi / 180, rounded: 90 degrees times this gives about 1.5708 radians.
    static constexpr float RAD_PER_DEG = 0.0174533f;
    /// Where objects wait while hidden: 1000 units to the left.
    static constexpr engine::Vec3 POS_OFF_SCREEN{-1000, 0, 0};

    // ---- Depth planes (z; smaller is nearer the camera) ----
    static constexpr float STAGE_Z = 0;
    static constexpr float ENEMY_UI_Z_POS = -20;
    // Lies between the enemy interface at -20 and the first panel at -30, so it covers the former
    // and stays behind the latter.
    static constexpr float MENU_TAB_BETWEEN_PANEL_Z = -25.5f;
    static constexpr float PANEL_BASE_Z = -30;   ///< the first panel
    // Negative, so each further panel comes nearer the camera: the second lies at -35, the third
    // at -40. The fifth reaches -30 + 4 * -5 = -50, the plane of the floating text.
    static constexpr float PANEL_DELTA_Z = -5;   ///< added per stacked panel
    // The same depth as the second stacked panel, -30 - 5.
    static constexpr float TUTORIAL_PANEL_Z = -35;
    static constexpr float FLOATING_TEXT_Z = -50;
    static constexpr float PLAYER_BAR_Z = -90;
    static constexpr float OBJECTIVE_NOTIFICATION_BASE_Z = -90;
    // One unit nearer than the player bar and the objective notifications, both at -90, so flying
    // objects pass in front of them.
    static constexpr float FLYING_OBJECT_Z = -91;
    static constexpr int EnemyProjectileZ = -15;
    static constexpr int TutorialZ = -50;
    static constexpr engine::Vec3 ParticleSystemZOffset{0, 0, -15};
    // Built from TutorialZ, so the plane and the offset cannot drift apart.
    static constexpr engine::Vec3 TutorialZOffset{0, 0, float(TutorialZ)};

    // ---- Colours ----
    static constexpr engine::Color COLOUR_RED{0.88671875f, 0.265625f, 0.265625f, 1};
    // Channels run from 0 to 1, and the ones in this group are whole numbers over 256: here 117,
    // 212 and 32.
    static constexpr engine::Color COLOUR_GREEN{0.45703125f, 0.828125f, 0.125f, 1};
    static constexpr engine::Color COLOUR_BLUE{0.30078125f, 0.85546875f, 0.921875f, 1};
    static constexpr engine::Color COLOUR_YELLOW{0.93359375f, 0.87109375f, 0.18359375f, 1};
    static constexpr engine::Color COLOUR_PURPLE{0.8046875f, 0.45703125f, 0.82421875f, 1};
    // The same orange as COLOUR_TAG_ORANGE: 234, 117 and 15 over 256 are the bytes EA, 75 and 0F.
    static constexpr engine::Color COLOUR_ORANGE{0.9140625f, 0.45703125f, 0.05859375f, 1};
    // COLOUR_TAG_BUFF_BLUE rounded to two decimals: the bytes 81, DD and E1 are 129, 221 and 225,
    // and 129 / 255 is about 0.51. Change both together.
    static constexpr engine::Color COLOUR_BUFF_BLUE{0.51f, 0.87f, 0.88f, 1};
    // COLOUR_TAG_DEBUFF_RED rounded the same way: F2 is 242, and 242 / 255 is about 0.95.
    static constexpr engine::Color COLOUR_DEBUFF_RED{0.95f, 0.49f, 0.26f, 1};
    // Only alpha is zero; the colour channels stay at full white, so raising alpha alone fades in
    // white without a dark tint.
    static constexpr engine::Color COLOUR_CLEAR_WHITE{1, 1, 1, 0};

    // ---- Rich-text colour tags and colour-hex openers ----
    static constexpr std::string_view COLOUR_TAG_WHITE = "<color=#FFFFFF>";
    static constexpr std::string_view COLOUR_TAG_CYAN = "<color=#00FFFF>";
    // Darker than COLOUR_GREEN: its bytes are 77, 121 and 23, against 117, 212 and 32 there, so
    // the two are not interchangeable.
    static constexpr std::string_view COLOUR_TAG_GREEN = "<color=#4D7917>";
    static constexpr std::string_view COLOUR_TAG_ORANGE = "<color=#EA750F>";
    static constexpr std::string_view COLOUR_TAG_BUFF_BLUE = "<color=#81DDE1>";
    static constexpr std::string_view COLOUR_TAG_DEBUFF_RED = "<color=#F27E42>";
    static constexpr std::string_view COLOUR_END_TAG = "</color>";
    // These openers use the short form without "color=".
    static constexpr std::string_view COLORHEX_LEVEL = "<#52B8F0>";
    static constexpr std::string_view COLORHEX_LEGENDARY = "<#F9D224>";
    static constexpr std::string_view COLORHEX_MYTHIC = "<#FF9326>";

    // ---- Physics layers (numbers from the layer setup in ZVLayers.h) ----
    static constexpr int LAYER_DEFAULT = ZVLayers::NameToLayer("Default");
    // These are layer numbers, not bit masks: "Balls" is entry 3 of the table, so a mask for it
    // would be 1 << 3 = 8. Reordering the table changes the numbers here without an edit.
    static constexpr int LAYER_BALLS = ZVLayers::NameToLayer("Balls");
    static constexpr int LAYER_END_ZONE = ZVLayers::NameToLayer("EndZone");
    static constexpr int LAYER_ENEMY = ZVLayers::NameToLayer("Enemy");
    static constexpr int LAYER_INTANGIBLE_ENEMY = ZVLayers::NameToLayer("IntangibleEnemy");
    static constexpr int LAYER_HUD = ZVLayers::NameToLayer("HUD");
    /// The layer named "UI": scroll views and the rest of the interface share it.
    static constexpr int LAYER_HORIZONTAL_SCROLL = ZVLayers::NameToLayer("UI");
    static constexpr int LAYER_POWER_UP = ZVLayers::NameToLayer("PowerUp");
    static constexpr int LAYER_WALL = ZVLayers::NameToLayer("Wall");
    /// The battle's bar: drawn by a camera of the HUD root alone, so it stays put while the
    /// board's camera zooms (the main camera leaves it out).
    static constexpr int LAYER_BATTLE_HUD = ZVLayers::NameToLayer("BattleHUD");

    // ---- Scene-object tags ----
    static constexpr std::string_view TAG_HERO = "Hero";
    static constexpr std::string_view TAG_ENEMY = "Enemy";
    static constexpr std::string_view TAG_BALL = "Ball";

    // ---- Sprites ----
    static constexpr std::string_view DEFAULT_SPRITE_NAME = "_DefaultNone";
    static constexpr std::string_view DEFAULT_SPRITE_PASSIVE_NAME = "iconPassiveSkillDefault";
    static constexpr std::string_view DEFAULT_SPRITE_ENEMY_NAME = "enemyIconSwordsman";
    static constexpr std::string_view CHEST_INFO_IMAGE_KEY = "chestImage";

    // ---- Inline text sprites: "<sprite=" index ">" ----
    ZV_TEXT_SPRITE(TEXT_SPRITE_DIAMOND, 0);
    // The number becomes part of the string, so text that embeds this constant selects the sprite
    // by index; a reordered sprite set needs new numbers here.
    ZV_TEXT_SPRITE(TEXT_SPRITE_GOLD, 1);
    ZV_TEXT_SPRITE(TEXT_SPRITE_EDITPENCIL, 2);
    ZV_TEXT_SPRITE(TEXT_SPRITE_PLAYERSCORE, 3);
    ZV_TEXT_SPRITE(TEXT_SPRITE_GUILDSCORE, 4);
    ZV_TEXT_SPRITE(TEXT_SPRITE_GUILDTOKEN, 5);
    ZV_TEXT_SPRITE(TEXT_SPRITE_GUILDLEADER, 6);
    ZV_TEXT_SPRITE(TEXT_SPRITE_SHARD, 7);
    ZV_TEXT_SPRITE(TEXT_SPRITE_ENERGY, 8);
    ZV_TEXT_SPRITE(TEXT_SPRITE_CHECKMARK, 9);
    ZV_TEXT_SPRITE(TEXT_SPRITE_CAMPAIGN_TOKEN, 10);
    ZV_TEXT_SPRITE(TEXT_SPRITE_DAILY_CHALLENGE_TOKEN, 11);
    ZV_TEXT_SPRITE(TEXT_SPRITE_GOLD_GREY_OUT, 12);
    ZV_TEXT_SPRITE(TEXT_SPRITE_HEART, 13);
    ZV_TEXT_SPRITE(TEXT_SPRITE_SWORD, 14);
    ZV_TEXT_SPRITE(TEXT_SPRITE_EVENT_ENERGY, 15);
    ZV_TEXT_SPRITE(TEXT_SPRITE_TIME_STONE, 16);
    ZV_TEXT_SPRITE(TEXT_SPRITE_ATTEMPTS, 17);
    ZV_TEXT_SPRITE(TEXT_SPRITE_POWER, 18);
    ZV_TEXT_SPRITE(TEXT_SPRITE_BASE_HEALING, 19);
    ZV_TEXT_SPRITE(TEXT_SPRITE_BASE_DAMAGE, 20);
    ZV_TEXT_SPRITE(TEXT_SPRITE_TOURNAMENT_TOKEN, 21);
    ZV_TEXT_SPRITE(TEXT_SPRITE_TOURNAMENT_POINTS, 22);
    ZV_TEXT_SPRITE(TEXT_SPRITE_SHARD_DUST, 23);
    ZV_TEXT_SPRITE(TEXT_SPRITE_GAUNTLET_STAMINA, 24);
    ZV_TEXT_SPRITE(TEXT_SPRITE_GAUNTLET_TOKEN, 25);
    ZV_TEXT_SPRITE(TEXT_SPRITE_HOLIDAY_EVENT_ENERGY, 26);
    ZV_TEXT_SPRITE(TEXT_SPRITE_LEGENDARY_HERO_EVENT_ENERGY, 27);
    ZV_TEXT_SPRITE(TEXT_SPRITE_SHIELD, 28);

    // ---- Folders and files ----
    static constexpr std::string_view GAME_DATA_PATH = "GameData/";  ///< downloaded documents, in the data folder
    // The folder constants end in a slash, so a file name can follow directly.
    static constexpr std::string_view INFO_DOC_PATH = "Documents/";  ///< built-in documents
    static constexpr std::string_view STAGES_PATH = "Documents/AdditionalStages/";
    static constexpr std::string_view RESOURCES_PATH = "Resources/";
    static constexpr std::string_view LOADING_PATH = "Images/Loading/";  ///< loading-screen images
    // Includes the dot, so it is appended to a bare document name: "Documents/" + "X" + ".fdat".
    static constexpr std::string_view INFO_DOC_EXTENSION = ".fdat";

    // ---- Battle and menu numbers ----
    static constexpr float BALL_SPEED_SLOW = 0.75f;
    static constexpr float BALL_SPEED_NORMAL = 1;
    // Close to the reciprocal of the slow value: 1 / 0.75 is about 1.33.
    static constexpr float BALL_SPEED_FAST = 1.33f;
    static constexpr float HeroHeight = 2.2f;
    static constexpr float HeroWidth = 1.4f;
    // Above zero, so a maximum held at this value can still be used as a divisor.
    static constexpr float MIN_HERO_MAX_HP = 0.1f;
    static constexpr float MIMIC_AIMER_TOP_OFFSET = 0.2f;
    static constexpr float HeroSkillCameraShakeBase = 0.1f;
    static constexpr float HeroSkillCameraShakeDamage = 0.1f;
    static constexpr float HeroSkillCameraShakeDamageBig = 0.4f;
    static constexpr int DefaultInitialRowCount = 10;
    static constexpr int RandomDefaultRowsToSpawn = 15;
    static constexpr int RandomDefaultInitRowCount = 6;
    // A marker, not a length: it is smaller than any real duration, so test for it before counting
    // down or comparing.
    static constexpr int DefaultInfiniteDurationEffect = -1;  ///< an effect that never runs out
    static constexpr int CoreGameEnemyBaseLevel = 1;
    static constexpr int DefaultStartingCharges = 3;
    static constexpr int MAX_FREE_CHESTS = 2;
    static constexpr int TEMP_CHEST_ID = 4;
    static constexpr int NUM_LOADING_SCREEN_IMAGES = 3;
    static constexpr int MENU_ITEM_PRIORITY_1 = 1000;
    // Steps of 1000 leave room for values between two groups.
    static constexpr int MENU_ITEM_PRIORITY_2 = 2000;
    static constexpr int MENU_ITEM_PRIORITY_3 = 3000;
    static constexpr int MENU_ITEM_PRIORITY_4 = 4000;

    // ---- Debug device-preference keys (developer switches; each value is its name) ----
    ZV_OWN_NAME(PLAYER_PREF_USE_LINE_CAST);
    // The string under this constant is "PLAYER_PREF_USE_GOD_MODE", and the other keys of the
    // group follow the same pattern.
    ZV_OWN_NAME(PLAYER_PREF_USE_GOD_MODE);
    ZV_OWN_NAME(PLAYER_PREF_USE_WAIT_DEBUG_MODE);
    ZV_OWN_NAME(PLAYER_PREF_USE_LONG_AIMER);
    ZV_OWN_NAME(PLAYER_PREF_USE_ENEMY_HEALTH_BAR);
    ZV_OWN_NAME(PLAYER_PREF_CENTER_BALL_IN_COLUMN);
    ZV_OWN_NAME(PLAYER_PREF_DESTRUCT_IN_COLUMN);
    ZV_OWN_NAME(PLAYER_PREF_MOVE_HERO_FIRST_BALL);
    ZV_OWN_NAME(PLAYER_PREF_MOVE_HERO_LAST_BALL);
    ZV_OWN_NAME(PLAYER_PREF_LIMIT_BOUNCE_ANGLES);
    ZV_OWN_NAME(PLAYER_PREF_INSTANT_ACTIVE_SKILLS);
    ZV_OWN_NAME(PLAYER_PREF_DIALOG_TEST_MODE);
    ZV_OWN_NAME(PLAYER_PREF_BALL_COUNT_BONUS);
    ZV_OWN_NAME(PLAYER_PREF_DAMAGE_MULT_BONUS);
    ZV_OWN_NAME(PLAYER_PREF_HEALTH_MULT_BONUS);
    ZV_OWN_NAME(PLAYER_PREF_DESTROY_BALL_IN_OBJ);
    ZV_OWN_NAME(PLAYER_PREF_WALL_ENDS_PIERCING);
    ZV_OWN_NAME(PLAYER_PREF_POWER_UP_RANDOM_SPAWN);
    ZV_OWN_NAME(PLAYER_PREF_USE_PIERCING_EXTRA_DURABILITY_LOSS);
    ZV_OWN_NAME(PLAYER_PREF_USE_QUICK_DAILY_RESET);
    ZV_OWN_NAME(PLAYER_PREF_STACK_EFFECT_ITEMS);
    ZV_OWN_NAME(PLAYER_PREF_SIM_HERO_COUNT);
    ZV_OWN_NAME(PLAYER_PREF_SIM_LEVEL_UNIFORMLY);
    ZV_OWN_NAME(PLAYER_PREF_SIM_DAILY_REWARDS);
    ZV_OWN_NAME(PLAYER_PREF_LOADING_SCREEN_INDEX);
    ZV_OWN_NAME(PLAYER_PREF_TIME_SCALE);
};

// NameToLayer answers -1 for an unknown name, so a misspelt or removed layer name fails here at
// compile time instead of giving a bad layer number at run time. A new layer constant needs its
// own term in this condition.
static_assert(ZVDisplayConst::LAYER_DEFAULT >= 0 && ZVDisplayConst::LAYER_BALLS >= 0 &&
                  ZVDisplayConst::LAYER_END_ZONE >= 0 && ZVDisplayConst::LAYER_ENEMY >= 0 &&
                  ZVDisplayConst::LAYER_INTANGIBLE_ENEMY >= 0 && ZVDisplayConst::LAYER_HUD >= 0 &&
                  ZVDisplayConst::LAYER_HORIZONTAL_SCROLL >= 0 && ZVDisplayConst::LAYER_POWER_UP >= 0 &&
                  ZVDisplayConst::LAYER_WALL >= 0 && ZVDisplayConst::LAYER_BATTLE_HUD >= 0,
              "every layer constant names a layer of the layer setup (ZVLayers.h)");

#undef ZV_TEXT_SPRITE
#undef ZV_OWN_NAME
