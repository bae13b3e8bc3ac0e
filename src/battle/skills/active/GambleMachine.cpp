/*
 * Plays a slot-machine show for rewards that were decided beforehand; chance here only picks
 * filler icons and where each reel stops. The machine builds two kinds of reel, three blocks wide
 * and one block wide, each with one spare block that lets icons wrap round while spinning.
 * PlayGamble checks its input, hides everything, hands icons to the reels and starts one routine.
 * That routine reveals blocks at the enemies' columns, moves them into the reels, spins, shows the
 * result, runs the caller's actions and finally destroys the machine. The null flag on blocks and
 * the winner flag on reels carry the outcome from the assignment to the later steps.
 */
#include "src/battle/skills/active/GambleMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"

namespace {

// ---- the look ----
constexpr const char* kArt = "SkillEffects";
constexpr engine::Vec2 kCardSize{0.92f, 0.92f};
constexpr engine::Vec2 kIconSize{0.66f, 0.66f};
constexpr engine::Vec2 kFrameSize{1, 1};
// The dimmer lies above card and icon but below the frame, so it darkens a block's content and
// leaves the frame's colour alone.
constexpr int kBackdropOrder = 40, kCardOrder = 42, kIconOrder = 43, kDimmerOrder = 44, kFrameOrder = 45;
// Black as an additive colour adds nothing, so this is the resting state that flashes fade back
// to.
constexpr engine::Color kNoAdd{0, 0, 0, 1};
// The dimmer is a sprite over the block: a winner's clears, a loser's darkens the block.
constexpr engine::Color kLostDimmer{0, 0, 0, 0.65f};
constexpr BurstLook kReward{"RewardSpark", {1, 0.95f, 0.5f, 1}, {1, 0.6f, 0.1f, 0}, 3, 0.25f, 0.8f, 24};
constexpr BurstLook kConfetti{"Sparkle", {0.9f, 0.5f, 1, 1}, {0.3f, 0.9f, 1, 0}, 2.2f, 0.18f, 1.2f, 30};

/// A reel of `frames` blocks' frames and no block yet.
engine::GameObject* BuildReel(engine::Transform* parent, int frames) {
    engine::GameObject* reel = engine::GameObject::Create("SlotGroup", parent);
    auto* group = reel->AddComponent<SlotGroup>();
    for (int i = 0; i < frames; ++i) {
        engine::GameObject* frame = engine::GameObject::Create("GambleWinLoseSlot", &reel->transform());
        // Three frames sit at x = -1, 0 and 1, with the reel's origin on the middle one; a lone
        // frame sits on the origin.
        frame->transform().SetLocalPosition({frames == 1 ? 0.0f : float(i - 1), 0, 0});
        auto* slot = frame->AddComponent<GambleWinLoseSlot>();
        engine::SpriteRenderer* win = viewparts::SpritePart(frame->transform(), kArt, "gambleWinFrame", kFrameSize, kFrameOrder);
        engine::SpriteRenderer* lose = viewparts::SpritePart(frame->transform(), kArt, "gambleLoseFrame", kFrameSize, kFrameOrder);
        engine::SpriteRenderer* dimmer = viewparts::SpritePart(frame->transform(), kArt, "gambleDimmer", kCardSize, kDimmerOrder);
        dimmer->color = engine::Color::Clear();
        slot->winSlot = &win->gameObject();
        slot->loseSlot = &lose->gameObject();
        slot->winSlotSprite = win;
        slot->loseSlotSprite = lose;
        slot->dimmer = dimmer;
        // Must follow the assignments above: Reset works through these references, and without
        // them both frames would stay visible.
        slot->Reset();
        group->winLoseSlots.emplace_back(slot);
    }
    return reel;
}

RewardBlock* BuildBlock(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("RewardBlock", parent);
    auto* block = object->AddComponent<RewardBlock>();
    block->card = viewparts::SpritePart(object->transform(), kArt, "gambleCard", kCardSize, kCardOrder);
    block->icon = viewparts::SpritePart(object->transform(), RewardBlock::IconCollection, SlotGroup::nullRewardIcon,
                                        kIconSize, kIconOrder);
    // A new block is hidden until it is revealed. This needs card and icon to be set already.
    block->HideAndReset();
    return block;
}

engine::GameObject* BuildMachine(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Gamble", parent);
    auto* machine = root->AddComponent<GambleScript>();
    // The backdrop covers the board behind the reels.
    engine::SpriteRenderer* backdrop = viewparts::SpritePart(root->transform(), kArt, "gambleBackdrop", {8, 1.6f}, kBackdropOrder);
    machine->backgroundBlur = backdrop;
    // Comes after the backdrop is assigned, because Init also makes the backdrop transparent.
    machine->Init();
    return root;
}

// Used for the reels' appearance only. What is won arrives in PlayGamble's arguments and does not
// depend on these draws.
engine::Random& Cosmetic() { return engine::Engine::Current().cosmeticRandom(); }

void SetScaleX(engine::GameObject& object, float x) {
    const engine::Vec3 scale = object.transform().LocalScale();
    object.transform().SetLocalScale({x, scale.y, scale.z});
}

/// The sign-keeping remainder of `a` by `b`, as the reels' arithmetic reads it.
float Remainder(float a, float b) { return std::fmod(a, b); }

}  // namespace

