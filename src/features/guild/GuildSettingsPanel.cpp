/*
 * Runs the panel that creates a guild or edits the player's own one, and the passcode generator it
 * embeds. Init picks the mode by storing a guild or leaving it null, and InitPanel then fills the
 * controls from that guild or from the creation defaults. Choices of region, icon and privacy go
 * into the panel's fields until FinalizeData gathers them with the text inputs, checks the name
 * and sends an update, or hands over to CreateGuild, which checks the price first. Both requests
 * end in Answer, so the panel stays open until a success comes back.
 */
#include "src/features/guild/GuildSettingsPanel.h"

#include <algorithm>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/InputValidators.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildPasscode.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/TextDropDownMenu.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

// Both requests pass this as their auto-kick argument, since the panel offers no control for it;
// infinity is a limit that no finite number exceeds.
constexpr double kNoAutoKick = std::numeric_limits<double>::infinity();
constexpr const char* kChosenSprite = "buttonGreen";
constexpr const char* kUnchosenSprite = "buttonGrey";

/// What a request from this panel does with its answer: the blocker goes, a refusal shows and
/// the panel stays, a success closes it.
auto Answer(engine::Handle<GuildSettingsPanel> panel, int blocker) {
    // The answer may come after the panel is gone, so the lambda holds a handle, tested before
    // use, and the blocker's id by value. The blocker goes first, on success and refusal alike, or
    // the screen would stay blocked.
    return [panel, blocker](const ZVErrorCode& error, std::shared_ptr<Guild>) {
        ScreenBlocker::Remove(blocker);
        if (error.IsError())
            AlertPanels::CreateErrorPanel(error, {});
        else if (panel)
            panel->DestroyPanel();
    };
}

}  // namespace

// ---- the passcode ---------------------------------------------------------------------------

void GuildPasscodeGenerator::Awake() {
    if (refreshButton)
        refresh = refreshButton->onClick.Subscribe([this] {
            PanelScript::PlayTapSound();
            Draw();
        });
}

// Enabling replaces whatever passcode was held, so a stored one has to be given through
// InitPasscodeValue after the component is enabled, not before.
void GuildPasscodeGenerator::OnEnable() { Draw(); }

void GuildPasscodeGenerator::OnDisable() {
    // A disabled generator holds no passcode: CurrentPasscode gives nullopt, and the next OnEnable
    // draws a new code instead of bringing the old one back.
    currentPasscode.reset();
    Show();
}

void GuildPasscodeGenerator::Draw() {
    currentPasscode = GuildPasscode::Draw(random);
    Show();
}

void GuildPasscodeGenerator::InitPasscodeValue(const std::string& value) {
    switch (GuildPasscode::ReadInitValue(value)) {
        case GuildPasscode::InitAction::Store: currentPasscode = value; break;
        case GuildPasscode::InitAction::Redraw: currentPasscode = GuildPasscode::Draw(random); break;
        // Leaves the current code in place, normally the one OnEnable drew.
        case GuildPasscode::InitAction::Keep: break;
    }
    Show();
}

void GuildPasscodeGenerator::Show() {
    // With no passcode the label is blanked, so it does not go on showing a dropped code.
    if (passcodeText) PlayerText::Show(*passcodeText, currentPasscode.value_or(""));
}

// ---- the panel ------------------------------------------------------------------------------

void GuildSettingsPanel::Awake() {
    PanelScript::Awake();
    // Skips a button the template left unset, and keeps the subscriptions together in one list
    // owned by the panel.
    auto bind = [this](const engine::Handle<engine::Clickable>& button, auto action) {
        if (button) subscriptions.push_back(button->onClick.Subscribe(action));
    };
    bind(regionButton, [this] { ChooseRegion(); });
    bind(iconButton, [this] { ChooseIcon(); });
    bind(privateButton, [this] {
        PlayTapSound();
        OnPrivacyChanged(0);
    });
    bind(publicButton, [this] {
        PlayTapSound();
        OnPrivacyChanged(1);
    });
    bind(saveButton, [this] { FinalizeData(false); });
    bind(createButton, [this] {
        PlayTapSound();
        FinalizeData(true);
    });
    if (nameInput) nameInput->validator = ZVTool::InputField_Validate_LettersAndDigits;
    if (descriptionInput) descriptionInput->validator = ZVTool::InputField_Validate_LettersDigitsAndPunctuation;
}

void GuildSettingsPanel::OnDestroy() {
    // Only create mode adds a display option, so in edit mode barDisplayID is still -1 here.
    TopPlayerBarScript::RemoveHUDDisplayOption(barDisplayID);
    PanelScript::OnDestroy();
}

