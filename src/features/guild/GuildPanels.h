#pragma once
// The guild's panels. Each factory opens its panel from its template and fills it; each
// returns the panel, or null when it could not be made. Callers in this folder and above call
// them directly; the folders below open the guild's panels by the ids of src/ui/UiPanelIds.h.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Guild;
class GuildFindPanelScript;
class GuildInfoPanel;
class GuildLeaderboardPanel;
struct GuildLeaderboard;
class GuildPasscodePanelScript;
class GuildRuneRequestInfoPanelScript;
class GuildRuneRequestPanel;
class GuildRuneRequest;
class GuildSearchPanel;
class GuildSettingsPanel;
class RegionSelectPanelScript;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace GuildPanels {

/// A row of `templatePath` made under `parent`, drawn by the same camera (its layer); null
/// when the template is missing.
engine::GameObject* MakeRow(const char* templatePath, engine::Transform& parent);
/// A region code's flag, a sprite of the UI collection, and the localization id of its name:
/// "REGION_" followed by the code ("ANY" for none).
std::string RegionId(const std::string& region);

/// One guild's details and members. `canJoin` when the viewer has no guild; `onJoinAction`
/// runs after a successful join.
GuildInfoPanel* CreateGuildInfoPanel(std::shared_ptr<const Guild> guild, bool canJoin,
                                     std::function<void()> onJoinAction = nullptr);
/// The settings panel in create mode.
GuildSettingsPanel* CreateGuildCreatePanel();
/// The settings panel for the player's own guild.
GuildSettingsPanel* CreateGuildSettingsPanel(std::shared_ptr<const Guild> guild);
/// Finds a guild by its code.
GuildFindPanelScript* CreateFindPanel();
/// The guilds of a search.
GuildSearchPanel* CreateGuildSearchPanel(std::vector<std::shared_ptr<Guild>> guilds);
/// One line of text, handed to `onEnterAction` (the passcode of a private guild).
GuildPasscodePanelScript* CreateGuildPasscodePanel(std::function<void(const std::string&)> onEnterAction);
/// The list of guild regions; the chosen code goes to `onRegionSelected`.
RegionSelectPanelScript* CreateRegionSelectPanel(std::function<void(const std::string&)> onRegionSelected);
/// The guilds' ranking as the server gave it.
GuildLeaderboardPanel* CreateGuildLeaderboardPanel(const GuildLeaderboard& board);
/// Asks the server for the ranking and opens it, or the error panel.
void OpenGuildLeaderboard();
/// The runes a player may ask the guild for.
GuildRuneRequestPanel* CreateGuildRuneRequestPanel();
/// The details of one rune request.
GuildRuneRequestInfoPanelScript* CreateRuneRequestInfoPanel(std::shared_ptr<const GuildRuneRequest> request);

}  // namespace GuildPanels

/// Registers the templates of the guild tab, its panels, the chat and the rune widgets; the
/// composition calls it once at start-up.
void RegisterGuildTemplates();
