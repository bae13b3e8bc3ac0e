// The hero widgets' fillers on the game's own heroes: bars that never divide by a maximum of 0,
// the level form below and at the cap, the statistics table's rows, empty stats without stars,
// the palettes, null arguments, and the skill rows of a hero in order and of their own hero.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/model/FormulasModel.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

using HUS = HeroUISetters;

// Tests that need heroes, labels, bars or the captured log use this fixture, which starts the
// headless game through its base. The fill arithmetic and the palettes depend on none of these and
// are plain TEST cases. The others follow one pattern: put a hero into a known state, call a
// filler on fresh widgets, then compare the texts, colours and fills.
class HeroUISettersTest : public testsupport::HeroScreenTest {};

TEST(HeroUISettersFill, IsTheShareClampedAndEmptyWhenTheMaximumIsZero) {
    struct Case {
        double value, maximum;
        float fill;
    };
    // 15 / 10 is held at 1 and -3 / 10 at 0. A maximum of 0 or below gives 0 before any division,
    // which also covers 0 / 0, where the quotient would be NaN.
    for (const Case& c : {Case{0, 10, 0}, Case{5, 10, 0.5f}, Case{15, 10, 1}, Case{-3, 10, 0}, Case{5, 0, 0},
                          Case{0, 0, 0}, Case{5, -2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.maximum);
        EXPECT_FLOAT_EQ(HUS::Fill(c.value, c.maximum), c.fill);
    }
}

TEST(HeroUISettersPalette, OnlyRaritiesTwoToFiveHaveAColour) {
    // 1 and 6 lie just outside the range on either side and fall back to black.
    EXPECT_EQ(HUS::GetRarityColour(1), engine::Color::Black());
    EXPECT_EQ(HUS::GetRarityColour(6), engine::Color::Black());
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // colour at its commas into several macro arguments.
    EXPECT_EQ(HUS::GetRarityColour(2), (engine::Color{87 / 255.f, 56 / 255.f, 37 / 255.f, 1}));
    EXPECT_EQ(HUS::GetRarityColour(5), (engine::Color{1, 194 / 255.f, 38 / 255.f, 1}));
    EXPECT_EQ(HUS::RarityTintColors.size(), 5u);
    EXPECT_EQ(HUS::RarityTextColors.at(HeroData::RarityEnum::Legendary), (engine::Color{1, 0.79f, 0, 1}));
}

TEST_F(HeroUISettersTest, ShardBarFollowsTheShardsAndIsFullAtTheStarCap) {
    HeroData& hero = Hero("Hero01");
    engine::SpriteRenderer* bar = NewBar();
    ZVText* text = NewLabel();
    const int need = heroes->GetShardsRequirementForHero(hero);
    // A requirement of at least 2 keeps need / 2 above zero, so the first check sees a bar that is
    // partly filled and not an empty one.
    ASSERT_GT(need, 1);
    hero.SetShards(need / 2);
    HUS::DisplayShardProgress(&hero, bar, text);
    // Both sides use the halved integer: a need of 25 gives 12 shards and a fill of 12 / 25 =
    // 0.48, not 0.5.
    EXPECT_FLOAT_EQ(FillOf(*bar), float(need / 2) / float(need));
    EXPECT_EQ(text->text(), std::to_string(need / 2) + " / " + std::to_string(need));

    hero.SetShards(need * 3);
    HUS::DisplayShardProgress(&hero, bar, text);
    EXPECT_FLOAT_EQ(FillOf(*bar), 1) << "shards above the requirement fill the bar exactly";

    hero.SetStars(ServerVarsModel::HeroMaxStars);
    // With no shards held, the full bar can come only from the star cap.
    hero.SetShards(0);
    HUS::DisplayShardProgress(&hero, bar, text);
    // cachedText holds the localisation key and text() the string shown for it, so the two checks
    // cover the choice of key and its translation.
    EXPECT_EQ(text->cachedText, "MAX_STARS_REACHED");
    EXPECT_EQ(text->text(), "Max stars reached");
    EXPECT_FLOAT_EQ(FillOf(*bar), 1);
}

TEST_F(HeroUISettersTest, LevelFormBelowAndAtTheLevelCap) {
    RaisePlayerLevel(2);  // a cap above the hero's level 1 whatever the floor below the player's level
    HeroData& hero = Hero("Hero01");
    engine::SpriteRenderer* bar = NewBar();
    ZVText* xp = NewLabel("Xp");
    ZVText* level = NewLabel("Level");
    const int need = heroes->GetXPReqToLevelUp(1);
    // A quarter of the requirement gives a fill that differs from both an empty and a full bar.
    heroes->SyncLevelXP(hero.id(), 1, need / 4);
    const HUS::LevelDisplay panel{.colourLevelText = true, .newLineLevelText = true};
    HUS::DisplayLevelProgress(&hero, bar, xp, level, panel);
    EXPECT_EQ(level->text(), "Lv.\n1");
    EXPECT_EQ(level->textComponent()->color, engine::Color::White());
    EXPECT_EQ(xp->text(), ZVTool::FormatLargeNumber(need / 4) + " / " + ZVTool::FormatLargeNumber(need) + " XP");
    EXPECT_EQ(bar->color, HUS::xpBarColour);
    EXPECT_FLOAT_EQ(FillOf(*bar), float(need / 4) / float(need));

    // Flags left out take their defaults, so the level now stands on one line, as "Lv. 1" instead
    // of "Lv.\n1".
    HUS::DisplayLevelProgress(&hero, bar, xp, level, {.displayNotMaxedProgressText = false});
    EXPECT_EQ(level->text(), "Lv. 1");
    // The hidden progress text is a single space, not an empty string.
    EXPECT_EQ(xp->text(), " ");

    // Below the data's top level (40) the cap says what raises it: the player's level passing
    // it. Below the floor MaxHeroLevelBeforeLimit (12) the floor is the cap, not the player's
    // level.
    struct Cap {
        int playerLevel;
        int heroLevel;  // the cap
        const char* text;
        const char* smallText;
    };
    // The table's first row is written for a floor of 12: player level 5 is below it, so the cap
    // is 12, while at 13 the player's own level takes over. Another floor would make these numbers
    // wrong, so the test stops here first.
    ASSERT_EQ(ServerVarsModel::MaxHeroLevelBeforeLimit, 12);
    for (const Cap& c : {Cap{5, 12, "Capped at Lv. 12 until your player level passes it", "Lv. 12 cap"},
                         Cap{13, 13, "Capped at Lv. 13 until your player level passes it", "Lv. 13 cap"},
                         Cap{20, 20, "Capped at Lv. 20 until your player level passes it", "Lv. 20 cap"},
                         Cap{40, 40, "Max level reached", "Max level"}}) {
        SCOPED_TRACE(c.playerLevel);
        RaisePlayerLevel(c.playerLevel);
        // The hero is put exactly at the cap with 0 XP, so the full bar and its maxed colour come
        // from the cap and not from progress.
        heroes->SyncLevelXP(hero.id(), c.heroLevel, 0);
        HUS::DisplayLevelProgress(&hero, bar, xp, level, panel);
        EXPECT_EQ(xp->text(), c.text);
        EXPECT_EQ(bar->color, HUS::xpBarMaxedColour);
        EXPECT_FLOAT_EQ(FillOf(*bar), 1);
        // The same state drawn again for a small bar: only the wording is shortened, and the level
        // returns to one line because newLineLevelText is not set.
        HUS::DisplayLevelProgress(&hero, bar, xp, level, {.isSmallBar = true});
        EXPECT_EQ(xp->text(), c.smallText);
        EXPECT_EQ(level->text(), "Lv. " + std::to_string(c.heroLevel));
    }
}

TEST_F(HeroUISettersTest, AHeroWithoutStarsShowsEmptyStats) {
    HeroData& hero = Hero("Hero01");
    ZVText* damage = NewLabel();
    ZVText* hp = NewLabel();
    ZVText* power = NewLabel();
    hero.SetStars(0);
    HUS::DisplayDamage(&hero, damage);
    HUS::DisplayHp(&hero, hp);
    HUS::DisplayPowerLevel(&hero, power);
    EXPECT_EQ(damage->text(), "");
    EXPECT_EQ(hp->text(), "");
    EXPECT_EQ(power->text(), "");
    // The same labels are used again, which shows that empty stats are filled once the hero has a
    // star.
    hero.SetStars(1);
    HUS::DisplayDamage(&hero, damage);
    HUS::DisplayHp(&hero, hp);
    // The figure shown is the damage of all balls together, one ball's damage times the ball
    // count.
    EXPECT_EQ(damage->text(), ZVTool::GetShortStringHeroDamage(hero.GetBallDamage() * float(hero.GetBallCount()), 100));
    EXPECT_EQ(hp->text(), ZVTool::GetShortStringHeroHP(hero.GetMaxHP(), 100));
    EXPECT_FALSE(hp->text().empty());
}

// Six rows, values for the crit pair but none for aimer, launch width or evasion: five rows
// fill, the pair never splits over the one row left, and that row's parent goes off.
TEST_F(HeroUISettersTest, StatisticsTableFillsRowsInOrderAndSwitchesOffTheRest) {
    std::vector<ZVText*> headers, values;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(i));
        // Header and value hang under a common row object. The table switches that parent on and
        // off, so labels without one of their own would not do here.
        headers.push_back(panelparts::Label(*engine::GameObject::Create("Header", &row->transform()), {3, 1}, 2, 3));
        values.push_back(panelparts::Label(*engine::GameObject::Create("Value", &row->transform()), {3, 1}, 2, 3));
    }
    // HP, skill damage, ball damage, ball count and durability take rows 0 to 4. The crit pair
    // needs two rows and only row 5 remains, so it is left out.
    const HUS::StatValues stats{.ballCount = 4, .damage = 12.5f, .maxHp = 130, .skillDamage = 8, .critChance = 0.1f,
                                .critRate = 1.5f, .durability = 3};
    HUS::SetDisplayStats(stats, headers, values);
    const std::vector<std::string> shown = {"HP", "SKILL_DAMAGE", "BALL_DAMAGE", "BALL_COUNT", "BALL_DURABILITY"};
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(headers[i]->cachedText, shown[i]);
    EXPECT_EQ(values[0]->text(), "130");
    EXPECT_EQ(values[3]->text(), "4");
    EXPECT_TRUE(headers[4]->transform().Parent()->gameObject().ActiveSelf());
    EXPECT_FALSE(headers[5]->transform().Parent()->gameObject().ActiveSelf()) << "the row left over goes off";

    // A crit rate of exactly 1 and no crit chance show no crit rows, even with rows to spare.
    std::vector<ZVText*> more = headers, moreValues = values;
    // The two added rows bring the table to eight.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Extra");
        more.push_back(panelparts::Label(*engine::GameObject::Create("Header", &row->transform()), {3, 1}, 2, 3));
        moreValues.push_back(panelparts::Label(*engine::GameObject::Create("Value", &row->transform()), {3, 1}, 2, 3));
    }
    // Evasion lands at index 5, the row switched off by the previous call, so this also checks
    // that a row is switched on again. The share 0.25 is shown as 25%, and row 6 goes off as
    // nothing is left for it.
    HUS::SetDisplayStats({.critRate = 1, .evasion = 0.25f}, more, moreValues);
    EXPECT_EQ(more[5]->cachedText, "EVASION");
    EXPECT_TRUE(more[5]->transform().Parent()->gameObject().ActiveSelf()) << "a filled row shows again";
    EXPECT_EQ(moreValues[5]->text(), "25%");
    EXPECT_FALSE(more[6]->transform().Parent()->gameObject().ActiveSelf());

    // Kept as a copy of the string, since the label itself is what the next call might change.
    const std::string before = *values[0]->cachedText;
    // Six headers meet five values. The lengths are compared before anything is written, so 999
    // never reaches the HP row.
    HUS::SetDisplayStats({.maxHp = 999}, headers, std::span<ZVText* const>(values).first(5));
    EXPECT_TRUE(log.Contains("Unequal header and stats text lengths"));
    EXPECT_EQ(*values[0]->cachedText, before) << "unequal arrays change nothing";
}

