/*
 * Draws one hero's block in the upgrade panel: name, portrait and a column of rows that compare a
 * value before and after the plan. Display feeds the seven fixed rows, then DisplaySkills adds or
 * reuses a row per skill. Each row remembers in hasUpgraded whether its last two values differed,
 * and PlayUpgradeAnimations relies on that, so effects must be played before the block is
 * displayed again with equal values. The builders at the end assemble blocks and rows and are
 * registered as templates.
 */
#include "src/features/heroes/TeamUpgradeRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

constexpr const char* kRowEffect = "ParticleSystem/HUD/CircleFlashExpandPS";
constexpr engine::Vec2 kRowSize{3, 0.42f};
// Distance from one row's top to the next, so the gap is 0.44 - 0.42 = 0.02.
constexpr float kRowStep = 0.44f;
constexpr engine::Vec2 kHeroItemSize = TeamUpgradeHeroItem::kSize;
constexpr float kRowPoints = 3;

// Values shown before and after a plan are equal within float noise (relative 1e-6, or eight
// times the smallest normal float near 0).
bool ApproximatelyEqual(double a, double b) {
    // The tolerance grows with the larger value: 1000000 and 1000000.5 count as equal (0.5 is
    // below 1), 100 and 101 do not. The fixed floor is what makes 0 equal 0, since the strict
    // comparison 0 < 0 would fail.
    const double scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(1e-6 * scale, 8.0 * double(std::numeric_limits<float>::min()));
}

bool IsBlank(std::string_view text) {
    // Empty text counts as blank, as all_of holds for an empty range. The unsigned char parameter
    // matters because isspace is undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Shown(double value) {
    return ZVTool::FormatLargeNumber(value, true, value > TeamUpgradeStatChangeItem::DECIMAL_CUTOFF);
}


// Skills in the order the rows pair them: by type, then by skill id descending.
std::vector<const HeroSkillData*> OrderedSkills(const HeroData& hero) {
    std::vector<const HeroSkillData*> skills = hero.GetAllHeroSkills();
    // Both copies of a hero go through this same order, which lets DisplaySkills pair them by
    // index. Ids compare as text, so within one type "9" comes before "12".
    std::stable_sort(skills.begin(), skills.end(), [](const HeroSkillData* a, const HeroSkillData* b) {
        if (a->SkillType() != b->SkillType()) return int(a->SkillType()) < int(b->SkillType());
        return a->SkillID() > b->SkillID();
    });
    return skills;
}

}  // namespace

// ---- TeamUpgradeStatChangeItem ----------------------------------------------------------------

void TeamUpgradeStatChangeItem::Init(std::string_view labelLocalizationKey, double oldValue, double newValue,
                                     std::string_view skillIconName) {
    if (labelText) labelText->SetText(std::string(labelLocalizationKey));
    if (skillIcon) {
        // The fixed rows pass an empty name, which hides the icon; skill rows pass a sprite name.
        const bool show = !IsBlank(skillIconName);
        skillIcon->gameObject().SetActive(show);
        if (show) skillIcon->SetSprite(HeroSkillInfoListItem::kIconCollection, std::string(skillIconName));
    }
    if (oldValueText) HeroUISetters::ShowPlain(*oldValueText, Shown(oldValue));
    // Compares the raw values, not the formatted texts, and the result drives the new value, the
    // arrow and the later effect.
    hasUpgraded = !ApproximatelyEqual(oldValue, newValue);
    if (newValueText) {
        // Set on every call in both directions, so a reused row loses its new value once the two
        // sides match.
        newValueText->gameObject().SetActive(hasUpgraded);
        if (hasUpgraded) HeroUISetters::ShowPlain(*newValueText, Shown(newValue));
    }
    heroparts::SetActive(arrowSpriteGo, hasUpgraded);
}

void TeamUpgradeStatChangeItem::PlayUpgradeAnimations() {
    // Depends on the latest Init: a row whose values were equal there stays still.
    if (hasUpgraded) heroparts::PlayEffect(upgradedParticles, upgradedParticlesGo.c_str(), transform());
}

// ---- TeamUpgradeHeroItem ----------------------------------------------------------------------

void TeamUpgradeHeroItem::Awake() {
    // This assignment replaces the whole list, so it has to run before SkillRow appends to it. The
    // builder fills the fixed rows while the block is still inactive.
    statChangeItems = guaranteedStatChangeItems;
}