// ---------------------------------------------------------------------------------------
// RewardBlock

void RewardBlock::RevealCard(float time, bool revealAsNull) {
    // Both sprites were switched off by HideAndReset, so they have to be active before the scaling
    // can be seen.
    Show();
    if (revealAsNull) {
        // A blank block grows in plainly; one with a reward or filler icon also gets the elastic
        // overshoot and a white flash that fades out.
        ZVTool::Scale(&gameObject(), {0, 0, 0}, {1, 1, 1}, time);
        return;
    }
    ZVTool::Scale(&gameObject(), {0, 0, 0}, {1, 1, 1}, time, engine::Ease::OutElastic);
    ZVTool::FadeAdditiveColor(icon.Get(), {1, 1, 1, 1}, kNoAdd, time);
}

void RewardBlock::HideAndReset() {
    // Clearing the flag here means blocks must be hidden before icons are assigned, never between
    // the assignment and the reveal, or blanks would be treated as ordinary blocks.
    InstantiatedAsNull = false;
    if (engine::SpriteRenderer* shown = icon.Get()) shown->gameObject().SetActive(false);
    if (engine::SpriteRenderer* shown = card.Get()) shown->gameObject().SetActive(false);
}

void RewardBlock::Show() {
    if (engine::SpriteRenderer* shown = icon.Get()) shown->gameObject().SetActive(true);
    if (engine::SpriteRenderer* shown = card.Get()) shown->gameObject().SetActive(true);
}

void RewardBlock::SetIcon(const std::string& iconName) {
    if (engine::SpriteRenderer* shown = icon.Get()) shown->SetSprite(IconCollection, iconName);
}

const std::string& RewardBlock::IconName() const {
    // The function returns a reference, so a block without an icon needs an empty string that
    // outlives the call.
    static const std::string none;
    const engine::SpriteRenderer* shown = icon.Get();
    return shown ? shown->SpriteName() : none;
}

// ---------------------------------------------------------------------------------------
// GambleWinLoseSlot

void GambleWinLoseSlot::Reset() {
    for (engine::GameObject* frame : {winSlot.Get(), loseSlot.Get()})
        if (frame) frame->SetActive(false);
    // Undoes what the win and lose animations did to the tint and the additive colour, so a reel
    // can be shown afresh.
    if (engine::SpriteRenderer* sprite = winSlotSprite.Get()) sprite->color = winColor;
    if (engine::SpriteRenderer* sprite = loseSlotSprite.Get()) sprite->color = loseColor;
    for (engine::SpriteRenderer* sprite : {winSlotSprite.Get(), loseSlotSprite.Get()})
        if (sprite) sprite->addColor = kNoAdd;
    SetDimmerColor(engine::Color::Clear());
}

void GambleWinLoseSlot::InitSlot(bool isWinSlot) {
    // The type is remembered because FadeIn chooses its frame, tint and dimmer by it. Only the
    // chosen frame is switched on and the other is not switched off, so Reset has to come first.
    isWinSlotType = isWinSlot;
    if (engine::GameObject* frame = (isWinSlot ? winSlot : loseSlot).Get()) frame->SetActive(true);
}

