#pragma once
// The menus' options button, in the top bar's right end: a tap opens the options panel of the
// menus.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
}

class OptionsButton : public engine::Component {
public:
    /// Set by the template.
    engine::Handle<engine::Clickable> optionsButton;

    /// Plays the tap sound and opens the options of the menus.
    void OptionsButtonHandler();

protected:
    void Awake() override;

private:
    engine::Subscription click_;
};
