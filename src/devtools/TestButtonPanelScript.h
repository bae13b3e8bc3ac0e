#pragma once
// The developer test panel and the data of its buttons and tabs. The panel removes itself
// when it starts, so in this build it never shows; its buttons and tabs only check that
// they were given their data.

#include "engine/scene/Component.h"
#include "src/foundation/PageSwitcher.h"

/// The data of one developer test button.
struct ScriptableTestButton {};
/// The data of one test panel tab.
struct ScriptableTestButtonTab {};

class TestButtonPanelScript : public engine::Component {
public:
    /// The switcher the panel's tabs drive.
    engine::Handle<UI::PageSwitcher> pageSwitcher;

protected:
    void Start() override;
};