void GambleWinLoseSlot::FadeIn() {
    const engine::Color tint = isWinSlotType ? winColor : loseColor;
    // The fade runs from the same tint with zero alpha, so only the opacity changes and not the
    // hue.
    if (engine::GameObject* frame = (isWinSlotType ? winSlot : loseSlot).Get())
        ZVTool::Fade(frame, {tint.r, tint.g, tint.b, 0}, tint, 0.6f);
    // A losing frame also darkens the block beneath it; a winning frame leaves its block bright.
    if (!isWinSlotType)
        if (engine::SpriteRenderer* shade = dimmer.Get())
            ZVTool::Fade(&shade->gameObject(), engine::Color::Clear(), dimmerColor, 0.6f);
}

void GambleWinLoseSlot::PlayWinAnim() {
    // Both sprites are changed without asking for the type, since InitSlot activated just one of
    // them and the other stays unseen.
    for (engine::SpriteRenderer* sprite : {winSlotSprite.Get(), loseSlotSprite.Get()})
        if (sprite) sprite->addColor = {1, 1, 1, 1};
}

void GambleWinLoseSlot::PlayLoseAnim() {
    for (engine::SpriteRenderer* sprite : {winSlotSprite.Get(), loseSlotSprite.Get()})
        if (sprite) sprite->color = {0, 0, 0, 1};
}

void GambleWinLoseSlot::SetDimmerColor(engine::Color color) {
    if (engine::SpriteRenderer* shade = dimmer.Get()) shade->color = color;
}

// ---------------------------------------------------------------------------------------
// SlotGroup

void SlotGroup::AddBlockToSlot(RewardBlock* block) { blockList.emplace_back(block); }

void SlotGroup::AddBufferBlock() {
    // Has to be called after the real blocks are added, as the spin treats the last entry as the
    // spare. It is not entered in the machine's rewardBlockList, so no enemy reveals it.
    RewardBlock* block = BuildBlock(&transform());
    AddBlockToSlot(block);
    block->HideAndReset();
}

void SlotGroup::HideBlocks() {
    for (const auto& handle : blockList)
        if (RewardBlock* block = handle.Get()) block->HideAndReset();
}

void SlotGroup::ShowBlocks() {
    for (const auto& handle : blockList)
        if (RewardBlock* block = handle.Get()) block->Show();
}

void SlotGroup::HideAndReset() {
    // Spawn shrinks the reel and GlowWinSlots scales it again, so the size is restored along with
    // the frames. Blocks and isWinner are left as they are.
    transform().SetLocalScale({1, 1, 1});
    for (const auto& handle : winLoseSlots)
        if (GambleWinLoseSlot* slot = handle.Get()) slot->Reset();
}

void SlotGroup::RevealNullBlocks() {
    for (const auto& handle : blockList) {
        RewardBlock* block = handle.Get();
        if (!block) continue;
        // Blanks were not part of the reveal at the enemies, so they grow in here. The others are
        // simply made visible, which also activates a spare block that still has zero width.
        if (block->InstantiatedAsNull)
            block->RevealCard(0.6f, true);
        else
            block->Show();
    }
}

void SlotGroup::Spawn(float time, int numWinSlots, bool isSingleBlock) {
    if (isSingleBlock) {
        if (winLoseSlots.size() != 1) {
            ZVDebug::LogError("Incorrect number of Win Lose Slots for Single Slot", this);
            return;
        }
        // The single reel gets a winning frame whatever its outcome; numWinSlots is not looked at
        // on this path.
        if (GambleWinLoseSlot* slot = winLoseSlots[0].Get()) {
            slot->transform().SetLocalPosition({0, 0, 0});
            slot->InitSlot(true);
            slot->FadeIn();
        }
    } else {
        if (winLoseSlots.size() != size_t(NUM_BLOCKS_PER_SLOT)) {
            ZVDebug::LogError("Incorrect number of Win Lose Slots", this);
            return;
        }
        // Picked by numWinSlots - 1: one winning frame is the middle one, two are the middle and
        // the right, three are all of them.
        static constexpr std::array<std::array<bool, 3>, 3> kTypes{{{false, true, false},   // 1 winner
                                                                    {false, true, true},    // 2
                                                                    {true, true, true}}};   // 3
        // Any other count, such as 0, draws no frames at all, while the reel still shrinks below.
        if (numWinSlots >= 1 && numWinSlots <= 3)
            for (int i = 0; i < NUM_BLOCKS_PER_SLOT; ++i)
                if (GambleWinLoseSlot* slot = winLoseSlots[size_t(i)].Get()) {
                    slot->transform().SetLocalPosition({float(i - 1), 0, 0});
                    slot->InitSlot(kTypes[size_t(numWinSlots - 1)][size_t(i)]);
                    slot->FadeIn();
                }
    }
    // Leaves room for the result: GlowWinSlots later grows a winner back to full size and shrinks
    // a loser further to 0.5.
    ZVTool::Scale(&gameObject(), {1, 1, 1}, {0.8f, 0.8f, 0.8f}, time);
}

