// The end of a campaign battle as a player meets it, from the game's own start-up: the
// end-of-battle panel with the result, the statistics and a continue button that shows once
// the banner has opened; continue opens the reward screen with the opening chest and the
// battle's rewards, its taps reveal them, the level-up panel follows a level gained, and the
// way out returns to the menu, where the rewards fly to the top bar. Twice in one run: the
// second battle of a stage gives only its farm rewards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/presentation/VictoryScreenScript.h"
#include "src/battle/presentation/WavePlayerDamageText.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/store/EndGameResultRewardPanel.h"
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ScreenTransition.h"
#include "src/net/ServerAPI.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/src/features/store/RewardScreenFixture.h"
#include "tests/support/EndOfBattleTaps.h"

namespace {

using ResultEnum = ServerAPI::CoreGame::ResultEnum;

class EndOfBattle : public rewardtest::RewardScreenTest {
protected:
    /// The campaign's one stage, 0-0-0, on the built-in first stage with these rewards.
    static void CampaignStage(std::vector<Item> farm, std::vector<Item> firstClear, int stars3Offset = 0,
                              int stars2Offset = 0) {
        CampaignStageInfo stage;
        stage.StageId = "Area00Stage01";
        stage.BaseLevel = 1;
        stage.Stars3Offset = stars3Offset;
        stage.Stars2Offset = stars2Offset;
        stage.FarmRewards = std::move(farm);
        stage.Rewards = std::move(firstClear);
        stage.StageKey = {0, 0, 0};
        stage.ResetStageData();
        stage.UnlockStage();
        MainCampaignModel::instance()->SetAreas({AreaInfo{"Area00", {DifficultyInfo{0, {stage}}}}});
    }
    /// Starts the stage from the menu and ends it with `result` once the player could shoot,
    /// after `meanwhile` (the battle's events a test plays).
    void PlayAndEnd(ResultEnum result, const std::function<void()>& meanwhile = {}) {
        StartUntilTheFirstShot();
        if (HasFatalFailure()) return;
        if (meanwhile) meanwhile();
        CoreGameController::instance()->EndGame(result);
    }
    /// Starts the stage from the menu and steps until the player could shoot.
    void StartUntilTheFirstShot() {
        Frames(1);
        ASSERT_TRUE(Until([] { return !TransitionAnimation::IsScreenMoving(); }, 600));
        BattleStarters::StartMainStages(*GameController::instance(), {0, 0, 0}, DeveloperBattle::FirstHeroes("Default"));
        // The stage's story dialog is skipped on the way, as a player in a hurry would.
        ASSERT_TRUE(Until(
            [] {
                if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
                return DeveloperBattle::AimerIsReady();
            },
            1200))
            << "the battle is ready for a shot";
    }
    /// Reports `amount` of the first enemy's HP lost to `source`, as the battle does, from `hp`.
    static void Damage(CoreGameController::SourcePtr source, float hp, float amount) {
        CoreGameController& battle = *CoreGameController::instance();
        ASSERT_FALSE(battle.AllEnemies().empty());
        CoreGameController::FireEvent(battle.Events().OnEnemyDamaged, battle.AllEnemies().front(), std::move(source),
                                      hp - amount, hp, amount);
    }
    bool Until(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame) Engine().Step();
        return done();
    }
    static bool InTheMenu() { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); }
};

