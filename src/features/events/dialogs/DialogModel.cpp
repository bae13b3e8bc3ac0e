/*
 * Builds story dialogs from the rows of a JSON document, finds them by a composed group id and
 * keeps a completion status per dialog. Awake parses the document, where a row is one line and
 * rows with the same id join one group. GetDialogGroupID serves both parsing and lookup, so a
 * lookup succeeds only when its parts compose the same text. Save, Load and Sync touch just the
 * statuses, by group id, so the groups must be parsed before a Load or Sync can have an effect.
 */
#include "src/features/events/dialogs/DialogModel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/features/events/dialogs/DialogSystemController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"

namespace Dialog {

namespace {

// These words become part of group ids, which are also the keys of saved statuses, so changing one
// orphans the statuses saved under it.
constexpr std::string_view kWrongHero = "WrongHero";
constexpr std::string_view kWrongTag = "WrongTag";

std::vector<std::string> ReadCharacters(const engine::List& list) {
    std::vector<std::string> sprites;
    sprites.reserve(list.size());
    // Entries that are not strings are skipped: ["a", 5, "b"] gives two sprites, with "b" second.
    for (const engine::Value& entry : list)
        if (const std::string* id = entry.TryGet<std::string>()) sprites.push_back(*id);
    return sprites;
}

}  // namespace

void DialogModel::Awake() {
    // Parsing comes first, so the groups are in place when the controller receives this model.
    ParseDialogGroupsInfoDocs(InfoDocs::LoadAsText(Tags::DIALOG_INFODOCS));
    systemController = engine::Handle<DialogSystemController>(gameObject().AddComponent<DialogSystemController>(*this));
}

void DialogModel::OnDestroy() {
    if (DialogSystemController* controller = systemController.Get()) engine::Destroy(controller);
}

std::string DialogModel::GetDialogGroupID(std::string_view stageId, DialogLocation location, ResultEnum result,
                                          std::string_view heroId, HeroBinding binding) {
    std::string id(stageId);
    id += ZVTool::GetEnumString(location);
    // A hero id takes precedence over the tag, and neither a wrong hero's id nor the tag's own
    // text enters the result. Stage "S1" at StageStart with hero "H1" gives "S1", the location's
    // name and "H1"; with wrongHero set, "WrongHero" replaces "H1", so all wrong-hero lines of
    // that stage and location share a group.
    if (!heroId.empty())
        id += binding.wrongHero ? kWrongHero : heroId;
    else if (binding.useHeroTag)
        id += binding.wrongTag ? kWrongTag : HERO_TAG;
    // The result tells groups apart at StageEnd alone; elsewhere it is ignored.
    if (location == DialogLocation::StageEnd) id += ZVTool::GetEnumString(result);
    return id;
}

DialogGroup* DialogModel::GetDialogGroup(const std::string& groupId) {
    // The pointer refers to an entry of dialogGroups, so parsing the document again invalidates
    // it.
    auto it = dialogGroups.find(groupId);
    return it == dialogGroups.end() ? nullptr : &it->second;
}

DialogGroup* DialogModel::GetDialogGroup(std::string_view stageId, DialogLocation location, ResultEnum result,
                                         std::string_view heroId, HeroBinding binding) {
    return GetDialogGroup(GetDialogGroupID(stageId, location, result, heroId, binding));
}

void DialogModel::StartDialog(DialogGroup* group) {
    if (!group) {
        ZVDebug::LogError("Dialog group was null");
        return;
    }
    // The status changes at the start, not the end, so a dialog that is interrupted still counts
    // as completed in the next save.
    group->DialogGroupStatus = DialogGroupStatus::Completed;
    group->StartTime = float(engine::Time::Current().UnscaledTime());
}

void DialogModel::CompleteDialog(DialogGroup* group) {
    if (!group) {
        ZVDebug::LogError("dialogGroup was null");
        return;
    }
    // Also covers a group that was never started; StartTime stays as it was.
    group->DialogGroupStatus = DialogGroupStatus::Completed;
}

void DialogModel::ParseDialogGroupsInfoDocs(std::string_view documentText) {
    dialogGroups.clear();
    auto parsed = engine::Value::FromJson(documentText);
    // rows points into parsed, which therefore has to outlive the loop below.
    const engine::List* rows = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
    if (!rows) {
        ZVDebug::LogError("[DialogModel] \"" + std::string(Tags::DIALOG_INFODOCS) +
                          "\" is missing or not an array: no story dialog plays");
        return;
    }
    for (const engine::Value& value : *rows) {
        const engine::Dictionary* row = value.TryGet<engine::Dictionary>();
        if (!row) continue;
        const std::string stageId = ZVTool::GetValueOrDefault<std::string>(Tags::DIALOG_SCRIPT_STAGE_ID, *row, "");
        const engine::Value* characters = row->Find(Tags::DIALOG_SCRIPT_CHARACTERS);
        // A line names its portraits; one without them has nothing to show and is left out.
        if (!characters || !characters->IsList()) {
            ZVDebug::LogError("[DialogModel] a line of " + stageId + " has no \"Characters\" list: left out");
            continue;
        }
        const auto location =
            ZVTool::GetValueOrDefault<DialogLocation>(Tags::DIALOG_SCRIPT_LOCATION, *row, DialogLocation::StageStart);
        const auto result = ZVTool::GetValueOrDefault<ResultEnum>(Tags::DIALOG_SCRIPT_RESULT_ENUM, *row, ResultEnum::None);
        const std::string heroId = ZVTool::GetValueOrDefault<std::string>(Tags::DIALOG_SCRIPT_HERO_ID, *row, "");
        const bool wrongHero = ZVTool::GetValueOrDefault<bool>(Tags::DIALOG_SCRIPT_WRONG_HERO, *row, false);
        const std::string heroTag = ZVTool::GetValueOrDefault<std::string>(Tags::DIALOG_SCRIPT_HERO_TAG, *row, "");
        const bool wrongTag = ZVTool::GetValueOrDefault<bool>(Tags::DIALOG_SCRIPT_WRONG_TAG, *row, false);
        const std::string groupId =
            GetDialogGroupID(stageId, location, result, heroId,
                             {.wrongHero = wrongHero, .wrongTag = wrongTag, .useHeroTag = !heroTag.empty()});

        DialogScript line;
        line.LocalizationKey = ZVTool::GetValueOrDefault<std::string>(Tags::DIALOG_SCRIPT_LOCALIZATION_KEY, *row, "");
        line.SpeakerNumber = ZVTool::GetValueOrDefault<int>(Tags::DIALOG_SCRIPT_SPEAKER_NUMBER, *row, 0);
        line.ActiveCharacterIndex = ZVTool::GetValueOrDefault<int>(Tags::DIALOG_SCRIPT_ACTIVE_CHARACTER, *row, 0);
        line.SoundEnum = ZVTool::GetValueOrDefault<::SoundEnum>(Tags::DIALOG_SCRIPT_SOUND, *row, ::SoundEnum::None);
        line.DialogPauseType = ZVTool::GetValueOrDefault<DialogScriptPauseType>(
            Tags::DIALOG_SCRIPT_PAUSE_TYPE, *row, DialogScriptPauseType::PauseForClick);
        line.DialogCharacterSprites = ReadCharacters(characters->AsList());

        // The first row of an id creates the group and sets its descriptive fields; later rows
        // just add lines, in document order. If two wrong-hero rows of one stage and location name
        // "H1" and then "H2", HeroID stays "H1".
        auto [it, created] = dialogGroups.try_emplace(groupId);
        DialogGroup& group = it->second;
        if (created) {
            group.DialogGroupID = groupId;
            group.StageID = stageId;
            group.DialogLocation = location;
            group.ResultEnum = result;
            group.HeroID = heroId;
            group.WrongHero = wrongHero;
            group.WrongTag = wrongTag;
            group.HeroTag = heroTag;
        }
        const std::string skill = ZVTool::GetValueOrDefault<std::string>(Tags::DIALOG_SCRIPT_POINT_AT_SKILL_ID, *row, "");
        // Any row of the group may name the skill, and the last non-empty one wins.
        if (!skill.empty()) group.SetPointAtSkillID(skill);
        if (const engine::Value* at = row->Find(Tags::DIALOG_SCRIPT_POINT_AT_POSITION)) {
            const engine::Dictionary* position = at->TryGet<engine::Dictionary>();
            // Both coordinates must be present, so a row with just one leaves an earlier position
            // untouched.
            if (position && position->Find(Tags::DIALOG_SCRIPT_AIMER_POS_X) && position->Find(Tags::DIALOG_SCRIPT_AIMER_POS_Y))
                group.SetPointAtPosition(
                    ZVTool::GetValueOrDefault<float>(Tags::DIALOG_SCRIPT_AIMER_POS_X, *position, DEFAULT_POSITION),
                    ZVTool::GetValueOrDefault<float>(Tags::DIALOG_SCRIPT_AIMER_POS_Y, *position, DEFAULT_POSITION));
        }
        group.AddDialogScript(std::move(line));
    }
}

void DialogModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::Dictionary statuses;
    for (const auto& [id, group] : dialogGroups) statuses.Set(id, int(group.DialogGroupStatus));
    saveDict.Set(DIALOG_GROUP_SAVE_DICT_KEY, std::move(statuses));
}

void DialogModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // Resetting first makes groups that the save does not mention Incomplete, rather than keeping
    // the status from before the load.
    for (auto& [id, group] : dialogGroups) group.DialogGroupStatus = DialogGroupStatus::Incomplete;
    const auto statuses = saveDict.GetValueOrEmpty<engine::Dictionary>(DIALOG_GROUP_SAVE_DICT_KEY);
    for (const auto& [id, status] : statuses) {
        DialogGroup* group = GetDialogGroup(id);
        if (!group) continue;  // a dialog the document no longer has
        // Reading through the dictionary again turns the stored int back into the enum, with
        // Incomplete as the fallback.
        group->DialogGroupStatus = ZVTool::GetValueOrDefault<DialogGroupStatus>(id, statuses, DialogGroupStatus::Incomplete);
    }
}

void DialogModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* seen = serverData.Find(SYNC_TUTORIAL_KEY);
    const engine::List* ids = seen ? seen->TryGet<engine::List>() : nullptr;
    // Without a list nothing changes. With one, the listed groups become Completed, unknown ids
    // are skipped, and groups not listed keep their status, so a sync never takes a completion
    // back.
    if (!ids) return;
    for (const engine::Value& entry : *ids)
        if (const std::string* id = entry.TryGet<std::string>())
            if (DialogGroup* group = GetDialogGroup(*id)) group->DialogGroupStatus = DialogGroupStatus::Completed;
}

}  // namespace Dialog
