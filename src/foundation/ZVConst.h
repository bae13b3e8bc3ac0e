#pragma once
// The build's constants: the feature switches and the server-facing literals.
//
// Every constant build decision is a switch here, fixed at compile time. A set DISABLE_ switch
// leaves out the step, request or element it names; where that is a server request, the flow
// carries on locally as if the request had succeeded. A set ENABLE_, SHOW_, USE_, HIDE_,
// CYCLE_ or CLEAR_ switch turns on what it names. Screen, depth, colour, layer, sprite and
// path constants come from ZVDisplayConst (ZVDisplayConst.h); the key vocabularies are the
// classes ending in Tags (SyncTags.h, CharacterTags.h, FeatureServerTags.h, ResourceTags.h).

#include <string_view>

#include "src/foundation/ZVDisplayConst.h"

struct ZVConst : ZVDisplayConst {
    // ---- Switches that are on in this build: server requests and online steps ----
    static constexpr bool DISABLE_INFODOC_SYNC = true;
    static constexpr bool DISABLE_CREATE_OR_SYNC_ACCOUNT = true;
    static constexpr bool DISABLE_INIT_SERVER_CALLS = true;
    static constexpr bool DISABLE_COMPLETE_STAGE_CALLBACK = true;
    static constexpr bool DISABLE_END_GAME_COMMON_CALLBACK = true;
    static constexpr bool DISABLE_STORE_MODEL_SYNC = true;
    static constexpr bool DISABLE_STORE_LIST_ENDPOINT = true;
    static constexpr bool DISABLE_OPTIONS_AIMER_UPDATE = true;
    static constexpr bool DISABLE_GAUNTLET_ENDPOINT = true;
    static constexpr bool DISABLE_DIALOG_SERVER_CALLS = true;
    static constexpr bool DISABLE_TUTORIAL_SERVER_CALLS = true;
    static constexpr bool DISABLE_HERO_POTION_CALLS = true;
    static constexpr bool DISABLE_DAILY_LOGIN_REWARD_CALLBACK = true;
    static constexpr bool DISABLE_EDIT_PLAYER_NAME_CALLBACK = true;
    static constexpr bool DISABLE_EDIT_PLAYER_AVATAR_CALLBACK = true;
    static constexpr bool DISABLE_STAR_UP_HERO = true;
    static constexpr bool DISABLE_INBOX_COLLECT_ENDPOINT = true;
    static constexpr bool DISABLE_MILESTONE_ENDPOINT = true;
    static constexpr bool DISABLE_DEVICE_INFO_ENDPOINT = true;
    static constexpr bool DISABLE_RATE_GAME_ENDPOINT = true;
    static constexpr bool DISABLE_AD_VIDEO_START_ENDPOINT = true;
    static constexpr bool DISABLE_AD_VIDEO_FINISH_ENDPOINT = true;
    static constexpr bool DISABLE_AD_VIDEO_PAID_ENDPOINT = true;
    static constexpr bool DISABLE_AD_VIDEO_NO_FILL_ENDPOINT = true;
    static constexpr bool DISABLE_AD_VIDEO_REQUEST_ENDPOINT = true;
    static constexpr bool DISABLE_HEARTBEAT_ENDPOINT = true;
    static constexpr bool DISABLE_TUTORIAL_EDIT_PLAYER_NAME_ENDPOINT = true;
    static constexpr bool DISABLE_OBJECTIVES_SYNC_ENDPOINT = true;
    static constexpr bool DISABLE_OBJECTIVES_CLAIM_ENDPOINT = true;
    static constexpr bool DISABLE_PLAYER_PROFILE_ENDPOINT = true;
    static constexpr bool DISABLE_IOS_ATT_REQUEST_LOGGING = true;
    static constexpr bool DISABLE_ANALYTICS_PROGRESSION_EVENTS = true;

