/*
 * Builds the template of a skill row and fills the rows made from it. Init stores the hero's and
 * the skill's ids, Refresh turns them into current records, and Draw shows those, ending with the
 * lock and the badge. The model's skill-changed event runs the same Refresh, so the first drawing
 * and later updates share one path. A tap looks the records up afresh and opens the skill's panel,
 * for the battle hero if one is set and still exists, else for the hero model's record.
 */
#include "src/features/heroes/HeroSkillInfoListItem.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/battle/heroes/HeroScript.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using panelparts::Element;
using panelparts::Label;

constexpr engine::Vec2 kRow{9.6f, 1.15f};

// Null for any other type, on which Draw leaves the type text as it was.
const char* TypeTextId(HeroSkillType type) {
    switch (type) {
        case HeroSkillType::Leader: return "LEADER_SKILL";
        case HeroSkillType::Active: return "ACTIVE_SKILL";
        case HeroSkillType::Passive: return "PASSIVE_SKILL";
        default: return nullptr;
    }
}

GameObject* BuildSkillRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("HeroSkillInfoListItem", parent);
    // The root stays inactive until its children and handles are in place, so the row does not go
    // live half built.
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(kRow);
    auto* row = root->AddComponent<HeroSkillInfoListItem>();
    row->skillInfoButton = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    RectTransform& back = Element("Background", *root, kRow);
    row->backgroundSprite = Handle<engine::SpriteRenderer>(panelparts::Sprite(back, "bgLargeSkill"));
    row->backgroundSprite->color = {0.45f, 0.34f, 0.26f, 1};  // dark under white texts
    // Positions count from the row's centre: x is -9.6 / 2 + 0.75 = -4.05, so the 1.1 wide icon
    // starts at -4.6, 0.2 inside the row's left edge at -4.8.
    RectTransform& icon = Element("Icon", back.gameObject(), {1.1f, 1.1f}, -kRow.x / 2 + 0.75f, 0);
    auto* sprite = icon.gameObject().AddComponent<engine::SpriteRenderer>(HeroSkillInfoListItem::kIconCollection, "");
    sprite->size = {1.1f, 1.1f};
    row->skillSprite = Handle<engine::SpriteRenderer>(sprite);
    RectTransform& name = Element("Name", back.gameObject(), {5.0f, 0.6f}, -0.9f, 0.25f);
    row->skillNameText = Handle<ZVText>(Label(name, 2.6f, 3.4f));
    RectTransform& type = Element("Type", back.gameObject(), {5.0f, 0.45f}, -0.9f, -0.3f);
    row->skillTypeText = Handle<ZVText>(Label(type, 2, 2.6f));
    RectTransform& level = Element("Level", back.gameObject(), {2.0f, 0.6f}, 3.4f, 0);
    row->skillLevelText = Handle<ZVText>(Label(level, 2.6f, 3.4f));
    RectTransform& locked = Element("Locked", back.gameObject(), kRow);
    // The lock shares the skill icon's spot and its text overlaps the level's, so the group is set
    // apart in depth by three `kFrontZ` steps.
    locked.transform().SetLocalPosition({0, 0, 3 * panelparts::kFrontZ});
    RectTransform& lockIcon = Element("Lock", locked.gameObject(), {0.7f, 0.7f}, -kRow.x / 2 + 0.75f, 0);
    panelparts::Sprite(lockIcon, "iconLock");
    RectTransform& lockText = Element("Text", locked.gameObject(), {2.4f, 0.6f}, 3.2f, 0);
    row->skillLockedText = Handle<ZVText>(Label(lockText, 2, 2.8f));
    row->skillLockedGO = Handle<GameObject>(&locked.gameObject());
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterHeroSkillInfoListItemTemplate() { engine::Templates::Register(HeroSkillInfoListItem::kTemplate, BuildSkillRow); }

std::string HeroSkillInfoListItem::IconName(const HeroSkillData& skill) {
    const std::string own = "icon" + skill.SkillID();
    // The lookup needs a key that includes the collection, while the bare name is returned because
    // SetSprite takes the collection separately.
    if (engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(kIconCollection, own), "HeroSkillInfoListItem"))
        return own;
    return skill.SkillType() == HeroSkillType::Passive ? "iconPassiveSkillDefault" : "_DefaultNone";
}

