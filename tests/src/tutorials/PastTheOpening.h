#pragma once
// Test helper: a player past the opening, in the menus, with the tutorials on. Every tutorial
// but those under test was settled in an earlier run (skipped, as a player who met them), so
// only the tutorials under test can start; they were initialized at this run's load.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "tests/src/features/heroes/ItemPanelFixture.h"

namespace tutorialtest {

class PastTheOpening : public heroitemtest::ItemPanels {
protected:
    explicit PastTheOpening(std::initializer_list<TutorialID> underTest) : underTest_(underTest) {
        TutorialModel& registry = TutorialModel::OfRun();
        for (const auto& tutorial : registry.AllTutorials())
            if (std::find(underTest_.begin(), underTest_.end(), tutorial->ID()) == underTest_.end())
                registry.SkipTutorial(tutorial->ID());
        RestartWithTutorials();
    }

    /// Quits and starts the game again on the same data folder, with the tutorials on.
    void RestartWithTutorials() {
        SaveModel::Save();
        run.reset();
        run.emplace(true, testsupport::GameRun::Tutorials::On);
        Engine().RunFrames(3);
    }

private:
    std::vector<TutorialID> underTest_;
};

}  // namespace tutorialtest