TEST_F(HeroUISettersTest, StatisticsRowsOfAHeroAtLevelOneAndAtTheCap) {
    HeroData& hero = Hero("Hero01");
    std::vector<ZVText*> headers, values;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row");
        headers.push_back(panelparts::Label(*engine::GameObject::Create("Header", &row->transform()), {3, 1}, 2, 3));
        values.push_back(panelparts::Label(*engine::GameObject::Create("Value", &row->transform()), {3, 1}, 2, 3));
    }
    heroes->SyncLevelXP(hero.id(), 1, 0);
    HUS::SetDisplayStats(HUS::StatValuesOf(hero), headers, values);
    // Both texts are copied because the second fill below writes into the same labels. Index 0 is
    // the HP row and index 2 the ball damage.
    const std::string hpAtOne = values[0]->text(), damageAtOne = values[2]->text();
    EXPECT_EQ(hpAtOne, ZVTool::GetShortStringHeroHP(hero.GetMaxHP(), 100));
    EXPECT_EQ(values[3]->text(), std::to_string(hero.GetBallCount()));

    RaisePlayerLevel(10);
    // The cap is asked for after the player's level is raised, since it depends on that level, and
    // it is not written as a number, so the test does not depend on the floor.
    heroes->SyncLevelXP(hero.id(), FormulasModel::GetCurrentMaxHeroLevelPossible(), 0);
    // The two comparisons at the end mean something only if the hero really left level 1.
    ASSERT_GT(hero.level(), 1);
    HUS::SetDisplayStats(HUS::StatValuesOf(hero), headers, values);
    EXPECT_EQ(values[0]->text(), ZVTool::GetShortStringHeroHP(hero.GetMaxHP(), 100));
    EXPECT_NE(values[0]->text(), hpAtOne) << "HP grows with the level";
    EXPECT_NE(values[2]->text(), damageAtOne) << "ball damage grows with the level";
}

