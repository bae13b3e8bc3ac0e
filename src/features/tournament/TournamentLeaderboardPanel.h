#pragma once
// The tournament's home screen: its name, tier and state with a countdown, the player's rank,
// tier points (with the outcome once finalized), streak and best score, two tabs (the board's
// rows and the rank bands with their rewards), and the buttons to play (a free attempt, or one
// bought with attempt tokens or diamonds) and to claim a finished tournament's rewards. While it
// exists the model polls the board (GetLeaderboardOnPoll).

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
struct TournamentLeaderboardEntryData;
struct TournamentRewardInfo;
class TournamentLeaderBoardAnimationScript;
class ZVText;

/// One board row: the rank (a medal for the first three), the name as plain text, the score.
class TournamentLeaderboardListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Tournament/TournamentLeaderboardListItem";

    engine::Handle<engine::SpriteRenderer> backgroundSprite, rankIconSprite;
    engine::Handle<ZVText> rankText, nameText, scoreText;
    engine::Handle<engine::GameObject> animTransform;  ///< the content a rank change moves

    void Display(const TournamentLeaderboardEntryData& entry, int rank, bool isCurrentPlayer);
    const std::string& PlayerId() const { return playerId; }

private:
    std::string playerId;
};

/// One rank band: its ranks, its tier points and its rewards.
class TournamentRewardListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Tournament/TournamentRewardListItem";

    engine::Handle<engine::SpriteRenderer> backgroundSprite;
    engine::Handle<ZVText> rankText, pointsText, rewardsText;

    void Init(const TournamentRewardInfo& band, int index);
    /// Highlights the band that holds the player's rank.
    void SetVisuals(bool isCurrentPlayer);

private:
    int index = 0;
};

class TournamentLeaderboardPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/TournamentLeaderboardPanel";
    static constexpr int LEADERBOARD_TAB = 0, REWARDS_TAB = 1;

    // ---- set by the template ----
    engine::Handle<ZVText> tierText, statusText, typeDescriptionText;
    engine::Handle<ZVText> rankText, pointsText, streakText, scoreText;
    engine::Handle<engine::Clickable> leaderboardTabButton, rewardsTabButton, infoButton;
    engine::Handle<engine::Clickable> battleButton, claimButton;
    engine::Handle<ZVText> battleButtonText, leaderboardTabText, rewardsTabText;
    engine::Handle<engine::SpriteRenderer> battleButtonSprite, claimButtonSprite, leaderboardTabSprite, rewardsTabSprite;
    engine::Handle<engine::GameObject> buttonSection;
    /// The streak's label and its icons, shown only for a winning streak: one icon per win,
    /// the others hidden.
    engine::Handle<engine::GameObject> streakSection;
    std::vector<engine::Handle<engine::SpriteRenderer>> streakIconSprites;
    engine::Handle<engine::GameObject> rowParent;  ///< the scroll column the rows and bands hang from
    engine::Handle<TournamentLeaderBoardAnimationScript> leaderBoardAnimator;

    /// Fills the panel from the model; closes it (logged) while tournaments are locked.
    void Init();

    int CurrentTab() const { return tab; }
    void SwitchTab(int newTab);
    /// The player's 0-based rank; -1 without one.
    static int CurrentPlayerRank();
    /// The streak the finished tournament leads to, from `streak` and the 0-based rank at
    /// `tier` (Finalized only), clamped to TournamentMaxStreak.
    static int PredictedStreak(int streak, int rank, int tier);
    /// The points line: the points, and once finalized the gain of the player's band times the
    /// predicted streak (never below 0 in total).
    static std::string PointsLine(bool finalized, int points, int bandPoints, int predictedStreak);

    const std::vector<engine::Handle<TournamentLeaderboardListItem>>& Rows() const { return rows; }
    const std::vector<engine::Handle<TournamentRewardListItem>>& Bands() const { return bands; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshMetadata();
    void RefreshLeaderboard();
    void RefreshStatus();
    void RefreshPlayerSection();
    void RefreshButtons();
    void ShowRowsOfTab();
    /// Behind a closed transition (back from a battle) a changed rank is played once it opens.
    void PrepareRankChange(size_t boardLength);
    void BattleButtonClicked();
    void ClaimButtonClicked();

    int tab = REWARDS_TAB;
    bool leaderboardTabShown = false;
    std::vector<engine::Handle<TournamentLeaderboardListItem>> rows;
    std::vector<engine::Handle<TournamentRewardListItem>> bands;
    std::vector<engine::Subscription> subscriptions;
    engine::Subscription secondTick;
    engine::Subscription screenOpen;
    int oldCurrentPlayerVisualIndex = -1;  ///< the rank when last seen; -1 unknown
};
