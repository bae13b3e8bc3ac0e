// The stage widgets of the world map in a real game run: the shared stage row's look in every
// state, a campaign row's stars and their animation, and the progress bar with its milestone
// previews, on a small campaign laid into the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/StageProgressionUI.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PulseFadeScript.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using engine::GameObject;

// Checks the stage widgets against a small campaign written into the shared MainCampaignModel. The
// shared-row tests feed a StageRowRequest of callbacks and rewards to a row and read its look
// back, while the campaign-row tests instantiate the template and initialise it from stage data in
// the model. The progress-bar tests lay a campaign, win stages, then call Rebuild, because the bar
// is compared only after it has been set up again from the model. Objects that are destroyed go at
// the end of a frame, so counts taken after a refresh need one frame to run first.
constexpr engine::Vec2 kRow{9.8f, 2.3f};

// The amounts differ, so items can be told apart: a count of 3 gives 100, 200 and 300. A count of
// zero gives an empty list.
std::vector<Item> Golds(int count) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) items.emplace_back(ItemType::Gold, 100 * (i + 1));
    return items;
}

class StageRows : public paneltest::InTheMenus {
protected:
    MainCampaignModel& Campaign() { return *MainCampaignModel::instance(); }

    // The object stays inactive while Build fills it, and is switched on before InitStageCommon
    // applies the request. The row lives in the scene; the caller gets a reference and does not
    // own it.
    BaseStageListItem& NewRow(const StageRowRequest& request) {
        GameObject* row = GameObject::Create("Row");
        row->SetActive(false);
        engine::RectTransform::On(*row).SetSizeDelta(kRow);
        BaseStageListItem* item = BaseStageListItem::Build(*row, kRow);
        row->SetActive(true);
        item->InitStageCommon(request);
        return *item;
    }

    /// One area: `normal` Normal stages and two Heroic ones, bosses and milestones where asked.
    void LayCampaign(int normal, const std::vector<int>& bosses, const std::vector<int>& milestones = {}) {
        AreaInfo area;
        area.AreaID = "AreaTest";
        // Index 0 is the Normal difficulty and index 1 the Heroic one. Boss and milestone indices
        // are zero-based and apply to Normal stages alone, so the two Heroic stages have neither.
        for (int d = 0; d < 2; ++d) {
            DifficultyInfo difficulty;
            for (int s = 0; s < (d == 0 ? normal : 2); ++s) {
                CampaignStageInfo stage;
                stage.StageId = "Test" + std::to_string(d) + "_" + std::to_string(s);
                stage.FarmRewards = Golds(1);
                stage.IsBossStage = d == 0 && std::find(bosses.begin(), bosses.end(), s) != bosses.end();
                if (d == 0 && std::find(milestones.begin(), milestones.end(), s) != milestones.end()) {
                    stage.MilestoneItemType = ItemType::Shard;
                    // The shard comes second, after gold, so a milestone preview that shows a
                    // shard must have matched MilestoneItemType and not simply taken the first
                    // reward.
                    stage.Rewards = {Item(ItemType::Gold, 5), Item(ItemType::Shard, 3, "Hero01")};
                }
                difficulty.Stages.push_back(std::move(stage));
            }
            area.Difficulties.push_back(std::move(difficulty));
        }
        std::vector<AreaInfo> areas;
        areas.push_back(std::move(area));
        // Replaces the model's areas, which lets a test lay a second, shorter campaign halfway
        // through.
        Campaign().SetAreas(std::move(areas));
        Campaign().UnlockStage(0, 0, 0, false);
    }
    // Takes a zero-based Normal stage index in the first area: Win(2) wins the stage that the
    // labels call 1-3.
    void Win(int stage, int stars = 3) { Campaign().UpdateStarsInStage({0, 0, stage}, stars, false); }
    std::vector<CampaignStageInfo*> NormalStages() { return Campaign().GetStages(0, DifficultyType::Normal); }

    // Reads the label's cached text, and gives an empty string when nothing has been cached.
    static std::string Id(const engine::Handle<ZVText>& label) { return label->cachedText.value_or(""); }
    // Dereferences the handle without a check, so it must refer to a live object.
    static bool Shown(const engine::Handle<GameObject>& object) { return object->ActiveInHierarchy(); }
};

