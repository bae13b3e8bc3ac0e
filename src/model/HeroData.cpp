/*
 * Holds one hero's changing progress next to a pointer to its design record, which must outlive
 * the hero, and converts that progress to and from the save. The skill pool is keyed by server
 * skill id and carries the levels; the assignable slots carry ids only, with an empty text for a
 * free slot. Construction and loading both pad the slots, add the skills the pool lacks and then
 * create the bonuses object. Changes of rank and the equipping or clearing of runes replace that
 * object through RefreshBonuses. Loading builds an unfilled hero first and relies on
 * InitWithHeroBaseInfo to complete it.
 */
#include "src/model/HeroData.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "src/foundation/TextLocalization.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroSkillStaticData.h"
#include "src/model/HeroStaticData.h"

// Index: creation and refresh; saved form; identity; progress; rune slots. The skills and
// assignable slots are in HeroSkills.cpp, the derived stats and sort keys in HeroStats.cpp.

namespace {

using SV = ServerVarsModel;

/// Keys of the saved form.
struct SaveKeys {
    // ToSaveValue and FromSaveValue share these keys. Renaming one makes older saves load that
    // field as its default, without an error.
    static constexpr std::string_view id = "id";
    static constexpr std::string_view level = "level";
    static constexpr std::string_view rank = "rank";
    static constexpr std::string_view xp = "xp";
    static constexpr std::string_view shards = "shards";
    static constexpr std::string_view stars = "stars";
    static constexpr std::string_view runeSlots = "runeSlots";
    static constexpr std::string_view assignableActiveSkills = "AssignableActiveSkills";
    static constexpr std::string_view assignablePassiveSkills = "AssignablePassiveSkills";
    static constexpr std::string_view allHeroSkillData = "allHeroSkillData";
};

constexpr std::string_view kIconPrefix = "iconHero";
constexpr std::string_view kNamePrefix = "HERO_NAME_";

// Raises a negative setting to 0 before the cast; -1 would otherwise become an enormous slot
// count.
size_t RunesPerRank() { return size_t(std::max(SV::RunesPerRank, 0)); }

/// The server skill ids of saved slots: a saved skill's "BaseInfo" names it; null or an
/// unreadable entry is an empty slot; no list gives no slots.
HeroData::SkillSlots SlotsFromSave(const engine::List* list) {
    HeroData::SkillSlots slots;
    if (!list) return slots;
    for (const engine::Value& entry : *list) {
        const engine::Dictionary* saved = entry.TryGet<engine::Dictionary>();
        auto skill = saved ? HeroSkillData::FromSaveValue(*saved) : std::nullopt;
        // An unreadable entry still takes its place, so later slots keep their index: null
        // followed by a skill X loads as an empty slot 0 and X in slot 1.
        slots.push_back(skill ? skill->ServerSkillID() : std::string());
    }
    return slots;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation and refresh

HeroData::HeroData(std::string id, const ::HeroBaseInfo& heroBaseInfo)
    : id_(std::move(id)), runeSlots_(RunesPerRank(), false), heroBaseInfo_(&heroBaseInfo) {
    // One slot is made for each entry in the list of unlock levels.
    PadSlots(assignableActiveSkills_, SV::AssignableActiveSkillUnlockLevels.size());
    PadSlots(assignablePassiveSkills_, SV::AssignablePassiveSkillUnlockLevels.size());
    AddMissingSkills();
    RefreshBonuses();
}

// Fills neither slots nor skills and creates no bonuses, so whoever uses it has to finish with
// InitWithHeroBaseInfo, as FromSaveValue does.
HeroData::HeroData(Unfilled, std::string id, const ::HeroBaseInfo& heroBaseInfo)
    : id_(std::move(id)), heroBaseInfo_(&heroBaseInfo) {}

HeroData::HeroData(std::string id, std::string_view uuid, int level, int rank, int xp, int shards, int stars,
                   const std::vector<bool>& runeSlots, const SkillMap* heroSkills, const ::HeroBaseInfo& heroBaseInfo)
    : HeroData(std::move(id), heroBaseInfo) {
    uuid_ = uuid;
    xp_ = xp;
    shards_ = shards;
    rank_ = rank;
    stars_ = stars;
    // Only the lower bound is applied here; the current maximum is enforced by ClampLevel in the
    // setters.
    level_ = std::max(level, 1);
    // The slot count stays the one set by the delegated constructor. Input that is too short
    // leaves the remaining slots empty, and surplus flags are ignored: with six slots, {true,
    // false} fills slot 0 alone.
    for (size_t i = 0; i < runeSlots_.size(); ++i) runeSlots_[i] = i < runeSlots.size() && runeSlots[i];
    if (heroSkills)
        for (const auto& [key, skill] : *heroSkills)
            allHeroSkillData_.insert_or_assign(key, HeroSkillData(skill.BaseInfo(), skill.Level()));
    // The delegated constructor created its bonuses before the rank and runes were set, so they
    // are replaced.
    RefreshBonuses();
}

// Goes through the value constructor so that the copy gets its own bonuses object and skill
// records, while both heroes point to the same design record.
HeroData::HeroData(const HeroData& data)
    : HeroData(data.id_, data.uuid_, data.level_, data.rank_, data.xp_, data.shards_, data.stars_, data.runeSlots_,
               &data.allHeroSkillData_, *data.heroBaseInfo_) {}

void HeroData::CopyHeroData(const HeroData& heroData) {
    heroBaseInfo_ = heroData.heroBaseInfo_;
    id_ = heroData.id_;
    if (!heroData.uuid_.empty()) uuid_ = heroData.uuid_;  // a record without one keeps ours
    level_ = heroData.level_;
    rank_ = heroData.rank_;
    xp_ = heroData.xp_;
    shards_ = heroData.shards_;
    stars_ = heroData.stars_;
    if (runeSlots_.size() < RunesPerRank()) runeSlots_.resize(RunesPerRank(), false);
    // IsRuneSlotFilled answers false beyond the other hero's slots, so a source with fewer slots
    // can be read without a length check.
    for (size_t i = 0; i < RunesPerRank(); ++i) runeSlots_[i] = heroData.IsRuneSlotFilled(int(i));
    auto copySlots = [](SkillSlots& to, const SkillSlots& from) {
        // The target must be at least as long as the source before the copy, or it would write
        // past the end. Slots beyond the source keep their content: {a, b, c} overwritten from {x}
        // becomes {x, b, c}.
        PadSlots(to, from.size());
        std::copy(from.begin(), from.end(), to.begin());
    };
    copySlots(assignableActiveSkills_, heroData.assignableActiveSkills_);
    copySlots(assignablePassiveSkills_, heroData.assignablePassiveSkills_);
    // Only levels of skills present in both pools are taken over. A skill missing from the other
    // hero keeps its level, and one that only the other hero has is not added.
    for (auto& [key, skill] : allHeroSkillData_)
        if (auto other = heroData.allHeroSkillData_.find(key); other != heroData.allHeroSkillData_.end())
            skill.SetLevel(other->second.Level());
    RefreshBonuses();
}

void HeroData::InitWithHeroBaseInfo(const ::HeroBaseInfo& heroBaseInfo) {
    heroBaseInfo_ = &heroBaseInfo;
    if (runeSlots_.size() < RunesPerRank()) runeSlots_.resize(RunesPerRank(), false);
    PadSlots(assignableActiveSkills_, SV::AssignableActiveSkillUnlockLevels.size());
    PadSlots(assignablePassiveSkills_, SV::AssignablePassiveSkillUnlockLevels.size());

    const auto& kindSkills = heroBaseInfo.ServerSkillIDs();
    const HeroSkillStaticData* skillTables = Tables().skillTables;
    // The iterator moves on in one of two ways: by increment when the skill is kept, or through
    // the result of erase, because erasing invalidates the old iterator.
    for (auto it = allHeroSkillData_.begin(); it != allHeroSkillData_.end();) {
        const bool ofKind = std::find(kindSkills.begin(), kindSkills.end(), it->first) != kindSkills.end();
        // A skill stays only if this hero kind lists it and the skill tables know it. Without
        // tables the whole pool is emptied, so they have to be available before this runs.
        auto staticSkill = ofKind && skillTables ? skillTables->GetHeroSkillBaseInfoByServerID(it->first) : nullptr;
        if (staticSkill) {
            // Swaps the static part on the existing record instead of making a new one, which
            // would start at level 0.
            it->second.SetBaseInfo(std::move(staticSkill));
            ++it;
        } else {
            it = allHeroSkillData_.erase(it);
        }
    }
    AddMissingSkills();
    RefreshBonuses();
}

// Replaces the object whole, so a reference into the old bonuses must not be kept across this
// call.
void HeroData::RefreshBonuses() { bonuses_ = std::make_unique<Bonuses>(); }

void HeroData::AddMissingSkills() {
    const HeroSkillStaticData* skillTables = Tables().skillTables;
    if (!skillTables) return;
    for (const std::string& serverSkillID : heroBaseInfo_->ServerSkillIDs()) {
        // Skips skills already in the pool, so their levels survive repeated calls; new ones start
        // at level 0.
        if (allHeroSkillData_.contains(serverSkillID)) continue;
        if (auto staticSkill = skillTables->GetHeroSkillBaseInfoByServerID(serverSkillID))
            allHeroSkillData_.emplace(serverSkillID, HeroSkillData(std::move(staticSkill), 0));
    }
}

void HeroData::PadSlots(SkillSlots& slots, size_t count) {
    // Only grows: three slots padded to two stay three, and no assignment is lost.
    if (slots.size() < count) slots.resize(count);
}

engine::List HeroData::SlotsToSave(const SkillSlots& slots, HeroSkillType skillType) const {
    engine::List list;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].empty()) {
            // Writes a null to hold the position; SlotsFromSave turns it back into an empty slot.
            list.emplace_back();
        } else if (const HeroSkillData* pooled = GetAssignedSkill(int(slot), skillType)) {
            list.emplace_back(pooled->ToSaveValue());
        } else {
            // The pool is out of reach (no hero model): keep the skill's identity.
            auto staticSkill = Tables().skillTables ? Tables().skillTables->GetHeroSkillBaseInfoByServerID(slots[slot]) : nullptr;
            // Level 0 does no harm to the slot, since SlotsFromSave reads back the id alone. An id
            // the tables do not know is saved as null.
            list.emplace_back(staticSkill ? engine::Value(HeroSkillData(std::move(staticSkill), 0).ToSaveValue())
                                          : engine::Value());
        }
    }
    return list;
}

