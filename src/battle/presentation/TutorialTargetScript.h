#pragma once
// The aim-target marker a story dialog puts on the board while it teaches aiming at a spot:
// red while the aim is off the spot, green with a puff once the aim snaps onto it. The battle's
// tutorial pointing places it and calls the two handlers as the aim enters and leaves the
// snap radius.

#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class TutorialTargetScript : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "ParticleSystem/TutorialTargetCell";

    engine::Handle<engine::ParticleSystem> ps;
    engine::Handle<engine::GameObject> smokeContainer, redContainer, greenContainer;

    /// The aim is on the spot: green, and a puff.
    void AimerSnapped();
    /// The aim has left it: red, and a puff.
    void AimerNotSnapped();

protected:
    void Awake() override;

private:
    /// Waiting: smoke and red; OffSpot: red; OnSpot: green.
    enum class Look { Waiting, OffSpot, OnSpot };
    void Show(Look look);
};

/// Registers the marker's template.
void RegisterTutorialTargetTemplate();
