#pragma once
// The build's constants: the feature switches and the server-facing literals.
//
// Every constant build decision is a switch here, fixed at compile time. A set DISABLE_ switch
// leaves out the step, request or element it names; where that is a server request, the flow
// carries on locally as if the request had succeeded. A set ENABLE_ switch turns on what it
// names. Screen, depth, colour, layer, sprite and
// path constants come from ZVDisplayConst (ZVDisplayConst.h); the key vocabularies are the
// classes ending in Tags (SyncTags.h, CharacterTags.h, FeatureServerTags.h, ResourceTags.h).

#include <string_view>

#include "src/foundation/ZVDisplayConst.h"

struct ZVConst : ZVDisplayConst {
    // ---- Switches that are on in this build: server requests and online steps ----
    static constexpr bool DISABLE_INFODOC_SYNC = true;
    static constexpr bool DISABLE_CREATE_OR_SYNC_ACCOUNT = true;
    static constexpr bool DISABLE_INIT_SERVER_CALLS = true;

    // ---- Switches that are on: panels ----
    static constexpr bool DISABLE_DAILY_RESET_PANEL = true;

    // ---- Switches that are on: others ----
    static constexpr bool ENABLE_GOLD = true;

    // ---- Switches that are off in this build ----
    static constexpr bool ENABLE_DIAMONDS = false;
    static constexpr bool ENABLE_DUNGEON_TOKENS = false;
    static constexpr bool ENABLE_TOURNAMENT_TOKENS = false;
    static constexpr bool ENABLE_ENERGY_TOKENS = false;
    static constexpr bool ENABLE_ENERGY = false;
    static constexpr bool ENABLE_TOWER_ATTEMPT_TOKENS = false;
    static constexpr bool ENABLE_TOURNAMENT_ATTEMPT_TOKENS = false;
    static constexpr bool ENABLE_GUILD_TOKENS = false;
    static constexpr bool ENABLE_TIME_STONES = false;
    static constexpr bool ENABLE_GAUNTLET_TOKENS = false;
    static constexpr bool ENABLE_SHARD_DUST = false;
    static constexpr bool ENABLE_LEGENDARY_HERO_EVENT_ENERGY = false;
    static constexpr bool ENABLE_HOLIDAY_EVENT_ENERGY = false;

    // ---- Server connection ----
    // Settings of the deployment; with the switches above no request leaves the device yet.
    static constexpr std::string_view INFO_DOC_BUCKET_ROOT = "https://infodocs.brackenfall.example";
    static constexpr std::string_view INFO_DOC_BUCKET = "zv-brackenfall-dev-infodocs";
    static constexpr std::string_view CRASH_LOG_URL = "https://crashlog.brackenfall.example/log_crash";

    // ---- Server reply and transaction keys ----
    static constexpr std::string_view SERVER_TRANSACTION = "transaction";
    static constexpr std::string_view SERVER_LEVEL_UP_TRANSACTION = "player_level_up_transaction";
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
    static constexpr int ERROR_CODE_EMAIL_TAKEN = 8003;
    static constexpr int ERROR_CODE_INVALID_EMAIL = 8004;
    static constexpr int ERROR_CODE_INCORRECT_EMAIL_CODE = 8005;
    static constexpr int ERROR_CODE_EXPIRED_EMAIL_CODE = 8006;
    static constexpr int ERROR_CODE_INVALID_SYNC_HASH = 8808;
    static constexpr int ERROR_CODE_INCORRECT_EMAIL = 8809;
    static constexpr int ERROR_CODE_PLAYER_BANNED = 8812;
    static constexpr int ERROR_CODE_CLIENT_OUT_OF_DATE = 11000;
    static constexpr int ERROR_CODE_SEASONAL_REWARDS_LOCKED = 15001;
    static constexpr int ERROR_SEASONAL_REWARDS_WRONG_TIER = 15002;
    static constexpr int ERROR_SEASONAL_REWARDS_BATTLE_PASS_REQUIRED = 15003;
    static constexpr int ERROR_SEASONAL_REWARDS_NOT_COMPLETE = 15005;

    // ---- Account keys of the protected credential store ----
    static constexpr std::string_view BACKUP_PLAYER_ID = "PlayerID";
    static constexpr std::string_view BACKUP_SESSION_TOKEN = "SessionToken";
    /// The account's e-mail, kept with the login rather than in the game save.
    static constexpr std::string_view BACKUP_EMAIL = "AccountEmail";

    // ---- Team ids ----
    static constexpr std::string_view DEFAULT_GAUNTLET_TEAM_KEY = "gauntlet";
    static constexpr std::string_view DEFAULT_GENERALIZED_EVENT_TEAM_KEY = "generalized_event";

    // ---- Parameter keys ----
    static constexpr std::string_view ItemCountFindTag = "ItemCountFind";
    static constexpr std::string_view DisableCooldownOnFirstTurn = "DisableCooldownOnFirstTurn";
};
