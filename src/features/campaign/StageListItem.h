#pragma once
// One campaign stage's row on the world map: the shared stage row (name, battle button,
// rewards), the stage's icons and one star slot per star a stage can earn, dark on Heroic
// stages. The battle button opens the stage's team selection.
//
// The row keeps the stage's key and reads the record from the campaign model each time it
// asks, so a load or a sync that replaces the records never leaves it reading an old one.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/CampaignStageInfo.h"

namespace engine {
class Clickable;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class BaseStageListItem;
class StageIcon;

class StageListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/StageListItem";
    static constexpr engine::Color normalModeStarBGColour{1, 1, 1, 1};
    static constexpr engine::Color heroicModeStarBGColour{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1};
    /// The star animation's hold before its particles stop, in seconds.
    static constexpr float kStarAnimationTime = 0.3f;

    // ---- parts (set by the template) ----
    engine::Handle<BaseStageListItem> baseStageListItem;
    engine::Handle<StageIcon> stageIcon;
    std::vector<engine::Handle<engine::SpriteRenderer>> starBG;
    std::vector<engine::Handle<engine::SpriteRenderer>> starHighlights;
    std::vector<engine::Handle<engine::ParticleSystem>> starHighlightPS;

    /// Sets the row up for the stage of `stageData`; a stage that does not exist hides the row.
    void Init(const CampaignStageData& stageData, bool isFindMode);
    /// The stage's record in the model, or null.
    CampaignStageInfo* StageInfo() const;
    const CampaignStageKey& StageKey() const { return stageKey; }
    engine::Clickable* GetBattleButton() const;
    /// Lights the earned stars with their particles, holds 0.3 s, stops the particles and
    /// calls `animationComplete`.
    void AnimateStarsReceived(std::function<void()> animationComplete);
    /// Switches the highlights from `starCount` on off.
    void SetStarsForAnimation(int starCount);

    /// Registers the row's template.
    static void RegisterTemplate();

private:
    CampaignStageKey stageKey;
};
