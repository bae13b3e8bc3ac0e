#pragma once
// Base component of every panel. The panel framework (templates, buttons, texts, the open
// animation) comes with the menus; what exists now is what the spine asks of an open panel.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class PanelScript : public engine::Component {
public:
    /// True when the panel's dark screen may close it (it has a big close button that
    /// destroys the panel).
    virtual bool DarkScreenCanClose() const { return hasDarkScreen && hasBigCloseButton && bigCloseDestroysPanel; }
    /// Closes the panel and destroys its scene object.
    virtual void DestroyPanel();

    engine::Event<PanelScript*> OnPanelDestroyed;

    bool hasDarkScreen = false;
    bool hasBigCloseButton = false;
    bool bigCloseDestroysPanel = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};
