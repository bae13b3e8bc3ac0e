/*
 * Covers the skills that a player puts into heroes' slots: where the pools come from, when slots
 * close, and what keeps an assignment through level-ups, saves and server updates. A slot refers
 * to the pool's own skill record, so the tests compare pointers, and a level raised in the pool
 * shows in the slots that hold the skill. Changes go through the hero model, which raises an event
 * that some tests count. The last test follows the assigned skills into a second model, which
 * remembers those already seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/model/HeroSkillModel.h"
#include "tests/src/model/HeroFixture.h"

namespace {

using herotest::HeroTest;
using itemtest::Json;

class AssignableSkills : public HeroTest {
protected:
    // The pools arrive as two holder entries in the server's list of owned heroes, so the sync has
    // to come before the skills are looked up.
    AssignableSkills() {
        // The pools' skills at level 1, as the server keeps them.
        heroes->Sync(Json(R"({"hero": {"owned_heroes": [
            {"hero_id": "Hero01", "stars": 1},
            {"hero_id": "AssignableActiveSkillsHolder", "skills": [{"skill_id": "Pool_Active", "level": 1}]},
            {"hero_id": "AssignablePassiveSkillsHolder", "skills": [{"skill_id": "Pool_PassiveA", "level": 1},
                                                                   {"skill_id": "Pool_PassiveB", "level": 1}]}]}})"));
        active = heroes->GetAssignableSkill("Pool_Active", HeroSkillType::Active);
        passiveA = heroes->GetAssignableSkill("Pool_PassiveA", HeroSkillType::Passive);
        passiveB = heroes->GetAssignableSkill("Pool_PassiveB", HeroSkillType::Passive);
    }
    // Sets the level by loading a save that holds nothing but the level.
    void PlayerAtLevel(int level) { Player().Load(SaveDict<ISavableGame>(engine::Dictionary{{"level", level}})); }
    /// Fills every slot of every listed hero.
    void FillEverySlot() {
        for (HeroData* hero : heroes->GetAllHeroes()) {
            heroes->AssignSkill(0, hero, active, HeroSkillType::Active);
            // There are two passive skills for three passive slots, so passiveA goes into slots 0
            // and 2 of the same hero.
            heroes->AssignSkill(0, hero, passiveA, HeroSkillType::Passive);
            heroes->AssignSkill(1, hero, passiveB, HeroSkillType::Passive);
            heroes->AssignSkill(2, hero, passiveA, HeroSkillType::Passive);
        }
    }

    // Borrowed pointers to the pools' records. The tests compare slots with them by address.
    HeroSkillData* active = nullptr;
    HeroSkillData* passiveA = nullptr;
    HeroSkillData* passiveB = nullptr;
};

TEST_F(AssignableSkills, ThePoolsAreTheHolderEntriesSkills) {
    ASSERT_NE(heroes->GetAssignableSkillServerIDs(HeroSkillType::Passive), nullptr);
    EXPECT_EQ(*heroes->GetAssignableSkillServerIDs(HeroSkillType::Passive),
              (std::vector<std::string>{"Pool_PassiveA", "Pool_PassiveB"}));
    EXPECT_EQ(*heroes->GetAssignableSkillServerIDs(HeroSkillType::Active), std::vector<std::string>{"Pool_Active"});
    // A type without a pool gives null, not an empty list, so callers must check before using the
    // result.
    EXPECT_EQ(heroes->GetAssignableSkillServerIDs(HeroSkillType::Leader), nullptr);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Level(), 1);
    EXPECT_EQ(heroes->GetAssignableSkill("", HeroSkillType::Active), nullptr);
    EXPECT_EQ(heroes->GetAssignableSkill("Pool_Active", HeroSkillType::Leader), nullptr);
    EXPECT_EQ(heroes->GetAllHeroes().size(), 3u) << "the pools are not heroes of the lists";
}

TEST_F(AssignableSkills, SlotsAboveThePlayersLevelCloseWhenTheGameHasLoaded) {
    FillEverySlot();
    // At level 10 the slots opening at 4 and 7 stay, and those opening at 13 and 21 close. That is
    // two slots for each of three heroes, hence the six events below.
    PlayerAtLevel(10);  // the active slot opens at 4, the passive ones at 7, 13 and 21
    std::vector<std::pair<std::string, const HeroSkillData*>> events;
    // Subscribed after the slots were filled, so the assignments made there are not among the
    // recorded events.
    auto recording = heroes->HeroAssignedSkillChangedDelegate.Subscribe(
        [&](HeroData* hero, const HeroSkillData* skill) { events.emplace_back(hero->id(), skill); });

    heroes->VerifyAssignedSkills();

    ASSERT_EQ(events.size(), 6u) << "passive slots 1 and 2 of each of the three listed heroes";
    for (const auto& [hero, skill] : events) EXPECT_EQ(skill, nullptr) << hero;
    for (HeroData* hero : heroes->GetAllHeroes()) {
        EXPECT_EQ(hero->GetAssignedSkill(0, HeroSkillType::Active), active) << hero->id();
        EXPECT_EQ(hero->GetAssignedSkill(0, HeroSkillType::Passive), passiveA) << hero->id();
        EXPECT_EQ(hero->GetAssignedSkill(1, HeroSkillType::Passive), nullptr) << hero->id();
        EXPECT_EQ(hero->GetAssignedSkill(2, HeroSkillType::Passive), nullptr) << hero->id();
    }

    // Level 3 is below the first opening level of 4, so one active and three passive slots close
    // for three heroes, which makes 12. Slots emptied by the earlier pass raise the event again,
    // so the event does not mean that something changed.
    PlayerAtLevel(3);
    events.clear();
    heroes->VerifyAssignedSkills();
    EXPECT_EQ(events.size(), 12u) << "every slot, the empty ones too";
    EXPECT_EQ(Hero("Hero01").GetAssignedSkill(0, HeroSkillType::Active), nullptr);
}

TEST_F(AssignableSkills, AnAssignmentOfTheWrongTypeLeavesTheSlot) {
    HeroData& hero = Hero("Hero01");
    heroes->AssignSkill(0, &hero, active, HeroSkillType::Active);
    int raised = 0;
    auto counting = heroes->HeroAssignedSkillChangedDelegate.Subscribe([&](HeroData*, const HeroSkillData*) { ++raised; });
    // A passive skill is offered to an active slot. The model logs the mismatch and keeps the old
    // skill, yet the event still goes out, so a listener has to read the slot to learn what it
    // holds.
    heroes->AssignSkill(0, &hero, passiveA, HeroSkillType::Active);
    EXPECT_TRUE(log_.Contains("does not match skillData Pool_PassiveA"));
    EXPECT_EQ(hero.GetAssignedSkill(0, HeroSkillType::Active), active);
    EXPECT_EQ(raised, 1) << "the event is raised in every case";
}

TEST_F(AssignableSkills, APoolSkillHasOneLevelForEverySlotThatHoldsIt) {
    heroes->AssignSkill(0, &Hero("Hero01"), active, HeroSkillType::Active);
    heroes->AssignSkill(0, &Hero("Hero02"), active, HeroSkillType::Active);
    // The level is added once, through the holder's id and not through a hero. Both heroes then
    // read 2 because their slots lead to the same record.
    heroes->AddSkillLevel(HeroModel::assignableActiveSkillsHolder, "ActiveSkillSplitShot");
    EXPECT_EQ(Hero("Hero01").GetAssignedSkill(0, HeroSkillType::Active)->Level(), 2);
    EXPECT_EQ(Hero("Hero02").GetAssignedSkill(0, HeroSkillType::Active)->Level(), 2);
}

TEST_F(AssignableSkills, AssignedSlotsSurviveASaveAndLoad) {
    heroes->AssignSkill(1, &Hero("Hero02"), passiveB, HeroSkillType::Passive);
    SaveDict<ISavableGame> saved;
    heroes->Save(saved);
    // The slot is emptied after saving, so finding the skill there again can only be the work of
    // the load.
    heroes->AssignSkill(1, &Hero("Hero02"), nullptr, HeroSkillType::Passive);
    heroes->Load(saved);
    const HeroSkillData* reloaded = Hero("Hero02").GetAssignedSkill(1, HeroSkillType::Passive);
    ASSERT_NE(reloaded, nullptr);
    // It must be the same object and not an equal copy, because a copy would miss later level-ups
    // of the pool.
    EXPECT_EQ(reloaded, heroes->GetAssignableSkill("Pool_PassiveB", HeroSkillType::Passive)) << "the pool's own record";
    EXPECT_EQ(reloaded->Level(), 1);
}

TEST_F(AssignableSkills, AnUpdateFromTheServerKeepsTheAssignedSlots) {
    heroes->AssignSkill(0, &Hero("Hero01"), active, HeroSkillType::Active);
    heroes->AssignSkill(2, &Hero("Hero01"), passiveB, HeroSkillType::Passive);
    // The reply has a new level but says nothing of slots. The update must therefore take the
    // level over and carry the assigned skills across from the hero it replaces.
    std::optional<HeroData> upgraded = heroes->ParseHeroJSONResponse(Json(R"({"hero_id": "Hero01", "stars": 1, "level": 6})"));
    ASSERT_TRUE(upgraded);
    heroes->UpdateHeroData(*upgraded);
    EXPECT_EQ(Hero("Hero01").level(), 6);
    EXPECT_EQ(Hero("Hero01").GetAssignedSkill(0, HeroSkillType::Active), active);
    EXPECT_EQ(Hero("Hero01").GetAssignedSkill(2, HeroSkillType::Passive), passiveB);
}

// ---------------------------------------------------------------------------------------
// The seen-set

TEST_F(AssignableSkills, AssignedSkillsCountAsSeenAndTheSetIsSaved) {
    HeroSkillModel* seen = HeroSkillModel::instance();
    const std::vector<std::string> pool = {"Pool_PassiveA", "Pool_PassiveB"};
    EXPECT_TRUE(seen->GetAllSkillsViewed({})) << "nothing to see";
    EXPECT_FALSE(seen->GetAllSkillsViewed(pool));

    heroes->AssignSkill(0, &Hero("Hero01"), passiveA, HeroSkillType::Passive);
    // Emptying a slot passes a null skill, which must add nothing to the seen-set: its size is
    // still 1 below.
    heroes->AssignSkill(1, &Hero("Hero01"), nullptr, HeroSkillType::Passive);
    EXPECT_TRUE(seen->GetSkillViewed("Pool_PassiveA"));
    EXPECT_EQ(seen->AssignableSkillsViewed().size(), 1u);
    seen->SetSkillViewed("Pool_PassiveB");
    EXPECT_TRUE(seen->GetAllSkillsViewed(pool));

    SaveDict<ISavableGame> saved;
    seen->Save(saved);
    seen->Sync(Json(R"({"hero": {"owned_heroes": []}})"));
    // Loading an empty save clears the set, so what the next load brings back must come from the
    // saved text.
    seen->Load(SaveDict<ISavableGame>());
    EXPECT_TRUE(seen->AssignableSkillsViewed().empty());
    seen->Load(SaveDict<ISavableGame>(Json(engine::ToJson(engine::Value(engine::Dictionary(saved))))));
    EXPECT_EQ(seen->AssignableSkillsViewed(), (std::set<std::string, std::less<>>{"Pool_PassiveA", "Pool_PassiveB"}));
}

}  // namespace