// ---------------------------------------------------------------------------------------
// Saved form

engine::Dictionary HeroData::ToSaveValue() const {
    engine::List runes;
    for (bool filled : runeSlots_) runes.emplace_back(filled);
    // The entries moved in at their count, taken whole (the keys are distinct): Set would look
    // for each key and grow the entries one by one, for every hero at every save.
    std::vector<engine::Dictionary::Entry> skills;
    skills.reserve(allHeroSkillData_.size());
    for (const auto& [key, skill] : allHeroSkillData_) skills.emplace_back(key, skill.ToSaveValue());
    // The uuid is not among the saved fields, so a loaded hero has none, and CopyHeroData from it
    // keeps the target's own.
    std::vector<engine::Dictionary::Entry> saved;
    saved.reserve(10);
    saved.emplace_back(SaveKeys::id, id_);
    saved.emplace_back(SaveKeys::level, level_);
    saved.emplace_back(SaveKeys::rank, rank_);
    saved.emplace_back(SaveKeys::xp, xp_);
    saved.emplace_back(SaveKeys::shards, shards_);
    saved.emplace_back(SaveKeys::stars, stars_);
    saved.emplace_back(SaveKeys::runeSlots, std::move(runes));
    saved.emplace_back(SaveKeys::assignableActiveSkills, SlotsToSave(assignableActiveSkills_, HeroSkillType::Active));
    saved.emplace_back(SaveKeys::assignablePassiveSkills, SlotsToSave(assignablePassiveSkills_, HeroSkillType::Passive));
    saved.emplace_back(SaveKeys::allHeroSkillData, engine::Dictionary(std::move(skills)));
    return engine::Dictionary(std::move(saved));
}

