#pragma once
// The tutorials' alert: the alert dialog, shown smaller and in front of the panels' stack at
// a depth of its own, that grows with its text: every line past what its box holds makes the
// panel one line taller, the title moving up and the buttons down by half of it each.

#include <string_view>

#include "src/ui/AlertPanelScript.h"

class TutorialAlertPanelScript : public AlertPanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/TutorialAlertPanel";
    /// The lines the box holds before the panel grows, and what each further line adds.
    static constexpr int kLinesInBox = 4;
    static constexpr float kLineHeight = 0.6f;
    /// Its depth, in front of the first panels and behind the native popups, and its scale.
    static constexpr float kDepth = -35;
    static constexpr float kScale = 0.6f;

    void SetDescription(std::string_view text) override;
    /// How much taller than the template the panel is for its text.
    float Growth() const { return growth; }

private:
    float growth = 0;
};

/// Registers kTemplate.
void RegisterTutorialAlertPanelTemplate();
