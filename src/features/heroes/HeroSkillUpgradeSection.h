#pragma once
// One step of a hero skill from a level to the next: the parameters that change with their
// old and new values, the scrolls the step costs against those owned and the hero level it
// asks for; in the skill information panel also the upgrade button with the gold price, and
// the button that opens the list of every level. The upgrades panel uses the same section
// without its buying part (the optional objects), to show whichever step the player picks.
//
// `canUpgrade` is rebuilt by every Display (true, then lowered by a missing scroll or a too
// low hero level) and only colours the button: a press checks everything again, refuses with
// an alert (hero level, scrolls) or silently (gold: the price is already red), and otherwise
// asks the hero model to buy the level. Gold changes redraw the button alone, so the price
// follows the player's gold while the panel is open.
//
// The skill is kept by its hero's id and its server id and looked up on use: the hero model
// replaces skill records on load and sync.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class HeroData;
class HeroSkillBaseInfo;
class HeroSkillData;
struct HeroSkillUnlockRequirements;
class ItemManifest;
class ZVText;

/// One comparison row: a label, the value before and the value after.
class HeroSkillUpgradeParameterItem : public engine::Component {
public:
    engine::Handle<ZVText> parameterNameText;
    engine::Handle<ZVText> currentValueText;
    engine::Handle<ZVText> upgradedValueText;

    /// Sets the three texts (localization ids or already formatted values).
    void Display(const std::string& skillParameterName, const std::string& currentValue,
                 const std::string& upgradedValue);
};

/// One scroll the step costs: its icon, faded while too few are owned, and owned/required.
class HeroSkillScrollReqItem : public engine::Component {
public:
    static constexpr engine::Color fadedColour{1, 1, 1, 0.6f};
    static constexpr engine::Color fullColour{1, 1, 1, 1};

    engine::Handle<engine::SpriteRenderer> scrollIcon;
    engine::Handle<ZVText> amountText;

    /// The icon takes the sprite; the text is "owned/required" in the compact number form.
    void Display(const std::string& scrollIconSpriteName, int possessedCount, int requiredCount);
};

class HeroSkillUpgradeSection : public engine::Component {
public:
    /// Row 0 shows the level, rows 1 to 4 the changing parameters.
    static constexpr int MAX_UPGRADE_PARAMETERS = 5;
    static constexpr engine::Color requiredLevelUnmetColour{0.59f, 0.22f, 0.11f, 1};
    static constexpr engine::Color requiredLevelMetColour{0.45f, 0.3f, 0.22f, 1};
    static constexpr engine::Color requiredLevelBackgroundUnmetColour{0.87f, 0.74f, 0.65f, 1};
    static constexpr engine::Color requiredLevelBackgroundMetColour{0.78f, 0.72f, 0.65f, 1};
    static constexpr engine::Color priceTooHighColour{1, 0, 0, 1};
    static constexpr engine::Color priceColour{1, 1, 1, 1};
    static constexpr const char* kEnabledButtonSprite = "buttonGreenCurrency";
    static constexpr const char* kDisabledButtonSprite = "buttonCurrencyDisabled";
    /// The text renderer's inline icons before a price that can and cannot be paid.
    static constexpr const char* kPayableGoldIcon = "<sprite=1>";
    static constexpr const char* kUnpayableGoldIcon = "<sprite=12>";

    // ---- set by the template ----
    std::vector<engine::Handle<HeroSkillUpgradeParameterItem>> upgradeParameterItems;
    engine::Handle<engine::GameObject> scrollContainerContents;
    /// Built under scrollContainerContents for each scroll row the section needs.
    std::string scrollItemTemplate;
    /// The buying part: hidden when the section is used without it.
    std::vector<engine::Handle<engine::GameObject>> optionalSectionGos;
    engine::Handle<engine::Clickable> upgradeButton;
    engine::Handle<ZVText> upgradeCostText;
    engine::Handle<engine::SpriteRenderer> upgradeButtonSprite;
    engine::Handle<engine::Clickable> allUpgradesButton;
    engine::Handle<engine::SpriteRenderer> levelRequirementBackground;
    engine::Handle<ZVText> levelRequirementText;

    /// Stores the hero and the skill; with the optional parts binds the upgrade and the
    /// all-upgrades buttons, without them hides every optional object.
    void Init(HeroData& heroData, const HeroSkillData& heroSkillData, bool showOptionalSections);
    /// Shows the step from `currentLevel` to `currentLevel + 1`; `nextLevelUpgradedSkillParamKeys`
    /// are the keys the higher level defines itself. Logs and keeps the old content when the
    /// template has too few comparison rows.
    void Display(int currentLevel, const engine::Dictionary& currentCumulativeParameters,
                 const engine::Dictionary& upgradedCumulativeParameters,
                 const std::vector<std::string>& nextLevelUpgradedSkillParamKeys);
    /// The upgrade button's action (see the class comment).
    void UpgradeButtonHandler();
    /// Redraws the upgrade button.
    void GoldChangedHandler(const ItemManifest& itemManifest);

    /// The parameter keys `level` defines itself: those that change with it.
    static std::vector<std::string> LevelParameterKeys(const HeroSkillBaseInfo& info, int level);

    bool CanUpgrade() const { return canUpgrade; }
    /// The scroll rows made so far, shown or not.
    const std::vector<engine::Handle<HeroSkillScrollReqItem>>& ScrollRows() const { return heroSkillScrollReqItems; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HeroData* Hero() const;
    const HeroSkillData* Skill() const;
    void DisplayParameterRows(int currentLevel, const engine::Dictionary& current, const engine::Dictionary& upgraded,
                              const std::vector<std::string>& keys);
    void DisplayScrollRows(const HeroSkillUnlockRequirements& requirements);
    void DisplayLevelRequirement(const HeroSkillUnlockRequirements& requirements);
    void DisplayUpgradeButton();
    void OpenAllUpgrades();

    std::string heroId_;
    std::string serverSkillId_;
    /// The level the section shows the step from.
    int displayedLevel_ = 0;
    bool showOptionalSections = false;
    bool canUpgrade = false;
    std::vector<engine::Handle<HeroSkillScrollReqItem>> heroSkillScrollReqItems;
    engine::Subscription goldChanged_;
    engine::Subscription upgradeClick_;
    engine::Subscription allUpgradesClick_;
};
