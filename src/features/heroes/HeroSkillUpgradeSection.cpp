/*
 * Shows one level step of a hero skill and, where the buying part is present, sends the purchase.
 * Init stores the ids that Hero and Skill look up afresh on each use, so it must run before
 * Display. Display fills the parameter rows, then lets the scroll and hero level parts lower
 * canUpgrade, and draws the button last from the result. A press does not rely on canUpgrade:
 * UpgradeButtonHandler reads the models again before it asks for the level.
 */
#include "src/features/heroes/HeroSkillUpgradeSection.h"

#include <algorithm>
#include <map>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/Bonuses.h"
#include "src/battle/skills/passive/common/SkillDescriptions.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ScrollModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/PanelModel.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr std::string_view kParamLabelPrefix = "SKILL_LVL_PARAM_LABEL_";
constexpr std::string_view kAmountKey = "Amount";
constexpr std::string_view kBonusTypeKey = "BonusType";

// Without a player model the gold counts as 0, so any positive price is out of reach.
int PlayerGold() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Gold() : 0;
}

// Without a scroll model nothing is owned, so every positive cost shows as unmet.
int OwnedScrolls(const std::string& scrollId) {
    const ScrollModel* scrolls = ScrollModel::instance();
    return scrolls ? scrolls->GetScrollAmount(scrollId) : 0;
}

// Builds a localization id, not a text to show: "Amount" gives "SKILL_LVL_PARAM_LABEL_Amount".
std::string ParamLabel(std::string_view key) { return std::string(kParamLabelPrefix) + std::string(key); }

// A key missing from the map gives an empty text, so a parameter that only the higher level has
// shows a blank on the current side.
std::string ValueOf(const std::map<std::string, std::string>& texts, const std::string& key) {
    auto found = texts.find(key);
    return found == texts.end() ? std::string() : found->second;
}

// The comparison row of a bonus skill's "Amount": the bonus's name and both amounts in the
// bonus's own display form.
void DisplayBonusAmount(HeroSkillUpgradeParameterItem& row, BonusType bonusType, const engine::Dictionary& current,
                        const engine::Dictionary& upgraded) {
    // Percentage sets both flags, PercentageAbsolute only isPercent, and the other display types
    // neither. Both columns share these flags, so the two amounts stay comparable.
    const BonusDisplayType display = Bonuses::GetBonusDisplayType(bonusType);
    const bool isPercent = display == BonusDisplayType::Percentage || display == BonusDisplayType::PercentageAbsolute;
    const bool isMult = display == BonusDisplayType::Percentage;
    // The name can be null for a value the enum table lacks; the label is then the bare
    // "BONUS_NAME_" prefix.
    const std::string* name = EnumTableOf<BonusType>().NameOf(int64_t(bonusType));
    auto amount = [&](const engine::Dictionary& parameters) {
        return SkillDescriptions::GetFormattedParamFloat(
            ZVTool::GetValueOrDefault<float>(kAmountKey, parameters, 0.0f), {.isPercent = isPercent, .isMult = isMult});
    };
    row.Display("BONUS_NAME_" + (name ? *name : std::string()), amount(current), amount(upgraded));
}

}  // namespace

// ---- rows ----

void HeroSkillUpgradeParameterItem::Display(const std::string& skillParameterName, const std::string& currentValue,
                                            const std::string& upgradedValue) {
    if (parameterNameText) parameterNameText->SetText(skillParameterName);
    if (currentValueText) currentValueText->SetText(currentValue);
    if (upgradedValueText) upgradedValueText->SetText(upgradedValue);
}

void HeroSkillScrollReqItem::Display(const std::string& scrollIconSpriteName, int possessedCount, int requiredCount) {
    if (scrollIcon) {
        // The sprite is looked up in the collection the icon already uses, so the template decides
        // which collection that is.
        scrollIcon->SetSprite(scrollIcon->Collection(), scrollIconSpriteName);
        // Owning exactly the required number counts as enough: 5 of 5 is drawn full, 4 of 5 faded.
        scrollIcon->color = possessedCount < requiredCount ? fadedColour : fullColour;
    }
    if (amountText)
        amountText->SetText(ZVTool::FormatLargeNumber(possessedCount) + "/" + ZVTool::FormatLargeNumber(requiredCount));
}

// ---- the section ----

void HeroSkillUpgradeSection::Awake() {
    // The handler captures this, so the subscription is held in a member and must be released in
    // OnDestroy.
    if (PlayerModel* player = PlayerModel::instance())
        goldChanged_ = player->GoldChangedDelegate.Subscribe([this](const ItemManifest& m) { GoldChangedHandler(m); });
}