// In create mode myGuild is ignored and guild stays null. In edit mode a missing guild, a player
// without one or a role without the right destroys the panel, and the return keeps InitPanel from
// filling it.
void GuildSettingsPanel::Init(bool isCreateClan, std::shared_ptr<const Guild> myGuild) {
    SetTitle(TITLE_LOCALIZATION_KEY);
    if (isCreateClan) {
        barDisplayID = TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions({.player = true, .gold = true, .diamond = true}));
    } else {
        // The passcode is the officers' secret: only a role that may change the settings edits it.
        const GuildModel* model = GuildModel::instance();
        const GuildMember* me = model && model->HasGuild() ? model->Me() : nullptr;
        if (!myGuild || !me || !CanChangeGuildSettings(me->Role)) {
            ZVDebug::LogError("You don't have a clan should not be opening the settings panel");
            DestroyPanel();
            return;
        }
        // Stored only once the checks have passed: from here on a non-null guild is what InitPanel
        // and IsCreateMode take for edit mode.
        guild = std::move(myGuild);
    }
    InitPanel();
}

void GuildSettingsPanel::InitPanel() {
    const bool edit = bool(guild);
    if (nameInputContainer) nameInputContainer->SetActive(!edit);
    if (nameTextContainer) nameTextContainer->SetActive(edit);
    if (guildNameText) PlayerText::Show(*guildNameText, edit ? guild->Name : std::string());
    if (createButton) createButton->gameObject().SetActive(!edit);
    if (saveButton) saveButton->gameObject().SetActive(edit);
    // The field shows the stored description as written; what it sends is the text itself.
    if (descriptionInput) descriptionInput->SetText(edit ? PlayerText::Inert(guild->Description) : std::string());
    if (costText) {
        // The tag picks the currency's sprite inside the text: a price of 100 diamonds gives
        // "<sprite=0>100", while another currency gets sprite 1.
        const auto& [type, amount] = ServerVarsModel::GuildCreationCost;
        costText->SetText(ZVTool::Format("{0}{1}", type == ItemType::Diamond ? "<sprite=0>" : "<sprite=1>", amount));
        costText->gameObject().SetActive(!edit);
    }
    currentlySelectedRegion = edit ? guild->RegionCode() : std::string("ANY");
    ShowRegion();
    OnPrivacyChanged(edit && guild->IsPrivate ? 0 : 1);
    // Has to follow OnPrivacyChanged: showing the container can enable the generator, whose
    // OnEnable draws a new code. In the other order that draw would overwrite the guild's stored
    // passcode.
    if (edit && guild->IsPrivate && passcodeGenerator) passcodeGenerator->InitPasscodeValue(guild->Passcode);

    IconModel icons;
    iconObjects.clear();
    for (IconObject& icon : icons.GetIcons(IconSet::Guild, true)) {
        // Creating offers each icon of the set, editing just those the guild owns. Of icons A, B
        // and C with A and C owned, the chooser gets A and C.
        const std::set<std::string> owned = edit ? guild->IconOwnedHash() : std::set<std::string>();
        if (!edit || owned.count(icon.IconID)) iconObjects.push_back(std::move(icon));
    }
    const std::string wanted = edit ? guild->IconID : ServerVarsModel::GuildDefaultIconID;
    // An icon id that IconModel does not know gives way to the default, which is then also what a
    // save sends.
    selectedIconID = icons.GetIconInfo(wanted) ? wanted : ServerVarsModel::GuildDefaultIconID;
    if (iconSprite) iconSprite->SetSprite(IconModel::kGuildIconCollection, selectedIconID);
    FillMinimumScores(edit ? guild->JoinStageStarsRequirement : -1);
}

// Offers the requirements the player's own score reaches, plus the guild's current one even if it
// is higher. With values 0, 100, 200 and 300, a score of 250 and a current 300, all four are
// listed; with a current 100, the 300 is left out.
void GuildSettingsPanel::FillMinimumScores(int current) {
    const PlayerModel* player = PlayerModel::instance();
    const int score = player ? player->Score() : 0;
    starRequirementsDropdownValues.clear();
    std::vector<std::string> labels;
    for (int value : GuildSettings::StarRequirementsDropdownValues)
        if (score >= value || value == current) {
            // The values and the labels grow in step, because FinalizeData turns the dropdown's
            // index back into a score through this vector.
            starRequirementsDropdownValues.push_back(value);
            labels.push_back(value == 0 ? "OFF" : std::to_string(value));
        }
    if (!minimumScoreDropdown) return;
    minimumScoreDropdown->SetItemList(std::move(labels));
    // A current value that is not listed selects the first entry.
    const auto found = std::find(starRequirementsDropdownValues.begin(), starRequirementsDropdownValues.end(), current);
    minimumScoreDropdown->SetIndex(found == starRequirementsDropdownValues.end()
                                       ? 0
                                       : int(found - starRequirementsDropdownValues.begin()));
}

// Index 0 means private and other numbers mean public. This changes only the panel's state and
// look; the choice is sent by FinalizeData.
void GuildSettingsPanel::OnPrivacyChanged(int index) {
    privateChosen = index == 0;
    if (privateSprite) privateSprite->SetSprite("UI", privateChosen ? kChosenSprite : kUnchosenSprite);
    if (publicSprite) publicSprite->SetSprite("UI", privateChosen ? kUnchosenSprite : kChosenSprite);
    if (passcodeContainer) passcodeContainer->SetActive(privateChosen);
}

