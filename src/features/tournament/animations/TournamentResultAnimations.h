#pragma once
// The animated parts of a finished tournament's results: the rank banner, the top-ten streak
// icons and the tier bar. They hold no tournament state; the results panel hands them numbers
// and plays them on its own timetable, and none of them reports back.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
struct TournamentTierPointsInfo;
class ZVText;

/// The final rank: the tournament's icon and the banner grow in, the rank text's colour blends.
class TournamentRankAnimation : public engine::Component {
public:
    static constexpr float FLASH_TIME = 0.7f;

    engine::Handle<engine::GameObject> tournamentIcon, banner, glow;
    engine::Handle<engine::SpriteRenderer> tournamentIconSprite, bannerSprite;
    engine::Handle<ZVText> rankText;
    engine::Color rankTextStartColour{1, 1, 1, 1}, rankTextEndColour{1, 1, 1, 1};

    void Hide();
    /// Times in seconds; `rank` is 0-based. The icon shows the sprite `bannerIconName` (the
    /// finished tournament's icon), or nothing for an empty name.
    void RevealBanner(float tournamentIconTime, float bannerTime, float rankTextTime, int rank,
                      const std::string& bannerIconName);
    void Flash();
    engine::Vec3 RankTextPosition() const;
};

/// One streak icon: a sprite that flashes and a glow for the icons this result earned.
class TournamentStreakIconAnimation : public engine::Component {
public:
    static constexpr float FLASH_TIME = 0.7f;

    engine::Handle<engine::GameObject> glow;
    engine::Handle<engine::SpriteRenderer> sprite;

    void Flash();
    void SetGlow(bool isGlowing);
};

/// The top-ten streak: a row of icons revealed one after another.
class TournamentStreakAnimation : public engine::Component {
public:
    std::vector<engine::Handle<TournamentStreakIconAnimation>> streakIcons;
    engine::Handle<engine::GameObject> topTenText;

    int NumStreakIcons() const { return int(streakIcons.size()); }
    void Hide();
    /// Shows icons 1 to `streak`, `time` / `streak` apart; those past `prevStreak` glow. A
    /// streak of 0 or less shows nothing.
    void RevealTopTenStreak(int prevStreak, int streak, float time);
    void Flash();
    /// The world position of the streak's last icon (the first for 0); an invalid streak is
    /// logged and gives the zero vector.
    engine::Vec3 GetStreakIconPosition(int streak) const;
};

/// The tier bar: the tier's points range, the points held (the main fill) and the change being
/// played (the offset fill from the main fill's tip), and the base, multiplier and total texts.
class TournamentTierBarAnimation : public engine::Component {
public:
    static constexpr float TIER_BAR_TEXT_PULSE_TIME = 0.5f;
    static constexpr float POINTS_PULSE_TIME = 1.0f;
    static constexpr float POINTS_TEXT_OFFSET_POS = 1.0f;
    static constexpr float POINTS_COLLIDE_TIME = 0.5f;
    static constexpr float POINTS_TOTAL_ON_SCREEN_TIME = 3.0f;
    static constexpr float POINTS_TOTAL_SCALE_TIME = 0.75f;
    static constexpr float BAR_REVEAL_TIME = 0.3f;

    engine::Handle<ZVText> tierNumberText, tierPointsText, minTierPointsText, maxTierPointsText;
    engine::Handle<ZVText> basePointsText, pointsMultiplierText, totalPointsText;
    engine::Handle<engine::SpriteRenderer> barFill, offsetFill, trophyIcon, barGlow;
    engine::Handle<engine::GameObject> barContainer;
    float barWidth = 1;  ///< the fills' full length, in the container's units
    engine::Color barColour{1, 1, 1, 1}, incrementColour{1, 1, 1, 1}, decrementColour{1, 1, 1, 1};
    /// One-off bursts (ParticleBurst, played each time they are shown): where each trail lands,
    /// where the total appears, and the spread over the bar as it enters a tier.
    engine::Handle<engine::GameObject> baseRewardBurst, multiplierBurst, totalBurst, particleSpread;
    /// The points' trails: objects that fly along a curve to their text, leaving a streak (their
    /// TrailRenderer, cleared as they set off) and shedding the steady particles on them; the
    /// streak and the sparks run out once the trail lands.
    engine::Handle<engine::GameObject> baseRewardTrail, multiplierTrail;
    engine::Handle<engine::ParticleSystem> baseRewardTrailParticles, multiplierTrailParticles;
    static constexpr engine::Vec3 basePointsTrailCurveDirection{-2.5f, 0, 0};
    static constexpr engine::Vec3 multiplierTrailCurveDirection{2.5f, 0, 0};

    void Awake() override;
    /// The bar of `info`'s tier at `tournamentPoints`, with no change shown.
    void SetBar(const TournamentTierPointsInfo& info, int tournamentPoints);
    void Hide();
    void Reveal();
    void RevealBaseRewardPointsText(int basePoints);
    void RevealPointsMultiplierText(int pointsMultiplier);
    void RevealTotalPointsText(int totalPoints);
    /// A trail from the world position `spawnPosition` to the base points text (the multiplier
    /// text) over `travelTime` seconds; it lands at once for a time of 0 or less.
    void PlayBaseRewardPointsTrail(engine::Vec3 spawnPosition, float travelTime);
    void PlayPointsMultiplierTrail(engine::Vec3 spawnPosition, float travelTime);
    /// Plays the points' move across the tiers they pass; each step waits for the one before.
    static engine::Routine AnimTierBarRoutine(TournamentTierBarAnimation* bar, int prevTier, int tier, int prevTierPoints,
                                              int tierPoints);

    float MainFillAmount() const { return mainAmount_; }
    /// Signed: negative while a loss is played.
    float OffsetFillAmount() const { return offsetAmount_; }
    /// "+" for a positive number, else nothing.
    static std::string GetSignString(int num) { return num > 0 ? "+" : ""; }

private:
    void SetTierBarText(const TournamentTierPointsInfo& info);
    void SetOffsetBarFillAmount(float amount);
    void FlashTierBar();
    void PlaceTrophy();
    /// Moves `trail` along the cubic Bezier curve from `spawn` to `destination` bent by
    /// `curve`, then lands it there and shows `burst` there.
    static engine::Routine RewardPointsTrailRoutine(engine::Handle<engine::GameObject> trail,
                                                    engine::Handle<engine::ParticleSystem> particles,
                                                    engine::Handle<engine::GameObject> burst, engine::Vec3 spawn,
                                                    engine::Vec3 destination, engine::Vec3 curve, float travelTime);

    float mainAmount_ = 0, offsetAmount_ = 0;
};