TEST_F(HeroUISettersTest, MainStatsNeedFiveRowsAndShowTheClassById) {
    std::vector<ZVText*> headers, values;
    for (int i = 0; i < 5; ++i) {
        headers.push_back(NewLabel());
        values.push_back(NewLabel());
    }
    // Four headers against five values: the call has to give up before its first write, which the
    // still empty first value confirms.
    HUS::SetDisplayMainStats("Warrior", 1234.5f, 99.7f, 12.34f, 4, std::span<ZVText* const>(headers).first(4), values);
    EXPECT_TRUE(log.Contains("Unassigned hero main stats info in array elements"));
    EXPECT_EQ(values[0]->cachedText, "") << "too few rows change nothing";
    HUS::SetDisplayMainStats("Warrior", 1234.5f, 99.7f, 12.34f, 4, headers, values);
    EXPECT_EQ(headers[1]->cachedText, "HERO_POWER");
    // The class id is appended to a key prefix, so "Warrior" is looked up as CLASS_TYPE_Warrior
    // and the shown name comes from the localisation.
    EXPECT_EQ(values[0]->cachedText, "CLASS_TYPE_Warrior");
    EXPECT_EQ(values[1]->text(), ZVTool::GetShortStringHeroPowerLevel(1234.5));
    EXPECT_EQ(values[2]->text(), ZVTool::GetShortStringHeroHP(99.7, 10));
    EXPECT_EQ(values[4]->text(), "4");
}

