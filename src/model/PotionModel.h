#pragma once
// Potions: the hero experience items. Each potion kind gives a fixed amount of hero xp; a
// hero is levelled by spending potions and gold. PotionModel owns the static data of every
// potion kind ("Potions") and the player's holding of each kind. It is the inventory of
// ItemType::Potion and a saved game model, and answers the levelling questions of the hero
// screens: how far the held potions take a hero, what that costs in gold, and which potions
// reach a target level with the least wasted xp.
//
// After Load there is exactly one holding per potion of the document, in document order.
// Kinds are few (six), so lists are searched linearly.
//
// Levelling reads the hero model's per-level xp and gold (its HeroStaticData): the roster's
// own tables, or tables handed over with SetHeroTables (tests); without them no level is
// reached with potions.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/IInventory.h"

class HeroData;
class HeroStaticData;
class ServerResponse;

/// One potion kind of the "Potions" document.
class PotionBaseInfo {
public:
    std::string PotionID;
    int32_t Rarity = 0;
    /// Hero xp one potion gives.
    int32_t XpAmount = 0;
    /// The art key.
    std::string SkinID;
    /// Only enabled potions count for levelling and appear in the potion lists.
    bool IsEnabled = false;

    PotionBaseInfo(std::string potionID, int32_t rarity, int32_t xpAmount, std::string skinID, bool isEnabled)
        : PotionID(std::move(potionID)),
          Rarity(rarity),
          XpAmount(xpAmount),
          SkinID(std::move(skinID)),
          IsEnabled(isEnabled) {}
};

/// The player's stack of one potion kind, bound to the kind's static data.
class PotionData {
public:
    /// The server's record id of the stack; written on sync and item changes, never read.
    std::string dummyUUID;
    int32_t Amount = 0;

    PotionData(PotionBaseInfo baseInfo, std::string uuid, int32_t amount)
        : dummyUUID(std::move(uuid)), Amount(amount), baseInfo_(std::move(baseInfo)) {}

    const PotionBaseInfo& BaseInfo() const { return baseInfo_; }
    void SetPotionBaseInfo(PotionBaseInfo baseInfo) { baseInfo_ = std::move(baseInfo); }
    const std::string& PotionID() const { return baseInfo_.PotionID; }
    int32_t Rarity() const { return baseInfo_.Rarity; }
    int32_t XpAmount() const { return baseInfo_.XpAmount; }
    const std::string& SkinID() const { return baseInfo_.SkinID; }
    bool IsEnabled() const { return baseInfo_.IsEnabled; }
    /// Reads as the potion id, whatever record id was set.
    const std::string& UUID() const { return PotionID(); }
    void SetUUID(std::string uuid) { dummyUUID = std::move(uuid); }

private:
    PotionBaseInfo baseInfo_;
};

class PotionModel : public Singleton<PotionModel>, public IInventory, public ISavableGame {
public:
    /// The potion ids of the game.
    struct Tags {
        static constexpr std::string_view ExperiencePotionTiny = "ExperiencePotionTiny";
        static constexpr std::string_view ExperiencePotionSmall = "ExperiencePotionSmall";
        static constexpr std::string_view ExperiencePotionMedium = "ExperiencePotionMedium";
        static constexpr std::string_view ExperiencePotionLarge = "ExperiencePotionLarge";
        static constexpr std::string_view ExperiencePotionHuge = "ExperiencePotionHuge";
        static constexpr std::string_view ExperiencePotionSupreme = "ExperiencePotionSupreme";
    };
    static constexpr std::string_view documentName = "Potions";
    static constexpr std::string_view SAVE_KEY = "allPotionData";
    /// Potion ids to counts.
    using PotionCounts = std::map<std::string, int32_t, std::less<>>;

    /// Raised with the changed holding after its amount changed.
    engine::Event<const PotionData&> PotionAmountChangedDelegate;

    /// Reads "Potions" and registers for ItemType::Potion; the holdings stay empty until Load.
    PotionModel();

    /// The hero model's level tables: xp and gold from each level to the next. Not owned;
    /// must outlive this model or be replaced first. Null forgets them.
    void SetHeroTables(const HeroStaticData* levels) { heroLevels_ = levels; }
    /// The tables levelling reads: those handed over, else the roster's, else none.
    const HeroStaticData* Levels() const;

    // ---- Static data and holdings ----

    /// Every potion kind, in document order.
    const std::vector<PotionBaseInfo>& AllPotionBaseInfo() const { return allPotionBaseInfo_; }
    /// The static data of a kind, or null. O(kinds).
    const PotionBaseInfo* GetPotionBaseInfo(std::string_view potionID) const;
    /// The holding of a kind, or null. O(kinds).
    const PotionData* GetPotionData(std::string_view potionID) const;
    /// The amount held; 0 (logged) without a holding.
    int32_t GetPotionAmount(std::string_view potionID) const;
    /// The holding's UUID (its potion id); empty (logged) without a holding.
    std::string GetPotionUUID(std::string_view potionID) const;
    /// Copies of every enabled holding, each less its count in `excludedPotions` (may be
    /// null), by XpAmount ascending or descending; equal xp keeps document order.
    std::vector<PotionData> GetAllPotionData(bool sortAscending, const PotionCounts* excludedPotions = nullptr) const;
    /// The xp of every enabled holding less `excludedPotions` (may be null).
    int64_t GetAvailablePotionXP(const PotionCounts* excludedPotions = nullptr) const;

