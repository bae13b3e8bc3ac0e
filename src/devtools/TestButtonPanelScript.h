#pragma once
// The developer test panel and the data of its buttons and tabs. The panel removes itself
// when it starts, so in this build it never shows; its buttons and tabs only check that
// they were given their data. Its operation SetSkillLevelOverrides sets the skill levels that
// the battle's hero information panel shows (DeveloperOverrides).

#include "engine/scene/Component.h"
#include "src/devtools/TestButtons.h"
#include "src/foundation/PageSwitcher.h"

class TestButtonPanelScript : public engine::Component, public ITestButton {
public:
    static constexpr std::string_view kTestClassName = "TestButtonPanelScript";
    /// The switcher the panel's tabs drive.
    engine::Handle<UI::PageSwitcher> pageSwitcher;

protected:
    void Start() override;
};

/// Registers TestButtonPanelScript.SetSkillLevelOverrides (active, passive, leader; 0 for none);
/// the composition calls it.
void RegisterTestButtonPanelOperations();
