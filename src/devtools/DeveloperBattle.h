#pragma once
// The developers' battle start, in place of the test panels' battle buttons: once the
// game has loaded it starts an offline (practice) battle of one stage with the first heroes of the
// roster. With autoplay its AutoplayShooter plays the battle's shots and skills, so a battle
// plays to its end unattended.
// The end prints the battle's final parameters as one JSON line on standard output, with the
// battle's statistics under "metrics", and quits the game. A request may name the team instead.
//
// An autoplay may play several battles of the stage one after the other: each starts once the
// previous one has handed back and the game is in the menu again, its battle seed the
// request's seed plus the battle's index (the gameplay generator and the shots follow it), so
// battle i plays as a run of one battle with that seed. A request may set the team's starting
// mana charge, so that a skill dearer than the usual start opens, and every ball's durability,
// so that balls wear out. A refused battle (an unknown stage or team) ends the
// run at once, with autoplay or without, with
// ExitStatus::StagesUnreadable when the built-in stage designs do not parse and
// ExitStatus::BattleRefused otherwise.
//
// A stage named "Tournament<index>Tier<tier>" (both numbers of two digits, from 0) plays that
// tier of that tournament of the "Tournaments" document as a tournament battle, on its board
// with its enemy growth and scoring, without a server; its end line carries the score under
// "tournament_score".
//
// An autoplayed battle that goes AutoplayStallWatch::kStallTurns turns without HP taken from
// the board or the team (the seeded shots cannot hurt what stands and nothing standing
// attacks) would never end: the run ends there with ExitStatus::BattleStalled and a stderr
// line naming the stage, the seed and the turn, without an end line for that battle. So does
// one that runs AutoplayStallWatch::kMaxBattleSeconds of game time (no turn passes: nothing
// the autoplay does moves it on), its line naming the stage, the seed and the team.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/devtools/AutoplayStallWatch.h"
#include "src/model/Team.h"
#include "src/model/TournamentStageInfo.h"

class DeveloperBattle : public engine::Component {
public:
    /// What to play.
    struct Request {
        std::string stageId;
        bool autoplay = false;
        uint64_t seed = 0;  ///< of the first battle; battle i is seeded with seed + i
        int battles = 1;    ///< with autoplay: how many battles are played before the game quits
        std::vector<std::string> team;  ///< hero ids; empty: FirstHeroes
        int mana = -1;  ///< the team's mana charge at each start; -1: the battle's usual start
        int ballDurability = 0;  ///< every ball's durability at launch; 0: its hero's
    };

    /// Starts the request's first battle after the game has loaded (the spine must exist). O(1).
    static DeveloperBattle* Create(Request request);

    /// The first unlocked heroes of the roster, as many as a team holds. O(heroes).
    static Team FirstHeroes(std::string teamId);
    /// The heroes of a request's team: those named by id, in order (a hero the save does not
    /// own as a copy at level 1 with its skills); without ids the first unlocked ones. An entry
    /// "HeroID:SkillKey[:SkillKey...]" gives a copy of the hero those skills of the assignable
    /// pools (their Skills document keys) at level 1 besides its own. Nothing (logged) for an id
    /// the data set lacks, a key no pool holds or more heroes than a team holds. O(heroes).
    static std::optional<std::vector<Team::HeroPtr>> TeamHeroes(const std::vector<std::string>& heroIds);
    /// A team entry split at its colons: the hero id, then the pool skill keys (empty ones kept,
    /// which no pool holds).
    struct TeamEntry {
        std::string heroId;
        std::vector<std::string> poolSkills;
    };
    static TeamEntry SplitTeamEntry(std::string_view entry);
    /// Whether the battle waits for a shot (AutoplayShooter::AimerIsReady).
    static bool AimerIsReady();
    /// The status a refused battle ends the run with: StagesUnreadable when the built-in
    /// stage designs do not parse, else BattleRefused.
    static int RefusedStatus();

    /// The key of the statistics in the printed end line.
    static constexpr const char* kMetricsTag = "metrics";
    static constexpr const char* kTournamentScoreTag = "tournament_score";
    /// The end line's key of the battle's seed, its last field.
    static constexpr const char* kSeedTag = "seed";
    /// The design record a "Tournament<II>Tier<TT>" name picks; null for any other name or a
    /// record the design lacks.
    static const TournamentStageInfo* TournamentStageNamed(const std::string& name);

    Request request;

protected:
    void Update() override;

private:
    /// The end parameters as the autoplay prints them: the team by hero id, the statistics
    /// under "metrics".
    static engine::Dictionary Printable(const engine::Dictionary& endParameters);
    /// Starts battle `played`, seeded for its index.
    void StartBattle();
    /// The request's starting mana charge and ball durability into a battle's `parameters`,
    /// those it names.
    void SetDeveloperStart(engine::Dictionary& parameters) const;
    void BattleEnded(const engine::Dictionary& result);
    /// With autoplay: feeds the running battle to the stall watch and, once it has stalled or
    /// overrun its time, ends the run with ExitStatus::BattleStalled and one line on stderr.
    void WatchForStall();

    engine::Handle<AutoplayShooter> shooter;  ///< with autoplay
    AutoplayStallWatch stallWatch;
    engine::Subscription loaded;
    int played = 0;  ///< battles that have handed back
    bool nextBattleDue = false;
};
