/*
 * Plain records that check nothing: the constructors move strings and lists in and store counts as
 * given, so an empty id or a negative count passes through unchanged. StageRewards gathers hero
 * shards and runes into its lists, while the potion, scroll and chest key pairs stand apart from
 * it.
 */
#pragma once
// What finishing a stage grants, as a value record, and the (id, count) reward pairs.

#include <cstdint>
#include <string>
#include <vector>

// There is no default constructor here, so a list of these grows by adding built pairs and cannot
// be enlarged with a bare resize.
struct HeroShardReward {
    HeroShardReward(std::string heroID, int32_t count) : HeroID(std::move(heroID)), Count(count) {}
    std::string HeroID;
    int32_t Count;
};

struct RuneReward {
    RuneReward(std::string runeID, int32_t count) : RuneID(std::move(runeID)), Count(count) {}
    std::string RuneID;
    int32_t Count;
};

struct PotionReward {
    PotionReward(std::string potionID, int32_t count) : PotionID(std::move(potionID)), Count(count) {}
    std::string PotionID;
    int32_t Count;
};

struct ScrollReward {
    ScrollReward(std::string scrollID, int32_t count) : ScrollID(std::move(scrollID)), Count(count) {}
    std::string ScrollID;
    int32_t Count;
};

struct ChestKeyReward {
    ChestKeyReward(std::string chestKeyID, int32_t count) : ChestKeyID(std::move(chestKeyID)), Count(count) {}
    std::string ChestKeyID;
    int32_t Count;
};

struct StageRewards {
    // Grants nothing: the four amounts are 0, the chest id is empty and both lists are empty.
    StageRewards() = default;
    /// The seven values in this order.
    StageRewards(int32_t playerExperience, int32_t heroExperience, int32_t hardCurrency, int32_t softCurrency,
                 std::string chest, std::vector<HeroShardReward> heroShards, std::vector<RuneReward> runes)
        : PlayerExperience(playerExperience),
          HeroExperience(heroExperience),
          HardCurrency(hardCurrency),
          SoftCurrency(softCurrency),
          Chest(std::move(chest)),
          HeroShards(std::move(heroShards)),
          Runes(std::move(runes)) {}

    int32_t PlayerExperience = 0;
    int32_t HeroExperience = 0;
    int32_t HardCurrency = 0;
    int32_t SoftCurrency = 0;
    /// A chest id, or empty.
    std::string Chest;
    // Entries with the same hero id stay separate; nothing here merges their counts.
    std::vector<HeroShardReward> HeroShards;
    std::vector<RuneReward> Runes;
};