// ---- the shared row -----------------------------------------------------------------------

struct RowCase {
    const char* name;
    // When false, the request's isStageUnlocked stays unset and the `unlocked` value below has no
    // effect.
    bool hasUnlockedTest;
    bool unlocked, completed, forceLock, findMode;
    const char* text;
    const char* sprite;  ///< empty: not checked (hidden)
    bool locked, current;
    size_t tiles;
    float tileAlpha;
    size_t places;  ///< tiles, then empty slots
};

TEST_F(StageRows, TheSharedRowShowsEachStateWithItsButtonMarkerOverlayAndTiles) {
    const float unearned = BaseStageListItem::kUnearnedTileAlpha;
    // Each row gets five first-time rewards and two farm rewards. Unwon, that makes seven
    // candidates cut to four tiles; won, the first-time ones drop out and the two farm tiles
    // remain.
    const RowCase cases[] = {
        // Won: the retry look, no first-time rewards, the farm tiles at full opacity and no empty slot.
        {"completed", true, true, true, false, false, "RETRY", "buttonDarkerBlue", false, false, 2, 1, 2},
        // Playable: the battle look with its marker, first-time tiles capped at four.
        {"current", true, true, false, false, false, "BATTLE", "buttonOrange", false, true, 4, unearned, 4},
        {"locked", true, false, false, false, false, "RETRY", "", true, false, 4, unearned, 4},
        {"no unlocked test", false, false, false, false, false, "BATTLE", "buttonOrange", false, true, 4, unearned, 4},
        {"force-locked", true, true, false, true, false, "RETRY", "", true, false, 4, unearned, 4},
        {"find mode", true, true, true, false, true, "FIND", "buttonLighterBlue", false, false, 2, 1, 2},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The callbacks capture the case by value, so they stay valid for as long as the row holds
        // them.
        StageRowRequest request{.isStageCompleted = [c] { return c.completed; },
                                .rewards = Golds(5),
                                .farmRewards = Golds(2),
                                .isFindMode = c.findMode,
                                .shouldForceLock = c.forceLock};
        // Without this callback the row counts as unlocked, which is why the "no unlocked test"
        // case expects the battle look although its `unlocked` is false.
        if (c.hasUnlockedTest) request.isStageUnlocked = [c] { return c.unlocked; };
        BaseStageListItem& row = NewRow(request);
        EXPECT_EQ(Id(row.battleButtonText), c.text);
        // The locked cases leave the sprite name empty because their button container is hidden;
        // their text is still compared.
        if (*c.sprite) {
            EXPECT_EQ(row.battleButtonSprite->SpriteName(), c.sprite);
        }
        EXPECT_EQ(row.IsLocked(), c.locked);
        EXPECT_EQ(Shown(row.lockedOverlay), c.locked);
        EXPECT_EQ(Shown(row.battleButtonContainer), !c.locked);
        EXPECT_EQ(Shown(row.currentLevelBGSprite), c.current);
        EXPECT_EQ(row.pulseFadeAdditiveScript->PulseEnabled(), c.current);
        EXPECT_FALSE(Shown(row.currentStageBattleIcon));
        // The overlay's colour depends on find mode alone, and is set even in the cases where the
        // overlay itself is hidden.
        EXPECT_EQ(row.lockedOverlaySprite->color, c.findMode ? BaseStageListItem::lightLockedOverlayColour
                                                             : BaseStageListItem::darkLockedOverlayColour);
        ASSERT_EQ(row.RewardTiles().size(), c.tiles);
        for (const auto& tile : row.RewardTiles())
            EXPECT_FLOAT_EQ(tile->GetComponent<RewardItemBackgroundScript>()->stageRewardBG->color.a, c.tileAlpha);
        // A stage still to win holds four places, tiles then empty slots; a won one its tiles alone.
        EXPECT_EQ(row.rewardOrigin->transform().Children().size(), c.places);
        engine::Destroy(row.gameObject());
    }
}