void SlotGroup::AssignRewardIcons(const std::vector<std::string>& rewards,
                                  const std::vector<std::string>& potentialRewards, int n, int numWinSlots) {
    // r is the number of rewards and n the number of filled blocks in this reel. More rewards than
    // blocks is an error and turns the reel into a blank loser.
    const int r = int(rewards.size());
    isWinner = r > 0;
    if (r > n) {
        ZVDebug::LogError("There aren't enough blocks to win this reward", this);
        // Blanks, so the reel still draws: it shows nothing it could not pay.
        blockIcons.assign(NUM_BLOCKS_PER_SLOT, nullRewardIcon);
        isWinner = false;
        rewardsOffsetPosition = 0;
    } else {
        blockIcons.assign(NUM_BLOCKS_PER_SLOT, {});
        // With a reward present r <= n holds here, so n is at least 1 and the range is not empty.
        // Without one the offset starts at 0.
        int o = r > 0 ? Cosmetic().Range(0, n) : 0;
        for (int i = 0; i < n; ++i) {
            // Rewards are laid out from the offset and wrap round: with n = 3, o = 2 and two
            // rewards, they go to blocks 2 and 0, and block 1 gets a filler icon.
            std::string& slot = blockIcons[size_t((i + o) % n)];
            if (i < r)
                slot = rewards[size_t(i)];
            else
                slot = potentialRewards.empty() ? std::string(nullRewardIcon)
                                                : potentialRewards[size_t(Cosmetic().Range(0, int(potentialRewards.size())))];
        }
        // Where the reel stops: the adjustments put the rewards on the win frames.
        if (numWinSlots == 2 && r == 1) {
            if (o == 0) o = -1;
            else if (o == 2) o = 3;
        } else if (numWinSlots == 2 && r == 2 && n == 2) {
            if (o == 1) o = 0;
        } else if (numWinSlots == 1 && r == 0 && n == 2) {
            o = -1;
        } else if (numWinSlots == 1 && r == 0 && n == 1) {
            // The offset was 0 here, so the reel stops at -1 or 1, never at 0, where its only
            // filler icon lies.
            o += Cosmetic().Range(0, 2) == 0 ? -1 : 1;
        }
        rewardsOffsetPosition = o;
        // Blocks beyond the filled ones become blanks: with n = 1 that is blocks 1 and 2, with n =
        // 0 the whole reel.
        for (int k = std::max(n, 0); k < NUM_BLOCKS_PER_SLOT; ++k) blockIcons[size_t(k)] = nullRewardIcon;
    }
    for (int k = 0; k < NUM_BLOCKS_PER_SLOT && k < int(blockList.size()); ++k)
        if (RewardBlock* block = blockList[size_t(k)].Get()) {
            block->SetIcon(blockIcons[size_t(k)]);
            // Only ever sets the flag, relying on HideAndReset to have cleared it. The flag delays
            // the block's appearance until RevealNullBlocks.
            if (blockIcons[size_t(k)] == nullRewardIcon) block->SetInstantiatedAsNull(true);
        }
    if (blockList.size() > size_t(NUM_BLOCKS_PER_SLOT))
        if (RewardBlock* buffer = blockList.back().Get()) {
            // The spare block starts with zero width, so it is invisible until RenderSpinOffset
            // gives it one.
            buffer->SetIcon(blockIcons[0]);
            buffer->transform().SetLocalScale({0, 1, 1});
        }
}

void SlotGroup::AssignSingleRewardIcons(const std::vector<std::string>& rewards) {
    isWinner = !rewards.empty();
    // Just the first reward is shown; further entries in the list have no effect on this reel.
    blockIcons.assign(1, isWinner ? rewards.front() : std::string(nullRewardIcon));
    for (size_t k = 0; k < blockList.size(); ++k)
        if (RewardBlock* block = blockList[k].Get()) {
            block->SetIcon(blockIcons[0]);
            if (!isWinner) block->SetInstantiatedAsNull(true);
            // The spare carries the same icon as the visible block, so the reel can turn without
            // changing icons.
            if (k > 0) block->transform().SetLocalScale({0, 1, 1});
        }
}

