#pragma once
// The open panels: creates panels from their templates, keeps the ordered list of open
// panels and stacks them in depth so that the newest is in front, answers which panels are
// open, closes them all on request, raises an event when a panel is created and when one is
// destroyed, and shows the platform's native popup one at a time under an input blocker.
//
// Each folder's panels are opened by that folder's own factories (AlertPanels in ui,
// HeroPanels in features/heroes, ...), which make them through CreatePanelAs; a folder below
// opens a panel of a folder above by id through the PanelRegistry. A panel template is built
// with its root inactive: CreatePanel places it in front of the HUD camera and then wakes it,
// so the panel's creation hook sees it in place.
//
// Depth: the panel at position i of the refreshed list lies at z = -30 - 5 i. A destroyed
// panel stays in the list as an empty handle until the next refresh (an add or a removal).
// The list belongs to the singleton, so a restart, which makes a new one, starts empty.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/SystemPanelRequest.h"
#include "src/ui/PanelScript.h"

/// What CreatePanel gives a new panel besides its template.
struct PanelRequest {
    engine::Vec2 offset{};  ///< from the HUD camera's position
    std::string title;      ///< localization ids
    std::string description;
    PanelAction yes;
    PanelAction no;
    PanelAction close;
};

class PanelModel : public Singleton<PanelModel> {
public:
    static constexpr float kFirstPanelZ = -30;
    static constexpr float kPanelStepZ = -5;
    /// Panels whose object's name contains one of these never count as open panels.
    static constexpr const char* kIgnoredPanelNames[] = {"TestButtonsPanel", "IGEPlacableObjectPanel"};
    engine::Event<PanelScript*> OnPanelCreated;
    engine::Event<PanelScript*> OnPanelDestroyed;

    // ---- creation ----
    /// Builds the template (null and nothing else when there is none), wakes it in front of
    /// the HUD camera plus the offset, lists it, appends the request's actions, sets its
    /// title and description and the button texts "OKAY" and "CANCEL", raises
    /// OnPanelCreated and follows its destruction. Returns the panel's object.
    engine::GameObject* CreatePanel(const std::string& templatePath, const PanelRequest& request = {});
    /// CreatePanel, then the made object's panel class `T`; null when either is missing.
    template <class T>
    T* CreatePanelAs(const std::string& templatePath, const PanelRequest& request = {}) {
        engine::GameObject* object = CreatePanel(templatePath, request);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// CreatePanelAs on the running registry: null when none runs. The folders' factories make
    /// their panels with it.
    template <class T>
    static T* Open(const std::string& templatePath, const PanelRequest& request = {}) {
        PanelModel* panels = instance();
        return panels ? panels->CreatePanelAs<T>(templatePath, request) : nullptr;
    }

    // ---- the list ----
    /// Appends the panel (a listed panel is appended again); with `shouldRefreshList`, refreshes.
    void AddPanel(PanelScript* panel, bool shouldRefreshList);
    /// Removes the panel's first entry; refreshes when one was removed and it is asked.
    bool RemovePanel(PanelScript* panel, bool shouldRefreshList);
    /// Drops destroyed entries and gives each panel its depth. O(panels).
    void RefreshPanelList();
    /// A listed panel becomes the last, front-most one; an unlisted one changes nothing.
    void MovePanelToFront(PanelScript* panel);
    /// The depth just in front of the stack, destroyed entries not yet dropped included.
    float GetCurrentPanelZ() const;
    /// The listed panels that exist and are not ignored, in list order; with `isActive`,
    /// only those whose own active flag equals it. O(panels).
    std::vector<PanelScript*> GetAllPanels(std::optional<bool> isActive = std::nullopt) const;
    /// The number of active open panels: while above 0, touches and launch popups wait.
    int ActivePanelCount() const { return int(GetAllPanels(true).size()); }
    /// DestroyPanel of every active open panel, in list order.
    void CloseAllActivePanels();

    void FireCreatePanelDelegate(PanelScript* panel) { OnPanelCreated.Invoke(panel); }
    void FirePanelDestroyedDelegate(PanelScript* panel) { OnPanelDestroyed.Invoke(panel); }

    // ---- native popups ----
    /// Shows the platform's native popup under a clear input blocker; while one shows, a
    /// second is dropped and its actions never run. Pressing a button or dismissing the
    /// popup first ends the popup state, then runs that action.
    void CreateSystemPanel(const SystemPanelRequest& request);
    /// Ends the popup state: releases the blocker.
    void OnSystemPopupComplete();
    bool IsNativePanelShowing() const { return nativePanelShowing_; }

private:
    static bool IsIgnored(const PanelScript& panel);

    std::vector<engine::Handle<PanelScript>> allPanels_;
    bool nativePanelShowing_ = false;
    int screenBlockerId_ = 0;
};
