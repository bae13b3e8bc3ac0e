#pragma once
// The game's tunable constants: about two hundred static values (board size, ball and aimer
// physics, animation timings, level caps, experience and gold curves, unlock levels, store,
// guild, dungeon, tournament and gauntlet settings, reward-drop tables), each with a built-in
// default, overwritten by the built-in document "ServerConstantsClient".
//
// Battle, feature and interface code read them directly (ServerVarsModel::StageHeight); only
// the loader writes them, and the energy pools, which set the two event-energy intervals.
//
// Every run starts from the built-in defaults: creating the component (at start-up, and again
// after each restart) resets every tunable and then applies the document, so nothing of an
// earlier run (a value set at run time, drop pairs appended by an earlier load) reaches the
// next. The catalogue must create this component before any model that reads a tunable.
// Kinds, names, keys and defaults are written once, in ServerVarsTables.h.

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/time/Time.h"
#include "src/model/ServerVarsTables.h"
#include "src/model/EffectType.h"
#include "src/foundation/Singleton.h"
#include "src/model/ItemType.h"

class ServerVarsModel : public MonoSingleton<ServerVarsModel> {
public:
    /// The two switches that turn features off from the document; both on by default.
    class KillSwitchStatuses {
    public:
        constexpr KillSwitchStatuses(bool isDialogEnabled, bool isStagePsEnabled)
            : isDialogEnabled_(isDialogEnabled), isStagePsEnabled_(isStagePsEnabled) {}
        /// Story dialogs at battle start.
        constexpr bool IsDialogEnabled() const { return isDialogEnabled_; }
        /// The stage's particle effects and their entry in the options.
        constexpr bool IsStagePsEnabled() const { return isStagePsEnabled_; }

    private:
        bool isDialogEnabled_;
        bool isStagePsEnabled_;
    };

    /// Document keys of the kill switches.
    struct KillSwitchTags {
        static constexpr std::string_view KILL_SWITCHES = "KillSwitches";
        static constexpr std::string_view IS_DIALOG_ENABLED = "IsDialogEnabled";
        static constexpr std::string_view IS_STAGE_PS_ENABLED = "IsStagePsEnabled";
    };

    /// The name the document is read by.
    static constexpr std::string_view documentName = "ServerConstantsClient";

    // Kinds of the tables that need a name of their own.
    using Money = double;  ///< an amount of real money
    using TimeSpan = std::chrono::milliseconds;
    using EffectTypeSet = std::set<EffectType>;
    using FloatPair = std::pair<float, float>;
    using IntPair = std::pair<int, int>;
    /// A price: the item kind paid and how many.
    using ItemCost = std::pair<ItemType, int>;
    /// Number of minion drops -> gold percentage of each drop.
    using DropPercentsByDropCount = std::map<int, std::vector<float>>;
    /// (free-cell percentage, coin count) pairs in document order.
    using DropCountsByFreeCells = std::vector<std::pair<float, int>>;

    // Every tunable: `static inline Kind Name = Kind{default};`, one per row of the tables.
#define SERVER_VARS_DECLARE(Kind, Name, ...) static inline Kind Name = Kind{__VA_ARGS__};
#define SERVER_VARS_DECLARE_KEYED(Kind, Name, Key, ...) static inline Kind Name = Kind{__VA_ARGS__};
    SERVER_VARS_ALL(SERVER_VARS_DECLARE, SERVER_VARS_DECLARE_KEYED, SERVER_VARS_DECLARE)
#undef SERVER_VARS_DECLARE
#undef SERVER_VARS_DECLARE_KEYED

    /// Invoked after a load that passed the version check, when set. Nothing in the game sets it.
    std::function<void()> VarsLoaded;

    /// Resets every tunable to its built-in default and applies the built-in document; invokes
    /// VarsLoaded after a complete load. Runs when the component is created.
    void LoadInfoDoc();

    /// Applies the document `text` over the current values: every value the document carries
    /// replaces the member; missing keys keep it (a value that does not convert is logged and
    /// keeps it too). Text that is not a JSON object is logged and applies nothing, but the
    /// load goes on as for an empty document. A list element of the wrong kind is logged as
    /// an error and stops the load there, keeping what was applied before it. The reward-drop
    /// tables are read only when `clientVersion` passes CheckVersions against MinVersion.
    /// Returns true when the load ran to its end (the tables were read). O(document size).
    static bool ApplyDocument(std::string_view text, std::string_view clientVersion);

    /// Resets every tunable to its built-in default.
    static void RestoreDefaults();
    /// Applies a game server's variables (an object of the document's keys) over the current
    /// values, as ApplyDocument does; logged. They last until the next start.
    static void ApplyServerVariables(const engine::Dictionary& values);

    /// True when `clientVersion` is the same as or newer than `serverVersion`, each two to four
    /// dot-separated non-negative integers; a missing component ranks below any value (2.0 is
    /// older than 2.0.0). True as well when either text is not such a version.
    static bool CheckVersions(std::string_view clientVersion, std::string_view serverVersion);

protected:
    void Awake() override { LoadInfoDoc(); }
};
