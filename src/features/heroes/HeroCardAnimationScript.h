#pragma once
// The card of a hero the player has just unlocked from the hero tab: its portrait in black and
// white, jittering under a shade for five seconds, after which the hero's reveal screen opens
// and the card goes. A card destroyed sooner (the tab left) opens nothing.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/heroes/SelectedHeroOrigin.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;

class HeroCardAnimationScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/HeroCardAnimation";
    static constexpr double kRevealDelaySeconds = 5;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> cardGroup;
    engine::Handle<engine::SpriteRenderer> cardShade;
    float cardJitterAmount = 0.05f;
    engine::Color cardShadeColor{0, 0, 0, 0.35f};
    engine::Handle<engine::SpriteRenderer> heroPortrait;
    /// Played over the reveal screen as it opens.
    engine::Handle<engine::GameObject> panelOpenPS;

    /// Shows the hero's portrait and starts the five seconds; `allHeroes` (kept by id) and
    /// `heroOrigin` go on to the reveal screen.
    void Init(const HeroData& heroData, const std::vector<HeroData*>& allHeroes, SelectedHeroOrigin heroOrigin);
    /// The end of the sequence: opens the reveal screen with its burst and destroys the card.
    void CreateHeroInfoPanel();

protected:
    void Start() override;
    void Update() override;

private:
    static engine::Routine Sequence(HeroCardAnimationScript* card);

    std::string heroID;
    std::vector<std::string> allHeroes;
    SelectedHeroOrigin heroOrigin = SelectedHeroOrigin::None;
    engine::Color prevCardShadeColor{0, 0, 0, 0};
    engine::RoutineHandle animationUpdate;
};

/// Registers the card's template. Once at start-up.
void RegisterHeroCardAnimationTemplate();