TEST_F(EndOfBattle, AWonBattleShowsItsResultAndRewardsAndContinueLeadsThroughTheRewardsBackToTheMenu) {
    PlayerModel& player = *PlayerModel::instance();
    CampaignStage({Item(ItemType::Gold, 100), Item(ItemType::PlayerXP, player.GetCurrentRequiredXP() - player.XP())},
                  {Item(ItemType::Diamond, 5)});
    struct Battle {
        const char* name;
        /// The reward screen's grid after the opening chest; the first win with a hero earns
        /// the stage's medal, once.
        std::vector<ItemType> rewards;
        bool levelUp;
    };
    const Battle battles[] = {
        {"first clear", {ItemType::Diamond, ItemType::Gold, ItemType::PlayerXP, ItemType::CampaignMedal}, true},
        {"farmed again", {ItemType::Gold, ItemType::PlayerXP}, false}};
    for (const Battle& battle : battles) {
        SCOPED_TRACE(battle.name);
        const int gold = player.Gold();
        const int level = player.Level();
        PlayAndEnd(ResultEnum::Pass);

        ASSERT_TRUE(Until([] { return testsupport::EndOfBattleButton() != nullptr; }, 600)) << "continue shows";
        auto* result = Front<EndGameResultRewardPanel>();
        ASSERT_NE(result, nullptr) << "the end-of-battle panel";
        EXPECT_EQ(GameController::gameState(), GameState::CoreGame) << "over the ended board";
        VictoryScreenScript& screen = *result->victoryScreenScript;
        EXPECT_TRUE(screen.victoryBanner->ActiveSelf());
        EXPECT_TRUE(screen.victoryBannerCenteredText->cachedText == "VICTORY" ||
                    screen.victoryBannerUpperText->cachedText == "VICTORY");
        EXPECT_TRUE(result->tapToContinue->ActiveSelf());
        EXPECT_GE(player.Gold(), gold + 100) << "granted before the panel shows it";
        if (battle.levelUp) Screenshot("end-of-battle");

        testsupport::TapClickable(Engine(), *result->continueButton);
        auto* rewards = Front<MainQuestRewardPanelScript>();
        ASSERT_NE(rewards, nullptr) << "continue opens the reward screen";
        std::vector<ItemType> kinds;
        for (const Item& item : rewards->AllItems()) kinds.push_back(item.itemType);
        std::vector<ItemType> expected = {ItemType::Chest};
        expected.insert(expected.end(), battle.rewards.begin(), battle.rewards.end());
        EXPECT_EQ(kinds, expected) << "the opening chest, then the rewards in the grid's order";

        // Tap until the level-up panel or the menu.
        ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
            Engine(), [] { return Front<PlayerLevelUpRewardPanelScript>() != nullptr || InTheMenu(); }, 1200));
        if (battle.levelUp) {
            auto* levelUp = Front<PlayerLevelUpRewardPanelScript>();
            ASSERT_NE(levelUp, nullptr) << "the level-up panel follows";
            EXPECT_EQ(levelUp->levelText->cachedText.value_or(""), std::to_string(level + 1));
            EXPECT_FALSE(levelUp->Tiles().empty()) << "its rewards";
        }
        ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(Engine(), [] { return InTheMenu(); }, 1800)) << "back in the menu";
        EXPECT_EQ(Front<EndGameResultRewardPanel>(), nullptr) << "the panel went with the battle";
        // The main tab's bar shows the player and the gold: the player xp flies there once the
        // screen has opened, unless the level-up panel showed it; the gold flies either way.
        EXPECT_EQ(FlyingIcons(ItemType::PlayerXP) > 0, !battle.levelUp);
        EXPECT_GT(FlyingIcons(ItemType::Gold), 0);
    }
}

/// What the frame drawn now shows: the indices of its records, in drawing order.
struct DrawnFrame {
    const engine::DrawList& frame;
    /// At how many places a text reads `text` (a text drawn with its outline counts once).
    int Texts(const std::string& text) const {
        std::vector<std::pair<float, float>> places;
        for (const engine::DrawRecord& record : frame.records)
            if (record.text == text && std::find(places.begin(), places.end(), std::pair{record.position.x, record.position.y}) == places.end())
                places.emplace_back(record.position.x, record.position.y);
        return int(places.size());
    }
    /// The last record of `sprite` ("collection/name"), or -1.
    int Last(const std::string& sprite) const {
        for (size_t i = frame.records.size(); i-- > 0;)
            if (frame.records[i].sprite == sprite) return int(i);
        return -1;
    }
    /// Whether every record of `sprite` is drawn before record `index` (behind it).
    bool AllBefore(const std::string& sprite, int index) const { return Last(sprite) < index; }
};

TEST_F(EndOfBattle, AQuickWinIsRatedOnTheStagesOwnShotBudgetsAndShowsTheStarsEarned) {
    CampaignStage({Item(ItemType::Gold, 10)}, {}, 3, 6);
    PlayAndEnd(ResultEnum::Pass);
    ASSERT_TRUE(Until([] { return testsupport::EndOfBattleButton() != nullptr; }, 600));
    const CoreGameController& battle = *CoreGameController::instance();
    const int rows = std::max(battle.State().CurrentStage->Generator()->RowsEnemiesRemainingCount(), 0);
    EXPECT_EQ(battle.State().ShotsFor3Stars, rows + 1 + 3) << "the stage's 3-star offset";
    EXPECT_EQ(battle.State().ShotsFor2Stars, rows + 1 + 6) << "the stage's 2-star offset";
    EXPECT_EQ(battle.GetGameParameter(GameParameterTags::TotalShotsFor2Stars, -1), rows + 1 + 6);
    const int stars = battle.GetGameParameter(GameParameterTags::StarsTag, 0);
    EXPECT_EQ(stars, 3) << "won on the first turn";
    EXPECT_EQ(MainCampaignModel::instance()->GetStageData(0, 0, 0)->StarsReceived, stars);

    const VictoryScreenScript& screen = *Front<EndGameResultRewardPanel>()->victoryScreenScript;
    int shown = 0;
    for (const auto& star : screen.stars) shown += star && star->ActiveSelf();
    EXPECT_EQ(shown, stars) << "the banner shows the stars earned";
}