TEST_F(StageRows, AReturnToTheMenuRereadsTheStagesStateAndRebuildsTheTiles) {
    // Captured by reference below, so flipping it changes what the row's callback answers the next
    // time it is asked, without a new request.
    bool won = false;
    BaseStageListItem& row = NewRow({.isStageCompleted = [&won] { return won; },
                                     .isStageUnlocked = [] { return true; },
                                     .rewards = Golds(3),
                                     .farmRewards = Golds(1)});
    ASSERT_EQ(Id(row.battleButtonText), "BATTLE");
    // Three first-time rewards and one farm reward fill the four places exactly.
    ASSERT_EQ(row.RewardTiles().size(), 4u);
    won = true;
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::CoreGame);
    EXPECT_EQ(Id(row.battleButtonText), "BATTLE") << "only the return to the menu refreshes";
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    Engine().RunFrames(1);  // the replaced tiles go at the frame's end
    EXPECT_EQ(Id(row.battleButtonText), "RETRY");
    EXPECT_FALSE(Shown(row.currentLevelBGSprite));
    ASSERT_EQ(row.RewardTiles().size(), 1u) << "a won stage offers only its farm reward";
    EXPECT_EQ(row.rewardOrigin->transform().Children().size(), 1u) << "and no empty tile beside it";
}

TEST_F(StageRows, ATapOnARewardTileOpensWhatItIs) {
    // No isStageCompleted is given, and the row then counts as not won: its first-time XP tile
    // comes first and the farm gold second.
    BaseStageListItem& row = NewRow({.isStageUnlocked = [] { return true; },
                                     .rewards = std::vector<Item>{Item(ItemType::PlayerXP, 30)},
                                     .farmRewards = Golds(1)});
    ASSERT_EQ(row.RewardTiles().size(), 2u);
    for (size_t i = 0; i < row.RewardTiles().size(); ++i) {
        SCOPED_TRACE(i);
        // Lets frames pass before the click, both for the new row and after the previous panel was
        // closed.
        Engine().RunFrames(15);
        row.RewardTiles()[i]->clickItem->Click();
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        ASSERT_EQ(open.size(), 1u) << "the tap opens the item's panel";
        auto* info = dynamic_cast<ItemInfoPanelScript*>(open.back());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->itemNameText->text(), i == 0 ? "Player XP" : "Gold");
        // The panel has to be gone before the next tile is tapped, since the count above expects
        // exactly one open panel.
        open.back()->DestroyPanel();
        Engine().RunFrames(15);
    }
}

// ---- a campaign row -----------------------------------------------------------------------

TEST_F(StageRows, AHeroicRowHasDarkStarSlotsAndLightsOnlyTheStarsWon) {
    LayCampaign(3, {2});
    // Prepares the two rows compared below: the first Heroic stage with two stars, and the second
    // Normal stage unlocked but without stars.
    Campaign().UnlockStage(0, 1, 0, false);
    Campaign().UpdateStarsInStage({0, 1, 0}, 2, false);
    Campaign().UnlockStage(0, 0, 1, false);
    for (int difficulty : {1, 0}) {
        SCOPED_TRACE(difficulty);
        GameObject* made = engine::Templates::Instantiate(StageListItem::kTemplate);
        StageListItem& row = *made->GetComponent<StageListItem>();
        row.Init(*Campaign().GetStageData(0, difficulty, difficulty == 1 ? 0 : 1), false);
        const engine::Color background =
            difficulty == 1 ? StageListItem::heroicModeStarBGColour : StageListItem::normalModeStarBGColour;
        const int lit = difficulty == 1 ? 2 : 0;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(row.starBG[i]->color, background) << i;
            // Stars light from the left. With two won, indices 0 and 1 are on and 2 is off; with
            // none won, all three are off.
            EXPECT_EQ(row.starHighlights[i]->gameObject().ActiveSelf(), int(i) < lit) << i;
        }
        EXPECT_TRUE(made->ActiveSelf());
    }
    // Colour channels run from 0 to 1, so a byte value of 60 is stored as 60 / 255. The comparison
    // is exact.
    EXPECT_EQ(StageListItem::heroicModeStarBGColour.r, 60 / 255.0f);
}

