#pragma once
// Test helper: the team upgrade's small fixtures in a real game run. The player's holdings
// start empty (no gold, potions, runes or scrolls) and the roster is exactly the heroes a
// test describes, so every plan is a function of what the test hands out.

#include <string>
#include <vector>

#include "src/model/ServerVarsModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"

namespace herotest {

/// One owned hero as "sync_data" gives it.
struct HeroSpec {
    std::string id;
    int level = 1;
    int rank = 0;
    int stars = 1;
    int shards = 0;
    std::vector<bool> runes = {false, false, false, false};
    int skillLevel = 1;  ///< every skill's level
};

class TeamUpgradeTest : public HeroPanels {
protected:
    static constexpr int kLevelCap = 30;

    void SetUp() override {
        HeroPanels::SetUp();
        ServerVarsModel::MaxHeroLevelBeforeLimit = kLevelCap;
        for (const PotionData& held : Potions().GetAllPotionData(true)) Potions().AddPotion(held, -held.Amount);
        for (const std::string& rune : Runes().GetCopyOfAllRuneIDs()) Runes().AddRune(-Runes().GetRuneCount(rune), rune);
        // A copy: the holdings change as they are emptied.
        const std::vector<ScrollData> scrolls = Scrolls().AllScrollData();
        for (const ScrollData& held : scrolls) Scrolls().AddScroll(held.scrollID, -held.Amount());
        Player().SpendGold(Player().Gold());
    }
    ~TeamUpgradeTest() override { ServerVarsModel::RestoreDefaults(); }

    static RuneModel& Runes() { return *RuneModel::instance(); }
    static ScrollModel& Scrolls() { return *ScrollModel::instance(); }

    /// The roster becomes exactly these owned heroes; returns their records in the given order.
    std::vector<HeroData*> Own(const std::vector<HeroSpec>& specs) {
        engine::List owned;
        for (const HeroSpec& spec : specs) {
            engine::List runes;
            for (bool filled : spec.runes) runes.emplace_back(filled);
            engine::List skills;
            for (const std::string& skill : heroes->GetHeroBaseInfo(spec.id)->ServerSkillIDs())
                skills.emplace_back(engine::Dictionary{{"skill_id", skill}, {"level", spec.skillLevel}});
            owned.emplace_back(engine::Dictionary{{"hero_id", spec.id},       {"level", spec.level},
                                                  {"rank", spec.rank},        {"stars", spec.stars},
                                                  {"shards", spec.shards},    {"experience", 0},
                                                  {"rune", std::move(runes)}, {"skills", std::move(skills)}});
        }
        heroes->Sync(engine::Dictionary{{"hero", engine::Dictionary{{"owned_heroes", std::move(owned)}}}});
        std::vector<HeroData*> records;
        for (const HeroSpec& spec : specs) records.push_back(heroes->GetHeroData(spec.id));
        return records;
    }
    /// Potions of the largest kind, enough for any test's levels.
    void GivePotions(int count) {
        std::vector<PotionData> kinds = Potions().GetAllPotionData(false);
        ASSERT_FALSE(kinds.empty());
        Potions().AddPotion(kinds.front(), count);
    }
    int64_t LevelGold(int from, int to) const { return Potions().GetSoftCurrencyNeededToLevel(from, to); }
};

}  // namespace herotest
