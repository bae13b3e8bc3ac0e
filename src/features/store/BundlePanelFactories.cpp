// The factories of the bundle panels, the tiered bundles' panel and the reward preview.

#include "src/features/store/BundlePanels.h"
#include "src/features/store/RewardPreviewPanelScript.h"
#include "src/features/store/SequentialBundles.h"
#include "src/model/BundleProduct.h"
#include "src/ui/PanelModel.h"
#include "src/features/store/StorePanels.h"

// The panel is opened first and filled second, since Init writes to the widgets of an existing
// panel. With no bundle on sale Init itself calls DestroyPanel, yet the pointer is still returned,
// so a non-null result does not prove that an offer is showing.
BundlePopupPanelScript* StorePanels::CreateBundlePopupPanel() {
    auto* panel = PanelModel::Open<BundlePopupPanelScript>(BundlePopupPanelScript::kTemplate);
    if (panel) panel->Init();
    return panel;
}

BundleInfoPanelScript* StorePanels::CreateBundleInfoPanel(std::shared_ptr<BundleProduct> bundleProduct) {
    auto* panel = PanelModel::Open<BundleInfoPanelScript>(BundleInfoPanelScript::kTemplate);
    // The product is moved on only when a panel was opened; otherwise the parameter releases its
    // share when the function returns.
    if (panel) panel->Init(std::move(bundleProduct));
    return panel;
}

BundleUnlockPopupPanelScript* StorePanels::CreateUnlockBundlePopupPanel(std::shared_ptr<BundleProduct> product,
                                                                       const MilestoneUnlockCriteria& milestoneUnlockCriteria) {
    auto* panel = PanelModel::Open<BundleUnlockPopupPanelScript>(BundleUnlockPopupPanelScript::kTemplate);
    // Init may only store these arguments: the panel sets itself up here if it is already awake,
    // and in its Awake otherwise.
    if (panel) panel->Init(std::move(product), milestoneUnlockCriteria);
    return panel;
}

// The unnamed third string is accepted but ignored; price, handler and items alone reach the
// panel.
BundlePurchasePanelScript* StorePanels::CreateBundlePurchasePanelScript(const std::string& price, std::function<void()> buyHandler,
                                                                       const std::string&, const std::vector<Item>& items) {
    auto* panel = PanelModel::Open<BundlePurchasePanelScript>(BundlePurchasePanelScript::kTemplate);
    if (panel) panel->Init(price, std::move(buyHandler), items);
    return panel;
}

SequentialBundleInfoPanel* StorePanels::CreateSequentialBundleInfoPanel(std::shared_ptr<SequentialBundleContainer> bundles) {
    auto* panel = PanelModel::Open<SequentialBundleInfoPanel>(SequentialBundleInfoPanel::kTemplate);
    if (panel) panel->Init(std::move(bundles));
    return panel;
}

RewardPreviewPanelScript* StorePanels::CreateRewardPreviewPanel(const std::string& levelID, std::function<void()> onConfirm) {
    auto* panel = PanelModel::Open<RewardPreviewPanelScript>(RewardPreviewPanelScript::kTemplate);
    // The confirm handler changes hands here, so it must not be used after this call.
    if (panel) panel->Init(levelID, std::move(onConfirm));
    return panel;
}