void TeamUpgradeHeroItem::Display(const HeroData& oldHeroData, const HeroData& newHeroData) {
    if (heroNameText) HeroUISetters::ShowPlain(*heroNameText, HeroUISetters::GetHeroLocalizedName(oldHeroData));
    if (heroPortrait)
        heroparts::ShowPortrait(*heroPortrait, oldHeroData.IconID(), heroparts::kHeroIconCollection,
                                heroparts::kDefaultHeroIcon);
    // Ties a row handle to its label and to the function that reads its value, so old and new are
    // always read the same way. The handle is a reference to the member, valid for the length of
    // this call.
    struct Fixed {
        const engine::Handle<TeamUpgradeStatChangeItem>& row;
        const char* label;
        double (*value)(const HeroData&);
    };
    // Rank is shown one higher than stored: rank 0 reads as 1.
    const Fixed rows[] = {
        {starsChangeItem, "HERO_STARS", [](const HeroData& h) { return double(h.stars()); }},
        {levelChangeItem, "HERO_LEVEL", [](const HeroData& h) { return double(h.level()); }},
        {powerChangeItem, "HERO_POWER", [](const HeroData& h) { return double(h.GetPowerLevel()); }},
        {hpChangeItem, "HERO_HP", [](const HeroData& h) { return double(h.GetMaxHP()); }},
        {damageChangeItem, "HERO_DAMAGE", [](const HeroData& h) { return double(h.GetHeroDamage()); }},
        {ballsChangeItem, "HERO_BALL_COUNT", [](const HeroData& h) { return double(h.GetBallCount()); }},
        {rankChangeItem, "HERO_RANK", [](const HeroData& h) { return double(h.rank() + 1); }},
    };
    // A row whose handle is empty is skipped, and the others still update.
    for (const Fixed& fixed : rows)
        if (TeamUpgradeStatChangeItem* row = fixed.row.Get())
            row->Init(fixed.label, fixed.value(oldHeroData), fixed.value(newHeroData), "");
    DisplaySkills(oldHeroData, newHeroData);
}

void TeamUpgradeHeroItem::DisplaySkills(const HeroData& oldHeroData, const HeroData& newHeroData) {
    const std::vector<const HeroSkillData*> oldSkills = OrderedSkills(oldHeroData);
    const std::vector<const HeroSkillData*> newSkills = OrderedSkills(newHeroData);
    // Pairing by index needs lists of equal length. On a mismatch the skill rows keep what they
    // showed before, while the fixed rows have already been updated.
    if (oldSkills.size() != newSkills.size()) {
        ZVDebug::LogError("Different number of old and new skills.  Aborting skill stat change creation.");
        return;
    }
    // Row, label and icon all come from the old skill's id, and only the level is taken from the
    // new one: levels 3 and 5 show as 3, arrow, 5.
    for (size_t i = 0; i < oldSkills.size(); ++i)
        if (TeamUpgradeStatChangeItem* row = SkillRow(oldSkills[i]->SkillID()))
            row->Init("SKILL_NAME_" + oldSkills[i]->SkillID(), oldSkills[i]->Level(), newSkills[i]->Level(),
                      "icon" + oldSkills[i]->SkillID());
}

// Creates a skill's row on first use and returns the same one afterwards, so displaying a block
// again adds no duplicates. Gives null when there is no container or the template yields no row.
TeamUpgradeStatChangeItem* TeamUpgradeHeroItem::SkillRow(const std::string& skillID) {
    if (auto found = skillStatChangeItems.find(skillID); found != skillStatChangeItems.end()) return found->second.Get();
    if (!statContainer) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(TeamUpgradeStatChangeItem::kTemplate,
                                                              &statContainer->transform());
    auto* row = made ? made->GetComponent<TeamUpgradeStatChangeItem>() : nullptr;
    if (!row) return nullptr;
    // Recorded twice: the map finds the row again by skill id, the list lets PlayUpgradeAnimations
    // reach it.
    skillStatChangeItems.emplace(skillID, engine::Handle<TeamUpgradeStatChangeItem>(row));
    statChangeItems.emplace_back(row);
    return row;
}

void TeamUpgradeHeroItem::PlayUpgradeAnimations() {
    // The portrait effect has no check of its own; the panel calls this only for heroes that the
    // plan covers.
    if (heroPortrait) heroparts::PlayEffect(portraitParticles, upgradedParticlesGo.c_str(), heroPortrait->transform());
    // Iterates over a copy, so a change to the list while effects start cannot invalidate the
    // loop.
    for (const auto& row : std::vector(statChangeItems))
        if (TeamUpgradeStatChangeItem* item = row.Get()) item->PlayUpgradeAnimations();
}