TEST_F(HeroUISettersTest, NullArgumentsAreLoggedAndChangeNothing) {
    ZVText* text = NewLabel();
    engine::SpriteRenderer* bar = NewBar();
    // Each of the four calls leaves out one argument, so each log line looked for below belongs to
    // one call.
    HUS::DisplayShardProgress(nullptr, bar, text);
    HUS::DisplayShardProgress(&Hero("Hero01"), nullptr, text);
    // The label passed here is the XP text, which is valid. It must stay empty all the same, so
    // the missing level text has to be noticed before the XP text is written.
    HUS::DisplayLevelProgress(&Hero("Hero01"), bar, text, nullptr, {});
    HUS::DisplayHp(&Hero("Hero01"), nullptr);
    for (const char* line : {"Hero Data is null", "shard progress sprite is null", "Level text is null", "HP Text is null"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(text->cachedText, "");
    // A new bar starts full, so a fill of 1 means it was not touched.
    EXPECT_FLOAT_EQ(FillOf(*bar), 1);
}

// A row made for each skill of the hero, Leader before Active before Passive; a change of
// another hero's skill of the same id leaves this hero's row alone.
TEST_F(HeroUISettersTest, SkillRowsComeInTypeOrderAndFollowTheirOwnHeroOnly) {
    engine::GameObject* list = engine::GameObject::Create("SkillList");
    HeroData& hero = Hero("Hero01");
    // A common level for all skills gives the rows a known start, well below the level the other
    // hero reaches later.
    hero.SetSkillLevels(1);
    std::vector<HeroSkillInfoListItem*> rows =
        HUS::GenerateSkillInfoListItems(list->transform(), HeroSkillInfoListItem::kTemplate, hero, true);
    ASSERT_EQ(rows.size(), hero.GetAllHeroSkills().size());
    std::vector<HeroSkillType> types;
    for (HeroSkillInfoListItem* row : rows) {
        EXPECT_EQ(row->HeroID(), hero.id());
        types.push_back(hero.GetHeroSkillDataByServerID(row->ServerSkillID())->SkillType());
    }
    // The order of the rows is the numeric order of HeroSkillType. Equal neighbours pass, so a
    // hero may have several skills of one type.
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end(), [](auto a, auto b) { return int(a) < int(b); }));
    // This is an assertion because everything after it treats the first row as the leader skill.
    ASSERT_EQ(types.front(), HeroSkillType::Leader);
    // One row fewer means the hero has exactly one leader skill and that the flag drops nothing
    // else.
    EXPECT_EQ(HUS::GenerateSkillInfoListItems(list->transform(), HeroSkillInfoListItem::kTemplate, hero, false).size(),
              rows.size() - 1)
        << "leader skills only when asked";

    HeroSkillInfoListItem* leaderRow = rows.front();
    const HeroSkillData* leader = hero.GetHeroSkillDataByServerID(leaderRow->ServerSkillID());
    // A copy of the text, as the label is expected to change at the end of the test.
    const std::string levelShown = *leaderRow->skillLevelText->cachedText;
    EXPECT_EQ(levelShown, HUS::LevelShort(leader->Level()));
    // Another hero with the same leader skill levels it up: this row keeps its own hero's level.
    for (HeroData* other : heroes->GetAllHeroes()) {
        // The hero itself is passed over, as are heroes without this skill; only a shared server
        // id could mix up the two heroes' rows.
        if (other->id() == hero.id() || !other->GetHeroSkillDataByServerID(leaderRow->ServerSkillID())) continue;
        // Level 3 plus the one added below makes 4. This hero's row stands at 1, so a row that
        // followed the wrong hero would show a different text.
        other->SetSkillLevels(3);
        heroes->AddSkillLevel(other->id(), leader->SkillID());
        ASSERT_EQ(other->GetHeroSkillDataByServerID(leaderRow->ServerSkillID())->Level(), 4);
        EXPECT_EQ(*leaderRow->skillLevelText->cachedText, levelShown) << other->id();
        // The same call for the row's own hero must reach the row with no refresh from the test.
        // Without this step, a row that ignored every change would pass the check above.
        heroes->AddSkillLevel(hero.id(), leader->SkillID());
        EXPECT_EQ(*leaderRow->skillLevelText->cachedText, HUS::LevelShort(leader->Level()));
        EXPECT_NE(*leaderRow->skillLevelText->cachedText, levelShown);
        // One sharing hero is enough. The failure after the loop is reached only if no hero
        // qualified, so the test cannot pass without having compared anything.
        return;
    }
    FAIL() << "no second hero shares the leader skill " << leaderRow->ServerSkillID();
}

}  // namespace