TEST_F(StageRows, TheStarAnimationLightsTheStarsWithParticlesHoldsAndThenCallsBack) {
    LayCampaign(3, {2});
    Win(0);
    GameObject* made = engine::Templates::Instantiate(StageListItem::kTemplate);
    StageListItem& row = *made->GetComponent<StageListItem>();
    row.Init(*Campaign().GetStageData(0, 0, 0), false);
    // Init shows the three stars already won; this puts them back to none so the animation has
    // something to light.
    row.SetStarsForAnimation(0);
    for (const auto& star : row.starHighlights) ASSERT_FALSE(star->gameObject().ActiveSelf());
    bool calledBack = false;
    row.AnimateStarsReceived([&calledBack] { calledBack = true; });
    // No frame has run since the call, so the stars and their particles must come on at once, not
    // on the next update.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row.starHighlights[i]->gameObject().ActiveSelf()) << i;
        EXPECT_TRUE(row.starHighlightPS[i]->gameObject().ActiveSelf()) << i;
    }
    Engine().RunFrames(6);  // 0.1 s
    EXPECT_FALSE(calledBack) << "the stars hold 0.3 s";
    // Together with the six frames before, this makes 26 frames, about 0.43 s at the same rate,
    // which is past the 0.3 s hold.
    Engine().RunFrames(20);
    EXPECT_TRUE(calledBack);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row.starHighlights[i]->gameObject().ActiveSelf()) << i;
        // Only the particles end with the animation; the stars themselves stay lit.
        EXPECT_FALSE(row.starHighlightPS[i]->gameObject().ActiveSelf()) << i;
    }
}

TEST_F(StageRows, ARecordNamingNoStageHidesItsRow) {
    LayCampaign(3, {2});
    GameObject* made = engine::Templates::Instantiate(StageListItem::kTemplate);
    CampaignStageData missing;
    // The campaign has three Normal stages, indices 0 to 2, so index 7 finds none. Init must cope
    // with that by switching off its own object.
    missing.StageKey = {0, 0, 7};
    made->GetComponent<StageListItem>()->Init(missing, false);
    EXPECT_FALSE(made->ActiveSelf());
}

// ---- the progress bar ---------------------------------------------------------------------

class StageProgression : public StageRows {
protected:
    // The base set-up runs first, because the bar is built into the scene it prepares. Each test
    // gets a new bar on its own holder.
    void SetUp() override {
        StageRows::SetUp();
        GameObject* holder = GameObject::Create("Holder");
        engine::RectTransform::On(*holder).SetSizeDelta({10, 3});
        bar = StageProgressionUI::Build(*holder, 10, 0, 0);
    }
    // Dividers are set up before the previews, since each preview is parented to the divider of
    // its stage. Call this after every change to the model.
    void Rebuild() {
        bar->SetUpStageProgression(NormalStages());
        bar->SetupMapPreviewNodes(NormalStages());
        Engine().RunFrames(1);  // removed previews go at the frame's end
    }
    // Dividers left over from a longer campaign stay in the list switched off, so the list's size
    // alone does not tell how many are in use.
    int ActiveDividers() const {
        int active = 0;
        for (const auto& divider : bar->Dividers()) active += divider->ActiveSelf() ? 1 : 0;
        return active;
    }
    // An active divider can still be invisible: milestones are marked through the sprite's alpha,
    // separately from the object being active.
    float DividerAlpha(size_t i) const { return bar->Dividers()[i]->GetComponent<engine::SpriteRenderer>()->color.a; }
    /// The divider each live preview stands on, in preview order.
    std::vector<std::string> PreviewPlaces() const {
        std::vector<std::string> places;
        // Skips null handles and nodes already marked for destruction, so previews replaced by the
        // last rebuild are not counted.
        for (const auto& node : bar->PreviewNodes())
            if (node && !node->IsDestroyRequested()) places.push_back(node->transform().Parent()->gameObject().Name());
        return places;
    }

    // Set in SetUp, so it is null only before that has run.
    StageProgressionUI* bar = nullptr;
};

