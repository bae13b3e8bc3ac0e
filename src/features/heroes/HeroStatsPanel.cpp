/*
 * Builds the hero stat sheet as a template and fills it from one hero's data. The builder creates
 * the parts and stores their handles in the panel's fields and lists; Init later writes into those
 * same handles, so the order in which the builder appends rows decides which row shows which
 * value. The template has to be registered before the panel is created, and the panel is made
 * inactive. Most texts are set as localization ids, and numbers are shown as they are.
 */
#include "src/features/heroes/HeroStatsPanel.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

constexpr engine::Vec2 kSheetSize{10, 16.6f};
constexpr int kStatRows = 12;  // every row the stat table can fill
constexpr int kTagChips = 4;
constexpr float kRowHeight = 0.55f;

// The texts of handles, null where a handle is empty.
template <class T>
std::vector<T*> Pointers(const std::vector<engine::Handle<T>>& handles) {
    // Empty handles stay in the result as null instead of being dropped. The names and values are
    // matched by index, so leaving one out would pair each later name with the wrong value.
    std::vector<T*> out;
    out.reserve(handles.size());
    for (const auto& handle : handles) out.push_back(handle.Get());
    return out;
}

void BuildOverview(engine::GameObject& body, HeroStatsPanel& panel) {
    // Appends the name and value of a row together, top to bottom, from y = 6.15 down to 3.75 for
    // the fifth row. ShowOverview relies on this order.
    for (int row = 0; row < HeroStatsPanel::HERO_STATS_OVERVIEW_COUNT; ++row) {
        const float y = 6.15f - float(row) * 0.6f;
        panel.statsOverviewNameText.push_back(heroparts::Label(body, "OverviewName", {2.6f, kRowHeight}, 0.6f, y));
        panel.statsOverviewValueText.push_back(heroparts::Label(body, "OverviewValue", {2.2f, kRowHeight}, 3.2f, y));
    }
}

// The chips are centred as a group at x = -3.3, -1.1, 1.1 and 3.3; being 2.1 wide at a step of
// 2.2, they leave a gap of 0.1.
void BuildTags(engine::GameObject& body, HeroStatsPanel& panel) {
    for (int chip = 0; chip < kTagChips; ++chip)
        panel.heroTagListUI.push_back(heroparts::TagChip(body, {2.1f, 0.8f}, -3.3f + 2.2f * float(chip), 2.05f));
}

void BuildStatRows(engine::GameObject& body, HeroStatsPanel& panel) {
    for (int row = 0; row < kStatRows; ++row) {
        // The twelfth row is centred at -2.5 - 5.5 = -8.0 and ends at -8.25, just inside the
        // sheet's lower edge at -8.3. Another row would need a taller sheet or a smaller step.
        const float y = -2.5f - float(row) * 0.5f;
        // The name's parent is the row: a row left over is hidden whole.
        engine::RectTransform& line = panelparts::Element("StatRow", body, {8.6f, 0.5f}, 0, y);
        panel.heroStatsListItemNameText.push_back(heroparts::Label(line.gameObject(), "StatName", {4.6f, 0.5f}, -1.9f, 0));
        panel.heroStatsListItemValueText.push_back(heroparts::Label(line.gameObject(), "StatValue", {3.2f, 0.5f}, 2.6f, 0));
    }
}

// The parent argument is ignored: the panel is created as a root object of its own.
engine::GameObject* BuildHeroStatsPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("HeroStatsPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<HeroStatsPanel>();
    engine::RectTransform& sheet = heroparts::BuildSheet(*root, *panel, kSheetSize);
    engine::GameObject& body = sheet.gameObject();
    engine::Handle<engine::SpriteRenderer> frame;
    panel->heroIconSprite = heroparts::Portrait(body, 3, -2.8f, 4.95f, &frame);
    // Portrait hands back the frame around the picture, and listing it here is what makes
    // ShowRarity colour it.
    panel->raritySpriteTints.push_back(frame);
    panel->rarityText = heroparts::Label(body, "RarityText", {3.4f, 0.6f}, -2.8f, 2.95f);
    BuildOverview(body, *panel);
    BuildTags(body, *panel);
    panel->storyTitleText = heroparts::Label(body, "StoryTitle", {8.6f, 0.7f}, 0, 1.0f, 4.5f);
    panel->storyContentText = heroparts::Label(body, "StoryContent", {8.6f, 1.6f}, 0, -0.2f, 3);
    panel->statsTitleText = heroparts::Label(body, "StatsTitle", {8.6f, 0.7f}, 0, -1.7f, 4.5f);
    BuildStatRows(body, *panel);
    return root;
}

}  // namespace

