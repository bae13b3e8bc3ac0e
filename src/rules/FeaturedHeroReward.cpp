/*
 * Renames the placeholder key inside the caller's rewards, in place.
 */
#include "src/rules/FeaturedHeroReward.h"

#include "src/foundation/DictionaryReaders.h"

namespace FeaturedHeroReward {

void GiveTo(engine::Dictionary& rewards, const std::string& featuredHero) {
    engine::Value* shardsValue = rewards.Find(HeroShards);
    auto* shards = shardsValue ? shardsValue->TryGet<engine::Dictionary>() : nullptr;
    if (!shards || !shards->Contains(FeaturedHero)) return;
    const int amount = ZVTool::GetValueOrDefault(FeaturedHero, *shards, 0);
    // Removing before the sum keeps the amount right even if `featuredHero` equals the
    // placeholder: 5 is read, removed and set back as 5 + 0.
    shards->Remove(FeaturedHero);
    shards->Set(featuredHero, amount + ZVTool::GetValueOrDefault(featuredHero, *shards, 0));
}

}  // namespace FeaturedHeroReward