    // ---- Switches that are on: panels, features and tutorials ----
    static constexpr bool DISABLE_DAILY_RESET_PANEL = true;
    static constexpr bool DISABLE_RESTART_GAME_WITH_PANEL = true;
    static constexpr bool DISABLE_UNUSED_HEROES = true;
    static constexpr bool DISABLE_HERO_STARS_UI = true;
    static constexpr bool DISABLE_ENERGY_BOOST_PANEL = true;
    static constexpr bool DISABLE_UPDATE_POTENTIAL_LIMITED_REWARD_INFO = true;
    static constexpr bool DISABLE_ENERGY_CHECK = true;
    static constexpr bool DISABLE_FINDING_RUNES_TUTORIAL = true;
    static constexpr bool DISABLE_TOURNAMENT_MODE_BUTTON = true;
    static constexpr bool DISABLE_GAUNTLET_MODE_BUTTON = true;
    static constexpr bool DISABLE_DIAMOND_PURCHASE_PANEL = true;
    static constexpr bool DISABLE_DUNGEON_AUTO_BATTLE = true;
    static constexpr bool DISABLE_TUTORIAL_NAME_INPUT = true;
    static constexpr bool DISABLE_TUTORIAL_LOGIN_SECTION = true;
    static constexpr bool DISABLE_TUTORIAL_CLASS_INIT = true;
    // Integrations this build does not contain: an outside crash reporter, an advertising
    // network and an application-services kit.
    static constexpr bool DISABLE_CRASH_REPORTER = true;
    static constexpr bool DISABLE_AD_NETWORK = true;
    static constexpr bool DISABLE_APP_SERVICES_KIT = true;

    // ---- Switches that are on: others ----
    static constexpr bool SHOW_INTRO_ANIMATION_SKIP_BUTTON = true;
    static constexpr bool HIDE_AREA_MAX_STARS_UNTIL_BOSSES_DEFEATED = true;
    static constexpr bool HIDE_AREA_NEXT_BOSS_UNTIL_PREV_BOSS_DEFEATED = true;
    static constexpr bool USE_BLOCK_BUMP_ON_HIT = true;
    static constexpr bool USE_NEW_DUNGEON_MUSIC = true;
    static constexpr bool ENABLE_GOLD = true;
    static constexpr bool ENABLE_QUEST_POINTS = true;
    static constexpr bool ENABLE_CAMPAIGN_MEDALS = true;

