#pragma once
// Scrolls: the items spent to raise a hero's skill levels. ScrollModel owns the static data
// of every scroll kind, read once from the built-in document "Scrolls", and the player's
// holding of each kind with the server's record id. It is the inventory of ItemType::Scroll
// and a saved game model.
//
// Only kinds the player has held have a holding. Kinds are few (one per rarity), so both
// lists are kept in order and searched linearly.

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/IInventory.h"

/// One scroll kind of the "Scrolls" document.
class ScrollBaseInfo {
public:
    std::string id;
    int32_t rarity = 0;
    /// The art key.
    std::string skinID;
    bool isEnabled = false;

    ScrollBaseInfo(std::string id, int32_t rarity, std::string skinID, bool isEnabled)
        : id(std::move(id)), rarity(rarity), skinID(std::move(skinID)), isEnabled(isEnabled) {}

    /// "Scroll ID {0}, Rarity {1}, SkinID {2}".
    std::string ToString() const;
};

/// The player's stack of one scroll kind; its amount never goes below 0.
class ScrollData {
public:
    /// The server's record id of the stack.
    std::string uuid;
    std::string scrollID;

    ScrollData(std::string uuid, std::string scrollID, int32_t amount);

    int32_t Amount() const { return amount_; }
    /// Adds a signed change, stopping at 0.
    void AddScrolls(int32_t amount);
    /// Takes `amount` away, stopping at 0.
    void ConsumeScrolls(int32_t amount);

    /// "UUID {0}, ScrollID {1}, Amount {2}".
    std::string ToString() const;

private:
    int32_t amount_ = 0;
};

/// A cost in scrolls: any range of (scroll id, count) pairs, in the order to pay them.
/// A std::map, std::unordered_map or vector of pairs of scroll id and count all serve.
template <class Cost>
concept ScrollCostRange =
    std::ranges::range<const Cost> && requires(std::ranges::range_reference_t<const Cost> entry) {
        { entry.first } -> std::convertible_to<std::string_view>;
        { entry.second } -> std::convertible_to<int64_t>;
    };

class ScrollModel : public Singleton<ScrollModel>, public IInventory, public ISavableGame {
public:
    static constexpr std::string_view documentName = "Scrolls";
    static constexpr std::string_view SAVE_KEY = "allScrollData";

    /// Raised after every change of one kind's amount, with the scroll id and the new amount.
    engine::Event<const std::string&, int32_t> ScrollChangeDelegate;

    /// Reads "Scrolls" and registers for ItemType::Scroll.
    ScrollModel();

    /// Every scroll kind, in document order.
    const std::vector<ScrollBaseInfo>& AllScrollBaseInfo() const { return allScrollBaseInfo_; }
    /// The player's holdings, in the order the kinds were first held.
    const std::vector<ScrollData>& AllScrollData() const { return allScrollData_; }

    /// The amount held of a kind; 0 when it was never held. O(kinds).
    int32_t GetScrollAmount(std::string_view scrollID) const;
    /// True when every kind of the cost is held in at least its count; an empty cost is.
    template <ScrollCostRange Cost>
    bool HasEnoughScrolls(const Cost& scrollCost) const {
        for (const auto& entry : scrollCost)
            if (GetScrollAmount(entry.first) < int64_t(entry.second)) return false;
        return true;
    }
    /// The kind's rarity; -1 (logged) for a kind without static data.
    int32_t GetScrollRarity(std::string_view scrollID) const;
    /// The kind's art key; empty (logged) for a kind without static data.
    std::string GetScrollSkinID(std::string_view scrollID) const;

    /// Adds the item's signed amount to the kind named by "scroll_id" in its model object;
    /// a new holding takes the model object's "id" as its uuid. Nothing for another type.
    /// Every change raises ScrollChangeDelegate and asks for a save in one second.
    std::optional<ItemManifest> AddItem(const Item& item) override;
    /// ConsumeScrolls of the model object's "scroll_id" and the item's amount.
    std::optional<ItemManifest> ConsumeItem(const Item& item) override;
    /// Takes `consumeAmount` of a kind; nothing (logged, nothing spent) when the holding is
    /// missing or smaller, or the amount negative.
    std::optional<ItemManifest> ConsumeScrolls(std::string_view scrollID, int32_t consumeAmount);
    /// Pays a whole cost, or nothing of it: when a kind cannot be paid, each such kind is
    /// logged and false is returned without spending anything.
    template <ScrollCostRange Cost>
    bool ConsumeScrolls(const Cost& scrollCost) {
        // Every kind is checked (and each unpayable one logged) before anything is spent.
        bool payable = true;
        for (const auto& entry : scrollCost)
            if (int64_t(entry.second) != 0) payable = CanPay(entry.first, int64_t(entry.second)) && payable;
        if (!payable) return false;
        for (const auto& entry : scrollCost)
            if (int64_t(entry.second) != 0) ConsumeScrolls(entry.first, int32_t(entry.second));
        return true;
    }
    /// Grants `amount` of a kind as an item through AddItem.
    void AddScroll(std::string_view scrollID, int32_t amount);

    /// Replaces the holdings with the "scroll" list of "sync_data", when it has one.
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "ScrollModel"; }

private:
    const ScrollBaseInfo* FindBaseInfo(std::string_view scrollID) const;
    ScrollData* FindData(std::string_view scrollID);
    const ScrollData* FindData(std::string_view scrollID) const;
    /// True when the holding covers `count`; logs why not.
    bool CanPay(std::string_view scrollID, int64_t count) const;
    void ReadDocument(std::string_view text);
    /// Raises the change event and asks for a save in one second.
    void Changed(const ScrollData& data);

    std::vector<ScrollBaseInfo> allScrollBaseInfo_;
    std::vector<ScrollData> allScrollData_;
};
