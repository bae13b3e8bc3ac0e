#pragma once
// Perks: a counted item kind held on the server and mirrored here. PerkModel owns the static
// data of every perk kind, read once from the built-in document "Perks", and the player's
// holding of each kind with the server's record id. It is the inventory of ItemType::Perk
// and a saved game model.
//
// An item change sets the amount the server reports in the item's "updated_amount" rather
// than adding to it, so grants and spends take the same path. The server's item strings have
// no entry for perks: the holdings come from the "item" list of "sync_data". After Load there
// is exactly one holding per perk of the document, in document order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/IInventory.h"

/// One perk kind of the "Perks" document.
class PerkBaseInfo {
public:
    std::string perkID;
    int32_t rarity = 0;
    /// The value of one perk (the document's "Amount"); perk lists are ordered by it.
    int32_t xpAmount = 0;
    /// The art key.
    std::string skinID;

    PerkBaseInfo(std::string perkID, int32_t rarity, int32_t xpAmount, std::string skinID)
        : perkID(std::move(perkID)), rarity(rarity), xpAmount(xpAmount), skinID(std::move(skinID)) {}
};

/// The player's stack of one perk kind, bound to the kind's static data.
class PerkData {
public:
    /// The server's record id of the stack.
    std::string uuid;
    int32_t amount = 0;

    PerkData(PerkBaseInfo baseInfo, std::string uuid, int32_t amount)
        : uuid(std::move(uuid)), amount(amount), baseInfo_(std::move(baseInfo)) {}

    const PerkBaseInfo& BaseInfo() const { return baseInfo_; }
    void SetPerkBaseInfo(PerkBaseInfo baseInfo) { baseInfo_ = std::move(baseInfo); }
    const std::string& PerkID() const { return baseInfo_.perkID; }
    int32_t Rarity() const { return baseInfo_.rarity; }
    int32_t XpAmount() const { return baseInfo_.xpAmount; }
    const std::string& SkinID() const { return baseInfo_.skinID; }

private:
    PerkBaseInfo baseInfo_;
};

class PerkModel : public Singleton<PerkModel>, public IInventory, public ISavableGame {
public:
    static constexpr std::string_view documentName = "Perks";
    static constexpr std::string_view SAVE_KEY = "allPerkData";
    /// Perk ids to counts, as GetAllPerkData leaves them out.
    using PerkCounts = std::unordered_map<std::string, int32_t>;

    /// Raised with the changed holding after an item changed its amount.
    engine::Event<const PerkData&> PerkAmountChangedDelegate;

    /// Reads "Perks" and registers for ItemType::Perk; the holdings stay empty until Load.
    PerkModel();

    /// Every perk kind, in document order.
    const std::vector<PerkBaseInfo>& AllPerkBaseInfo() const { return allPerkBaseInfo_; }
    /// The static data of a kind, or nullptr. O(kinds).
    const PerkBaseInfo* GetPerkBaseInfo(std::string_view perkID) const;
    /// The holding of a kind, or nullptr. O(kinds).
    const PerkData* GetPerkData(std::string_view perkID) const;
    /// The amount held; 0 (logged) without a holding.
    int32_t GetPerkAmount(std::string_view perkID) const;
    /// The holding's record id; empty (logged) without a holding.
    std::string GetPerkUUID(std::string_view perkID) const;
    /// Copies of every holding, each less its count in `excludedPerks` (may be null), by
    /// XpAmount ascending or descending; equal values keep document order. O(n log n).
    std::vector<PerkData> GetAllPerkData(bool sortAscending, const PerkCounts* excludedPerks = nullptr) const;

    /// Both set the holding to the item's "updated_amount" (SyncPerk); nothing for another
    /// type, for an unknown perk, for an item without that value, or when it is unchanged.
    std::optional<ItemManifest> AddItem(const Item& item) override;
    std::optional<ItemManifest> ConsumeItem(const Item& item) override;

    /// Rebuilds the holdings from the perk records of the "item" list of "sync_data", when it
    /// has at least one: perks missing from it drop to 0.
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Rebuilds the holdings from the saved ones: one per document perk, missing ones at 0,
    /// saved perks the document no longer has dropped.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "PerkModel"; }

private:
    std::optional<ItemManifest> SyncPerk(const Item& item);
    void ReadDocument(std::string_view text);
    PerkData* FindData(std::string_view perkID);
    /// One holding per document perk, in document order: the one of `data` when it has the
    /// perk (re-bound to the current static data), else an empty one.
    void InitPerkData(const std::vector<PerkData>& data);

    std::vector<PerkBaseInfo> allPerkBaseInfo_;
    std::vector<PerkData> allPerkData_;
};
