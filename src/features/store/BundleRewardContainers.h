#pragma once
// What a bundle tile shows of its rewards. A container manager redraws its list from the
// bundle on every Init, destroying what its last display made first, so a redraw never
// leaves two sets: the highlight container shows the bundle's featured items as icons, the
// detailed one a row per reward (a day header above each day of a progressive bundle).

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/ItemType.h"

namespace engine {
class Clickable;
class GameObject;
class Transform;
}  // namespace engine
class BaseItem;
class BundleProduct;
class ItemDisplayScript;
class ZVText;

/// A reward row: the item's icon and "amount name type".
class BundleContentListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Store/BundleContentListItem";
    /// Kinds whose name already says what they are: the row adds no type name.
    static const std::set<ItemType>& localizedItemExclusions();

    engine::Handle<ItemDisplayScript> itemDisplay;
    engine::Handle<ZVText> itemText;
    engine::Handle<engine::Clickable> infoButton;  ///< optional

    void Init(const BaseItem& item);
    /// The row's text for `item` whose display shows the name id `localizedName`.
    static std::string RowText(const BaseItem& item, const std::string& localizedName);

protected:
    void OnDestroy() override;

private:
    void OpenInfo() const;
    std::shared_ptr<BaseItem> baseItem;
    engine::Subscription infoClicked;
};

class BundleRewardContainerManager : public engine::Component {
public:
    engine::Handle<engine::GameObject> rewardsContainer;

    /// Keeps the bundle and displays it.
    void Init(std::shared_ptr<const BundleProduct> product);
    /// The objects the last display made, in order.
    const std::vector<engine::Handle<engine::GameObject>>& Shown() const { return shown; }

protected:
    virtual void DisplayRewards() = 0;
    /// Destroys and forgets what the last display made.
    void Clear();
    /// An instance of the template under the container, recorded; null (logged) on failure.
    engine::GameObject* Add(const char* templatePath);

    std::shared_ptr<const BundleProduct> bundleProduct;

private:
    std::vector<engine::Handle<engine::GameObject>> shown;
};

/// One icon per featured reward.
class BundleRewardHighlightContainerManager : public BundleRewardContainerManager {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/Store/BundleHighlightItem";

protected:
    void DisplayRewards() override;
};

/// Every reward of every day as a row; a progressive bundle's days under day headers.
class BundleRewardsDetailedContainerManager : public BundleRewardContainerManager {
public:
    static constexpr const char* kDayTemplate = "Prefabs/Store/BundleDayHeader";

protected:
    void DisplayRewards() override;
};
