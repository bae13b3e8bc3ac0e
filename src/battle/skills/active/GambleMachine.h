#pragma once
// The gamble's slot machine: it shows a decision the gamble skill made, and decides nothing
// about the battle. One card pops up over each board column an enemy of the chosen row covers;
// the cards slide into three reels (two of three blocks over columns 0-2 and 3-5, one of one
// block over column 6), blank blocks fill the gaps, the reels spin for two seconds and stop
// with each won power-up on a win frame, the winners glow and the losers shrink and darken.
// At the end the machine runs the completion actions it was given, in order, and goes.
//
// A machine is made under the battle's root for one play (the template at TemplatePath), so
// its routine ends with the battle. Its random draws (the filler icons, where a reward sits on
// its reel) only change the picture: they come from the cosmetic generator.
//
// A play the machine refuses (not three reward sets, more columns than the board has) runs
// no completion action: PlayGamble says so, and the caller acts without the picture. A board
// wider than the machine's seven blocks shows the first seven occupied columns' cards.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}

/// One card: the reward's icon on a card.
class RewardBlock : public engine::Component {
public:
    /// The sprite collection of every icon: the power-ups' icons and the blank.
    static constexpr const char* IconCollection = "PowerUps";

    /// Shows icon and card and scales the block in from nothing over `time`: linearly for a
    /// blank, else with an elastic ease while the icon flashes white.
    void RevealCard(float time, bool revealAsNull);
    /// Clears the blank mark and hides icon and card.
    void HideAndReset();
    void Show();
    void SetIcon(const std::string& iconName);
    const std::string& IconName() const;
    void SetInstantiatedAsNull(bool revealed) { InstantiatedAsNull = revealed; }

    engine::Handle<engine::SpriteRenderer> icon, card;
    bool InstantiatedAsNull = false;
};

/// The frame under one block: a win or a lose frame, with the dimmer over the block.
class GambleWinLoseSlot : public engine::Component {
public:
    /// Both frames hidden, no additive colour.
    void Reset();
    /// Records the type and shows its frame.
    void InitSlot(bool isWinSlot);
    /// The frame of its type fades in; a lose frame's dimmer fades to dimmerColor.
    void FadeIn();
    /// Both frames flash white (win) or go black (lose) at once.
    void PlayWinAnim();
    void PlayLoseAnim();
    void SetDimmerColor(engine::Color color);

    engine::Handle<engine::GameObject> winSlot, loseSlot;
    engine::Handle<engine::SpriteRenderer> winSlotSprite, loseSlotSprite, dimmer;
    engine::Color dimmerColor{0, 0, 0, 0.55f};
    engine::Color winColor{1, 0.84f, 0.25f, 1}, loseColor{0.55f, 0.55f, 0.62f, 1};
    bool isWinSlotType = false;

protected:
    void Awake() override { Reset(); }
};

/// One reel: its visible blocks left to right, then a buffer block that enters at the right
/// edge while the reel turns.
class SlotGroup : public engine::Component {
public:
    static constexpr int NUM_BLOCKS_PER_SLOT = 3;
    static constexpr const char* nullRewardIcon = "NullReward";

    void AddBlockToSlot(RewardBlock* block);
    /// A new block from the block template under the reel, appended and hidden.
    void AddBufferBlock();
    void HideBlocks();
    void ShowBlocks();
    /// Scale back to one, every frame reset.
    void HideAndReset();
    /// The blank blocks pop in, the others show.
    void RevealNullBlocks();
    /// The frames for `numWinSlots` winners take their places and fade in; the reel shrinks a
    /// little. Logs and does nothing with the wrong number of frames.
    void Spawn(float time, int numWinSlots, bool isSingleBlock);
    /// Lays out a three-block reel's icons: `n` revealed blocks, the rewards on a random
    /// offset among them, fillers from `potentialRewards` on the rest, blanks beyond `n`.
    void AssignRewardIcons(const std::vector<std::string>& rewards, const std::vector<std::string>& potentialRewards,
                           int n, int numWinSlots);
    void AssignSingleRewardIcons(const std::vector<std::string>& rewards);
    /// The blocks slide (blanks jump) into their places on the reel.
    void ShiftBlocksToSlotPosition(float time, bool isSingleBlockSlot);
    /// Draws the reel scrolled by `amount` blocks.
    void RenderSpinOffset(float amount, bool isSingleBlockSlot);
    void PlaySlotWinAnimation();
    void PlaySlotLoseAnimation();
    void SetDimmerColor(engine::Color color);
    /// Where won power-ups start their flight: the reel's world position.
    engine::Vec3 powerUpPosition() const;

