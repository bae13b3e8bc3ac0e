#pragma once
// The hero tutorials that no hook starts and no walk shows: hero training and rune equip. Each
// is registered, saved and synced like every tutorial, and the flow that teaches its lesson
// skips it while it is Incomplete: levelling a hero with potions (HeroTraining) and equipping a
// rune from its panel (RuneEquip). Their walks would point into panels that already teach
// themselves, so none is built; neither is even initialized (WasInit stays false), and the skip
// runs CleanUp, which gives the top player bar its usual depth back.

#include "src/model/tutorial/Tutorial.h"

class LearnedElsewhereTutorial : public Tutorial {
public:
    struct Row {
        TutorialID id;
    };

    explicit LearnedElsewhereTutorial(const Row& row) : row_(row) {}

    TutorialID ID() const override { return row_.id; }
    bool UseAnalytics() const override { return false; }
    /// Not initialized: nothing to hook.
    void Init() override {}
    void CleanUp() override;

private:
    const Row& row_;
};

/// The two in registry order.
extern const LearnedElsewhereTutorial::Row kLearnedElsewhere[2];
