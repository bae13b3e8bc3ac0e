#pragma once
// Runes: the items a hero wears in the rune slots of its rank; a full set lets it rank up.
// RuneModel owns the static data of every rune kind ("RunesClient"), the gold price of
// crafting by rarity ("CraftingSoftCurrencyCost") and the player's owned count and server
// record id of each kind. It is the inventory of ItemType::Rune, a saved game model, and
// crafts runes from recipes of other runes plus gold and optional diamonds.
//
// Crafting is applied locally at once and reported to the server; the reply only teaches the
// crafted stack's record id. The server's counts replace the local ones wholesale on sync and
// on a reload, so a local change the server refused lasts only until the next of these.
//
// Static data never changes after construction, so the model hands out pointers to its
// records freely. A kind never owned has no count entry; an entry may hold 0.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/model/IInventory.h"
#include "src/model/RuneBaseInfo.h"

class HeroData;
class ServerResponse;

class RuneModel : public Singleton<RuneModel>, public IInventory, public ISavableGame {
public:
    static constexpr std::string_view RunesDocument = "RunesClient";
    static constexpr std::string_view CraftingCostDocument = "CraftingSoftCurrencyCost";
    static constexpr int32_t MAX_RARITY = 5;
    /// The suffix of a material rune's id after the id of the rune whose bonuses it shows.
    static constexpr std::string_view MATERIAL_STRING = "Mat";
    /// Generic runes are "Generic" followed by the rarity's name.
    static constexpr std::string_view GENERIC_PREFIX = "Generic";
    static constexpr std::string_view GENERIC_SKIN_ID = "Generic";
    static constexpr std::string_view SAVE_KEY_COUNT = "itemCount";
    static constexpr std::string_view SAVE_KEY_UUID = "itemUUID";

    using RuneCounts = std::map<std::string, int32_t, std::less<>>;
    using RuneUUIDs = std::map<std::string, std::string, std::less<>>;

    /// Raised with the rune id after the count of that kind changed.
    engine::Event<const std::string&> RuneChangeDelegate;

    /// Reads both documents, makes the generic runes and registers for ItemType::Rune.
    RuneModel();

    // ---- Static data ----

    /// The rune's data; with `includeGeneric`, a generic rune of that id first. Null (logged)
    /// for an id without data. One hash lookup.
    const RuneBaseInfo* GetRuneBaseInfo(std::string_view id, bool includeGeneric = false) const;
    /// Every regular and material rune, in the order the document first named them.
    const std::vector<const RuneBaseInfo*>& AllRunes() const { return allRunes_; }
    /// The document's ids in document order (a repeated id appears again).
    std::vector<std::string> GetCopyOfAllRuneIDs() const { return allRuneIDs_; }
    /// The gold price of crafting the rune, by its rarity; 0 (logged) for an unknown rune or
    /// a rarity without a price.
    int32_t GetCraftRuneGoldRequirements(std::string_view runeID) const;
    /// "Common" to "Legendary"; "Common" outside 2 to 5.
    static std::string_view RarityToName(int32_t rarity);
    /// The rarity's colour; rarity 1's outside 1 to 5.
    static engine::Color RarityToColour(int32_t rarity);
    /// Each bonus's description on its own line, each line ended by "\n"; a material rune
    /// describes the bonuses of the rune it is named after. Empty (logged) for an unknown rune.
    std::string GetRuneBonusesDescription(std::string_view runeId) const;

    // ---- Owned runes ----

    /// The count owned; 0 without an entry.
    int32_t GetRuneCount(std::string_view id) const;
    /// The server's record id of the stack; empty without one.
    std::string GetRuneUuid(std::string_view id) const;
    /// True while at least one is owned.
    bool RuneExistsToEquipHeroes(std::string_view id) const { return GetRuneCount(id) > 0; }
    /// Adds a signed `amount` (no lower bound on the sum), raises RuneChangeDelegate.
    ItemManifest AddRune(int32_t amount, std::string_view runeId);
    /// Takes `amount` away, or all that is owned when that is less (logged); raises
    /// RuneChangeDelegate. Nothing (logged, no event) for a kind never owned or a negative amount.
    std::optional<ItemManifest> ConsumeRunes(int32_t amount, std::string_view runeId);
    /// AddRune of the model object's "rune_id"; a stack without a record id takes the model
    /// object's "id". Nothing (logged) for another type or a model object lacking either key.
    std::optional<ItemManifest> AddItem(const Item& item) override;
    /// ConsumeRunes of the model object's "rune_id"; nothing (logged) for another type or
    /// without that key.
    std::optional<ItemManifest> ConsumeItem(const Item& item) override;

