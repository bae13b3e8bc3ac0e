#pragma once
// One potion kind's row in the potions panel: the potion's sprite, the XP one potion gives,
// how many the player holds and how many the panel's level-up would spend. The row keeps its
// own copy of the holding and follows the potion model's amount changes and the hero's XP
// changes while it lives.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/PotionModel.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class ZVText;

class PotionsPanelItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HeroScreens/PotionsPanelItem";
    static constexpr const char* kUsePotionEffect = "ParticleSystem/HUD/UsePotionPS";
    /// The sprite collection of the potion sprites (their skin ids).
    static constexpr const char* kPotionCollection = "UI";
    static constexpr engine::Color fadedColour{1, 1, 1, 0.6f};

    // ---- set by the template ----
    engine::Handle<ZVText> PotionCountText;
    engine::Handle<ZVText> AmountToLevelUpText;
    engine::Handle<ZVText> ExperienceGainText;
    engine::Handle<engine::SpriteRenderer> PotionSprite;
    engine::Handle<engine::SpriteRenderer> PotionBackground;

    /// Keeps the hero and a copy of the holding, clears the amount text, follows the models'
    /// changes and draws the row.
    void Init(const HeroData& heroData, const PotionData& potionData);
    /// Redraws sprite, XP, count and the faded look (held none, or the hero at the level cap).
    void RefreshData();
    /// "-" and the count when it is at least 1, else empty.
    void UpdateAmountToLevelUpText(int count);
    /// Plays the use effect, made on first use when its template exists.
    void PlayPotionUsePS();

    const std::optional<PotionData>& GetPotionData() const { return potionData_; }

private:
    std::string heroID_;
    std::optional<PotionData> potionData_;
    engine::Handle<engine::GameObject> usePotionPS_;
    engine::Subscription potionChanged_;
    engine::Subscription heroChanged_;
};

/// Registers the row's template. Once at start-up.
void RegisterPotionsPanelItemTemplate();
