#pragma once
// The account area's panels: the account, name, rate, social media, support and update
// history. Each returns the panel component, or null when the panel could not be made.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AccountPanelScript;
class EditPlayerNamePanelScript;
class RateGamePanelScript;
class SupportPanel;
class UpdateHistoryPanel;
class PanelScript;

namespace AccountPanels {

inline constexpr const char* kSocialMediaTemplate = "Moulds/SocialMediaPanel";

/// An account panel without a mode: only the account flows call it.
AccountPanelScript* CreateAccountPanel();
/// The new name, `oldName` as its placeholder; its button keeps a valid name.
EditPlayerNamePanelScript* CreateEditPlayerNamePanel(const std::string& oldName);
/// The rating request, `triggerPoint` naming what opened it ("Options", "2-5").
RateGamePanelScript* CreateRateGamePanel(const std::string& triggerPoint);
/// The buttons of the game's social media pages.
PanelScript* CreateSocialMediaPanel();
/// Player support; an unregistered account gets the must-register alert instead.
SupportPanel* CreateSupportPanel();
/// The release notes, newest version first as the document lists them.
UpdateHistoryPanel* CreateUpdateHistoryPanel();

}  // namespace AccountPanels