TEST_F(EndOfBattle, TheDamageBySourceStandsInTheStatisticsUnderTheTotalOneRowAfterAnother) {
    CampaignStage({Item(ItemType::Gold, 10)}, {});
    PlayAndEnd(ResultEnum::Pass, [] {
        // Three quarters by balls, a quarter by anything else.
        Damage(std::make_shared<BallSource>(nullptr, false), 1, 0.75f);
        Damage(nullptr, 0.25f, 0.25f);
    });
    ASSERT_TRUE(Until([] { return testsupport::EndOfBattleButton() != nullptr; }, 600));
    const engine::DrawList& frame = Engine().renderer().LastFrame();
    auto drawnAt = [&frame](const std::string& text) -> std::optional<std::pair<size_t, float>> {
        for (size_t i = 0; i < frame.records.size(); ++i)
            if (frame.records[i].text == text) return std::pair{i, frame.records[i].position.y};
        return std::nullopt;
    };
    const auto total = drawnAt("Total damage"), balls = drawnAt("Ball damage"), rest = drawnAt("Other damage");
    ASSERT_TRUE(total && balls && rest) << "the total and a row for each source are drawn";
    // Drawn with the panel, after the total's row: under the board's camera they lay behind the board.
    EXPECT_GT(balls->first, total->first);
    // The records' heights count upwards from the screen's foot.
    const float pitch = balls->second - rest->second;
    EXPECT_GT(pitch, 0) << "the larger share first, downwards";
    EXPECT_NEAR(total->second - balls->second, pitch, pitch * 0.25f) << "the rows follow the total with no gap";
}

TEST_F(EndOfBattle, ABattlePlayedToItsEndShowsOneDamageTotalOnTheHudAndOnTheEndPanel) {
    CampaignStage({Item(ItemType::Gold, 10)}, {});
    StartUntilTheFirstShot();
    ASSERT_FALSE(HasFatalFailure());
    WavePlayerDamageText* hud = engine::World::Current().FindObjectOfType<WavePlayerDamageText>(true);
    ASSERT_NE(hud, nullptr);
    fullbattle::ScriptedShooter shooter(7);
    fullbattle::PlayUntil(Engine(), shooter, 40000, [] { return testsupport::EndOfBattleButton() != nullptr; });
    ASSERT_NE(testsupport::EndOfBattleButton(), nullptr) << "the battle ended and its panel waits";
    ASSERT_GT(shooter.Shots(), 1);

    const auto* panel = engine::World::Current().FindObjectOfType<EndGameResultRewardPanel>();
    ASSERT_TRUE(panel && panel->totalDamageStatsListItem && panel->totalDamageStatsListItem->statValueText);
    const std::string ended = panel->totalDamageStatsListItem->statValueText->text();
    const float total = CoreGameController::instance()->Machinery().Stats()->Counters().TotalObjectDamageTaken;
    ASSERT_GT(total, 0);
    EXPECT_EQ(ended, ZVTool::GetStringFromValue(total, false, 10));
    EXPECT_EQ(hud->totalDamageText->text(), ended) << "the HUD's total is the end panel's";
}

TEST_F(EndOfBattle, TheStatisticsShowAsManySourcesAsTheirBoxHoldsTheLargestFirst) {
    CampaignStage({Item(ItemType::Gold, 10)}, {});
    int sources = 0;
    PlayAndEnd(ResultEnum::Pass, [&sources] {
        float hp = 1000, share = 64;  // each source half the one before, so the order is known
        auto hit = [&](CoreGameController::SourcePtr source) {
            Damage(std::move(source), hp, share);
            hp -= share;
            share /= 2;
            ++sources;
        };
        hit(std::make_shared<BallSource>(nullptr, false));
        for (HeroScript* hero : CoreGameController::instance()->AllHeroes()) {
            for (HeroSkill* skill : hero->ActiveSkills()) hit(std::make_shared<HeroSkillSource>(skill));
            for (HeroSkill* skill : hero->PassiveSkills()) hit(std::make_shared<HeroSkillSource>(skill));
            for (HeroSkill* skill : hero->LeaderSkills()) hit(std::make_shared<HeroSkillSource>(skill));
        }
        hit(std::make_shared<EffectSource>(nullptr));
        hit(nullptr);
    });
    ASSERT_TRUE(Until([] { return testsupport::EndOfBattleButton() != nullptr; }, 600));
    const engine::DrawList& frame = Engine().renderer().LastFrame();
    // The box: the largest dark plate the panel draws; the rows' shares are the texts in percent.
    const engine::DrawRecord* box = nullptr;
    std::vector<const engine::DrawRecord*> shares;
    for (const engine::DrawRecord& record : frame.records) {
        if (record.sprite == "UI/backgroundDarkBrown" && (!box || record.rect.height > box->rect.height)) box = &record;
        if (record.kind == engine::DrawKind::Text && !record.text.empty() && record.text.back() == '%') shares.push_back(&record);
    }
    ASSERT_NE(box, nullptr);
    ASSERT_GE(sources, 6) << "the balls, the team's skills, an effect and the rest: more than the box holds";
    ASSERT_FALSE(shares.empty());
    EXPECT_LT(int(shares.size()), sources) << "the rows that do not fit are left to the statistics panel";
    for (const engine::DrawRecord* row : shares)
        EXPECT_TRUE(box->rect.Contains(row->position) || box->rect.Contains({box->rect.x + 1, row->position.y}))
            << row->text << " at " << row->position.y << " outside the box from " << box->rect.y << " to "
            << box->rect.y + box->rect.height;
    for (size_t i = 1; i < shares.size(); ++i)
        EXPECT_GT(std::stof(shares[i - 1]->text), std::stof(shares[i]->text)) << "the larger shares first";
}