void SlotGroup::ShiftBlocksToSlotPosition(float time, bool isSingleBlockSlot) {
    for (size_t i = 0; i < blockList.size(); ++i) {
        RewardBlock* block = blockList[i].Get();
        if (!block) continue;
        // The single reel's spare stays where it is until the spin places it.
        if (isSingleBlockSlot && i > 0) continue;
        const engine::Vec3 place{isSingleBlockSlot ? 0.0f : -1.0f + float(i), 0, 0};
        // Blanks are still hidden at this point, so they can jump into place; visible blocks
        // travel there from their enemy's column.
        if (block->InstantiatedAsNull)
            block->transform().SetLocalPosition(place);
        else
            ZVTool::MoveToLocal(&block->gameObject(), place, time, engine::Ease::OutBounce);
    }
}

// Draws the reel after it has turned by `amount` blocks, moving content to the right. The whole
// part selects the icons and the fraction shifts the blocks. The list must hold the real blocks
// followed by the spare one, because the first and the last share a single block's width between
// the two edges.
void SlotGroup::RenderSpinOffset(float amount, bool isSingleBlockSlot) {
    const float width = isSingleBlockSlot ? 1.0f : float(NUM_BLOCKS_PER_SLOT);
    const float left = -width / 2;
    float a = amount;
    // A whole number would give the first block zero width, so it is nudged and f stays strictly
    // between 0 and 1.
    if (a == std::floor(a)) a += 0.001f;
    const float f = a - std::floor(a);
    const size_t last = blockList.size() - 1;
    for (size_t i = 0; i < blockList.size(); ++i) {
        RewardBlock* block = blockList[i].Get();
        if (!block) continue;
        engine::Transform& t = block->transform();
        // With three blocks and f = 0.25, the first is 0.25 wide at -1.375, the next two are full
        // at -0.75 and 0.25, and the spare is 0.75 wide at 1.125. Together they fill -1.5 to 1.5
        // exactly.
        if (i == 0) {
            SetScaleX(block->gameObject(), f);
            t.SetLocalPosition({left + f / 2, 0, 0});
        } else if (i == last) {
            SetScaleX(block->gameObject(), 1 - f);
            t.SetLocalPosition({left + width - (1 - f) / 2, 0, 0});
        } else {
            t.SetLocalPosition({left + f + float(i) - 0.5f, 0, 0});
        }
    }
    // Both blocks of a single reel show the same icon, so placing them is enough.
    if (isSingleBlockSlot || blockIcons.size() != size_t(NUM_BLOCKS_PER_SLOT)) return;
    // Maps a positive offset into -3 up to 0, so that truncation and the absolute value give an
    // index from 0 to 2. For a = 4.25, b is -1.75 and the blocks show icons 1, 2 and 0. For a =
    // 5.1, b is -0.9 and they show 0, 1 and 2: each icon has moved one block to the right just as
    // f starts over.
    const float b = a > 0 ? Remainder(a, 3) - 3 : a;
    const auto iconAt = [&](float value) {
        const int index = std::abs(int(std::trunc(value)) % 3);
        return blockIcons[size_t(index)];
    };
    for (size_t i = 0; i < last; ++i)
        if (RewardBlock* block = blockList[i].Get()) block->SetIcon(iconAt(b - float(i)));
    // The spare repeats the first block's icon, so what is cut off at the right edge comes back in
    // at the left.
    if (RewardBlock* buffer = blockList[last].Get()) buffer->SetIcon(iconAt(b));
}

void SlotGroup::PlaySlotWinAnimation() {
    for (const auto& handle : winLoseSlots)
        if (GambleWinLoseSlot* slot = handle.Get()) slot->PlayWinAnim();
}

void SlotGroup::PlaySlotLoseAnimation() {
    for (const auto& handle : winLoseSlots)
        if (GambleWinLoseSlot* slot = handle.Get()) slot->PlayLoseAnim();
}

void SlotGroup::SetDimmerColor(engine::Color color) {
    for (const auto& handle : winLoseSlots)
        if (GambleWinLoseSlot* slot = handle.Get()) slot->SetDimmerColor(color);
}

