/*
 * Turns one hero's entry in the design document into a record and answers lookups on it.
 * FromDocument checks the two required columns first, so a bad entry fails before the optional
 * columns are read with their fallbacks. The skills and the runes per rank come last, and trouble
 * there is logged while the hero still loads. The rank table built by ReadEquippableItems is the
 * one GetRequiredRuneForSlot searches later, with a rune's position in its list serving as the
 * slot number.
 */
#include "src/model/HeroBaseInfo.h"

#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

// Column names of a "Heroes" entry.
constexpr std::string_view kUnlockStar = "UnlockStar";
constexpr std::string_view kSkinID = "SkinID";
constexpr std::string_view kAnimationID = "AnimationID";
constexpr std::string_view kAttackPS = "AttackPS";
constexpr std::string_view kStartingBalls = "StartingBalls";
constexpr std::string_view kTags = "Tags";
constexpr std::string_view kClassType = "ClassType";
constexpr std::string_view kShadowSpriteID = "ShadowSpriteID";
constexpr std::string_view kBlockChance = "BlockChance";
constexpr std::string_view kBlockRate = "BlockRate";
constexpr std::string_view kCritChance = "CritChance";
constexpr std::string_view kCritRate = "CritRate";
constexpr std::string_view kDamageBase = "DamageBase";
constexpr std::string_view kSkillDamageBase = "SkillDamageBase";
constexpr std::string_view kDurability = "Durability";
constexpr std::string_view kDamageGrowthRate = "DamageGrowthRate";
constexpr std::string_view kHPBase = "HPBase";
constexpr std::string_view kHPGrowthRate = "HPGrowthRate";
constexpr std::string_view kArmour = "Armour";
constexpr std::string_view kEvadeChance = "EvadeChance";
constexpr std::string_view kAimer = "Aimer";
constexpr std::string_view kAimerDispersion = "AimerDispersion";
constexpr std::string_view kRadius = "Radius";
constexpr std::string_view kLaunchSpeed = "LaunchSpeed";
constexpr std::string_view kLaunchDelay = "LaunchDelay";
constexpr std::string_view kLaunchWidth = "LaunchWidth";
constexpr std::string_view kShowHero = "ShowHero";
constexpr std::string_view kSkills = "Skills";
constexpr std::string_view kEquippableItems = "EquippableItems";

/// "StartingBalls" as a whole number: an integer, or a text holding one; nothing otherwise.
std::optional<int> ReadStartingBalls(const engine::Value& value) {
    // The number stays 64 bits wide until the range check below, so a value too large for an int
    // is refused instead of cut down. A value that is neither an integer nor a text leaves it
    // empty.
    std::optional<int64_t> number;
    if (const int64_t* i = value.TryGet<int64_t>()) number = *i;
    // Text that does not parse leaves the number empty: "3" gives 3, "three" gives nothing.
    if (const std::string* s = value.TryGet<std::string>()) number = ZVTool::detail::ParseInteger(*s);
    int balls = 0;
    // The empty case has to be tested first, because FitInteger is handed the dereferenced number.
    if (!number || !ZVTool::detail::FitInteger(*number, balls)) return std::nullopt;
    return balls;
}

// The rune each slot asks for, by rank: an object of rank numbers to lists of rune ids. A hero
// without one asks for no rune; a rank that is not a number, or a value that is not a list,
// is logged and left out.
std::map<int, std::vector<std::string>> ReadEquippableItems(const std::string& heroId, const engine::Value* value) {
    std::map<int, std::vector<std::string>> items;
    // A missing column returns here without a log entry; the error below is for a column that is
    // present but has the wrong shape.
    if (!value) return items;
    if (!value->IsDictionary()) {
        ZVDebug::LogError("Heroes: hero " + heroId + " has an \"EquippableItems\" that is not an object");
        return items;
    }
    for (const auto& [rankText, runes] : value->AsDictionary()) {
        // Dictionary keys are text, so the rank has to be parsed: the key "2" becomes rank 2.
        const std::optional<int64_t> rank = ZVTool::detail::ParseInteger(rankText);
        if (!rank || !runes.IsList()) {
            ZVDebug::LogError("Heroes: hero " + heroId + " has a bad \"EquippableItems\" rank " + rankText);
            // Only this rank is dropped; the others of the same hero are still read.
            continue;
        }
        // The order of the list is kept, since the index is the slot: a rank 0 list of runes a and
        // b makes slot 1 ask for b. Two keys that parse to the same number would add to one list,
        // and an empty list leaves a rank without slots.
        std::vector<std::string>& slots = items[int(*rank)];
        for (const engine::Value& rune : runes.AsList()) slots.push_back(ZVTool::detail::TextForm(rune));
    }
    return items;
}

}  // namespace

