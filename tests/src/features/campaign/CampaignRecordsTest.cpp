// The campaign's records: stage keys, the star rule of a stage's progress, its saved form,
// and the layout as the model reads it from "MainCampaignClient".
#include <gtest/gtest.h>

#include <string>
#include <optional>
#include <unordered_set>
#include <vector>

#include "src/model/CampaignStageInfo.h"
#include "src/model/CampaignStageKey.h"
#include "tests/src/features/campaign/CampaignFixture.h"

namespace {

using campaigntest::CampaignFixture;
using itemtest::Describe;

// ---- keys --------------------------------------------------------------------------------------

TEST(CampaignStageKeys, HashPrintAndCompareByTheirThreeIndices) {
    // The hash is 206839 + area * 529 + difficulty * 23 + stage, here 206839 + 0 + 23 + 4 =
    // 206866.
    const CampaignStageKey key{0, 1, 4};
    EXPECT_EQ(key.GetHashCode(), 206866);
    EXPECT_EQ(key.ToString(), "[0-1-4]");
    EXPECT_EQ(key, (CampaignStageKey{0, 1, 4})) << "a key built apart for the same stage";
    EXPECT_NE(key, (CampaignStageKey{0, 0, 4}));
    EXPECT_NE(key, (CampaignStageKey{1, 0, 4})) << "the indices do not trade places";

    struct Case {
        CampaignStageKey key;
        int32_t hash;
    };
    // The second key gives 206839 + 1058 + 23 + 7 = 207927. The third reaches 2147908751, above
    // the largest int32_t, and wraps to -2147058545. The expected value is computed in uint32_t
    // because signed overflow is undefined in C++.
    const Case cases[] = {
        {{0, 0, 0}, 206839},
        {{2, 1, 7}, 206839 + 2 * 529 + 23 + 7},
        // Wrapping 32-bit arithmetic, as the key's hash is defined.
        {{4059928, 0, 0}, int32_t(uint32_t(206839) + 529u * 4059928u)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key.GetHashCode(), c.hash) << c.key.ToString();
    // Needs both the hash and operator==: the repeated key is dropped, while {1, 0, 4} stays apart
    // from {0, 1, 4}.
    const std::unordered_set<CampaignStageKey> keys = {{0, 1, 4}, {0, 1, 4}, {1, 0, 4}};
    EXPECT_EQ(keys.size(), 2u) << "hashed containers find a stage by value";
}

// ---- a stage's progress ------------------------------------------------------------------------

TEST(CampaignStageProgress, StarsNeverFallUnlessForcedAndOneStarCompletesTheStage) {
    // One record goes through all steps, so each row starts from what the row before it stored and
    // the rows cannot be reordered.
    CampaignStageData data{{0, 0, 2}};
    struct Step {
        int stars;
        bool force;
        int stored;
        bool completed;
    };
    // MaxStarsPerStage is 3.
    const Step steps[] = {
        {0, false, 0, false},  // a lost battle leaves the stage locked and not completed
        {5, false, 3, true},   {1, false, 3, true}, {1, true, 1, true},
        {-2, true, 0, true},   // a forced 0 keeps the completion
    };
    // Traced: 0 stores 0; 5 is clamped to 3 and completes the stage; an unforced 1 leaves 3; a
    // forced 1 lowers it to 1; a forced -2 is clamped to 0. Completion is never taken back, not
    // even by force.
    for (const Step& step : steps) {
        data.UpdateStarsReceived(step.stars, step.force);
        EXPECT_EQ(data.StarsReceived, step.stored) << step.stars << (step.force ? " forced" : "");
        EXPECT_EQ(data.StageCompleted, step.completed) << step.stars;
        // Compared with `completed` on purpose: gaining stars also unlocks the stage, without a
        // call to UnlockStage.
        EXPECT_EQ(data.StageUnlocked, step.completed) << step.stars;
    }
}

TEST(CampaignStageProgress, AnUnlockIsNewOnlyOnce) {
    CampaignStageData data{{1, 0, 3}};
    // The result tells a change from a repeat, which lets a caller announce an unlock once. The
    // flag itself stays set after the second call.
    EXPECT_TRUE(data.UnlockStage());
    EXPECT_FALSE(data.UnlockStage());
    EXPECT_TRUE(data.StageUnlocked);
}

TEST(CampaignStageProgress, TheSavedFormReadsBackWithItsKey) {
    CampaignStageData data{{1, 1, 3}};
    data.UpdateStarsReceived(2, false);
    data.SetStageAttempts(4);
    EXPECT_EQ(data.ToString(),
              "StageKey=[1-1-3], StarsReceived=2, StageCompleted=True, StageUnlocked=True, StageDailyAttempts=4");

    // Goes through JSON text and not straight from Value to Value, so the check also covers how
    // numbers, flags and the nested key are written and parsed.
    const auto text = engine::ToJson(data.ToValue());
    const auto parsed = engine::Value::FromJson(text);
    ASSERT_TRUE(parsed) << text;
    const std::optional<CampaignStageData> read = CampaignStageData::FromValue(parsed.Value());
    ASSERT_TRUE(read) << text;
    // ToString prints the key, the stars, both flags and the attempts, so one comparison covers
    // them all. A new saved field is checked here only once ToString prints it.
    EXPECT_EQ(read->ToString(), data.ToString());

    // All three are valid JSON, so the refusal is FromValue's own: no object, no key, and a key
    // that is a number. The result is empty rather than a record with a default key, which would
    // pass for stage [0-0-0].
    for (const char* bad : {R"("a text")", R"({"StarsReceived": 2})", R"({"StageKey": 4})"})
        EXPECT_FALSE(CampaignStageData::FromValue(engine::Value::FromJson(bad).Value())) << bad;
}

// ---- the layout --------------------------------------------------------------------------------

using CampaignLayout = CampaignFixture;

TEST_F(CampaignLayout, TheDocumentGivesEveryAreaListAndStageItsPositionAndFields) {
    ASSERT_EQ(Model().GetAllAreas().size(), 2u);
    // 4 + 2 stages in the first area and 5 + 1 in the second.
    EXPECT_EQ(Model().GetAllCampaignStages().size(), 12u);
    const AreaInfo* meadow = Model().GetAreaInfo(0);
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->AreaID, "AreaMeadow");
    EXPECT_EQ(meadow->HeroicUnlockStarRequirement, 9);
    EXPECT_EQ(Model().GetAreaInfo(1)->HeroicUnlockStarRequirement, 0) << "the default";
    EXPECT_EQ(Model().GetStageCount(0, int(DifficultyType::Heroic)), 2);
    EXPECT_EQ(Model().GetStageCount(1, 0), 5);

    const CampaignStageInfo* first = Model().GetStageInfo(0, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->StageId, "Area00Stage00");
    EXPECT_EQ(first->StageKey, (CampaignStageKey{0, 0, 0}));
    // The key is held twice, by the stage and by its progress record, and both have to name the
    // same position.
    EXPECT_EQ(first->StageData.StageKey, first->StageKey);
    EXPECT_EQ(first->BaseLevel, 1);
    EXPECT_EQ(first->Energy, 4);
    EXPECT_EQ(first->MainTheme, "Grassland");
    EXPECT_EQ(first->CastleTheme, "BossCastle1");
    EXPECT_EQ(first->EnemyDisplayIcon, "Slime");
    EXPECT_EQ(first->Stars3Offset, 2);
    EXPECT_EQ(first->Stars2Offset, 4);
    // The order is part of the check. These come from the first win, while FarmRewards below holds
    // what later wins give; the two lists share no entry but the item type Gold.
    EXPECT_EQ(Describe(first->Rewards), (std::vector<std::string>{"Rune 1 RuneMightCommon", "Diamond 10", "Gold 100"}))
        << "the first-time rewards, diamonds kept";
    EXPECT_EQ(Describe(first->FarmRewards), (std::vector<std::string>{"Shard 1 Hero03", "Gold 20"}));
    EXPECT_EQ(Model().GetStageInfo(1, 1, 0)->StageKey, (CampaignStageKey{1, 1, 0}));
}

TEST_F(CampaignLayout, OmittedFlagsUnlockOnlyTheNextStage) {
    // A stage that sets none of the flags. UnlockNextStage is the one whose default is true, so a
    // list runs on from stage to stage unless its document says otherwise.
    const CampaignStageInfo& plain = *Model().GetStageInfo(1, 0, 2);
    EXPECT_TRUE(plain.UnlockNextStage);
    EXPECT_FALSE(plain.UnlockNextArea);
    EXPECT_FALSE(plain.UnlockPreviousAreaStage);
    EXPECT_FALSE(plain.IsBossStage);
    EXPECT_EQ(plain.MilestoneItemType, ItemType::None);
    EXPECT_EQ(plain.MilestoneItemId, "");
    // This stage switches the flag off, yet winning it still opens the next area, because the last
    // stage of a list without an opener takes that part.
    EXPECT_FALSE(Model().GetStageInfo(0, 1, 1)->UnlockNextStage);
    EXPECT_TRUE(Model().GetStageInfo(1, 0, 0)->UnlockPreviousAreaStage);
}

TEST_F(CampaignLayout, AMilestoneTakesItsTypeFromTheMemberNameAndItsIdFromTheValueText) {
    const CampaignStageInfo& boss = *Model().GetStageInfo(0, 0, 1);
    EXPECT_TRUE(boss.IsBossStage);
    EXPECT_EQ(boss.MilestoneItemType, ItemType::Shard);
    // The id is held as text, so it is compared with "7" and not with a number.
    EXPECT_EQ(boss.MilestoneItemId, "7");
}

TEST_F(CampaignLayout, TheStageThatOpensTheNextAreaIsTheFirstFlaggedOneElseTheLast) {
    struct Case {
        int area, difficulty;
        std::optional<CampaignStageKey> key;
    };
    // In the first list index 2 wins over index 3, although both are flagged. In the others no
    // stage before the end is chosen, so the last index applies: 1 of two stages, 4 of five.
    const Case cases[] = {
        {0, 0, CampaignStageKey{0, 0, 2}},  // the third and the fourth stage set the flag
        {0, 1, CampaignStageKey{0, 1, 1}},  // none does
        {1, 0, CampaignStageKey{1, 0, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Model().GetDifficultyInfo(c.area, c.difficulty)->UnlockNextAreaStageKey(), c.key)
            << c.area << "/" << c.difficulty;
    // An empty list has no last stage to fall back on, so callers must test the optional before
    // using the key.
    EXPECT_FALSE(DifficultyInfo{}.UnlockNextAreaStageKey().has_value()) << "an empty list";
}

TEST_F(CampaignLayout, LookupsOutsideTheLayoutOrPastTheAreaLimitFindNothing) {
    struct Case {
        int area, difficulty, stage;
    };
    // Each case puts one index just outside its range: areas run 0 to 1, difficulties 0 to 1, and
    // the first list's stages 0 to 3. Negative indices have to be refused as well as those equal
    // to the count.
    for (const Case& c : {Case{-1, 0, 0}, Case{2, 0, 0}, Case{0, 2, 0}, Case{0, -1, 0}, Case{0, 0, 4}, Case{0, 1, -1}}) {
        const CampaignStageKey key{c.area, c.difficulty, c.stage};
        EXPECT_EQ(Model().GetStageInfo(key), nullptr) << key.ToString();
        EXPECT_EQ(Model().GetStageData(key), nullptr) << key.ToString();
        EXPECT_FALSE(Model().IsStageUnlocked(key)) << key.ToString();
    }
    // Questions about a missing list answer 0 or false, so a caller can ask without checking first
    // that the list exists.
    EXPECT_EQ(Model().GetStageCount(0, 2), 0);
    EXPECT_EQ(Model().GetMaxStars(3, 0), 0);
    EXPECT_FALSE(Model().IsLastStage({0, 3, 0}));
    EXPECT_TRUE(Model().IsLastStage({0, 0, 3}));
    EXPECT_FALSE(Model().IsLastStage({0, 0, 2}));

    // The limit is exclusive: with 1 only area 0 is left, although the layout still holds two. The
    // fixture's destructor restores the value for the next test.
    ServerVarsModel::MaxAreaIndex = 1;
    EXPECT_EQ(Model().GetAreaInfo(1), nullptr) << "areas from the limit on do not exist";
    EXPECT_EQ(Model().GetStageInfo(1, 0, 0), nullptr);
    EXPECT_EQ(Model().GetStageCount(1, 0), 0);
    EXPECT_NE(Model().GetAreaInfo(0), nullptr);
}

TEST_F(CampaignLayout, ADocumentThatIsNoArrayLeavesACampaignWithoutAreas) {
    for (const char* text : {"", "{\"AreaID\": \"A\"}", "[{\"AreaID\": "}) {
        // Clears the log each round; otherwise the message of the first text would satisfy the
        // check for the others.
        log_.messages.clear();
        Model().ReadDocument(text);
        EXPECT_TRUE(Model().GetAllAreas().empty()) << text;
        EXPECT_TRUE(Model().GetAllCampaignStages().empty()) << text;
        EXPECT_EQ(Model().GetStageInfo(0, 0, 0), nullptr);
        EXPECT_TRUE(log_.Contains("\"MainCampaignClient\" is not a JSON array")) << text;
    }
    // The same model reads a good document after the failed ones. One bad part costs only itself:
    // the 7 in place of a list is passed over, and the stage with a text as its level is kept.
    Model().ReadDocument(R"([{"AreaID": "Only", "Difficulties": [[{"StageID": "S", "BaseLevel": "high"}], 7]}])");
    ASSERT_EQ(Model().GetAllCampaignStages().size(), 1u) << "an inner list that is no list holds no stage";
    EXPECT_EQ(Model().GetStageInfo(0, 0, 0)->BaseLevel, 0) << "a mistyped value takes its default";
    EXPECT_TRUE(Model().IsStageUnlocked(0, 0, 0));
}

}  // namespace
