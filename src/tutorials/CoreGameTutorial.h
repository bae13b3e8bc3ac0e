#pragma once
// The registry's entries of the four scripted opening battles (CoreGame1 to CoreGame4). Each
// holds the battle parameters of its tutorial stage and starts the tutorial battle with its
// own scripted routine once the game has loaded: the first always, each later one only when
// its predecessor was completed before this start while the first was not (progress a server
// handed back). Completing the first completes the other three by force, saved together; a
// start that finds the first complete without them completes them as it would have. The last
// one's completion leads on to the first real battle's guidance. A player in the opening A/B group
// NoOpeningSequence skips all four. The four differ only in their row of kOpeningBattles.

#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/audio/SoundEnum.h"
#include "src/model/tutorial/Tutorial.h"

class TutorialModel;

class CoreGameTutorial : public Tutorial {
public:
    /// One opening battle: its id, stage, boss banner, predecessor, routine tag and music.
    struct Row {
        TutorialID id;
        std::string_view stageId;
        std::optional<bool> showBossBanner;  // absent: the board's default
        TutorialID startsAfter;              // None: always starts
        std::string_view routineTag;
        MusicEnum music;                     // None: the music stays as it is
        bool musicIntro;
    };
    /// The battle parameter of the boss banner (the tutorial board's ShownBossBannerKey).
    static constexpr std::string_view ShownBossBannerKey = "ShowBossBanner";

    explicit CoreGameTutorial(const Row& row);

    TutorialID ID() const override { return row_.id; }
    void Init() override;
    void CleanUp() override;
    void Activate() override;
    void Complete() override;

    /// The battle parameters handed to the tutorial battle.
    const engine::Dictionary& Parameters() const { return parameters_; }

private:
    /// Once the game has loaded: the battle starts.
    void GameLoadedHandler();
    /// What a tutorial battle that ended without its lesson leaves: nothing active.
    static void LeftUnfinished(TutorialModel& registry, TutorialID id);
    /// Once a battle's lesson is done and the menus are back: the next opening battle still to
    /// play, or after the last the first real battle's guidance (when it is registered).
    static void HandOver(TutorialModel& registry);

    const Row& row_;
    engine::Dictionary parameters_;
    engine::Subscription gameLoaded_;
};

/// The four opening battles in registry order.
extern const CoreGameTutorial::Row kOpeningBattles[4];
