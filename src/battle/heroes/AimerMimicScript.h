#pragma once
// A second aimer that repeats every update of the battle's aimer, mirrored: the aim's
// vertical part reversed, drawn from its own x above the board. A portal effect makes one and
// keeps it for as long as it lasts.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class AimerScript;

class AimerMimicScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/ActiveSkill/AimerMimic";
    /// How far above the board's top the mimic aims from.
    static constexpr float TopOffset = 0.2f;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> mimicAimerGlow;
    engine::Handle<engine::GameObject> fingerPositionOrigin;

    engine::Handle<AimerScript> aimerScriptToMimic;  ///< the battle's aimer
    engine::Handle<AimerScript> aimerScript;         ///< its own, on the same object
    float mimicAimerPosX = 0;

    /// Binds its own aimer to the firing input, follows the battle's aimer from its x, takes
    /// the hero team's aimer length and the default path, and hides its finger origin.
    void Init();
    void UpdateMimicAimerPos(float x) { mimicAimerPosX = x; }
    /// Shows or hides the mimic's aimer objects.
    void ShowMimicAimer(bool show);
    void SetMimicAimerGlow(bool on);

private:
    void Mimic(engine::Vec2 aim, float dragDistance, bool isDraggedUp);

    engine::Subscription updateSubscription_;
};
