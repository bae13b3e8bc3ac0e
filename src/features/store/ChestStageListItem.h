#pragma once
// A chest in the reward finder's list: the shared stage row titled "STORE", the chest as its
// one reward and a button that opens the chest's panel. A free chest's row follows the store's
// reloads: it takes the reloaded product of its chest, or hides itself when the store no
// longer offers one.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BaseStageListItem;
class ChestProduct;
class StoreTabList;

class ChestStageListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/ChestStageListItem";
    static constexpr const char* kRowTitle = "STORE";

    engine::Handle<BaseStageListItem> baseStageListItem;

    void Init(std::shared_ptr<ChestProduct> product, bool isFindMode);
    const ChestProduct* Product() const { return chestProduct.get(); }

    /// Registers the row's template. Once at start-up.
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    void OnStoreListLoaded(const StoreTabList& tabs);
    void OpenChestPanel();

    std::shared_ptr<ChestProduct> chestProduct;
    bool isFindMode = false;
    engine::Subscription storeLoaded_;
};