// The ids must be stored before Refresh, which finds the records by them. What gets drawn is the
// hero model's record, not the arguments, so without one the row keeps its former look.
void HeroSkillInfoListItem::Init(const HeroData& heroData, const HeroSkillData& skill, bool isClickable) {
    heroID = heroData.id();
    serverSkillID = skill.ServerSkillID();
    clickable = isClickable;
    Refresh();
    // Dropping the old subscription first makes a row that is set up again with `isClickable`
    // false stop answering taps.
    clicked = {};
    if (clickable && skillInfoButton)
        clicked = skillInfoButton->onClick.Subscribe([this] { OpenSkillInfo(); });
    // Assigning replaces the subscription of an earlier Init, so a reused row does not redraw
    // twice; the handler reads the ids from the row and so follows its newest skill.
    if (HeroModel* model = HeroModel::instance())
        skillChanged = model->HeroSkillChangedDelegate.Subscribe([this](HeroData& hero, const HeroSkillData& changed) {
            if (hero.id() == heroID && changed.ServerSkillID() == serverSkillID) Refresh();
        });
}

void HeroSkillInfoListItem::Refresh() {
    HeroModel* model = HeroModel::instance();
    const HeroData* hero = model ? model->GetHeroData(heroID) : nullptr;
    const HeroSkillData* skill = hero ? hero->GetHeroSkillDataByServerID(serverSkillID) : nullptr;
    if (skill) Draw(*hero, *skill);
}

void HeroSkillInfoListItem::Draw(const HeroData& hero, const HeroSkillData& skill) {
    // SetText is given text ids here, while ShowPlain is given finished text such as the formatted
    // level.
    if (skillNameText) skillNameText->SetText("SKILL_NAME_" + skill.SkillID());
    if (skillLevelText) HeroUISetters::ShowPlain(*skillLevelText, HeroUISetters::LevelShort(skill.Level()));
    if (skillSprite) skillSprite->SetSprite(kIconCollection, IconName(skill));
    const bool leader = skill.SkillType() == HeroSkillType::Leader;
    if (backgroundSprite) backgroundSprite->SetSprite(kBackgroundCollection, leader ? "bgLargeSkillLeader" : "bgLargeSkill");
    if (skillTypeText) {
        skillTypeText->SetColour(leader ? skillTypeTextLeaderColour : skillTypeTextNormalColour);
        if (const char* id = TypeTextId(skill.SkillType())) skillTypeText->SetText(id);
    }
    DrawLockAndBadge(hero, skill);
}

void HeroSkillInfoListItem::DrawLockAndBadge(const HeroData& hero, const HeroSkillData& skill) {
    const bool unlocked = skill.IsUnlocked();
    if (skillLockedGO) skillLockedGO->SetActive(!unlocked);
    // Set on both outcomes, so a row drawn at half alpha while locked returns to full once a
    // refresh finds the skill unlocked.
    if (skillSprite) skillSprite->color = engine::Color::White().WithAlpha(unlocked ? 1 : 0.5f);
    if (!unlocked && skillLockedText)
        HeroUISetters::ShowPlain(*skillLockedText, LocalizationModel::GetFormattedString(
                                                       "UNLOCK_AT_RANK", HeroData::GetDisplayableRank(skill.GetUnlockRank())));
    if (notificationBadgeScript)
        notificationBadgeScript->SetHighPriorityNotification(unlocked && clickable &&
                                                             hero.CanUpgradeHeroSkill(skill.SkillID()));
}

// Switches the name's object, not its text: later redraws still update the text but do not bring a
// hidden name back.
void HeroSkillInfoListItem::ShowSkillName(bool show) {
    if (skillNameText) skillNameText->gameObject().SetActive(show);
}

// Only the tap reads this handle, so it may be set before or after Init, but it has no effect on a
// row that is not clickable.
void HeroSkillInfoListItem::OpenInBattleFor(HeroScript& hero) { battleHero = engine::Handle<HeroScript>(&hero); }

void HeroSkillInfoListItem::OpenSkillInfo() {
    PanelModel* panels = PanelModel::instance();
    // A live battle hero settles the tap: if it lacks the skill, nothing opens, rather than the
    // record's panel with its upgrade section.
    if (HeroScript* inBattle = battleHero.Get()) {
        const HeroSkillData* skill = inBattle->GetHeroData().GetHeroSkillDataByServerID(serverSkillID);
        if (skill && panels) HeroPanels::CreateHeroSkillInfoPanel(*inBattle, *skill);
        return;
    }
    HeroModel* model = HeroModel::instance();
    HeroData* hero = model ? model->GetHeroData(heroID) : nullptr;
    const HeroSkillData* skill = hero ? hero->GetHeroSkillDataByServerID(serverSkillID) : nullptr;
    if (skill && panels) HeroPanels::CreateHeroSkillInfoPanel(*hero, *skill);
}
