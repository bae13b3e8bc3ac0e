/*
 * Turns templates into open panels, and the order of a single list into depth on screen.
 * CreatePanel places and wakes a panel, lists it, then fills in its actions and texts before
 * announcing it; the factories' own styling comes after that announcement. List entries are
 * handles, so a panel may be destroyed at any time: readers skip empty entries and
 * RefreshPanelList drops them. Native popups stay outside the list and have their own state, a
 * flag and a blocker id, held from CreateSystemPanel until OnSystemPopupComplete.
 */
#include "src/ui/PanelModel.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/ui/SystemPopup.h"
#include "src/ui/AlertPanels.h"

// ---- creation ------------------------------------------------------------------------------

engine::GameObject* PanelModel::CreatePanel(const std::string& templatePath, const PanelRequest& request) {
    engine::GameObject* root = engine::Templates::Instantiate(templatePath);  // a missing one is logged
    if (!root) return nullptr;
    const engine::Camera* camera = ZVTool::GetHUDCamera();
    const engine::Vec3 eye = camera ? camera->transform().Position() : engine::Vec3{};
    // The camera's z is only a starting value: the refresh in AddPanel replaces it with the stack
    // depth, unless the panel keeps its own. Without a HUD camera the offset counts from the
    // origin.
    root->transform().SetLocalPosition({eye.x + request.offset.x, eye.y + request.offset.y, eye.z});
    // Drawn and tapped through the HUD camera, over the menus' chrome and the battle's HUD.
    root->SetLayerRecursively(ZVConst::LAYER_HUD);
    root->SetActive(true);  // the panel's creation hook runs now
    PanelScript* panel = root->GetComponent<PanelScript>();
    if (!panel) {
        // The template is already awake here, so an object without a PanelScript is destroyed
        // rather than left in the scene unlisted.
        engine::Destroy(root);
        return nullptr;
    }
    AddPanel(panel, true);
    panel->yesButtonDelegate.Add(request.yes);
    panel->closeButtonDelegate.Add(request.close);
    panel->noButtonDelegate.Add(request.no);
    panel->SetTitle(request.title);
    panel->SetDescription(request.description);
    panel->SetYesButtonText("OKAY");
    panel->SetNoButtonText("CANCEL");
    FireCreatePanelDelegate(panel);
    // The registry of the time the panel goes, which after a restart is a new one.
    panel->HoldSubscription(panel->OnPanelDestroyed.Subscribe([](PanelScript* gone) {
        // Only raises the event; the list entry is left for the next refresh. With no registry
        // running nothing is raised.
        if (PanelModel* registry = PanelModel::instance()) registry->FirePanelDestroyedDelegate(gone);
    }));
    return root;
}

// ---- the list ------------------------------------------------------------------------------

void PanelModel::AddPanel(PanelScript* panel, bool shouldRefreshList) {
    allPanels_.push_back(engine::Handle<PanelScript>(panel));
    if (shouldRefreshList) RefreshPanelList();
}

bool PanelModel::RemovePanel(PanelScript* panel, bool shouldRefreshList) {
    auto entry = std::find_if(allPanels_.begin(), allPanels_.end(),
                              [panel](const engine::Handle<PanelScript>& h) { return h && h.Get() == panel; });
    if (entry == allPanels_.end()) return false;
    allPanels_.erase(entry);
    if (shouldRefreshList) RefreshPanelList();
    return true;
}

void PanelModel::RefreshPanelList() {
    // Goes first, because the loop dereferences each entry and the positions must be counted
    // without gaps. If the second of three panels is gone, the third moves from -40 to -35.
    std::erase_if(allPanels_, [](const engine::Handle<PanelScript>& h) { return !h; });
    for (size_t i = 0; i < allPanels_.size(); ++i) {
        // Such a panel still takes up a position, so the next one lies a full step further on.
        if (allPanels_[i]->keepsOwnDepth) continue;
        engine::Transform& t = allPanels_[i]->transform();
        const engine::Vec3 p = t.Position();
        t.SetPosition({p.x, p.y, kFirstPanelZ + kPanelStepZ * float(i)});
    }
}

void PanelModel::MovePanelToFront(PanelScript* panel) {
    // Removal skips its refresh since the addition does one. Moving A in the list A, B, C gives B
    // -30, C -35 and A -40.
    if (RemovePanel(panel, false)) AddPanel(panel, true);
}

// With two entries this is -40, the depth a third would get.
float PanelModel::GetCurrentPanelZ() const { return kFirstPanelZ + kPanelStepZ * float(allPanels_.size()); }

bool PanelModel::IsIgnored(const PanelScript& panel) {
    const std::string& name = panel.gameObject().Name();
    // Matches part of the name, so a suffix on the object's name does not defeat it.
    return std::any_of(std::begin(kIgnoredPanelNames), std::end(kIgnoredPanelNames),
                       [&name](const char* ignored) { return name.find(ignored) != std::string::npos; });
}

std::vector<PanelScript*> PanelModel::GetAllPanels(std::optional<bool> isActive) const {
    std::vector<PanelScript*> out;
    for (const auto& handle : allPanels_) {
        PanelScript* panel = handle.Get();
        if (!panel || IsIgnored(*panel)) continue;
        // Tests first whether a filter was given, not its value: passing false selects the
        // inactive panels, passing nothing selects both kinds.
        if (isActive && panel->gameObject().ActiveSelf() != *isActive) continue;
        out.push_back(panel);
    }
    return out;
}

void PanelModel::CloseAllActivePanels() {
    // Loops over a separate vector, so changes to the open list while panels are destroyed do not
    // disturb the loop.
    for (PanelScript* panel : GetAllPanels(true)) panel->DestroyPanel();
}

// ---- native popups -------------------------------------------------------------------------

void PanelModel::CreateSystemPanel(const SystemPanelRequest& request) {
    if (nativePanelShowing_) return;
    nativePanelShowing_ = true;
    screenBlockerId_ = ScreenBlocker::Add(0, false);
    // The popup may show before localization has loaded: the system texts are there already.
    // Each way out ends the popup state in the registry of its time, then acts.
    auto completing = [](std::function<void()> action) {
        return [action = std::move(action)] {
            // Comes before the action so that the action can itself show a native popup; with the
            // flag still set, that popup would be dropped.
            if (PanelModel* registry = PanelModel::instance()) registry->OnSystemPopupComplete();
            if (action) action();
        };
    };
    std::vector<SystemPopup::Button> buttons;
    auto addButton = [&](const std::string& title, const std::function<void()>& action) {
        // Only a button with neither title nor action is left out. One with a title alone is shown
        // and merely ends the popup state.
        if (title.empty() && !action) return;
        buttons.push_back({LocalizationModel::GetLocalizedString(title, true), completing(action)});
    };
    addButton(request.button1Title, request.button1Action);
    addButton(request.button2Title, request.button2Action);
    SystemPopup::Show({.title = LocalizationModel::GetLocalizedString(request.title, true),
                       .message = LocalizationModel::GetLocalizedString(request.description, true),
                       .buttons = std::move(buttons),
                       .dismissAction = completing(request.dismissAction)});
}

void PanelModel::OnSystemPopupComplete() {
    ScreenBlocker::Remove(screenBlockerId_);
    nativePanelShowing_ = false;
}