engine::Result<HeroBaseInfo> HeroBaseInfo::FromDocument(std::string_view id, const engine::Dictionary& entry) {
    using ZVTool::GetValueOrDefault;
    HeroBaseInfo info;
    // Set before any check, because the error messages below name the hero through it.
    info.id_ = std::string(id);

    const engine::Value* balls = entry.Find(kStartingBalls);
    // A missing column and an unreadable value both end as an empty optional, so a single check
    // covers the two.
    std::optional<int> startingBalls = balls ? ReadStartingBalls(*balls) : std::nullopt;
    if (!startingBalls)
        return engine::Result<HeroBaseInfo>::Fail("Heroes: hero " + info.id_ +
                                                  " has no whole-number \"StartingBalls\"");
    info.startingBalls_ = *startingBalls;

    const engine::Value* tags = entry.Find(kTags);
    if (!tags || !tags->IsList())
        return engine::Result<HeroBaseInfo>::Fail("Heroes: hero " + info.id_ + " has no \"Tags\" list");
    for (const engine::Value& tag : tags->AsList()) {
        info.tags_.push_back(ZVTool::detail::TextForm(tag));
        // Reads back the text just pushed, so it must follow the push. Duplicates stay in the list
        // but merge in the set: tags A, B, A give three list entries and two set entries.
        info.tagsSet_.insert(info.tags_.back());
    }

    // From here on a missing column is no failure. The fallback given in each call, not the
    // initialiser of the member, decides the value the record ends up with.
    info.unlockStar_ = GetValueOrDefault<int>(kUnlockStar, entry, 1);
    info.skinID_ = GetValueOrDefault(kSkinID, entry, "Default");
    info.animationID_ = GetValueOrDefault(kAnimationID, entry, "Default");
    info.attackPS_ = GetValueOrDefault(kAttackPS, entry, "");
    info.classType_ = GetValueOrDefault(kClassType, entry, "");
    info.shadowSpriteID_ = GetValueOrDefault(kShadowSpriteID, entry, "");
    info.blockChance_ = GetValueOrDefault<float>(kBlockChance, entry, 0);
    info.blockRate_ = GetValueOrDefault<float>(kBlockRate, entry, 0);
    info.critChance_ = GetValueOrDefault<float>(kCritChance, entry, 0);
    info.critRate_ = GetValueOrDefault<float>(kCritRate, entry, 0);
    info.damageBase_ = GetValueOrDefault<float>(kDamageBase, entry, 1);
    info.skillDamageBase_ = GetValueOrDefault<float>(kSkillDamageBase, entry, 1);
    // The server variable is copied into the record, so changing it later does not reach heroes
    // already built. The radius, launch speed and launch delay below work the same way.
    info.durability_ = GetValueOrDefault<int>(kDurability, entry, ServerVarsModel::BallDurabilityBase);
    info.damageGrowthRate_ = GetValueOrDefault<float>(kDamageGrowthRate, entry, 0);
    info.hpBase_ = GetValueOrDefault<float>(kHPBase, entry, 1);
    info.hpGrowthRate_ = GetValueOrDefault<float>(kHPGrowthRate, entry, 0);
    info.armour_ = GetValueOrDefault<float>(kArmour, entry, 0);
    info.evasion_ = GetValueOrDefault<float>(kEvadeChance, entry, 0);
    info.aimerLength_ = GetValueOrDefault<float>(kAimer, entry, 0);
    info.aimerDispersion_ = GetValueOrDefault<float>(kAimerDispersion, entry, 0);
    info.radius_ = GetValueOrDefault<float>(kRadius, entry, ServerVarsModel::BallRadius);
    info.launchSpeed_ = GetValueOrDefault<float>(kLaunchSpeed, entry, ServerVarsModel::LaunchSpeedBase);
    info.launchDelay_ = GetValueOrDefault<float>(kLaunchDelay, entry, ServerVarsModel::LaunchDelayBase);
    info.launchWidth_ = GetValueOrDefault<float>(kLaunchWidth, entry, 0);
    info.showHero_ = GetValueOrDefault<bool>(kShowHero, entry, false);

    const engine::Value* skills = entry.Find(kSkills);
    // An empty list passes without a log entry; only a missing column or one that is no list is
    // reported.
    if (skills && skills->IsList()) {
        for (const engine::Value& skill : skills->AsList())
            info.serverSkillIDs_.push_back(ZVTool::detail::TextForm(skill));
    } else {
        ZVDebug::LogError(ZVTool::Format("No skills found for Hero {0}", info.id_));
    }
    info.equippableItems_ = ReadEquippableItems(info.id_, entry.Find(kEquippableItems));
    return info;
}

std::string HeroBaseInfo::GetRequiredRuneForSlot(int rank, int slotID) const {
    if (rank < 0) rank = 0;
    auto found = equippableItems_.find(rank);
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. With two
    // runes at a rank, slot 1 returns the second, while slot 2 falls through to the error.
    if (found != equippableItems_.end() && slotID >= 0 && size_t(slotID) < found->second.size())
        return found->second[size_t(slotID)];
    ZVDebug::LogError("Trying to get rune that doesn't exist: " + std::to_string(rank) +
                      " - slot:" + std::to_string(slotID));
    return {};
}

std::string HeroBaseInfo::ToString() const {
    std::string tags;
    // The tags are joined without a separator, so A and B print as [AB].
    for (const std::string& tag : tags_) tags += tag;
    std::string text = ZVTool::Format("HeroID: {0}, UnlockStar: {1}, StartingBalls: {2}, Tags: [{3}], ", id_,
                                      unlockStar_, startingBalls_, tags);
    text += ZVTool::Format("BlockChance: {0}, BlockRate: {1}, CritChance: {2}, CritRate: {3}, ", blockChance_,
                           blockRate_, critChance_, critRate_);
    text += ZVTool::Format(
        "HP Base: {0}, HP Growth: {1}, Damage Base: {2}, Damage Growth: {3}, Armour: {4}, Evasion: {5}, ", hpBase_,
        hpGrowthRate_, damageBase_, damageGrowthRate_, armour_, evasion_);
    text += "EquippableItems: [";
    // Ranks come out in ascending order, as the map sorts them. Every rune is followed by a comma,
    // the last one too: a and b at rank 0 print as "rank0:[a, b, ], ".
    for (const auto& [rank, runes] : equippableItems_) {
        text += "rank" + std::to_string(rank) + ":[";
        for (const std::string& rune : runes) text += rune + ", ";
        text += "], ";
    }
    engine::List skills(serverSkillIDs_.begin(), serverSkillIDs_.end());
    text += "], HeroSkills: [" + engine::ToJson(engine::Value(std::move(skills))) + "], ClassType: " + classType_;
    return text;
}