void HeroSkillUpgradeSection::OnDestroy() {
    goldChanged_.Reset();
    upgradeClick_.Reset();
    allUpgradesClick_.Reset();
}

// Null before Init, without a hero model, or when the model does not know the id. Callers check
// the result each time and do not keep it between calls.
HeroData* HeroSkillUpgradeSection::Hero() const {
    HeroModel* heroes = HeroModel::instance();
    return heroes && !heroId_.empty() ? heroes->GetHeroData(heroId_) : nullptr;
}

const HeroSkillData* HeroSkillUpgradeSection::Skill() const {
    const HeroData* hero = Hero();
    return hero ? hero->GetHeroSkillDataByServerID(serverSkillId_) : nullptr;
}

void HeroSkillUpgradeSection::Init(HeroData& heroData, const HeroSkillData& heroSkillData, bool showOptional) {
    heroId_ = heroData.id();
    serverSkillId_ = heroSkillData.ServerSkillID();
    showOptionalSections = showOptional;
    // Returning here leaves both buttons unbound, and showOptionalSections stays false, which also
    // keeps Display and gold changes from drawing the price.
    if (!showOptionalSections) {
        for (const auto& object : optionalSectionGos)
            if (object) object->SetActive(false);
        return;
    }
    if (upgradeButton) upgradeClick_ = upgradeButton->onClick.Subscribe([this] { UpgradeButtonHandler(); });
    if (allUpgradesButton) allUpgradesClick_ = allUpgradesButton->onClick.Subscribe([this] { OpenAllUpgrades(); });
}

void HeroSkillUpgradeSection::OpenAllUpgrades() {
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    HeroData* hero = Hero();
    const HeroSkillData* skill = Skill();
    if (hero && skill) HeroPanels::CreateHeroSkillUpgradesInfoPanel(*hero, *skill);
}

std::vector<std::string> HeroSkillUpgradeSection::LevelParameterKeys(const HeroSkillBaseInfo& info, int level) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.GetLevelParameters(level)) keys.push_back(key);
    return keys;
}

void HeroSkillUpgradeSection::Display(int currentLevel, const engine::Dictionary& current,
                                      const engine::Dictionary& upgraded, const std::vector<std::string>& keys) {
    // Checked before anything is written, because DisplayParameterRows indexes rows 0 to 4 without
    // a check of its own. With four rows the call ends here and canUpgrade keeps its earlier value
    // too.
    if (int(upgradeParameterItems.size()) < MAX_UPGRADE_PARAMETERS) {
        ZVDebug::LogError(ZVTool::Format(
            "HeroSkillUpgradeSection supports at most {0} distinct upgrade parameters; the template has {1} rows, "
            "add more",
            MAX_UPGRADE_PARAMETERS, int(upgradeParameterItems.size())));
        return;
    }
    displayedLevel_ = currentLevel;
    DisplayParameterRows(currentLevel, current, upgraded, keys);
    const HeroSkillData* skill = Skill();
    // The requirements belong to the step on show: a currentLevel of 3 reads those of level 4,
    // whatever level the skill itself has.
    const HeroSkillUnlockRequirements* requirements = skill ? skill->GetHeroSkillUnlockRequirements(currentLevel + 1)
                                                            : nullptr;
    // Must be set before the two calls below, which can only lower it; otherwise one unmet step
    // would block all later ones.
    canUpgrade = true;
    if (requirements) {
        DisplayScrollRows(*requirements);
        DisplayLevelRequirement(*requirements);
    }
    if (showOptionalSections) DisplayUpgradeButton();
}

