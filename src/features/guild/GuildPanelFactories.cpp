// The guild's panels, each opened from its template and filled.

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/features/guild/GuildInfoPanel.h"
#include "src/features/guild/GuildLeaderboardPanel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/guild/GuildSearchPanels.h"
#include "src/features/guild/GuildSettingsPanel.h"
#include "src/features/guild/RegionSelectPanel.h"
#include "src/features/guild/runes/GuildRuneWidgets.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"

// Returns null when the template yields no object, so callers must check. Otherwise the new row
// and everything below it take over the parent's layer, whatever layer the template was built
// with.
engine::GameObject* GuildPanels::MakeRow(const char* templatePath, engine::Transform& parent) {
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &parent);
    if (made) made->SetLayerRecursively(parent.gameObject().Layer());
    return made;
}

// Gives a region's text id: "EU" becomes "REGION_EU", and an empty region is treated as
// kAnyGuildRegion.
std::string GuildPanels::RegionId(const std::string& region) {
    return "REGION_" + (region.empty() ? std::string(kAnyGuildRegion) : region);
}

GuildInfoPanel* GuildPanels::CreateGuildInfoPanel(std::shared_ptr<const Guild> guild, bool canJoin,
                                                  std::function<void()> onJoinAction) {
    auto* panel = PanelModel::Open<GuildInfoPanel>(GuildInfoPanel::kTemplate);
    // Open may give no panel; then nothing is filled, null is returned and the join action is
    // dropped uncalled. The other Create functions follow the same pattern, so their callers must
    // allow for null too.
    if (panel) panel->Init(std::move(guild), canJoin, std::move(onJoinAction));
    return panel;
}

GuildSettingsPanel* GuildPanels::CreateGuildCreatePanel() {
    auto* panel = PanelModel::Open<GuildSettingsPanel>(GuildSettingsPanel::kTemplate);
    // Creating and editing share one panel class: true with no guild means a new one, while
    // CreateGuildSettingsPanel passes false and the guild to edit.
    if (panel) panel->Init(true, nullptr);
    return panel;
}

GuildSettingsPanel* GuildPanels::CreateGuildSettingsPanel(std::shared_ptr<const Guild> guild) {
    auto* panel = PanelModel::Open<GuildSettingsPanel>(GuildSettingsPanel::kTemplate);
    if (panel) panel->Init(false, std::move(guild));
    return panel;
}

GuildFindPanelScript* GuildPanels::CreateFindPanel() {
    auto* panel = PanelModel::Open<GuildFindPanelScript>(GuildFindPanelScript::kTemplate);
    if (panel) panel->Init();
    return panel;
}

GuildSearchPanel* GuildPanels::CreateGuildSearchPanel(std::vector<std::shared_ptr<Guild>> guilds) {
    auto* panel = PanelModel::Open<GuildSearchPanel>(GuildSearchPanel::kTemplate);
    // The list was taken by value, so it can be moved on to the panel without copying it again.
    if (panel) panel->Init(std::move(guilds));
    return panel;
}

GuildPasscodePanelScript* GuildPanels::CreateGuildPasscodePanel(std::function<void(const std::string&)> onEnterAction) {
    auto* panel =
        PanelModel::Open<GuildPasscodePanelScript>(GuildPasscodePanelScript::kTemplate, {.title = "GUILD_PASSCODE_TITLE"});
    // Filled only after opening, so the title is given to Open while the action goes to Init.
    if (panel) panel->Init(std::move(onEnterAction));
    return panel;
}

RegionSelectPanelScript* GuildPanels::CreateRegionSelectPanel(std::function<void(const std::string&)> onRegionSelected) {
    auto* panel = PanelModel::Open<RegionSelectPanelScript>(RegionSelectPanelScript::kTemplate);
    if (panel) panel->Init(std::move(onRegionSelected));
    return panel;
}

GuildLeaderboardPanel* GuildPanels::CreateGuildLeaderboardPanel(const GuildLeaderboard& board) {
    auto* panel = PanelModel::Open<GuildLeaderboardPanel>(GuildLeaderboardPanel::kTemplate);
    // The board is only borrowed. When it comes from OpenGuildLeaderboard it ends with the
    // callback, so the panel must not keep references into it.
    if (panel) panel->Init(board.guilds, board.aboveGuild, board.ownGuild, board.ownRank);
    return panel;
}

void GuildPanels::OpenGuildLeaderboard() {
    // Input is blocked for the whole request; the callback holds just the id, so whoever opened
    // the ranking may be gone by the time the answer arrives.
    const int blocker = ScreenBlocker::Add(0, true);
    GuildController::GetGuildLeaderboard([blocker](const ZVErrorCode& error, GuildLeaderboard board) {
        // Removed ahead of the error check, so both outcomes free the screen before a panel opens.
        ScreenBlocker::Remove(blocker);
        if (error.IsError()) {
            AlertPanels::CreateErrorPanel(error, {});
            // On an error the board is not looked at, and no ranking panel opens.
            return;
        }
        CreateGuildLeaderboardPanel(board);
    });
}

GuildRuneRequestPanel* GuildPanels::CreateGuildRuneRequestPanel() {
    auto* panel = PanelModel::Open<GuildRuneRequestPanel>(GuildRuneRequestPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}

GuildRuneRequestInfoPanelScript* GuildPanels::CreateRuneRequestInfoPanel(std::shared_ptr<const GuildRuneRequest> request) {
    auto* panel = PanelModel::Open<GuildRuneRequestInfoPanelScript>(GuildRuneRequestInfoPanelScript::kTemplate,
                                                                      {.title = "GUILD_YOUR_REQUEST"});
    // The panel receives shared ownership of the request, so the request can outlive the caller's
    // own pointer.
    if (panel) panel->Init(std::move(request));
    return panel;
}