void RegisterHeroStatsPanelTemplate() { engine::Templates::Register(HeroStatsPanel::kTemplate, BuildHeroStatsPanel); }

void HeroStatsPanel::Init(const HeroData& heroData) {
    // The name and the story are looked up by skin id, so they follow the hero's skin.
    SetTitle("HERO_NAME_" + heroData.SkinID());
    if (engine::SpriteRenderer* icon = heroIconSprite.Get())
        heroparts::ShowPortrait(*icon, heroData.IconID(), panelparts::kSpriteCollection, heroparts::kDefaultIcon);
    ShowOverview(heroData);
    HeroUISetters::SetTagDisplay(&heroData, Pointers(heroTagListUI));
    ShowRarity(heroData);
    if (storyTitleText) storyTitleText->SetText("STORY_HEADER");
    if (storyContentText) storyContentText->SetText("HERO_STORY_" + heroData.SkinID());
    if (statsTitleText) statsTitleText->SetText("STATS");
    ShowStats(heroData);
}

void HeroStatsPanel::ShowOverview(const HeroData& heroData) {
    // The loop below indexes both lists up to the fixed count, so short lists are refused here. A
    // list of full length may still hold empty handles, and those are skipped one by one.
    if (statsOverviewNameText.size() < HERO_STATS_OVERVIEW_COUNT ||
        statsOverviewValueText.size() < HERO_STATS_OVERVIEW_COUNT) {
        ZVDebug::LogError("Unassigned hero stats overview in array elements");
        return;
    }
    const HeroModel* heroes = HeroModel::instance();
    // Without a hero model the maximum is unknown and the plain level number is shown.
    const bool atMaxLevel = heroes && heroData.level() >= heroes->MaxHeroLevel();
    struct Row {
        const char* name;
        std::string value;
        bool valueIsId;  // else a number, shown as it is
    };
    // The rows must stay in the order the overview was built. The level row changes kind: below
    // the maximum it is a number such as "12", shown as it is, and at the maximum it is an id to
    // localize, so `valueIsId` follows `atMaxLevel`.
    const Row rows[HERO_STATS_OVERVIEW_COUNT] = {
        {"CLASS", "CLASS_TYPE_" + heroData.GetClassType(), true},
        {"HERO_LEVEL", atMaxLevel ? "MAX_LEVEL_REACHED_SMALL" : std::to_string(heroData.level()), atMaxLevel},
        {"HERO_RANK", std::to_string(HeroData::GetDisplayableRank(heroData.rank())), false},
        {"HERO_STARS", std::to_string(heroData.stars()), false},
        {"HERO_POWER", ZVTool::GetShortStringHeroPowerLevel(FormulasModel::GetPowerLevel(heroData)), false},
    };
    for (int row = 0; row < HERO_STATS_OVERVIEW_COUNT; ++row) {
        if (ZVText* name = statsOverviewNameText[row].Get()) HeroUISetters::ShowId(*name, rows[row].name);
        ZVText* value = statsOverviewValueText[row].Get();
        if (!value) continue;
        if (rows[row].valueIsId)
            HeroUISetters::ShowId(*value, rows[row].value);
        else
            HeroUISetters::ShowPlain(*value, rows[row].value);
    }
}

void HeroStatsPanel::ShowRarity(const HeroData& heroData) {
    const HeroData::RarityEnum rarity = heroData.Rarity();
    // A rarity without an entry in the table leaves the sprites in the colour they had.
    const auto tint = HeroUISetters::RarityTintColors.find(rarity);
    for (const auto& sprite : raritySpriteTints)
        if (sprite && tint != HeroUISetters::RarityTintColors.end()) sprite->color = tint->second;
    // The id ends in the enum's number, so a rarity of value 2 looks up "HERO_RARITY_2";
    // renumbering the enum would change the texts shown.
    if (rarityText) rarityText->SetText("HERO_RARITY_" + std::to_string(int(rarity)));
}

void HeroStatsPanel::ShowStats(const HeroData& heroData) {
    HeroUISetters::SetDisplayStats(HeroUISetters::StatValuesOf(heroData), Pointers(heroStatsListItemNameText),
                                   Pointers(heroStatsListItemValueText));
}
