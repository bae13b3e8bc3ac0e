/*
 * Builds the save data of a new account from the design's starting holdings. StartingState makes
 * the player section, turns each starting hero into a record through NewHeroRecord, and nests
 * these with the campaign sections under their sync keys. Both functions depend only on their
 * arguments, so the same design always gives the same state.
 */
#include "src/rules/StartingState.h"

#include <string>

#include "src/foundation/SyncTags.h"
#include "src/rules/CampaignSync.h"

engine::Dictionary NewHeroRecord(const RuleDesign::StartingHero& hero, int runeSlots) {
    engine::List runes;
    // An empty slot is stored as false and the list's length is the number of slots: three slots
    // give three false entries, and zero or fewer give an empty list.
    for (int slot = 0; slot < runeSlots; ++slot) runes.emplace_back(false);
    engine::List skills;
    for (const std::string& skill : hero.skills)
        skills.emplace_back(engine::Dictionary{{std::string(HeroSkillSyncTags::SkillID), skill},
                                               {std::string(HeroSkillSyncTags::Level), 1}});
    // An offline record's id is its hero id until a server names another.
    return engine::Dictionary{{std::string(HeroSyncTags::HeroID), hero.id},
                              {std::string(HeroSyncTags::HeroUUID), hero.id},
                              {std::string(HeroSyncTags::HeroLevel), 1},
                              {std::string(HeroSyncTags::HeroRank), 0},
                              {std::string(HeroSyncTags::HeroXP), 0},
                              {std::string(HeroSyncTags::HeroShards), 0},
                              {std::string(HeroSyncTags::HeroStars), hero.unlockStar},
                              {std::string(RuneSyncTags::Rune), std::move(runes)},
                              {std::string(HeroSyncTags::HeroSkills), std::move(skills)}};
}

PlayerState StartingState(const RuleDesign& design) {
    // The energy and the rune slot count come from this one reading of the design, so every
    // starting hero gets the same number of slots.
    const RuleDesign::StartingHoldings start = design.Starting();
    // A currency the record does not name is held at 0.
    engine::Dictionary player{{std::string(PlayerSyncTags::Level), 1},
                              {std::string(PlayerSyncTags::Experience), 0},
                              {std::string(PlayerSyncTags::Energy), start.energy}};
    engine::List owned;
    for (const RuleDesign::StartingHero& hero : start.heroes) owned.emplace_back(NewHeroRecord(hero, start.runeSlots));
    using C = CampaignSyncTags;
    // An empty list of completed stages under key "0" of the first area. The entry exists although
    // nothing has been completed, which is how the record tells an opened list from an absent one.
    const engine::Dictionary firstList{{std::string(C::CompletedStages), engine::List{}}};
    return PlayerState(engine::Dictionary{
        {std::string(PlayerSyncTags::Player), std::move(player)},
        {std::string(HeroSyncTags::Hero), engine::Dictionary{{std::string(HeroSyncTags::HeroOwnedHeroes), std::move(owned)}}},
        {std::string(C::CampaignProgression),
         engine::Dictionary{{CampaignSync::AreaName(0), engine::Dictionary{{"0", firstList}}}}},
        {std::string(C::CampaignStageAttempt), engine::Dictionary{}}});
}
