/*
 * Gathers three features' set-up behind two calls: one registers their templates, the other builds
 * the objectives button and then the inbox button on the given page.
 */
#include "src/features/events/ObjectiveInboxDialogTemplates.h"

#include "src/features/events/dialogs/DialogSystem.h"
#include "src/features/events/inbox/InboxPanel.h"
#include "src/features/events/objectives/ObjectivesPanel.h"

void RegisterObjectiveInboxDialogTemplates() {
    Dialog::DialogSystem::RegisterTemplates();
    Objectives::RegisterObjectiveTemplates();
    Inbox::RegisterInboxTemplates();
}

void BuildObjectiveInboxButtons(engine::GameObject& page, engine::Vec2 size) {
    Objectives::ObjectivesButton::Build(page, size);
    Inbox::InboxButton::Build(page, size);
}
