#include "src/features/heroes/HeroUpgradeEffects.h"

#include <string>

#include "src/foundation/ParticleBurst.h"
#include "src/ui/StarAnimationScript.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/PotionsPanel.h"

namespace {


// Gold sparks for a star, violet for a rank (the rune colour), white flashes for a level.
constexpr BurstTemplate kEffects[] = {
    {HeroInfoPanel::kAddStarEffect, {"RewardSpark", {1, 0.95f, 0.55f, 1}, {1, 0.7f, 0.15f, 0}, 2.8f, 0.24f, 0.7f, 28}},
    {HeroInfoPanel::kAddRankEffect, {"RewardSpark", {0.85f, 0.7f, 1, 1}, {0.55f, 0.3f, 1, 0}, 3.2f, 0.26f, 0.8f, 32}},
    {PotionsPanel::kLevelUpIconEffect, {"RewardSpark", {1, 1, 1, 1}, {0.8f, 1, 0.7f, 0}, 2.2f, 0.2f, 0.5f, 18}},
    {PotionsPanel::kLevelUpTextEffect, {"RewardSpark", {1, 1, 0.9f, 1}, {0.7f, 1, 0.6f, 0}, 1.6f, 0.16f, 0.45f, 12}},
};

}  // namespace

void RegisterHeroUpgradeEffectTemplates() {
    RegisterBurstTemplates(kEffects);
    RegisterStarAnimationTemplates();
}