    // ---- Switches that are off in this build ----
    static constexpr bool DISABLE_UNRECOVERABLE_ERROR_PANEL = false;
    static constexpr bool DISABLE_INBOX_BUTTON = false;
    static constexpr bool DISABLE_STORE_DISPLAY = false;
    static constexpr bool DISABLE_STORE_MODEL = false;
    static constexpr bool DISABLE_STAGE_PROGRESSION_DIVIDERS = false;
    static constexpr bool DISABLE_PREPEND_REWARDS_CHEST = false;
    static constexpr bool DISABLE_NEXT_LEVELUP_UNLOCK_FEATURE = false;
    static constexpr bool DISABLE_TUTORIAL = false;
    static constexpr bool SHOW_STACK_TRACE_IN_ERROR_PANEL = false;
    static constexpr bool SHOW_DIALOG_ON_END_GAME_PANEL = false;
    static constexpr bool CYCLE_LOADING_SCREEN_IMAGES = false;
    static constexpr bool USE_OBJECTIVE_PROGRESS_FROM_SERVER = false;
    static constexpr bool USE_NOT_ENOUGH_SOFT_CURRENCY_PANEL = false;
    static constexpr bool CLEAR_INFODOC_ON_VERSION_CHANGE = false;
    static constexpr bool SHOW_DUNGEON_CLOSED_PANEL = false;
    static constexpr bool SHOW_DUNGEON_NO_ATTEMPTS_PANEL = false;
    static constexpr bool SHOW_DUNGEON_TUTORIAL_PANEL = false;
    static constexpr bool USE_MAX_ENEMY_LEVELS_OPTION = false;
    static constexpr bool USE_INTRO_ANIMATION_OPTION = false;
    static constexpr bool ENABLE_WIPE_SAVE = false;
    static constexpr bool ENABLE_BATTLE_PASS_NOTIFICATIONS = false;
    static constexpr bool ENABLE_ENERGY_REFILL_NOTIFICATIONS = false;
    static constexpr bool ENABLE_CHEST_REFILL_NOTIFICATIONS = false;
    static constexpr bool ENABLE_PROGRESSIVE_BUNDLE_NOTIFICATIONS = false;
    static constexpr bool ENABLE_DIAMONDS = false;
    static constexpr bool ENABLE_DUNGEON_TOKENS = false;
    static constexpr bool ENABLE_TOURNAMENT_TOKENS = false;
    static constexpr bool ENABLE_ENERGY_TOKENS = false;
    static constexpr bool ENABLE_ENERGY = false;
    static constexpr bool ENABLE_TOWER_ATTEMPT_TOKENS = false;
    static constexpr bool ENABLE_TOURNAMENT_ATTEMPT_TOKENS = false;
    static constexpr bool ENABLE_GUILD_TOKENS = false;
    static constexpr bool ENABLE_TIME_STONES = false;
    static constexpr bool ENABLE_INFINITY_STONES = false;
    static constexpr bool ENABLE_GAUNTLET_TOKENS = false;
    static constexpr bool ENABLE_SHARD_DUST = false;
    static constexpr bool ENABLE_SKILL_SCROLLS = false;
    static constexpr bool ENABLE_LEGENDARY_HERO_EVENT_ENERGY = false;
    static constexpr bool ENABLE_HOLIDAY_EVENT_ENERGY = false;
    static constexpr bool ENABLE_CHEST_KEYS = false;

    // ---- Server connection ----
    // Settings of the deployment; with the switches above no request leaves the device yet.
    static constexpr std::string_view SERVER_URL = "https://api.brackenfall.example";
    static constexpr std::string_view CHAT_SERVER_URL = "https://chat.brackenfall.example";
    static constexpr std::string_view TOURNAMENT_SERVER_URL = "https://tournament.brackenfall.example";
    static constexpr std::string_view INFO_DOC_BUCKET_ROOT = "https://infodocs.brackenfall.example";
    static constexpr std::string_view INFO_DOC_BUCKET = "zv-brackenfall-dev-infodocs";
    static constexpr std::string_view CRASH_LOG_URL = "https://crashlog.brackenfall.example/log_crash";

    // ---- Server reply and transaction keys ----
    static constexpr std::string_view SERVER_TRANSACTION = "transaction";
    static constexpr std::string_view SERVER_LEVEL_UP_TRANSACTION = "player_level_up_transaction";
    static constexpr std::string_view SERVER_GAME_TRANSACTION = "game_transaction";
    static constexpr std::string_view SERVER_REFUND_TRANSACTION = "refund_transaction";
    static constexpr std::string_view SERVER_CONSUMED = "consumed";
    static constexpr std::string_view SERVER_REWARD = "reward";
    static constexpr std::string_view SERVER_RUNE_ID = "rune_id";
    static constexpr std::string_view SERVER_HERO_ID = "hero_id";
    static constexpr std::string_view SERVER_POTION_ID = "item_id";
    static constexpr std::string_view SERVER_PERK_ID = "perk_id";
    static constexpr std::string_view SERVER_CHEST_KEY_ID = "item_id";
    static constexpr std::string_view SERVER_SCROLL_ID = "scroll_id";
    static constexpr std::string_view SERVER_UUID = "id";
    static constexpr std::string_view SERVER_MODEL_OBJECT = "model_object";
    static constexpr std::string_view SERVER_AMOUNT = "amount";
    static constexpr std::string_view SERVER_LIMITED_REWARD = "limited_reward";

