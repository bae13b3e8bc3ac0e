#pragma once
// The objectives and the inbox panels.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Inbox {
class InboxPanel;
}
namespace Objectives {
class ObjectivesPanel;
}

namespace EventPanels {

/// The objectives panel, filled (Init).
Objectives::ObjectivesPanel* CreateObjectivePanel();
/// The inbox panel, empty: its opener fills it with the messages (InboxPanel::Init).
Inbox::InboxPanel* CreateInboxPanel();

}  // namespace EventPanels
