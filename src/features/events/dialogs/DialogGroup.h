#pragma once
// One story dialog (a group of lines sharing a group id) and one of its lines, as the "Dialog"
// document describes them. Plain records: DialogModel owns the groups.

#include <limits>
#include <string>
#include <vector>

#include "src/foundation/ZVEnum.h"
#include "src/foundation/audio/SoundEnum.h"
#include "src/model/DialogLocation.h"
#include "src/net/ServerAPI.h"

namespace Dialog {

ZV_ENUM(DialogGroupStatus, int, Incomplete = 0, Completed = 1)
ZV_ENUM(DialogScriptPauseType, int, PauseForClick = 0, PauseForUserInput = 1, PauseForClickAndUserInput = 2)

using ResultEnum = ServerAPI::CoreGame::ResultEnum;

/// "No position": the lowest single-precision float.
inline constexpr float DEFAULT_POSITION = std::numeric_limits<float>::lowest();

/// One line: who speaks, what, with which portraits, and how it waits for the next.
struct DialogScript {
    std::string LocalizationKey;
    int SpeakerNumber = 0;
    int ActiveCharacterIndex = 0;
    ::SoundEnum SoundEnum = ::SoundEnum::None;
    DialogScriptPauseType DialogPauseType = DialogScriptPauseType::PauseForClick;
    /// Portrait sprite ids, one per portrait slot.
    std::vector<std::string> DialogCharacterSprites;
};

class DialogGroup {
public:
    std::string DialogGroupID;
    std::string StageID;
    std::string HeroID;
    std::string HeroTag;
    bool WrongHero = false;
    bool WrongTag = false;
    ::DialogLocation DialogLocation = ::DialogLocation::StageStart;
    Dialog::ResultEnum ResultEnum = Dialog::ResultEnum::None;
    Dialog::DialogGroupStatus DialogGroupStatus = Dialog::DialogGroupStatus::Incomplete;
    /// The running time in seconds when it last started.
    float StartTime = 0;
    /// The active skill to point at once the dialog ends; empty for none.
    std::string ActiveSkillID;
    float PosX = DEFAULT_POSITION;
    float PosY = DEFAULT_POSITION;

    const std::vector<DialogScript>& DialogScripts() const { return dialogScripts; }
    void AddDialogScript(DialogScript script) { dialogScripts.push_back(std::move(script)); }
    void SetPointAtSkillID(std::string skillId) { ActiveSkillID = std::move(skillId); }
    void SetPointAtPosition(float x, float y) {
        PosX = x;
        PosY = y;
    }
    /// Both coordinates are set.
    bool HasPointAtPosition() const { return PosX > DEFAULT_POSITION && PosY > DEFAULT_POSITION; }

private:
    std::vector<DialogScript> dialogScripts;
};

}  // namespace Dialog