void HeroSkillUpgradeSection::DisplayParameterRows(int currentLevel, const engine::Dictionary& current,
                                                   const engine::Dictionary& upgraded,
                                                   const std::vector<std::string>& keys) {
    const std::map<std::string, std::string> currentTexts = SkillDescriptions::GetFormattedSkillKeyValues(current);
    const std::map<std::string, std::string> upgradedTexts = SkillDescriptions::GetFormattedSkillKeyValues(upgraded);
    // The type is read from the upgraded parameters and decides how both columns of the "Amount"
    // row are formatted.
    const BonusType bonusType = ZVTool::GetValueOrDefault(kBonusTypeKey, upgraded, BonusType::None);
    upgradeParameterItems[0]->Display(ParamLabel("Level"), std::to_string(currentLevel),
                                      std::to_string(currentLevel + 1));

    // "AreaX" and "AreaY" are one parameter, "Area".
    std::vector<std::string> shown;
    // Keys are merged by name, keeping the first occurrence: AreaX, AreaY, Amount become Area,
    // Amount. The merged name is also the key used for the value texts below.
    for (const std::string& key : keys) {
        const std::string name = key == "AreaX" || key == "AreaY" ? "Area" : key;
        if (std::find(shown.begin(), shown.end(), name) == shown.end()) shown.push_back(name);
    }
    // Sorted by the translated label, so the order of the rows can differ between languages. Equal
    // labels keep the order of the keys.
    std::stable_sort(shown.begin(), shown.end(), [](const std::string& a, const std::string& b) {
        return LocalizationModel::GetLocalizedString(ParamLabel(a), true) <
               LocalizationModel::GetLocalizedString(ParamLabel(b), true);
    });
    // Row 0 is taken by the level, so row r shows shown[r - 1]. With two names, rows 1 and 2 are
    // active and rows 3 and 4 are hidden. Each row is switched on or off on every call, because
    // the previous step may have used a different number.
    for (int row = 1; row < MAX_UPGRADE_PARAMETERS; ++row) {
        HeroSkillUpgradeParameterItem* item = upgradeParameterItems[size_t(row)].Get();
        const bool used = row <= int(shown.size());
        item->gameObject().SetActive(used);
        if (!used) continue;
        const std::string& key = shown[size_t(row - 1)];
        // A bonus amount is labelled with the bonus's own name instead of the general parameter
        // label, and formatted from the raw number.
        if (key == kAmountKey && bonusType != BonusType::None)
            DisplayBonusAmount(*item, bonusType, current, upgraded);
        else
            item->Display(ParamLabel(key), ValueOf(currentTexts, key), ValueOf(upgradedTexts, key));
    }
}

void HeroSkillUpgradeSection::DisplayScrollRows(const HeroSkillUnlockRequirements& requirements) {
    const ScrollModel* scrolls = ScrollModel::instance();
    // The costs are copied into a vector because the requirements are const and the rows need an
    // order by rarity.
    std::vector<std::pair<std::string, int>> costs(requirements.ScrollCost.begin(), requirements.ScrollCost.end());
    std::stable_sort(costs.begin(), costs.end(), [scrolls](const auto& a, const auto& b) {
        // Without a scroll model all rarities compare as -1, and the stable sort leaves the costs
        // in their original order.
        return (scrolls ? scrolls->GetScrollRarity(a.first) : -1) < (scrolls ? scrolls->GetScrollRarity(b.first) : -1);
    });
    // Rows are reused between steps and only added when short. Going from three costs to one keeps
    // all three rows and hides two of them below.
    while (heroSkillScrollReqItems.size() < costs.size() && scrollContainerContents) {
        engine::GameObject* row = engine::Templates::Instantiate(scrollItemTemplate, &scrollContainerContents->transform());
        auto* item = row ? row->GetComponent<HeroSkillScrollReqItem>() : nullptr;
        // Leaving the loop matters here: the list has not grown, so trying again with a template
        // that yields no row would never end.
        if (!item) break;
        row->SetLayerRecursively(scrollContainerContents->Layer());  // drawn by the panel's camera
        heroSkillScrollReqItems.emplace_back(item);
    }
    const HeroSkillData* skill = Skill();
    // This looks at the skill's own next level, not the step on show. A next level equal to the
    // maximum still passes.
    const bool withinMaximum = skill && skill->GetNextLevel() <= ServerVarsModel::MaxHeroSkillLevel;
    for (size_t k = 0; k < heroSkillScrollReqItems.size(); ++k) {
        HeroSkillScrollReqItem* row = heroSkillScrollReqItems[k].Get();
        if (!row) continue;
        // Set before the skip below, so that rows left over from a costlier step disappear.
        row->gameObject().SetActive(k < costs.size());
        if (k >= costs.size()) continue;
        const int owned = OwnedScrolls(costs[k].first);
        row->Display("icon" + costs[k].first, owned, costs[k].second);
        // The conditions accumulate over the rows, so one short scroll is enough: owning 12 of 10
        // and then 4 of 5 ends as false, and a later sufficient row cannot raise it again.
        canUpgrade = canUpgrade && owned >= costs[k].second && withinMaximum;
    }
}

void HeroSkillUpgradeSection::DisplayLevelRequirement(const HeroSkillUnlockRequirements& requirements) {
    const HeroData* hero = Hero();
    // Reaching the required level exactly is enough; a hero that cannot be found counts as not
    // meeting it.
    const bool met = hero && hero->level() >= requirements.HeroLevelReq;
    if (!met) canUpgrade = false;
    if (levelRequirementText) {
        levelRequirementText->SetText(
            LocalizationModel::GetFormattedString("REQUIRED_HERO_LEVEL", requirements.HeroLevelReq));
        levelRequirementText->SetColour(met ? requiredLevelMetColour : requiredLevelUnmetColour);
    }
    if (levelRequirementBackground)
        levelRequirementBackground->color = met ? requiredLevelBackgroundMetColour : requiredLevelBackgroundUnmetColour;
}

