#pragma once
// The hero tutorials that no hook starts: hero training, rune equip and finding runes. Each is
// registered, saved and synced like every tutorial, and the flow that teaches its lesson skips
// it while it is Incomplete: levelling a hero with potions (HeroTraining), equipping a rune
// from its panel (RuneEquip) and opening the rune-find panel (FindingRunes). Their scripted
// walks would point into panels that already teach themselves, so none is built; the skip runs
// CleanUp, which gives the top player bar its usual depth back.
//
// HeroTraining and RuneEquip are not even initialized (WasInit stays false); FindingRunes is,
// like the tutorials it sits beside in the rune-find flow.

#include "src/model/tutorial/Tutorial.h"

class LearnedElsewhereTutorial : public Tutorial {
public:
    struct Row {
        TutorialID id;
        bool initialized;  // the base Init runs
    };

    explicit LearnedElsewhereTutorial(const Row& row) : row_(row) {}

    TutorialID ID() const override { return row_.id; }
    bool UseAnalytics() const override { return row_.id == TutorialID::FindingRunes; }
    void Init() override;
    void CleanUp() override;

private:
    const Row& row_;
};

/// The three in registry order.
extern const LearnedElsewhereTutorial::Row kLearnedElsewhere[3];
