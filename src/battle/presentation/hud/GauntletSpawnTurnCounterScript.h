#pragma once
// The HUD button of a gauntlet battle's stage effect: the effect's icon and, for an effect
// that acts every few turns, a badge with the turns left until it next acts, counted again at
// each player turn. A tap opens the effect's description panel. It shows only in a gauntlet
// battle whose node has an effect; every new battle decides again.
//
// The component sits on an object that stays active; what shows is its `button` child.

#include <optional>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/GameType.h"
#include "src/foundation/ZVText.h"
#include "src/model/GauntletStageEffect.h"

class GauntletSpawnTurnCounterScript : public engine::Component {
public:
    // ---- parts (from the template) ----
    engine::Handle<engine::GameObject> button;  ///< what shows and hides
    engine::Handle<engine::SpriteRenderer> stageEffectIcon;
    engine::Handle<ZVText> spawnTurnCounterText;
    engine::Handle<engine::Clickable> stageEffectButton;
    engine::Handle<engine::GameObject> expiryBadgeGO;

    /// The battle is a gauntlet battle and its stage effect is of a type other than None.
    bool showButton() const;
    /// Takes the running battle's stage effect (at each new battle).
    void InitGauntlet();
    /// Shows the button for `effect` in a battle of `gameType`, or hides it.
    void InitGauntlet(GameType gameType, const GauntletStageEffect* effect);
    /// The badge's count: the effect's turns left until it next acts.
    void UpdateSpawnCounterText();
    /// Opens the effect's description panel.
    void OnClickHandler();

    const std::optional<GauntletStageEffect>& StageEffect() const { return stageEffect; }
    bool IsShown() const { return button && button->ActiveSelf(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);
    /// Click and turn subscriptions, while the button shows and the component is enabled.
    void Listen();

    GameType gameType = GameType::None;
    std::optional<GauntletStageEffect> stageEffect;
    engine::Subscription newGame, click, turnStart;
};

/// The button, hidden, under `parent` at `position`. O(1).
GauntletSpawnTurnCounterScript* BuildGauntletSpawnTurnCounter(engine::Transform& parent, engine::Vec3 position);