HeroData HeroData::FromSaveValue(const engine::Dictionary& saved, const ::HeroBaseInfo& heroBaseInfo) {
    // The save gives every field; InitWithHeroBaseInfo completes the skills and slots once.
    HeroData hero(Unfilled{}, ZVTool::GetValueOrDefault<std::string>(SaveKeys::id, saved, heroBaseInfo.ID()),
                  heroBaseInfo);
    hero.level_ = std::max(ZVTool::GetValueOrDefault<int>(SaveKeys::level, saved, 1), 1);
    hero.rank_ = ZVTool::GetValueOrDefault<int>(SaveKeys::rank, saved, 0);
    hero.xp_ = ZVTool::GetValueOrDefault<int>(SaveKeys::xp, saved, 0);
    hero.shards_ = ZVTool::GetValueOrDefault<int>(SaveKeys::shards, saved, 0);
    hero.stars_ = ZVTool::GetValueOrDefault<int>(SaveKeys::stars, saved, 0);
    if (const engine::List* flags = ZVTool::GetInPlace<engine::List>(SaveKeys::runeSlots, saved))
        for (const engine::Value& flag : *flags) {
            bool filled = false;
            // One flag is pushed per entry, convertible or not, so the later slots stay at their
            // index.
            ZVTool::TryConvert(flag, filled);
            hero.runeSlots_.push_back(filled);
        }
    hero.assignableActiveSkills_ = SlotsFromSave(ZVTool::GetInPlace<engine::List>(SaveKeys::assignableActiveSkills, saved));
    hero.assignablePassiveSkills_ =
        SlotsFromSave(ZVTool::GetInPlace<engine::List>(SaveKeys::assignablePassiveSkills, saved));
    // Unreadable entries are skipped. If the hero kind lists such a skill, AddMissingSkills puts
    // it back at level 0.
    if (const engine::Dictionary* skills = ZVTool::GetInPlace<engine::Dictionary>(SaveKeys::allHeroSkillData, saved))
        for (const auto& [key, value] : *skills)
            if (const engine::Dictionary* skill = value.TryGet<engine::Dictionary>())
                if (auto record = HeroSkillData::FromSaveValue(*skill))
                    hero.allHeroSkillData_.emplace(key, std::move(*record));
    // Has to come last: it prunes and completes the pool just loaded, pads the slots to their
    // current counts and creates the bonuses.
    hero.InitWithHeroBaseInfo(heroBaseInfo);
    return hero;
}

