#pragma once
// The panel a tap on the gauntlet stage effect button opens: the effect's name as its title,
// its icon and the text that tells what it does. It shows the effect the button shows.

#include "engine/render/SpriteRenderer.h"
#include "src/foundation/ZVText.h"
#include "src/model/GauntletStageEffect.h"
#include "src/ui/PanelScript.h"

class GauntletStageEffectDescriptionPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/Gauntlet/GauntletStageEffectDescriptionPanel";
    /// The description of the stage effect the battle's button shows; null when it could not be made.
    static GauntletStageEffectDescriptionPanelScript* Create(const GauntletStageEffect& effect);

    // ---- parts (from the template) ----
    engine::Handle<ZVText> stageEffectDescription;
    engine::Handle<engine::SpriteRenderer> stageEffectSprite;

    /// Keeps `effect` and fills the panel: its name, its description and its icon.
    void InitPanel(const GauntletStageEffect& effect);
    const GauntletStageEffect& StageEffect() const { return gauntletStageEffect; }

private:
    GauntletStageEffect gauntletStageEffect;
};

/// Registers the panel's template; once at start-up, with the menu chrome's.
void RegisterGauntletStageEffectDescriptionPanelTemplate();