// ---- templates --------------------------------------------------------------------------------

namespace {

// Serves both as the registered template for skill rows and, through FixedRow, as the direct
// builder of the fixed ones.
engine::GameObject* BuildStatChangeItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TeamUpgradeStatChangeItem");
    if (parent) root->transform().SetParent(parent, false);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(kRowSize);
    auto* row = root->AddComponent<TeamUpgradeStatChangeItem>();
    row->skillIcon = heroparts::Sprite(*root, "SkillIcon", heroparts::kDefaultIcon, {0.35f, 0.35f}, -1.3f, 0);
    row->labelText = heroparts::Label(*root, "Label", {1.3f, 0.4f}, -0.45f, 0, kRowPoints);
    row->oldValueText = heroparts::Label(*root, "OldValue", {0.6f, 0.4f}, 0.5f, 0, kRowPoints);
    row->arrowSpriteGo =
        heroparts::Sprite(*root, "Arrow", "iconArrowRight", {0.25f, 0.25f}, 0.9f, 0)->gameObject().handle();
    row->newValueText = heroparts::Label(*root, "NewValue", {0.6f, 0.4f}, 1.3f, 0, kRowPoints);
    row->upgradedParticlesGo = kRowEffect;
    return root;
}

engine::Handle<TeamUpgradeStatChangeItem> FixedRow(engine::GameObject& column, const char* name) {
    // Built directly and not through Templates, so the fixed rows do not depend on the row
    // template being registered.
    engine::GameObject* made = BuildStatChangeItem(&column.transform());
    made->SetName(name);
    return engine::Handle<TeamUpgradeStatChangeItem>(made->GetComponent<TeamUpgradeStatChangeItem>());
}

engine::GameObject* BuildHeroItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TeamUpgradeHeroItem");
    root->SetActive(false);  // the panel shows the blocks it fills
    if (parent) root->transform().SetParent(parent, false);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(kHeroItemSize);
    // The root is inactive at this point, which holds Awake back until guaranteedStatChangeItems
    // is filled below.
    auto* item = root->AddComponent<TeamUpgradeHeroItem>();
    item->heroPortrait = heroparts::Portrait(*root, 1, -0.9f, 2);
    item->heroNameText = heroparts::Label(*root, "HeroName", {1.8f, 0.5f}, 0.6f, 2, 3.5f);
    // The 4.4 height holds ten rows, 10 * 0.42 + 9 * 0.02 = 4.38: the seven fixed ones and three
    // skills.
    engine::RectTransform& column = panelparts::Element("StatContainer", *root, {kRowSize.x, 4.4f}, 0, -0.5f);
    auto* layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = kRowStep - kRowSize.y;
    layout->childControlHeight = layout->childControlWidth = false;
    layout->childForceExpandHeight = layout->childForceExpandWidth = false;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    item->statContainer = column.gameObject().handle();
    // The order of creation is the order down the column; skill rows are added later and so come
    // below these.
    item->starsChangeItem = FixedRow(column.gameObject(), "StarsRow");
    item->levelChangeItem = FixedRow(column.gameObject(), "LevelRow");
    item->powerChangeItem = FixedRow(column.gameObject(), "PowerRow");
    item->hpChangeItem = FixedRow(column.gameObject(), "HPRow");
    item->damageChangeItem = FixedRow(column.gameObject(), "DamageRow");
    item->ballsChangeItem = FixedRow(column.gameObject(), "BallsRow");
    item->rankChangeItem = FixedRow(column.gameObject(), "RankRow");
    // Must list every fixed row, because Awake copies this list and a row left out would never
    // play its effect.
    item->guaranteedStatChangeItems = {item->starsChangeItem, item->levelChangeItem, item->powerChangeItem,
                                       item->hpChangeItem,    item->damageChangeItem, item->ballsChangeItem,
                                       item->rankChangeItem};
    item->upgradedParticlesGo = kRowEffect;
    return root;
}

}  // namespace

void RegisterTeamUpgradeRowTemplates() {
    // SkillRow instantiates this template by name when a skill first needs a row.
    engine::Templates::Register(TeamUpgradeStatChangeItem::kTemplate, BuildStatChangeItem);
    engine::Templates::Register(TeamUpgradeHeroItem::kTemplate, BuildHeroItem);
}