TEST_F(EndOfBattle, EachPanelOpenedLaterCoversTheResultBannerAndOnlyTheFrontOneAsksForATap) {
    PlayerModel& player = *PlayerModel::instance();
    CampaignStage({Item(ItemType::Gold, 100), Item(ItemType::PlayerXP, player.GetCurrentRequiredXP() - player.XP())}, {});
    PlayAndEnd(ResultEnum::Pass);
    ASSERT_TRUE(Until([] { return testsupport::EndOfBattleButton() != nullptr; }, 600));
    auto* result = Front<EndGameResultRewardPanel>();
    ASSERT_NE(result, nullptr);
    const std::string tap = "Tap to continue", banner = "HUD/bannerVictoryGold", star = "UI/iconStar";
    const DrawnFrame before{Engine().renderer().LastFrame()};
    EXPECT_EQ(before.Texts(tap), 1);
    ASSERT_GE(before.Last(banner), 0) << "the banner is drawn";

    testsupport::TapClickable(Engine(), *result->continueButton);
    auto* rewards = Front<MainQuestRewardPanelScript>();
    ASSERT_NE(rewards, nullptr);
    Frames(30);
    const std::string dim = rewards->darkScreen->Collection() + "/" + rewards->darkScreen->SpriteName();
    {
        SCOPED_TRACE("the reward screen");
        const DrawnFrame frame{Engine().renderer().LastFrame()};
        Screenshot("reward-screen-over-the-result");
        const int cover = frame.Last(dim);
        EXPECT_TRUE(frame.AllBefore(banner, cover)) << "the banner lies under the reward screen's shade";
        EXPECT_TRUE(frame.AllBefore(star, cover)) << "and so do its stars";
        EXPECT_EQ(frame.Texts(tap), rewards->tapToContinueText->gameObject().ActiveInHierarchy() ? 1 : 0)
            << "the reward screen's hint only";
    }

    ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
        Engine(), [] { return Front<PlayerLevelUpRewardPanelScript>() != nullptr || InTheMenu(); }, 1200));
    ASSERT_NE(Front<PlayerLevelUpRewardPanelScript>(), nullptr);
    Frames(30);
    {
        SCOPED_TRACE("the level-up panel");
        const DrawnFrame frame{Engine().renderer().LastFrame()};
        Screenshot("level-up-over-the-result");
        const int cover = frame.Last(dim);
        EXPECT_TRUE(frame.AllBefore(banner, cover));
        EXPECT_TRUE(frame.AllBefore(star, cover));
        EXPECT_LE(frame.Texts(tap), 0) << "the level-up panel asks for its collect button only";
    }
    ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(Engine(), [] { return InTheMenu(); }, 1800));
}

TEST_F(EndOfBattle, ALostBattleWithoutRewardsLeavesFromContinueStraightToTheMenu) {
    CampaignStage({}, {});
    PlayAndEnd(ResultEnum::Fail);
    ASSERT_TRUE(Until([] { return testsupport::EndOfBattleButton() != nullptr; }, 600));
    auto* result = Front<EndGameResultRewardPanel>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->victoryScreenScript->defeatBanner->ActiveSelf());
    EXPECT_TRUE(result->ItemRewardList().empty());
    Frames(120);
    EXPECT_EQ(GameController::gameState(), GameState::CoreGame) << "the panel waits for the player";
    testsupport::TapClickable(Engine(), *result->continueButton);
    EXPECT_EQ(Front<MainQuestRewardPanelScript>(), nullptr) << "no reward screen without rewards";
    ASSERT_TRUE(Until([] { return InTheMenu(); }, 600)) << "continue leaves the battle";
}

}  // namespace
