#pragma once
// The base of every scripted tutorial. Each one follows the same pattern:
//   Init      subscribes the tutorial's start hook to other models' events (the base marks it
//             initialized, and completes a disabled tutorial at once);
//   the hook  calls TutorialModel::ActivateTutorial(ID) when its condition holds;
//   Activate  prepares the screen and starts the step routine: each step points the hand at one
//             target and waits, once per frame, until its click handler sets progressToNextStep;
//   the last step calls CompleteTutorial(ID), which runs Complete and then CleanUp;
//   CleanUp   undoes every subscription and destroys what the tutorial made. It runs also when
//             Activate never did (a skipped tutorial), and at the end of a run.
// A tutorial reaches its registry through the handle the registry gives it when it is added.

#include "src/model/tutorial/TutorialID.h"

class TutorialModel;

class Tutorial {
public:
    virtual ~Tutorial() = default;
    Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    virtual TutorialID ID() const = 0;
    /// Whether the tutorial reports its milestones to analytics.
    virtual bool UseAnalytics() const { return true; }
    /// True for a tutorial that teaches inside a real battle: while it runs, the battle's own
    /// buttons hold back (TutorialModel::IsCoreGameTutorialActive).
    virtual bool HasCoreGameComponent() const { return false; }
    /// A tutorial that answers false is completed at initialization and never runs.
    virtual bool IsEnabled() const { return true; }

    /// Marks the tutorial initialized; skips it when it is disabled. Overrides call it first.
    virtual void Init();
    virtual void CleanUp() {}
    virtual void Activate() {}
    virtual void Complete() {}

    bool WasInit = false;
    TutorialStatus Status = TutorialStatus::Incomplete;
    /// Completed without having run: skipped while incomplete, or completed by force before it
    /// was activated (the opening's later battles, by the first). Saved with the status.
    bool Skipped = false;
    /// The engine's unscaled time in seconds when the tutorial was last activated.
    double StartTime = 0;

protected:
    /// The registry that holds this tutorial.
    TutorialModel& Registry() const;

    /// Set by a step's click handler; the step routine polls it once per frame.
    bool progressToNextStep = false;

private:
    friend class TutorialModel;
    TutorialModel* registry_ = nullptr;
};