    std::vector<engine::Handle<GambleWinLoseSlot>> winLoseSlots;
    std::vector<engine::Handle<RewardBlock>> blockList;
    std::vector<std::string> blockIcons;
    bool isWinner = false;
    int rewardsOffsetPosition = 0;
};

class GambleScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/ActiveSkills/Gamble";
    static constexpr const char* RewardPsPath = "ParticleSystem/Heroes/ActiveSkills/GambleReward";
    static constexpr const char* ConfettiPsPath = "ParticleSystem/Heroes/ActiveSkills/GambleConfetti";
    static constexpr int NUM_TRIPLE_SLOTS_GROUPS = 2;
    static constexpr int NUM_BLOCKS_PER_SLOT = SlotGroup::NUM_BLOCKS_PER_SLOT;
    /// Blocks of the machine: one per column of a seven-column board.
    static constexpr int NUM_BLOCKS = NUM_TRIPLE_SLOTS_GROUPS * NUM_BLOCKS_PER_SLOT + 1;
    static constexpr engine::Vec3 SINGLE_SLOT_POS{3, 0, 0};
    static constexpr engine::Vec3 SINGLE_SLOT_OFFSET{6, 0, 0};
    static constexpr float BACKGROUND_BLUR_FADE_TIME = 2;
    static constexpr float GLOW_SLOT_TIME = 1;
    static constexpr float SPAWN_TIME = 1;
    static constexpr float POST_SPAWN_WAIT = 0.4f;
    static constexpr float REVEAL_OFFSET_TIME = 0.08f;
    static constexpr float SHIFT_TIME = 0.6f;
    static constexpr float SHIFT_TO_SLOT_SPAWN_WAIT = 0.35f;  ///< each of two waits
    static constexpr float SLOT_SPAWN_TIME = 0.4f;
    static constexpr float SLOT_SPAWN_TO_REVEAL_REST_TIME = 0.2f;  ///< each of two waits
    static constexpr float SPIN_TIME = 2;
    static constexpr float spinOffsetAmount = 33;

    /// Registers the machine's template and its two bursts.
    static void RegisterTemplates();

    /// Builds the reels and blocks; the template calls it as it builds the machine.
    void Init();
    /// Checks, lays out and starts one play (sorting `enemyIndexPos` in place); true when the
    /// play runs, false (logged, nothing shown, no action run) when it is refused.
    bool PlayGamble(std::vector<int>& enemyIndexPos, const std::vector<std::string>& potentialRewardList,
                    const std::vector<std::vector<std::string>>& actualRewards, int winBlocksInFirstSet,
                    int winBlocksInSecondSet, std::vector<std::function<void()>> onCompletes);
    /// The world position of reel `slot` (0, 1: three-block reels, 2: the one-block reel),
    /// the index clamped to them.
    engine::Vec3 GetPowerUpSpawnPosition(int slot) const;

    static float QuartInOut(float k);

    std::vector<engine::Handle<SlotGroup>> allSlotGroupList;
    std::vector<engine::Handle<RewardBlock>> rewardBlockList;
    engine::Handle<engine::SpriteRenderer> backgroundBlur;
    engine::Color backgroundBlurColor{0.05f, 0.02f, 0.12f, 0.6f};
    engine::Vec3 enemyStartBoardPos{};

private:
    void HideAllSlots();
    void HideAllBlocks();
    static engine::Routine PlayGambleRoutine(GambleScript* self, std::vector<int> enemyIndexPos, int first, int second,
                                             std::vector<std::function<void()>> onCompletes);
    static engine::Routine ShowRewardsFromEnemies(GambleScript* self, std::vector<int> enemyIndexPos, float time);
    static engine::Routine SpinSlots(GambleScript* self);
    void GlowWinSlots();
};