    // ---- Status and error codes: the status of a request without an answer, and the
    // identifiers of the server's "_error" object (see ZVErrorCode) ----
    static constexpr int STATUS_CODE_NETWORK_UNAVAILABLE = 599;
    static constexpr int ERROR_CODE_PLAYER_ENERGY_INSUFFICIENT = 1211;
    static constexpr int ERROR_CODE_PLAYER_AD_UNAVAILABLE = 1212;
    static constexpr int ERROR_CODE_PLAYER_AD_UNVERIFIED = 1213;
    static constexpr int ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE = 1300;
    static constexpr int ERROR_CODE_DATABASE_FAILED_COMMIT = 6000;
    static constexpr int ERROR_CODE_SERVER_UNDER_MAINTENANCE = 6001;
    static constexpr int ERROR_CODE_INVALID_AUTH = 8000;
    static constexpr int ERROR_CODE_ALREADY_REGISTERED = 8002;
    static constexpr int ERROR_CODE_EMAIL_TAKEN = 8003;
    static constexpr int ERROR_CODE_INVALID_EMAIL = 8004;
    static constexpr int ERROR_CODE_INCORRECT_EMAIL_CODE = 8005;
    static constexpr int ERROR_CODE_EXPIRED_EMAIL_CODE = 8006;
    static constexpr int ERROR_CODE_INVALID_SYNC_HASH = 8808;
    static constexpr int ERROR_CODE_INCORRECT_EMAIL = 8809;
    static constexpr int ERROR_CODE_PLAYER_BANNED = 8812;
    static constexpr int GUILD_ERROR_NO_GUILD = 9000;
    static constexpr int ERROR_LAST_SEEN_MESSAGE_TOO_HIGH = 9026;
    static constexpr int ERROR_CODE_INFODOC_BUILD_NUMBER_MISMATCH = 10002;
    static constexpr int ERROR_CODE_INFODOC_BUILD_NUMBER_MISSING = 10003;
    static constexpr int ERROR_CODE_INFODOC_BUILD_NUMBER_INVALID = 10004;
    static constexpr int ERROR_CODE_CLIENT_OUT_OF_DATE = 11000;
    static constexpr int ERROR_CODE_TOURNAMENT_NOT_PLAYABLE = 13002;
    static constexpr int ERROR_CODE_SEASONAL_REWARDS_LOCKED = 15001;
    static constexpr int ERROR_SEASONAL_REWARDS_WRONG_TIER = 15002;
    static constexpr int ERROR_SEASONAL_REWARDS_BATTLE_PASS_REQUIRED = 15003;
    static constexpr int ERROR_SEASONAL_REWARDS_NOT_COMPLETE = 15005;

    // ---- Account keys of the protected credential store ----
    static constexpr std::string_view IMPORT_DATA = "ImportData";  ///< an account waiting to be imported
    static constexpr std::string_view BACKUP_PLAYER_ID = "PlayerID";
    static constexpr std::string_view BACKUP_SESSION_TOKEN = "SessionToken";
    /// The account's e-mail, kept with the login rather than in the game save.
    static constexpr std::string_view BACKUP_EMAIL = "AccountEmail";

    // ---- Team ids ----
    static constexpr std::string_view DEFAULT_TEAM_KEY = "campaign1";
    static constexpr std::string_view DEFAULT_TOURNAMENT_TEAM_KEY = "tournament";
    static constexpr std::string_view DEFAULT_GAUNTLET_TEAM_KEY = "gauntlet";
    static constexpr std::string_view DEFAULT_GENERALIZED_EVENT_TEAM_KEY = "generalized_event";

    // ---- Regions and parameter keys ----
    static constexpr std::string_view ANY_REGION_CODE = "ANY";
    static constexpr std::string_view REGION_PREFIX = "REGION_";
    static constexpr std::string_view ItemCountFindTag = "ItemCountFind";
    static constexpr std::string_view DisableCooldownOnFirstTurn = "DisableCooldownOnFirstTurn";
};