// ---------------------------------------------------------------------------------------
// Identity and display

int HeroData::idNum() const {
    // Removes the prefix wherever it occurs, not just at the front, and joins what is left: the
    // prefix followed by 12 gives "12".
    std::string digits;
    std::string_view rest = id_;
    for (size_t found; (found = rest.find(HERO_ID_PREFIX)) != std::string_view::npos;) {
        digits.append(rest.substr(0, found));
        rest.remove_prefix(found + HERO_ID_PREFIX.size());
    }
    digits.append(rest);
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be a number that fits an int. "12x" stops before the end and "" has no
    // digits, so both give 0, as does an overflow.
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? number : 0;
}

// Uses the skin id, not the hero id, so heroes with the same skin share an icon; the name key
// below follows the same rule.
std::string HeroData::IconID() const { return std::string(kIconPrefix) + SkinID(); }

std::string HeroData::LocalizedName() const {
    return TextLocalization::Text(std::string(kNamePrefix) + SkinID());
}

std::string HeroData::LocalizedNameColor() const { return ZVTool::FormatColorTags("{0}" + LocalizedName() + "{1}"); }

bool HeroData::IsLeader() const {
    return std::any_of(allHeroSkillData_.begin(), allHeroSkillData_.end(),
                       [](const auto& entry) { return entry.second.SkillType() == HeroSkillType::Leader; });
}