engine::Vec3 SlotGroup::powerUpPosition() const { return transform().Position(); }

// ---------------------------------------------------------------------------------------
// GambleScript

void GambleScript::RegisterTemplates() {
    // These registrations must precede any use of the three paths; the two bursts are spawned by
    // path during the show.
    engine::Templates::Register(TemplatePath, BuildMachine);
    RegisterBurstTemplate(RewardPsPath, kReward);
    RegisterBurstTemplate(ConfettiPsPath, kConfetti);
}

void GambleScript::Init() {
    // The lists are rebuilt in a fixed order: the blocks of the triple reels from left to right,
    // then the single one. ShowRewardsFromEnemies pairs them by index with the sorted enemy
    // columns, so this order decides which reel an enemy's block ends up in.
    allSlotGroupList.clear();
    rewardBlockList.clear();
    const auto addReel = [this](int blocks) {
        engine::GameObject* reel = BuildReel(&transform(), blocks);
        auto* group = reel->GetComponent<SlotGroup>();
        for (int i = 0; i < blocks; ++i) {
            RewardBlock* block = BuildBlock(&reel->transform());
            rewardBlockList.emplace_back(block);
            group->AddBlockToSlot(block);
        }
        group->AddBufferBlock();
        group->HideBlocks();
        allSlotGroupList.emplace_back(group);
        return reel;
    };
    for (int k = 0; k < NUM_TRIPLE_SLOTS_GROUPS; ++k) addReel(NUM_BLOCKS_PER_SLOT);
    // Has to be added last: later steps recognise the single reel by its index 2.
    addReel(1)->transform().SetLocalPosition(SINGLE_SLOT_POS);
    HideAllSlots();
    if (engine::SpriteRenderer* backdrop = backgroundBlur.Get()) backdrop->color = engine::Color::Clear();
}

void GambleScript::HideAllSlots() {
    for (const auto& handle : allSlotGroupList)
        if (SlotGroup* group = handle.Get()) group->HideAndReset();
}

void GambleScript::HideAllBlocks() {
    for (const auto& handle : allSlotGroupList)
        if (SlotGroup* group = handle.Get()) group->HideBlocks();
}

bool GambleScript::PlayGamble(std::vector<int>& enemyIndexPos, const std::vector<std::string>& potentialRewardList,
                              const std::vector<std::vector<std::string>>& actualRewards, int winBlocksInFirstSet,
                              int winBlocksInSecondSet, std::vector<std::function<void()>> onCompletes) {
    // Both checks come before anything is changed. On false no routine has started and none of the
    // onCompletes will run.
    if (actualRewards.size() != 3) {
        ZVDebug::LogError("Reward size is incorect", this);
        return false;
    }
    const StageScript* board = StageScript::Of(*this);
    if (!board || board->Columns < int(enemyIndexPos.size()) || allSlotGroupList.size() != 3) {
        ZVDebug::LogError("Incorrect number of enemy indexes", this);
        return false;
    }
    const StageCell* origin = board->GetCell(0, 0);
    // Columns are one unit wide, counted from the x of the cell at (0, 0). Without that cell they
    // are counted from 0.
    enemyStartBoardPos = {origin ? origin->Position().x : 0, 0, 0};
    // Sorts the caller's own vector. Blocks then appear from left to right, in the same order as
    // their places in the reels.
    std::ranges::sort(enemyIndexPos);
    // Hiding comes before the icons are assigned, because it clears the null flags that the
    // assignment sets.
    HideAllBlocks();
    HideAllSlots();
    const int n = int(enemyIndexPos.size());
    for (int k = 0; k < NUM_TRIPLE_SLOTS_GROUPS; ++k)
        if (SlotGroup* reel = allSlotGroupList[size_t(k)].Get()) {
            // A reel's origin is its middle block, so the first lies at column 1 and covers 0 to
            // 2, and the second lies at 4 and covers 3 to 5.
            reel->transform().SetLocalPosition(enemyStartBoardPos + engine::Vec3{float(3 * k + 1), 0, 0});
            // The number of enemies that fill this reel: with n = 5 the first gets 3 and the
            // second 2; with n = 2 they get 2 and 0.
            reel->AssignRewardIcons(actualRewards[size_t(k)], potentialRewardList,
                                    std::clamp(n - NUM_BLOCKS_PER_SLOT * k, 0, NUM_BLOCKS_PER_SLOT),
                                    k == 0 ? winBlocksInFirstSet : winBlocksInSecondSet);
        }
    if (SlotGroup* single = allSlotGroupList[2].Get()) {
        single->transform().SetLocalPosition(enemyStartBoardPos + SINGLE_SLOT_OFFSET);
        single->AssignSingleRewardIcons(actualRewards[2]);
    }
    StartRoutine(PlayGambleRoutine(this, enemyIndexPos, winBlocksInFirstSet, winBlocksInSecondSet, std::move(onCompletes)));
    return true;
}

