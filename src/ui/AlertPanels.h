#pragma once
// The alerts, the confirmations and the other dialogs of the toolkit, made from their templates
// through PanelModel::CreatePanel. Each returns the panel component, or null when the panel could
// not be made (or no panel registry runs).

#include <functional>
#include <string>

#include "src/ui/PanelScript.h"

class AlertPanelScript;
class NotEnoughHCPanelScript;
class NotEnoughSCPanelScript;
class ScrollTextPanelScript;
class TutorialAlertPanelScript;
class ZVErrorCode;

/// The arguments of the dialog factories; each factory says which fields it reads.
struct DialogRequest {
    std::string title;  ///< localization ids
    std::string description;
    PanelAction yes;
    PanelAction no;
    PanelAction close;
    bool canScroll = false;
    bool makePanelNotExitable = false;
    float minFontSize = 2.5f;  ///< the description's automatic font sizes, in points
    float maxFontSize = 3.5f;
    std::string yesButtonText = "YES";
    std::string noButtonText = "NO";
};

/// A picture above an alert's text: a sprite of a collection (the alert's own when empty),
/// fitted into width x height.
struct AlertPicture {
    float width = 0;
    float height = 0;
    std::string spriteName;
    std::string spriteCollection;
};

namespace AlertPanels {

/// The template paths of these panels.
inline constexpr const char* kAlertTemplate = "Moulds/AlertPanel";
inline constexpr const char* kScrollAlertTemplate = "Moulds/ScrollAlertPanel";
inline constexpr const char* kScrollTextTemplate = "Moulds/ScrollTextPanel";
inline constexpr const char* kInfinityStoneTemplate = "Moulds/InfinityStoneInfoPanel";
inline constexpr const char* kNotEnoughHCTemplate = "Moulds/NotEnoughHCPanel";
inline constexpr const char* kNotEnoughSCTemplate = "Moulds/NotEnoughSCPanel";

/// An alert with one centred "OKAY" button (reads title, description, yes, close,
/// canScroll and makePanelNotExitable).
AlertPanelScript* CreateAlertPanel(const DialogRequest& request);
/// The same with a picture above the text; refused, logged, for a scrollable alert.
AlertPanelScript* CreateAlertPanel(const AlertPicture& picture, const DialogRequest& request);
/// "ERROR" over the error's text, one "OKAY" button, no small close button (reads yes,
/// close and canScroll).
AlertPanelScript* CreateErrorPanel(const ZVErrorCode& error, const DialogRequest& request);
/// "BATTLE" and "CANCEL" (reads title, description, yes, no, close and canScroll).
AlertPanelScript* CreatePreBattleWarningPanel(const DialogRequest& request);
/// Two buttons with the request's texts and font sizes.
AlertPanelScript* CreateConfirmationPanel(const DialogRequest& request);
/// The tutorials' alert: one "OKAY" button, not exitable, at (0, 0, -35) and scale 0.6
/// whatever the stack (reads title, description, yes and close; never scrolls).
TutorialAlertPanelScript* CreateTutorialAlertPanel(const DialogRequest& request);
/// A panel nothing closes, whose one button "QUIT" quits the game.
AlertPanelScript* CreateUnrecoverableErrorPanel(const std::string& title, const std::string& description,
                                                float minFontSize, float maxFontSize);
/// The prompt whose only way out restarts the game: the native popup when
/// `useSystemPanel` (its dismissal restarts too), else an alert nothing else closes.
void CreateRestartGamePanel(const std::string& title, const std::string& description, bool useSystemPanel);
AlertPanelScript* CreateInfinityStoneUnlockInfoPanel();
/// One long text in a scroll view under the title, one "OKAY" button (reads title,
/// description, yes and close).
ScrollTextPanelScript* CreateScrollTextPanel(const DialogRequest& request);
NotEnoughHCPanelScript* CreateNotEnoughHCPanel(int hardCurrencyNeeded);
/// `purchaseAction` receives the diamonds the missing gold costs.
NotEnoughSCPanelScript* CreateNotEnoughSCPanel(int softCurrencyNeeded, std::function<void(int)> purchaseAction);

}  // namespace AlertPanels

/// Registers what the toolkit opens for the folders below it (the models' alert and daily login
/// calendar) and shows the server's notices; the composition calls it at start-up.
void RegisterUiPanels();