void HeroSkillUpgradeSection::DisplayUpgradeButton() {
    const HeroSkillData* skill = Skill();
    const HeroSkillUnlockRequirements* requirements =
        skill ? skill->GetNextLevelHeroSkillUnlockRequirements() : nullptr;
    // With no requirements for a next level there is no price to show, and the button keeps its
    // last look.
    if (!requirements) return;
    // The sprite and the inline icon follow canUpgrade, which leaves gold out; a lack of gold
    // shows only in the price colour.
    if (upgradeButtonSprite)
        upgradeButtonSprite->SetSprite(upgradeButtonSprite->Collection(),
                                       canUpgrade ? kEnabledButtonSprite : kDisabledButtonSprite);
    if (upgradeCostText) {
        upgradeCostText->SetText(std::string(canUpgrade ? kPayableGoldIcon : kUnpayableGoldIcon) +
                                 ZVTool::FormatLargeNumber(requirements->SoftCurrencyCost));
        // Red is kept for the case where gold is the one thing lacking. With canUpgrade true and a
        // price of 1000, 900 gold gives red and 1000 gives white; with canUpgrade false the price
        // stays white however little gold there is.
        upgradeCostText->SetColour(canUpgrade && PlayerGold() < requirements->SoftCurrencyCost ? priceTooHighColour
                                                                                                : priceColour);
    }
}

// canUpgrade is not worked out again here, so the redraw combines the new gold with the result of
// the last Display. The subscription dates from Awake, and the flag keeps a gold change before
// Init from drawing anything.
void HeroSkillUpgradeSection::GoldChangedHandler(const ItemManifest&) {
    if (showOptionalSections) DisplayUpgradeButton();
}

void HeroSkillUpgradeSection::UpgradeButtonHandler() {
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    HeroData* hero = Hero();
    const HeroSkillData* skill = Skill();
    // The purchase is for the skill's next level as the model has it now, not for a level
    // remembered from Display.
    const HeroSkillUnlockRequirements* requirements =
        skill ? skill->GetNextLevelHeroSkillUnlockRequirements() : nullptr;
    if (!hero || !requirements) {
        // The skill may be the missing part, so the message falls back to the stored server id and
        // level 0.
        ZVDebug::LogError(ZVTool::Format("Unlock req null.  Hero: {0}, Skill: {1}, Level: {2}", heroId_,
                                         skill ? skill->SkillID() : serverSkillId_, skill ? skill->Level() : 0));
        return;
    }
    PanelModel* panels = PanelModel::instance();
    // Without a panel model the press is still refused, only without an alert.
    auto refuse = [panels](std::string text) {
        if (panels)
            AlertPanels::CreateAlertPanel({.title = "SKILLS", .description = std::move(text), .makePanelNotExitable = true});
    };
    // The checks run in the order hero level, scrolls, gold, and stop at the first failure, so a
    // hero short of both level and scrolls is told of the level alone.
    if (hero->level() < requirements->HeroLevelReq) {
        refuse(LocalizationModel::GetFormattedString("SKILL_HERO_LEVEL_REQ_NOT_MET", requirements->HeroLevelReq,
                                                     hero->level()));
        return;
    }
    const ScrollModel* scrolls = ScrollModel::instance();
    // A missing scroll model is treated as a lack of scrolls, so no request is sent without this
    // check.
    if (!scrolls || !scrolls->HasEnoughScrolls(requirements->ScrollCost)) {
        refuse("SKILL_SCROLL_REQ_NOT_MET");
        return;
    }
    if (PlayerGold() < requirements->SoftCurrencyCost) return;  // the price already shows in red
    AudioManager::PlayOneSound(SoundEnum::UpgradeHero, AudioGroup::SFX, 1);
    // A refused request leaves the models as they were; the player hears of it here.
    HeroModel::instance()->AddSkillLevelServer(*hero, *skill, 0, [](const ServerResponse& reply) {
        // The callback captures nothing from the section, so it does not depend on the panel still
        // being open when the reply comes.
        if (reply.IsSuccess()) return;
        AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
    });
    // Signalled once the request has been handed over, without regard to how the reply turns out.
    if (ABTestingModel* abTesting = ABTestingModel::instance()) abTesting->SignalUpgradingHeroThroughFlow();
}