    // ---- Crafting ----

    /// True when the rune is craftable and every ingredient is owned in its recipe count;
    /// false (logged) for an unknown or uncraftable rune.
    bool RuneCraftingRecipeSatisfied(std::string_view id) const;
    /// Asks the server to craft one rune; the server prices the craft from the design and its
    /// reply's transaction grants the rune and spends the recipe and the gold
    /// (CraftItemCallbackHandler). False, with nothing sent, for an unknown or uncraftable
    /// rune, a missing ingredient (every shortage logged in one message), a negative diamond
    /// amount, or gold or diamonds the player lacks.
    bool CraftItem(std::string_view itemID, int32_t diamondsToSpend);
    /// The craft reply: a success applies its transaction (the rune with its record id, the
    /// recipe and the gold spent); a failure, or a success without a transaction, changes
    /// nothing and is logged.
    void CraftItemCallbackHandler(const ServerResponse& response);

    // ---- Needs of heroes ----

    /// The runes the hero's empty slots ask for at its rank (slots 0 to RunesPerRank - 1),
    /// each once, in slot order; with `breakDownCraftables` a craftable rune is replaced by its
    /// ingredients. Empty for a hero hidden from the hero lists. Slots that ask for no rune,
    /// or for a rune without data (logged), add nothing.
    std::vector<const RuneBaseInfo*> GetAllCurrentlyNeededRunesForHero(const HeroData& heroData,
                                                                       bool breakDownCraftables) const;
    /// The union of the above, with ingredients broken down, over `heroes` (the caller passes
    /// the hero model's unlocked heroes or all of them).
    std::vector<const RuneBaseInfo*> GetAllCurrentlyNeededRunes(std::span<HeroData* const> heroes) const;

    // ---- Server and save file ----

    /// ParseRuneData of "sync_data".
    void Sync(const engine::Dictionary& serverData) override { ParseRuneData(serverData); }
    /// Replaces the counts and record ids with the "rune" list, when `data` has one; raises
    /// RuneChangeDelegate for each kind whose count existed before and changed. A "rune" value
    /// that is not a list is logged and changes nothing; entries without a rune id are skipped.
    void ParseRuneData(const engine::Dictionary& data);
    /// Asks the server for every rune stack; its reply goes to ReloadRuneCountCallbackHandler.
    void ReloadRuneCountFromServer();
    /// ParseRuneData of a successful reply's data; a failed reply changes nothing.
    void ReloadRuneCountCallbackHandler(const ServerResponse& response);
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Replaces counts and record ids with the saved ones (empty when absent).
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "RuneModel"; }

    const RuneCounts& RuneCount() const { return runeCount_; }
    const RuneUUIDs& RuneUUID() const { return runeUUID_; }

private:
    /// The data of a regular or material rune, or null; silent.
    const RuneBaseInfo* FindRune(std::string_view id) const;
    void SetBaseInfo(std::string_view text);
    void ParseCraftingGoldRequirement(std::string_view text);
    /// Records `uuid` as the stack's record id unless the rune has one.
    void RecordUuidIfMissing(const std::string& runeId, const std::string& uuid);
    /// Adds `rune` (or its ingredients) to `needed` unless it is there already.
    void AddNeeded(const RuneBaseInfo& rune, bool breakDownCraftables, std::vector<const RuneBaseInfo*>& needed) const;

    std::map<std::string, RuneBaseInfo, std::less<>> allRuneBaseInfo_;
    std::map<std::string, RuneBaseInfo, std::less<>> allGenericRuneBaseInfo_;
    std::vector<const RuneBaseInfo*> allRunes_;
    std::vector<std::string> allRuneIDs_;
    std::map<int32_t, int32_t> allCraftingGoldRequirements_;
    RuneCounts runeCount_;
    RuneUUIDs runeUUID_;
};
