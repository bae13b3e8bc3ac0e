/*
 * Builds an enemy kind from one design record and prints a kind as text for logs. Each key is read
 * with the same default that a freshly constructed kind carries, so a missing key changes nothing.
 * The tag list and the ability dictionary sit behind shared pointers to constant data. Both are
 * built completely before they are put in place, so a clone that shares them does not see them
 * change.
 */
#include "src/model/EnemyBaseInfo.h"

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kBaseType = "BaseType";
constexpr std::string_view kSkin = "Skin";
constexpr std::string_view kCollider = "Collider";
constexpr std::string_view kTags = "Tags";
constexpr std::string_view kHPMult = "HPMult";
constexpr std::string_view kDamageMult = "DamageMult";
constexpr std::string_view kDestructMult = "DestructMult";
constexpr std::string_view kWidth = "Width";
constexpr std::string_view kHeight = "Height";
constexpr std::string_view kTournamentPoints = "TournamentPoints";
constexpr std::string_view kDurabilityLoss = "DurabilityLoss";
constexpr std::string_view kDurabilityPiercingMult = "DurabilityPiercingMult";
constexpr std::string_view kSkipEnterAnimation = "SkipEnterAnimation";
constexpr std::string_view kAbilities = "Abilities";

}  // namespace

// Both pointers start at empty objects, not null, because Tags, AbilityParams and ToString
// dereference them without a check.
EnemyBaseInfo::EnemyBaseInfo(std::string id)
    : id_(std::move(id)),
      tags_(std::make_shared<const std::vector<std::string>>()),
      abilityParams_(std::make_shared<const engine::Dictionary>()) {}

EnemyBaseInfo EnemyBaseInfo::FromDocument(std::string_view id, const engine::Dictionary& record) {
    using ZVTool::GetValueOrDefault;
    EnemyBaseInfo info{std::string(id)};
    info.baseType_ = GetValueOrDefault(kBaseType, record, "");
    info.skin_ = GetValueOrDefault(kSkin, record, "");
    info.collider_ = GetValueOrDefault<std::string>(kCollider, record, std::string(DefaultCollider));
    info.hpMult_ = GetValueOrDefault<float>(kHPMult, record, 1);
    info.damageMult_ = GetValueOrDefault<float>(kDamageMult, record, 1);
    info.destructMult_ = GetValueOrDefault<float>(kDestructMult, record, 1);
    info.width_ = GetValueOrDefault<int>(kWidth, record, 1);
    info.height_ = GetValueOrDefault<int>(kHeight, record, 1);
    info.tournamentPoints_ = GetValueOrDefault<int>(kTournamentPoints, record, 1);
    info.durabilityLoss_ = GetValueOrDefault<float>(kDurabilityLoss, record, 1);
    info.durabilityPiercingMult_ = GetValueOrDefault<float>(kDurabilityPiercingMult, record, 1);
    info.skipEnterAnimation_ = GetValueOrDefault<bool>(kSkipEnterAnimation, record, false);

    std::vector<std::string> tags;
    // The list keeps the order of first appearance: a, b, a gives a, b and one logged error.
    for (const engine::Value& value : ZVTool::GetValueOrEmpty<engine::List>(kTags, record)) {
        std::string tag = ZVTool::detail::TextForm(value);
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) {
            ZVDebug::LogError(ZVTool::Format("Contains the same tag multiple times on the same enemy! {0}", id));
            continue;
        }
        tags.push_back(std::move(tag));
    }
    info.tags_ = std::make_shared<const std::vector<std::string>>(std::move(tags));
    info.SetAbilityParams(ZVTool::GetValueOrEmpty<engine::Dictionary>(kAbilities, record));
    return info;
}

// The set is sorted, so its order can differ from the record's list, which ToString prints as
// stored.
std::set<std::string, std::less<>> EnemyBaseInfo::Tags() const { return {tags_->begin(), tags_->end()}; }

// Only this record's pointer moves to the new dictionary. Clones made earlier keep the old one,
// but a reference taken from AbilityParams may dangle once no record holds it.
void EnemyBaseInfo::SetAbilityParams(engine::Dictionary params) {
    abilityParams_ = std::make_shared<const engine::Dictionary>(std::move(params));
}

std::string EnemyBaseInfo::ToString() const {
    // The tags are copied into engine values because the JSON writer takes a list of those.
    engine::List tags(tags_->begin(), tags_->end());
    return ZVTool::Format("[Enemy: {0}] hpMult: {1}, Skills: [{2}], tags:[{3}]]", id_, hpMult_,
                          engine::ToJson(engine::Value(*abilityParams_)),
                          engine::ToJson(engine::Value(std::move(tags))));
}
