#pragma once
// The tutorials' alert: the alert dialog, shown smaller and in front of the panels' stack at
// a depth of its own, that grows with its text. Its background is laid out on a design scale
// of kDesignPixelsPerUnit: BASE_HEIGHT for up to six lines, 38 more a line from the seventh
// (with half a line of room), and for a text past MAX_GROWN_LINES a fixed MAX_EXTRA_HEIGHT
// with the text shrunk to fit; the title moves up and the buttons down by half the growth.

#include <string_view>

#include "src/ui/AlertPanelScript.h"

class TutorialAlertPanelScript : public AlertPanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/TutorialAlertPanel";
    /// The layout's numbers, in design pixels.
    static constexpr float BASE_HEIGHT = 550;
    static constexpr float LINE_HEIGHT = 38;
    static constexpr int LINES_IN_BOX = 6;
    static constexpr int MAX_GROWN_LINES = 25;
    static constexpr float MAX_EXTRA_HEIGHT = 760;
    static constexpr float kDesignPixelsPerUnit = 100;
    /// The font sizes a text past MAX_GROWN_LINES shrinks between.
    static constexpr float kShrunkMinFont = 2, kShrunkMaxFont = 3.7f;

    /// The background's height, in design pixels, for a text of `lines` lines: 550 for up to
    /// six, 550 + (lines - 6 + 0.5) x 38 up to 25, 1310 beyond.
    static float BackgroundHeightForLines(int lines);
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