    // ---- Levelling ----

    /// GetMaxAvailableLevel of the hero's level and xp.
    int GetMaxAvailableLevel(const HeroData& heroData) const;
    /// The highest level that `initialXP` plus every held potion's xp reaches from
    /// `currentLevel`, at most the current hero level cap. O(levels).
    int GetMaxAvailableLevel(int currentLevel, int64_t initialXP) const;
    /// The gold to level from `currentLevel` to `targetLevel`; 0 when the target is not above.
    int64_t GetSoftCurrencyNeededToLevel(int currentLevel, int targetLevel) const;
    /// The potions that take a hero from `currentLevel` with `initialXP` to `targetLevel`
    /// wasting the least xp (largest potions first on ties), and the xp held past the target
    /// in `postXP`. False, with no potions, when the target is not above the current level or
    /// the held potions (less `excludedPotions`) do not reach it. O(levels + kinds).
    bool GetPotionsToLevel(int currentLevel, int targetLevel, int64_t initialXP, PotionCounts& potionsUsed,
                           int64_t& postXP, const PotionCounts* excludedPotions = nullptr) const;
    /// Asks the server to level the hero with `potionsToUse` toward `targetLevel` for the gold
    /// and diamonds offered. False, with nothing sent, when a count is not positive or exceeds
    /// its holding, a cost is negative, or the player lacks the gold or diamonds. Nothing
    /// changes before the reply: an accepted one spends what the server charged and raises
    /// the roster's hero (ApplyLevelUp), a failed one restarts the game
    /// (UsePotionsCallbackHandler); `onReply` hears the reply after that, either way.
    bool LevelUpWithPotions(HeroData& heroData, int targetLevel, const PotionCounts& potionsToUse, int softCurrency,
                            int hardCurrency, std::function<void(const ServerResponse&)> onReply = {});
    /// The level-up reply: a failure leaves the client out of step, so the game restarts with
    /// the error's panel.
    void UsePotionsCallbackHandler(const ServerResponse& response);
    /// The accepted level-up of the roster's hero `heroID`: applies the reply's transaction (the
    /// potions and gold the server charged) and gives the hero `xpGained` toward `targetLevel`;
    /// a reply without its transaction is logged and changes nothing.
    void ApplyLevelUp(const ServerResponse& reply, const std::string& heroID, int xpGained, int targetLevel);

    // ---- Inventory and local grants ----

    /// SyncPotion of a potion item; nothing for another type.
    std::optional<ItemManifest> AddItem(const Item& item) override;
    /// Takes the item's amount (a positive count) from the holding, stopping at 0 (logged).
    /// Nothing for another type, an unknown potion, a zero amount or a negative one (logged).
    std::optional<ItemManifest> ConsumeItem(const Item& item) override;
    /// Adds the item's signed amount to the holding of its "item_id" (never below 0) and
    /// records its "id"; a potion of the document without a holding gets one. Nothing for an
    /// unknown potion (logged) or a zero amount.
    std::optional<ItemManifest> SyncPotion(const Item& item);
    /// A potion item of `amount` for the holding, with "updated_amount" = max(0, held + amount).
    Item GetPotionItem(const PotionData& potionData, int32_t amount) const;
    /// The same for the holding of `potionID`; an unknown potion counts as held 0 (logged).
    Item GetPotionItem(std::string_view potionID, int32_t amount) const;
    /// Grants `amount` through AddItem.
    void AddPotion(std::string_view potionID, int32_t amount) { AddItem(GetPotionItem(potionID, amount)); }
    void AddPotion(const PotionData& potionData, int32_t amount) { AddItem(GetPotionItem(potionData, amount)); }

    // ---- Server and save file ----

    /// Rebuilds the holdings from the potion records of the "item" list of "sync_data", when
    /// it has at least one: potions missing from it drop to 0. A list without potions, or no
    /// list, leaves the holdings as they are.
    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Rebuilds the holdings from the saved amounts: one per document potion, missing ones at
    /// 0, saved potions the document no longer has dropped.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "PotionModel"; }

private:
    void ReadDocument(std::string_view text);
    PotionData* FindData(std::string_view potionID);
    /// One holding per document potion, in document order: the one of `data` when it has the
    /// potion (re-bound to the current static data), else an empty one.
    void InitPotionData(const std::vector<PotionData>& data);
    /// Raises the change event and schedules a save.
    void Changed(const PotionData& data);
    /// Xp and gold from `level` to the next; 0 (logged) without the hero model's tables.
    int XpToLevelUp(int level) const;
    int GoldToLevelUp(int level) const;
    /// The xp to go from `currentLevel` to `targetLevel`.
    int64_t XpToLevel(int currentLevel, int targetLevel) const;
    /// True when the player holds everything a level-up spends; logs what is missing.
    bool CanPayLevelUp(const PotionCounts& potionsToUse, int softCurrency, int hardCurrency) const;

    std::vector<PotionBaseInfo> allPotionBaseInfo_;
    std::vector<PotionData> allPotionData_;
    const HeroStaticData* heroLevels_ = nullptr;
};
