// The factories of the bundle panels, the tiered bundles' panel and the reward preview.

#include "src/features/store/BundlePanels.h"
#include "src/features/store/RewardPreviewPanelScript.h"
#include "src/features/store/SequentialBundles.h"
#include "src/model/BundleProduct.h"
#include "src/ui/PanelModel.h"

BundlePopupPanelScript* PanelModel::CreateBundlePopupPanel() {
    auto* panel = CreatePanelAs<BundlePopupPanelScript>(BundlePopupPanelScript::kTemplate);
    if (panel) panel->Init();
    return panel;
}

BundleInfoPanelScript* PanelModel::CreateBundleInfoPanel(std::shared_ptr<BundleProduct> bundleProduct) {
    auto* panel = CreatePanelAs<BundleInfoPanelScript>(BundleInfoPanelScript::kTemplate);
    if (panel) panel->Init(std::move(bundleProduct));
    return panel;
}

BundleUnlockPopupPanelScript* PanelModel::CreateUnlockBundlePopupPanel(std::shared_ptr<BundleProduct> product,
                                                                       const MilestoneUnlockCriteria& milestoneUnlockCriteria) {
    auto* panel = CreatePanelAs<BundleUnlockPopupPanelScript>(BundleUnlockPopupPanelScript::kTemplate);
    if (panel) panel->Init(std::move(product), milestoneUnlockCriteria);
    return panel;
}

BundlePurchasePanelScript* PanelModel::CreateBundlePurchasePanelScript(const std::string& price, std::function<void()> buyHandler,
                                                                       const std::string&, const std::vector<Item>& items) {
    auto* panel = CreatePanelAs<BundlePurchasePanelScript>(BundlePurchasePanelScript::kTemplate);
    if (panel) panel->Init(price, std::move(buyHandler), items);
    return panel;
}

SequentialBundleInfoPanel* PanelModel::CreateSequentialBundleInfoPanel(std::shared_ptr<SequentialBundleContainer> bundles) {
    auto* panel = CreatePanelAs<SequentialBundleInfoPanel>(SequentialBundleInfoPanel::kTemplate);
    if (panel) panel->Init(std::move(bundles));
    return panel;
}

RewardPreviewPanelScript* PanelModel::CreateRewardPreviewPanel(const std::string& levelID, std::function<void()> onConfirm) {
    auto* panel = CreatePanelAs<RewardPreviewPanelScript>(RewardPreviewPanelScript::kTemplate);
    if (panel) panel->Init(levelID, std::move(onConfirm));
    return panel;
}