engine::Vec3 GambleScript::GetPowerUpSpawnPosition(int slot) const {
    if (allSlotGroupList.empty()) return transform().Position();
    // An index out of range is clamped to the nearest reel, so -1 gives the first and 9 the last.
    // If there is no reel, the machine's own position is used.
    const SlotGroup* group = allSlotGroupList[size_t(std::clamp(slot, 0, int(allSlotGroupList.size()) - 1))].Get();
    return group ? group->powerUpPosition() : transform().Position();
}

float GambleScript::QuartInOut(float k) {
    const float j = 2 * k;
    // Rises from 0 to 1, slow at both ends: 0.25 gives 0.03125, 0.75 gives 0.96875, and the two
    // halves meet at 0.5.
    if (j < 1) return 0.5f * j * j * j * j;
    const float m = j - 2;
    return -0.5f * (m * m * m * m - 2);
}

engine::Routine GambleScript::PlayGambleRoutine(GambleScript* self, std::vector<int> enemyIndexPos, int first, int second,
                                                std::vector<std::function<void()>> onCompletes) {
    if (engine::SpriteRenderer* backdrop = self->backgroundBlur.Get())
        ZVTool::Fade(&backdrop->gameObject(), engine::Color::Clear(), self->backgroundBlurColor, BACKGROUND_BLUR_FADE_TIME);
    co_await ShowRewardsFromEnemies(self, enemyIndexPos, SPAWN_TIME);
    co_await engine::WaitSeconds(POST_SPAWN_WAIT);
    for (size_t k = 0; k < self->allSlotGroupList.size(); ++k)
        if (SlotGroup* reel = self->allSlotGroupList[k].Get()) reel->ShiftBlocksToSlotPosition(SHIFT_TIME, k == 2);
    AudioController::PlayDelaySound(SoundEnum::ActiveSkillGambleClunk, AudioGroup::SFX, 1, 0.41);
    co_await engine::WaitSeconds(SHIFT_TO_SLOT_SPAWN_WAIT);
    // Blanks appear only once the moving blocks have had time to settle, filling the gaps they
    // left in the reels.
    for (const auto& handle : self->allSlotGroupList)
        if (SlotGroup* reel = handle.Get()) reel->RevealNullBlocks();
    co_await engine::WaitSeconds(SHIFT_TO_SLOT_SPAWN_WAIT);
    // The two triple reels use the caller's counts of winning frames; the 1 passed for the single
    // reel is ignored by Spawn.
    for (size_t k = 0; k < self->allSlotGroupList.size(); ++k)
        if (SlotGroup* reel = self->allSlotGroupList[k].Get())
            reel->Spawn(SLOT_SPAWN_TIME, k == 0 ? first : k == 1 ? second : 1, k == 2);
    co_await engine::WaitSeconds(SLOT_SPAWN_TO_REVEAL_REST_TIME);
    co_await engine::WaitSeconds(SLOT_SPAWN_TO_REVEAL_REST_TIME);
    co_await SpinSlots(self);
    self->GlowWinSlots();
    // Lets the scaling started by GlowWinSlots, which lasts equally long, play out before
    // everything is hidden.
    co_await engine::WaitSeconds(GLOW_SLOT_TIME);
    self->HideAllBlocks();
    self->HideAllSlots();
    const CoreGameController* battle = BattleLink::Of(*self);
    // Hiding the reels kept isWinner and their positions, so the reward bursts still appear where
    // the winning reels stood.
    for (const auto& handle : self->allSlotGroupList)
        if (SlotGroup* reel = handle.Get(); reel && reel->isWinner)
            CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, RewardPsPath, reel->powerUpPosition(), 2);
    // The actions run in order, with empty ones skipped, before the machine is destroyed, so
    // GetPowerUpSpawnPosition can still answer from the reels.
    for (const auto& action : onCompletes)
        if (action) action();
    // The fade ends later, when the machine may already be gone, so the callback holds a handle.
    const engine::Handle<GambleScript> machine(self);
    const auto goAway = [machine] {
        if (GambleScript* living = machine.Get()) engine::Destroy(&living->gameObject());
    };
    if (engine::SpriteRenderer* backdrop = self->backgroundBlur.Get())
        ZVTool::Fade(&backdrop->gameObject(), self->backgroundBlurColor, engine::Color::Clear(),
                     BACKGROUND_BLUR_FADE_TIME, 0, false, {}, goAway);
    else
        goAway();
}

