// HeroModel's save, load and server sync, and the update of one record from a server hero.
//
// Both load and sync rebuild the whole roster, one record per hero of the static data, and
// then overwrite the records in place (ReplaceRoster): whoever holds a record keeps a valid,
// current one. A sync that lacks the hero section, or whose section lacks "owned_heroes",
// leaves the roster as it is: a reply that carries part of the state must not wipe the rest.

#include <algorithm>

#include "src/foundation/GameSave.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/rules/PlayerSections.h"

namespace {

/// The dictionary under `key`, or nothing when it is absent or of another kind (logged).
std::optional<engine::Dictionary> Section(std::string_view key, const engine::Dictionary* data) {
    return ZVTool::GetValueOrDefault<std::optional<engine::Dictionary>>(key, data, std::nullopt);
}

}  // namespace

void HeroModel::ReplaceRoster(HeroMap roster) {
    std::erase_if(allHeroData_, [&](const auto& entry) { return !roster.contains(entry.first); });
    for (auto& [id, record] : roster) {
        auto found = allHeroData_.find(id);
        if (found == allHeroData_.end())
            allHeroData_.emplace(id, std::move(record));
        else
            *found->second = std::move(*record);
    }
}

// ---- Save and load ----

void HeroModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary records;
    for (const auto& [id, hero] : allHeroData_) records.Set(id, hero->ToSaveValue());
    saveDict.Set(SAVE_KEY, std::move(records));
}

void HeroModel::Load(const SaveDict<ISavableGame>& saveDict) {
    const engine::Dictionary* saved = ZVTool::GetInPlace<engine::Dictionary>(SAVE_KEY, saveDict);
    HeroMap roster;
    for (const auto& [id, baseInfo] : heroStatic_.AllHeroBaseInfo()) {
        const engine::Value* entry = saved ? saved->Find(id) : nullptr;
        const engine::Dictionary* record = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
        // A record of the wrong kind is a failed conversion (the file is rejected), not a new hero.
        if (entry && !record && !entry->IsNull()) {
            engine::Dictionary ignored;
            ZVTool::TryConvert(*entry, ignored);
        }
        HeroData hero = record ? HeroData::FromSaveValue(*record, baseInfo) : HeroData(id, baseInfo);
        SetUUID(hero, hero.uuid());
        roster.emplace(id, std::make_shared<HeroData>(std::move(hero)));
    }
    ReplaceRoster(std::move(roster));

    // The starting heroes are owned from the first start on.
    for (const std::string& id : ServerVarsModel::DefaultStartingHeroes) {
        auto found = allHeroData_.find(id);
        if (found == allHeroData_.end() || found->second->IsUnlocked()) continue;
        HeroData& hero = *found->second;
        hero.SetXP(0);
        hero.SetLevel(1);
        hero.SetStars(1);
        hero.SetSkillLevels(1);
    }
    GameSave::RequestSave();
}

// ---- Server sync ----

void HeroModel::Sync(const engine::Dictionary& serverData) {
    const std::optional<engine::Dictionary> section = Section(HeroSyncTags::Hero, &serverData);
    if (!section) return;
    const auto ownedValue = ZVTool::GetValueOrEmpty<engine::Value>(HeroSyncTags::HeroOwnedHeroes, *section);
    const engine::List* owned = ownedValue.TryGet<engine::List>();
    if (!owned) return;

    HeroMap roster;
    for (const engine::Value& element : *owned) {
        const engine::Dictionary* serverHero = element.TryGet<engine::Dictionary>();
        if (!serverHero) {
            ZVDebug::LogError("An entry of owned_heroes is not an object; skipped");
            continue;
        }
        const auto heroID = ZVTool::GetValueOrEmpty<std::string>(HeroSyncTags::HeroID, serverHero);
        if (!heroStatic_.AllHeroBaseInfo().contains(heroID)) {
            ZVDebug::Log(heroID + " has been removed from the game");
            continue;
        }
        std::optional<HeroData> hero = ParseHeroJSONResponse(*serverHero);
        if (!hero) continue;
        SetUUID(*hero, hero->uuid());
        roster.insert_or_assign(heroID, std::make_shared<HeroData>(std::move(*hero)));
    }
    // A hero not owned keeps its shards toward its unlock: those the state holds of it, or
    // without that section those it had.
    const engine::Value* unownedValue = serverData.Find(PlayerSections::UnownedHeroShards);
    const engine::Dictionary* unowned = unownedValue ? unownedValue->TryGet<engine::Dictionary>() : nullptr;
    for (const auto& [id, baseInfo] : heroStatic_.AllHeroBaseInfo())
        if (!roster.contains(id)) {
            auto fresh = std::make_shared<HeroData>(id, baseInfo);
            const HeroData* before = unowned ? nullptr : GetHeroData(id);
            fresh->SetShards(unowned ? std::max(0, ZVTool::GetValueOrDefault<int>(id, unowned, 0))
                                     : before && !before->IsUnlocked() ? before->shards() : 0);
            roster.emplace(id, std::move(fresh));
        }
    ReplaceRoster(std::move(roster));
}

