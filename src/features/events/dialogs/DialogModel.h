#pragma once
// The story dialogs of the "Dialog" document and which of them the player has seen.
//
// The document is an array of lines; lines sharing a group id form one dialog and play in
// document order. The group id joins the stage, the location, the hero binding (a hero id,
// "WrongHero", "HeroTag" or "WrongTag") and, at a stage's end, the result, so a stage has at
// most one dialog per location, binding and result. A group counts as seen the moment it
// starts; the saved map of statuses keeps that across runs.

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "src/features/events/dialogs/DialogGroup.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"

namespace Dialog {

class DialogSystemController;

/// The document's keys.
struct Tags {
    static constexpr std::string_view DIALOG_SCRIPT_STAGE_ID = "StageID";
    static constexpr std::string_view DIALOG_SCRIPT_LOCALIZATION_KEY = "LocalizationKey";
    static constexpr std::string_view DIALOG_SCRIPT_SPEAKER_NUMBER = "SpeakerNumber";
    static constexpr std::string_view DIALOG_SCRIPT_ACTIVE_CHARACTER = "ActiveCharacter";
    static constexpr std::string_view DIALOG_SCRIPT_SOUND = "Sound";
    static constexpr std::string_view DIALOG_SCRIPT_LOCATION = "DialogLocation";
    static constexpr std::string_view DIALOG_SCRIPT_RESULT_ENUM = "StageResult";
    static constexpr std::string_view DIALOG_SCRIPT_PAUSE_TYPE = "PauseType";
    static constexpr std::string_view DIALOG_SCRIPT_CHARACTERS = "Characters";
    static constexpr std::string_view DIALOG_SCRIPT_HERO_ID = "HeroID";
    static constexpr std::string_view DIALOG_SCRIPT_WRONG_HERO = "WrongHero";
    static constexpr std::string_view DIALOG_SCRIPT_HERO_TAG = "HeroTag";
    static constexpr std::string_view DIALOG_SCRIPT_WRONG_TAG = "WrongTag";
    static constexpr std::string_view DIALOG_SCRIPT_POINT_AT_SKILL_ID = "PointAtSkillID";
    static constexpr std::string_view DIALOG_SCRIPT_POINT_AT_POSITION = "PointAtPosition";
    static constexpr std::string_view DIALOG_SCRIPT_AIMER_POS_X = "X";
    static constexpr std::string_view DIALOG_SCRIPT_AIMER_POS_Y = "Y";
    static constexpr std::string_view DIALOG_INFODOCS = "Dialog";
};

/// Which hero a group is bound to besides its id: any other hero, a hero with the tag, a
/// hero without it.
struct DialogHeroBinding {
    bool wrongHero = false;
    bool wrongTag = false;
    bool useHeroTag = false;
};

class DialogModel : public MonoSingleton<DialogModel>, public ISavableGame {
public:
    static constexpr std::string_view HERO_TAG = "HeroTag";
    static constexpr std::string_view DIALOG_GROUP_SAVE_DICT_KEY = "DialogGroupCompletionStatus";
    /// The sync list whose entries name dialogs seen on another device.
    static constexpr std::string_view SYNC_TUTORIAL_KEY = "tutorial";

    using HeroBinding = DialogHeroBinding;
    /// The group id: stage, location, binding and (at the end only) result.
    static std::string GetDialogGroupID(std::string_view stageId, DialogLocation location, ResultEnum result,
                                        std::string_view heroId, HeroBinding binding = {});

    /// The group of that id, or null.
    DialogGroup* GetDialogGroup(const std::string& groupId);
    DialogGroup* GetDialogGroup(std::string_view stageId, DialogLocation location, ResultEnum result,
                                std::string_view heroId, HeroBinding binding = {});
    const std::map<std::string, DialogGroup, std::less<>>& DialogGroups() const { return dialogGroups; }
    /// What plays the dialogs in battle, made beside the model; null once it is gone.
    DialogSystemController* SystemController() const { return systemController.Get(); }

    /// Marks the group seen and records when it started; a null group is logged.
    void StartDialog(DialogGroup* group);
    /// Marks the group seen; a null group is logged.
    void CompleteDialog(DialogGroup* group);

    /// Reads `documentText` (the "Dialog" array) into the groups, replacing them.
    void ParseDialogGroupsInfoDocs(std::string_view documentText);

    void Sync(const engine::Dictionary& serverData) override;
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "DialogModel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, DialogGroup, std::less<>> dialogGroups;
    engine::Handle<DialogSystemController> systemController;
};

}  // namespace Dialog
