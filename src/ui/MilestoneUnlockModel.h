#pragma once
// Milestone bundles: any server reply may announce that the player reached a milestone that
// unlocks a bundle ("new_milestone_bundle_products"). The model keeps one announcement at a
// time, asks the store for its list until the bundle is in it, waits until the player is free
// in the menus (no battle, no input blocker, no full-screen or modal panel) and then opens
// the unlock popup, once. A tutorial running when it would show drops it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/MilestoneUnlockCriteria.h"

class BundleProduct;
class ServerResponse;
class StoreTabList;

class MilestoneUnlockModel : public MonoSingleton<MilestoneUnlockModel> {
public:
    static constexpr std::string_view NEW_MILESTONE_BUNDLE_PRODUCTS_KEY = "new_milestone_bundle_products";

    /// An announcement is pending from the reply until its popup opens.
    bool IsPending() const { return !unlockProductId.empty() || unlockProduct || unlockCriteria; }
    const std::string& UnlockProductId() const { return unlockProductId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnServerResponse(const ServerResponse& reply);
    void OnStoreListLoaded();
    void TryShowPopup();
    void Clear();

    std::string unlockProductId;
    std::shared_ptr<BundleProduct> unlockProduct;
    std::optional<MilestoneUnlockCriteria> unlockCriteria;
    engine::Subscription replies_;
    engine::Subscription storeLoaded_;
    engine::Subscription waiting_;
};