void GuildSettingsPanel::ChooseIcon() {
    PlayTapSound();
    if (iconObjects.empty()) {
        ZVDebug::LogError("No icons were added to the list, double check what you have for the icons");
        return;
    }
    // The chooser can outlive this panel, so its callback holds a handle and does nothing once the
    // panel is gone.
    engine::Handle<GuildSettingsPanel> self(this);
    HeroPanels::CreateIconPanelScript(
        selectedIconID,
        [self](const IconObject& chosen) {
            if (!self) return;
            self->selectedIconID = chosen.IconID;
            if (self->iconSprite) self->iconSprite->SetSprite(IconModel::kGuildIconCollection, chosen.IconID);
        },
        IconModel::kGuildIconCollection, iconObjects);
}

void GuildSettingsPanel::ChooseRegion() {
    PlayTapSound();
    engine::Handle<GuildSettingsPanel> self(this);
    GuildPanels::CreateRegionSelectPanel([self](const std::string& chosen) {
        if (!self || chosen == self->currentlySelectedRegion) return;
        self->currentlySelectedRegion = chosen;
        self->ShowRegion();
    });
}

void GuildSettingsPanel::ShowRegion() {
    // The field keeps the region code that the requests send; the id derived from it serves as
    // both the label's text and the flag's sprite name.
    const std::string id = GuildPanels::RegionId(currentlySelectedRegion);
    if (regionName) regionName->SetText(id);
    if (regionIcon) regionIcon->SetSprite("UI", id);
}

// With isCreate false a guild must be set, as its name is read here; InitPanel shows the save
// button only in that case.
void GuildSettingsPanel::FinalizeData(bool isCreate) {
    const std::string name = isCreate ? (nameInput ? nameInput->Text() : std::string()) : guild->Name;
    const std::string description = descriptionInput ? PlayerText::Written(descriptionInput->Text()) : std::string();
    // A public guild sends nullopt, even if the generator still holds a code.
    const std::optional<std::string> passcode =
        privateChosen && passcodeGenerator ? passcodeGenerator->CurrentPasscode() : std::nullopt;
    const int index = minimumScoreDropdown ? minimumScoreDropdown->Index() : 0;
    // Maps the dropdown's index to its score: with values 0, 100 and 200, index 2 gives 200. An
    // index outside the list, such as -1, gives 0, meaning no requirement.
    const int minimumScore = index >= 0 && index < int(starRequirementsDropdownValues.size())
                                 ? starRequirementsDropdownValues[size_t(index)]
                                 : 0;
    // Checked before the blocker goes up and before any price check, so a bad name just returns to
    // the filled-in panel.
    if (!Guild::ValidateSettings(name)) {
        AlertPanels::CreateAlertPanel(
            {.title = "ERROR", .description = "GUILD_SETTINGS_ERROR_LABEL", .makePanelNotExitable = true});
        return;
    }
    if (isCreate) {
        CreateGuild(name, description, passcode, minimumScore);
        return;
    }
    const int blocker = ScreenBlocker::Add(30, true);
    // On a false return the blocker is removed here instead of being left to Answer.
    if (!GuildController::GuildUpdateSettings(name, description, passcode, currentlySelectedRegion,
                                                          selectedIconID, minimumScore, kNoAutoKick,
                                                          Answer(engine::Handle<GuildSettingsPanel>(this), blocker)))
        ScreenBlocker::Remove(blocker);
}

void GuildSettingsPanel::CreateGuild(const std::string& name, const std::string& description,
                                     const std::optional<std::string>& passcode, int minimumScore) {
    const GuildModel* model = GuildModel::instance();
    if (model && model->HasGuild()) {
        ZVDebug::LogError("Player already has a clan, can't create one before quitting the current clan!");
        return;
    }
    // The price is only compared with the balance here, nothing is deducted. A balance equal to
    // the price is enough.
    const auto& [type, amount] = ServerVarsModel::GuildCreationCost;
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    if (type == ItemType::Gold) {
        if (player->Gold() < amount) {
            // Said plainly: the button would otherwise do nothing.
            AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "GUILD_CREATE_NOT_ENOUGH_GOLD"});
            return;
        }
    } else if (type == ItemType::Diamond) {
        if (player->Diamond() < amount) {
            // The alert is given the shortfall, not the price: a cost of 500 with 320 diamonds
            // held passes 180.
            AlertPanels::CreateNotEnoughHCPanel(amount - player->Diamond());
            return;
        }
    } else {
        ZVDebug::LogError(ZVTool::Format(
            "Cost of creating a clan appears to be {0} of {1} when only gold and diamonds are supported.", amount, type));
        return;
    }
    // Put up only after the checks that return early, so none of them leaves the screen blocked.
    const int blocker = ScreenBlocker::Add(30, true);
    GuildController::GuildCreate(std::nullopt, name, description, passcode, currentlySelectedRegion,
                                             selectedIconID, minimumScore, kNoAutoKick,
                                             Answer(engine::Handle<GuildSettingsPanel>(this), blocker));
}