std::optional<HeroData> HeroModel::ParseHeroJSONResponse(const engine::Dictionary& serverHeroData) const {
    using Tags = HeroSyncTags;
    using ZVTool::GetValueOrDefault;
    using ZVTool::GetValueOrEmpty;
    const auto heroID = GetValueOrEmpty<std::string>(Tags::HeroID, serverHeroData);
    const HeroBaseInfo* baseInfo = GetHeroBaseInfo(heroID);
    if (!baseInfo) return std::nullopt;

    std::vector<bool> runes;
    for (const engine::Value& flag : GetValueOrEmpty<engine::List>(RuneSyncTags::Rune, serverHeroData)) {
        bool filled = false;
        ZVTool::TryConvert(flag, filled);
        runes.push_back(filled);
    }
    HeroData::SkillMap skills;
    for (const engine::Value& element : GetValueOrEmpty<engine::List>(Tags::HeroSkills, serverHeroData)) {
        const engine::Dictionary* skill = element.TryGet<engine::Dictionary>();
        const auto serverSkillID = GetValueOrEmpty<std::string>(HeroSkillSyncTags::SkillID, skill);
        if (auto staticSkill = GetHeroSkillBaseInfoByServerID(serverSkillID))
            skills.insert_or_assign(
                serverSkillID,
                HeroSkillData(std::move(staticSkill), GetValueOrEmpty<int>(HeroSkillSyncTags::Level, skill)));
    }
    return HeroData(
        heroID, GetValueOrEmpty<std::string>(Tags::HeroUUID, serverHeroData),
        GetValueOrEmpty<int>(Tags::HeroLevel, serverHeroData), GetValueOrEmpty<int>(Tags::HeroRank, serverHeroData),
        GetValueOrEmpty<int>(Tags::HeroXP, serverHeroData), GetValueOrEmpty<int>(Tags::HeroShards, serverHeroData),
        GetValueOrEmpty<int>(Tags::HeroStars, serverHeroData), runes, &skills, *baseInfo);
}

// ---- Update from a server hero ----

void HeroModel::UpdateHeroData(const HeroData& updatedHeroData) {
    auto found = allHeroData_.find(updatedHeroData.id());
    if (found == allHeroData_.end()) {
        ZVDebug::Log("Attempting to update unrecognized hero " + updatedHeroData.id() + ".  Ignoring...");
        return;
    }
    HeroData& hero = *found->second;
    const HeroData old(hero);
    const HeroData::SkillSlots oldActive = hero.AssignableActiveSkills();
    const HeroData::SkillSlots oldPassive = hero.AssignablePassiveSkills();
    hero.CopyHeroData(updatedHeroData);
    // The server's hero records carry no assignable slots (they are the client's own): a slot
    // the update leaves empty keeps the skill it held.
    auto keepSlots = [&](HeroSkillType type, const HeroData::SkillSlots& before, const HeroData::SkillSlots& updated) {
        for (size_t slot = 0; slot < before.size(); ++slot)
            if (!before[slot].empty() && (slot >= updated.size() || updated[slot].empty()))
                hero.SetAssignedSkill(int(slot), GetAssignableSkill(before[slot], type), type);
    };
    keepSlots(HeroSkillType::Active, oldActive, updatedHeroData.AssignableActiveSkills());
    keepSlots(HeroSkillType::Passive, oldPassive, updatedHeroData.AssignablePassiveSkills());

    if (old.stars() != hero.stars()) HeroStarsChangedDelegate.Invoke(hero);
    if (old.rank() != hero.rank()) HeroRankChangedDelegate.Invoke(hero);
    if (old.level() != hero.level() || old.xp() != hero.xp()) HeroXPLevelChangedDelegate.Invoke(hero);
    if (old.runeSlots() != hero.runeSlots()) HeroRuneChangedDelegate.Invoke(hero);
    for (const HeroSkillData* skill : hero.GetAllHeroSkills()) {
        const auto& oldSkills = old.allHeroSkillData();
        auto before = std::find_if(oldSkills.begin(), oldSkills.end(),
                                   [&](const auto& entry) { return entry.second.SkillID() == skill->SkillID(); });
        if (before == oldSkills.end() || before->second.Level() != skill->Level())
            HeroSkillChangedDelegate.Invoke(hero, *skill);
    }
}
