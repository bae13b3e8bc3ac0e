/*
 * Checks how a set of stat caps changes a hero's progress and how the same caps are put into
 * words. A hero is synced in as server data, ApplyStatCap edits that record in place, and the
 * results are read back through the hero and the fixture's skill lookup. The constructor arguments
 * run level, stars, rank, active skills, passive skills and an optional leader cap, an order the
 * description test confirms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/app/LocalizationModel.h"
#include "src/model/HeroStatCaps.h"
#include "tests/src/model/HeroFixture.h"

namespace {

using herotest::HeroTest;

class StatCaps : public HeroTest {
protected:
    StatCaps() { LoadSave(); }

    /// Hero01 as the server sends it, with every skill at `skills`.
    HeroData& ServerHero01(int level, int stars, int rank, const std::vector<bool>& runes, int skills) {
        // The three skills start at the same level, so different results within a case come from
        // the caps or from a skill's own maximum.
        engine::List skillList;
        for (const char* id : {"H1_Leader", "H1_Active", "H1_Passive"})
            skillList.emplace_back(engine::Dictionary{{"skill_id", id}, {"level", skills}});
        engine::Dictionary hero{{"hero_id", "Hero01"}, {"level", level}, {"stars", stars}, {"rank", rank},
                                {"rune", engine::List(runes.begin(), runes.end())}, {"skills", skillList}};
        heroes->Sync(engine::Dictionary{{"hero", engine::Dictionary{{"owned_heroes", engine::List{hero}}}}});
        return Hero("Hero01");
    }
};

TEST_F(StatCaps, CapsLowerOrSetTheHerosProgress) {
    struct Case {
        const char* name;
        int level, stars, rank, skills;
        std::vector<bool> runes;
        HeroStatCaps caps;
        bool alwaysUseCap;
        int wantLevel, wantStars, wantRank, wantLeader, wantActive, wantPassive;
        std::vector<bool> wantRunes;
    };
    // In the first row the leader cap is nullopt, so H1_Leader stays at 3 while active drops to 2
    // and passive to 1; lowering rank 4 to 2 also empties both rune slots. In the last row the
    // active cap of 5 yields 3, the skill's maximum, and the uncapped leader skill stays locked at
    // 0.
    const Case cases[] = {
        {"above every cap", 30, 5, 4, 3, {true, true}, HeroStatCaps(20, 3, 2, 2, 1, std::nullopt), false,
         20, 3, 2, 3, 2, 1, {false, false}},
        {"below the rank cap keeps its runes", 8, 2, 1, 1, {true, false}, HeroStatCaps(20, 3, 2, 2, 2, std::nullopt),
         false, 8, 2, 1, 1, 1, 1, {true, false}},
        {"always the cap", 8, 2, 1, 1, {true, false}, HeroStatCaps(15, 4, 2, 2, 2, 1), true, 15, 4, 2, 1, 2, 2,
         {false, false}},
        {"a locked skill stays locked", 8, 2, 1, 0, {false, false}, HeroStatCaps(20, 3, 2, 2, 2, 2), false,
         8, 2, 1, 0, 0, 0, {false, false}},
        {"always unlocks to the cap, within each skill's maximum", 8, 2, 1, 0, {false, false},
         HeroStatCaps(10, 2, 1, 5, 2, std::nullopt), true, 10, 2, 1, 0, 3, 2, {false, false}},
    };
    for (const Case& c : cases) {
        HeroData& hero = ServerHero01(c.level, c.stars, c.rank, c.runes, c.skills);
        c.caps.ApplyStatCap(hero, c.alwaysUseCap);
        EXPECT_EQ(hero.level(), c.wantLevel) << c.name;
        EXPECT_EQ(hero.stars(), c.wantStars) << c.name;
        EXPECT_EQ(hero.rank(), c.wantRank) << c.name;
        EXPECT_EQ(SkillLevel("Hero01", "H1_Leader"), c.wantLeader) << c.name;
        EXPECT_EQ(SkillLevel("Hero01", "H1_Active"), c.wantActive) << c.name;
        EXPECT_EQ(SkillLevel("Hero01", "H1_Passive"), c.wantPassive) << c.name;
        EXPECT_EQ(hero.runeSlots(), c.wantRunes) << c.name;
    }
}

TEST_F(StatCaps, TheLimitTextListsEveryCapWithTheDisplayedRank) {
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    const HeroStatCaps withLeader(20, 3, 2, 4, 5, 1);
    EXPECT_EQ(withLeader.GetHeroLimitDescription("Heroes are held back here."),
              "Heroes are held back here.\nStars: 3\nLevel: 20\nRank: 3\nActive skills: 4\nTraits: 5\nLeader skills: 1");
    // Rank is stored from 0 and shown from 1, so a cap of 0 reads as 1 here and the 2 above reads
    // as 3.
    const HeroStatCaps withoutLeader(20, 3, 0, 4, 5, std::nullopt);
    EXPECT_EQ(withoutLeader.GetHeroLimitDescription("  \t"),
              "Stars: 3\nLevel: 20\nRank: 1\nActive skills: 4\nTraits: 5\n")
        << "a blank description is left out; the leader line is the one without a break";
}

}  // namespace
