#pragma once
// The guild settings panel: in create mode it makes a guild (name, description, privacy with
// its passcode, region, emblem and the minimum score to join); in edit mode it changes the
// settings of the player's own guild, whose name stays. It opens in edit mode only for a role
// that may change the settings, the only one that is shown the passcode.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/heroes/IconModel.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
class SpriteRenderer;
}  // namespace engine
class Guild;
class TextDropDownMenu;
class ZVText;

/// The four-digit passcode of a private guild: drawn afresh when shown, again on its button.
class GuildPasscodeGenerator : public engine::Component {
public:
    engine::Handle<ZVText> passcodeText;
    engine::Handle<engine::Clickable> refreshButton;

    const std::optional<std::string>& CurrentPasscode() const { return currentPasscode; }
    /// Takes a stored passcode: kept as written when it is one, redrawn when out of range.
    void InitPasscodeValue(const std::string& value);
    void Draw();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    std::optional<std::string> currentPasscode;
    std::mt19937 random{std::random_device{}()};
    engine::Subscription refresh;
};

class GuildSettingsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildSettingsPanel";
    static constexpr const char* TITLE_LOCALIZATION_KEY = "GUILD_SETTINGS_LABEL";

    engine::Handle<engine::Clickable> saveButton, createButton;
    engine::Handle<ZVText> costText;
    engine::Handle<engine::GameObject> nameTextContainer, nameInputContainer;
    engine::Handle<ZVText> guildNameText;
    engine::Handle<engine::InputField> nameInput, descriptionInput;
    engine::Handle<engine::Clickable> iconButton;
    engine::Handle<engine::SpriteRenderer> iconSprite;
    engine::Handle<TextDropDownMenu> minimumScoreDropdown;
    engine::Handle<engine::Clickable> publicButton, privateButton;
    engine::Handle<engine::SpriteRenderer> publicSprite, privateSprite;
    engine::Handle<engine::GameObject> passcodeContainer;
    engine::Handle<GuildPasscodeGenerator> passcodeGenerator;
    engine::Handle<engine::Clickable> regionButton;
    engine::Handle<ZVText> regionName;
    engine::Handle<engine::SpriteRenderer> regionIcon;

    void Init(bool isCreateClan, std::shared_ptr<const Guild> myGuild);
    /// Index 0 private, 1 public.
    void OnPrivacyChanged(int index);

    bool IsCreateMode() const { return !guild; }
    bool IsPrivateChosen() const { return privateChosen; }
    const std::vector<int>& StarRequirementValues() const { return starRequirementsDropdownValues; }
    const std::string& SelectedRegion() const { return currentlySelectedRegion; }
    const std::string& SelectedIconID() const { return selectedIconID; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitPanel();
    void FillMinimumScores(int current);
    void ChooseIcon();
    void ChooseRegion();
    void ShowRegion();
    void FinalizeData(bool isCreate);
    void CreateGuild(const std::string& name, const std::string& description, const std::optional<std::string>& passcode,
                     int minimumScore);

    std::shared_ptr<const Guild> guild;
    std::vector<IconObject> iconObjects;
    std::string selectedIconID;
    std::string currentlySelectedRegion = "ANY";
    std::vector<int> starRequirementsDropdownValues;
    bool privateChosen = false;
    int barDisplayID = -1;
    std::vector<engine::Subscription> subscriptions;
};