// ---------------------------------------------------------------------------------------
// Progress

bool HeroData::IsUnlocked() const { return stars_ >= GetUnlockStar() || stars_ >= SV::HeroMaxUnlockStars; }

bool HeroData::CanUnlock() const {
    // The requirement depends on the current stars, and holding exactly that many shards is
    // enough. Without hero tables the answer is false.
    return !IsUnlocked() && Tables().heroTables && shards_ >= Tables().heroTables->GetShardsRequirementForHero(*heroBaseInfo_, stars_);
}

int HeroData::ClampLevel(int level) {
    // The upper bound is applied last. With a maximum of 40, level 0 becomes 1, 25 stays and 99
    // becomes 40.
    return std::min(std::max(level, 1), FormulasModel::GetCurrentMaxHeroLevelPossible());
}

void HeroData::SyncLevelXP(int level, int xp) {
    xp_ = xp;
    level_ = ClampLevel(level);
}

void HeroData::SetLevel(int level) { level_ = ClampLevel(level); }

void HeroData::SetXP(int xp) { xp_ = std::max(xp, 0); }

void HeroData::SetStars(int stars) { stars_ = std::max(stars, 0); }

// Leaves the rune flags as they are; emptying them is a separate call to ClearAllRuneSlots.
void HeroData::AddRank() {
    ++rank_;
    RefreshBonuses();
}

void HeroData::SetRank(int rank) {
    rank_ = rank;
    RefreshBonuses();
}

// ---------------------------------------------------------------------------------------
// Rune slots

std::string HeroData::GetRequiredRuneForSlot(int rank, int slotID) const {
    return heroBaseInfo_->GetRequiredRuneForSlot(rank, slotID);
}

bool HeroData::IsRuneSlotFilled(int slot) const {
    return slot >= 0 && size_t(slot) < runeSlots_.size() && runeSlots_[size_t(slot)];
}

void HeroData::EquipRunes(std::span<const int> slotIds) {
    // With nothing to equip, the present bonuses object is kept.
    if (slotIds.empty()) return;
    for (int slot : slotIds) {
        // A bad slot is logged and the rest still count: {0, 9} on six slots fills slot 0 and
        // reports 9.
        if (slot >= 0 && size_t(slot) < runeSlots_.size())
            runeSlots_[size_t(slot)] = true;
        else
            ZVDebug::LogError(ZVTool::Format("Rune slot {0} does not exist on hero {1}", slot, id_));
    }
    RefreshBonuses();
}

void HeroData::SetRunes(const std::vector<bool>& equippedList) {
    for (size_t i = 0; i < equippedList.size(); ++i) {
        // The check comes inside the loop, so flags that fit are already stored when a list that
        // is too long is reported. A shorter list leaves the remaining slots unchanged.
        if (i >= runeSlots_.size()) {
            ZVDebug::LogError("Length of input for heroData set runes exceeds the total number of rune slots");
            return;
        }
        runeSlots_[i] = equippedList[i];
    }
}

void HeroData::ClearAllRuneSlots() {
    // Resets the flags but keeps the number of slots.
    std::fill(runeSlots_.begin(), runeSlots_.end(), false);
    RefreshBonuses();
}

int HeroData::GetNumberOfEquippedRunes() const { return int(std::count(runeSlots_.begin(), runeSlots_.end(), true)); }