engine::Routine GambleScript::ShowRewardsFromEnemies(GambleScript* self, std::vector<int> enemyIndexPos, float time) {
    // Enemies beyond the number of blocks reveal nothing.
    const size_t shown = std::min(enemyIndexPos.size(), self->rewardBlockList.size());
    for (size_t i = 0; i < shown; ++i) {
        if (RewardBlock* block = self->rewardBlockList[i].Get()) {
            const engine::Vec3 local = self->enemyStartBoardPos + engine::Vec3{float(enemyIndexPos[i]), 0, 0};
            block->transform().SetPosition(self->transform().Position() + local);
            block->RevealCard(time, false);
        }
        // Spaces out the reveals. `time` is only the length of a card's own growth and is not
        // waited for here, so the last card may still be growing when this routine ends.
        co_await engine::WaitSeconds(REVEAL_OFFSET_TIME);
    }
}

engine::Routine GambleScript::SpinSlots(GambleScript* self) {
    AudioController::PlaySound(SoundEnum::ActiveSkillGambleSpin);
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::Current().DeltaTime();
        const float t = elapsed / SPIN_TIME;
        if (t >= 1) break;
        // Progress is eased first and multiplied by the travel afterwards, so reels with different
        // stops start and slow down together.
        const float s = std::clamp(QuartInOut(t), 0.0f, 1.0f);
        for (size_t k = 0; k < self->allSlotGroupList.size(); ++k)
            if (SlotGroup* reel = self->allSlotGroupList[k].Get()) {
                const bool single = k == 2;
                // A triple reel travels spinOffsetAmount + 1 minus its stop: a stop of 1 gives the
                // plain amount, 0 one block more and -1 two more. The single reel has one icon and
                // needs no stop.
                const float amount =
                    single ? spinOffsetAmount * s : (spinOffsetAmount - float(reel->rewardsOffsetPosition) + 1) * s;
                reel->RenderSpinOffset(amount, single);
            }
        // Handing back a frame is what lets time advance between two passes of this loop.
        co_await engine::WaitFrames(1);
    }
}

void GambleScript::GlowWinSlots() {
    int winners = 0;
    const CoreGameController* battle = BattleLink::Of(*this);
    for (const auto& handle : allSlotGroupList) {
        SlotGroup* reel = handle.Get();
        if (!reel) continue;
        if (reel->isWinner) {
            ++winners;
            // Grows from the 0.8 that Spawn left, overshooting on the way to full size.
            ZVTool::ScaleTo(&reel->gameObject(), {1, 1, 1}, GLOW_SLOT_TIME, engine::Ease::OutElastic);
            reel->PlaySlotWinAnimation();
            CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, ConfettiPsPath, reel->powerUpPosition(), 2);
            // A winning reel can contain losing frames whose dimmer has faded in, so the shade is
            // lifted from the whole reel.
            reel->SetDimmerColor(engine::Color::Clear());
        } else {
            reel->PlaySlotLoseAnimation();
            ZVTool::ScaleTo(&reel->gameObject(), {0.5f, 0.5f, 0.5f}, GLOW_SLOT_TIME, engine::Ease::OutQuad);
            reel->SetDimmerColor(kLostDimmer);
        }
    }
    // The jackpot sound needs all three reels to win; one or two winners give the ordinary win
    // sound.
    AudioController::PlaySound(winners == 3   ? SoundEnum::ActiveSkillGambleResultJackpot
                               : winners == 0 ? SoundEnum::ActiveSkillGambleResultLoss
                                              : SoundEnum::ActiveSkillGambleResultWin);
}
