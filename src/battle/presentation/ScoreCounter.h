#pragma once
// The battle's score widget on the HUD: the turn counter (what was earned since the last
// combine), the multiplier, the combined score that pops up and flies into the total when a
// turn is settled, and the total, which rolls up to its new value. Flat bonuses appear as
// texts of their own at a point of the screen and fly into the total.
//
// The widget keeps the exact running total (TotalScoreNum), which changes at once; what the
// total shows follows after the combined score's or the bonus's flight. It decides nothing
// about what earns score: the battle's score handler (ScoreHandlers.h) calls it. Additions
// within one frame are redrawn once, on the next frame, through three flags.

#include <string>

#include "engine/core/Value.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVText.h"

class ScoreCounterController;

class ScoreCounter : public engine::Component {
public:
    enum class ThemeName { Damage = 0, Points = 1 };
    /// A text's gradient: Top on both top corners, Bottom on both bottom ones.
    struct ScoreColors {
        engine::Color Top{1, 1, 1, 1};
        engine::Color Bottom{1, 1, 1, 1};
    };
    struct ScoreTheme {
        bool ShowTotalScore = true;
        ScoreColors TotalScoreColors, ScoreCounterColors, MultiplierColors, CombinedScoreColors, FlatScoreColors;
        engine::Color ScoreCounterGlowColor, MultiplierGlowColor, CombinedScoreGlowColor, FlatScoreGlowColor;
    };

    static constexpr float NEW_SCORE_PULSE_SCALE = 1.3f;
    static constexpr float NEW_SCORE_PULSE_DURATION = 0.8f;
    static constexpr float MULTIPLIER_PULSE_SCALE = 1.3f;
    static constexpr float MULTIPLIER_PULSE_DURATION = 0.8f;
    static constexpr float COMBINED_SCORE_PULSE_DURATION = 0.9f;
    static constexpr float COMBINED_SCORE_READ_TIME = 0.3f;
    static constexpr float COMBINED_SCORE_TRAVEL_DURATION = 0.2f;
    static constexpr float TOTAL_COMBINED_SCORE_DURATION = 1.4f;
    static constexpr float TOTAL_SCORE_UPDATE_TIME = 0.4f;
    static constexpr float TOTAL_SCORE_GROW_SCALE = 0.1f;
    static constexpr float FLAT_SCORE_DEFAULT_DURATION = 1.0f;
    /// The share of a flat score's duration spent popping in; the rest is its flight.
    static constexpr float FlatScoreDisplayShare = 0.5f;

    // ---- parts (set by BuildScoreCounter) ----
    engine::Handle<ZVText> label;
    engine::Handle<ScoreCounterController> scoreCounterController;
    engine::Handle<engine::GameObject> totalScoreParent;
    engine::Handle<ZVText> totalScoreText, scoreCounterText, multiplierText, combinedScoreText;
    engine::Handle<engine::SpriteRenderer> scoreCounterGlow, multiplierGlow, combinedScoreGlow;
    /// The flat-score template, hidden; copied for every flat score.
    engine::Handle<ZVText> flatScoreText;
    ScoreTheme damageTheme, pointsTheme;

    /// UpdateTheme, then empties the counter, the multiplier, the combined score and the total.
    void Init(ThemeName themeName);
    /// Colours the texts and glows by the theme and shows or hides the label and the total.
    void UpdateTheme(ThemeName themeName);
    void SetLabel(const std::string& totalScoreLabel);
    void AddToScoreCounter(float score);
    void SetScoreMultiplier(float multiplier);
    void AddScoreMultiplier(float multiplier);
    /// Settles the turn: counter x multiplier goes to the total (shown 1.4 s later) and pops
    /// up as the combined score; the counter and multiplier start afresh. The amount, 0 (and
    /// nothing shown) when it is not positive.
    float CombineScoreCountAndAddToTotal();
    /// Shows `score` flying from the HUD world point `position` into the total over
    /// `duration` (1 s when not above 0) and adds it to the total, shown when it arrives.
    void AddFlatScore(float score, engine::Vec3 position, float duration);
    /// The score breakdown of the battle's handler; empty without one.
    engine::Dictionary GetScoreDictionary() const;

    float TotalScoreNum() const { return totalScoreNum; }
    float DisplayedTotalScore() const { return displayedTotalScoreNum; }
    float ScoreCount() const { return scoreCounterNum; }
    float Multiplier() const { return multiplierNum; }

    /// The multiplier as shown: "1.5x", "2x".
    static std::string MultiplierText(float multiplier);
    /// A score as shown: the compact form of its ceiling.
    static std::string ScoreText(float score);

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetScoreCounter();
    void ResetCombinedScoreText();
    void ResetTotalScore();
    void UpdateTotalAndDisplayedScore(float amountToAdd, float displayedScoreDelay);
    void ShowScoreCounter();
    void ShowMultiplier();
    void ShowTotal();
    void Pulse(ZVText& text, engine::RoutineHandle& routine, float scale, float duration, const ScoreColors& colors);
    const ScoreTheme& Theme() const { return currentTheme == ThemeName::Points ? pointsTheme : damageTheme; }

    float totalScoreNum = 0;
    float targetDisplayedTotalScoreNum = 0;
    float displayedTotalScoreNum = 0;
    float scoreCounterNum = 0;
    float multiplierNum = 1;
    bool targetDisplayedTotalScoreNumUpdated = false, scoreCounterUpdated = false, multiplierUpdated = false;
    ThemeName currentTheme = ThemeName::Damage;
    engine::RoutineHandle scoreCounterRoutine, multiplierRoutine, totalScoreRoutine, combinedScoreRoutine;
};

/// Colours `text` with a vertical gradient from `colors.Top` to `colors.Bottom`.
void SetVertexColors(ZVText& text, const ScoreCounter::ScoreColors& colors);