TEST_F(StageProgression, TheBarFillsFromThePreviousBossTowardTheNextOne) {
    LayCampaign(10, {4, 9});
    Rebuild();
    EXPECT_FLOAT_EQ(bar->Fill(), 0.001f) << "nothing won: the minimum";
    EXPECT_EQ(Id(bar->lastStageText), "1-5") << "the first boss ahead";
    EXPECT_EQ(ActiveDividers(), 5);
    // Wins indices 0 to 6, which passes the boss at 4. The bar then runs from that boss to the one
    // at 9, and the last win gives (6 - 4) / (9 - 4 - 1) = 2 / 4.
    for (int stage = 0; stage <= 6; ++stage) Win(stage);
    Rebuild();
    EXPECT_FLOAT_EQ(bar->Fill(), 0.5f) << "(6 - 4) / (9 - 4 - 1)";
    EXPECT_EQ(Id(bar->lastStageText), "1-10");
    // The dividers run from the area's first stage up to the next boss, not from the previous
    // boss: ten for the boss at index 9, as five for the one at 4.
    EXPECT_EQ(ActiveDividers(), 10);
    EXPECT_FLOAT_EQ(bar->stageProgressionBarEndGO->transform().LocalScale().x, 2) << "the cap keeps its size";
    LayCampaign(3, {2});
    Rebuild();
    EXPECT_EQ(bar->Dividers().size(), 10u) << "dividers are kept";
    EXPECT_EQ(ActiveDividers(), 3);
}

TEST_F(StageProgression, ThreePreviewsStandOnTheComingMilestonesAndMoveOnAsTheyAreWon) {
    // Four milestones lie ahead but three previews are shown, so the one at index 9 has to wait.
    LayCampaign(10, {9}, {2, 5, 8, 9});
    Rebuild();
    // Divider names use the zero-based stage index while the labels count from one, so the preview
    // on Divider2 reads 1-3.
    ASSERT_EQ(PreviewPlaces(), (std::vector<std::string>{"Divider2", "Divider5", "Divider8"}));
    EXPECT_EQ(bar->PreviewNodes()[0]->transform().LocalScale(), StageProgressionUI::mapPreviewNodeScaleLarge);
    EXPECT_EQ(bar->PreviewNodes()[1]->transform().LocalScale(), StageProgressionUI::mapPreviewNodeScaleSmall);
    EXPECT_LT(bar->PreviewNodes()[0]->transform().LocalPosition().z, bar->PreviewNodes()[2]->transform().LocalPosition().z)
        << "the first preview lies in front";
    EXPECT_EQ(Id(bar->PreviewNodes()[0]->stageText), "1-3");
    EXPECT_EQ(bar->PreviewNodes()[0]->itemDisplayScript->Type(), ItemType::Shard);
    // Index 9 is a milestone too, but has no preview yet, so its divider is still invisible like
    // those of ordinary stages.
    for (size_t i : {0u, 1u, 3u, 9u}) EXPECT_EQ(DividerAlpha(i), 0) << i;
    for (size_t i : {2u, 5u, 8u}) EXPECT_EQ(DividerAlpha(i), 1) << i;

    Win(2);
    Rebuild();
    // With index 2 won, the previews move up: 5 becomes the first and takes the large scale, and 9
    // enters as the third.
    EXPECT_EQ(PreviewPlaces(), (std::vector<std::string>{"Divider5", "Divider8", "Divider9"}));
    EXPECT_EQ(bar->PreviewNodes()[0]->transform().LocalScale(), StageProgressionUI::mapPreviewNodeScaleLarge);
    EXPECT_EQ(DividerAlpha(2), 1) << "a won milestone keeps its divider";
}

TEST_F(StageProgression, AMilestoneWithoutARewardOfItsKindIsLoggedAndNotPreviewed) {
    LayCampaign(4, {3}, {1});
    // A reference into the model, so the edit reaches the bar at the next Rebuild.
    CampaignStageInfo& stage = *Campaign().GetStageInfo(0, 0, 1);
    // The stage still offers gold and a shard, so no reward matches the new kind. The stage at
    // index 1 is the 1-2 named in the log line.
    stage.MilestoneItemType = ItemType::Rune;
    Rebuild();
    EXPECT_TRUE(PreviewPlaces().empty());
    EXPECT_TRUE(log.Contains("Could not find ItemType to match Milestone 1-2."));
}

}  // namespace
