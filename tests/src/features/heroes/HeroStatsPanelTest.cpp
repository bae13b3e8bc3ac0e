// The hero stat sheet through the real game headless, opened for heroes of the starting
// roster at level 1 and at the top level.

#include <string>
#include <vector>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/model/FormulasModel.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/features/heroes/HeroStatsPanel.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Compares the texts on the hero stat sheet, and on two smaller stat rows, with values worked out
// from the hero model. The sheet is opened through its factory after the hero's level is set, and
// a new one is made for each level. ShownRows turns the sheet's parallel name and value labels
// into pairs, so tests see just what the player sees. One test changes a static server variable,
// which the destructor puts back even when an ASSERT ends the test early.
class HeroStatsPanelTest : public herotest::HeroPanels {
protected:
    ~HeroStatsPanelTest() override { ServerVarsModel::RestoreDefaults(); }

    /// The stat rows shown, as (name, value) in order; the hidden ones are left out.
    static std::vector<std::pair<std::string, std::string>> ShownRows(const HeroStatsPanel& panel) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (size_t i = 0; i < panel.heroStatsListItemNameText.size(); ++i) {
            const ZVText& name = *panel.heroStatsListItemNameText[i];
            // A row is hidden by switching off the object that holds its labels, so the name
            // label's parent is asked, not the label itself.
            if (!name.transform().Parent()->gameObject().ActiveSelf()) continue;
            rows.emplace_back(name.text(), panel.heroStatsListItemValueText[i]->text());
        }
        return rows;
    }
    static std::string Localized(const char* id) { return LocalizationModel::GetLocalizedString(id); }
};

TEST_F(HeroStatsPanelTest, TheStatRowsOfAHeroAtLevelOneAndAtTheTopLevel) {
    HeroData& hero = OwnedHero();
    // The top level is reached only once the player's level no longer holds it back.
    ServerVarsModel::MaxHeroLevelBeforeLimit = heroes->MaxHeroLevel();
    struct Case {
        const char* name;
        int level;
        std::string levelShown;
    };
    // At the top level the sheet shows a localized text in place of the number, so the expected
    // value is kept as text for both cases.
    const Case cases[] = {{"level 1", 1, "1"}, {"the top level", heroes->MaxHeroLevel(), Localized("MAX_LEVEL_REACHED_SMALL")}};
    std::vector<std::string> hpShown;
    for (const Case& c : cases) {
        heroes->SyncLevelXP(hero.id(), c.level, 0);
        ASSERT_EQ(hero.level(), c.level) << c.name;
        HeroStatsPanel* panel = ::HeroPanels::CreateHeroStatsPanel(hero);
        ASSERT_NE(panel, nullptr);
        Frames(20);

        EXPECT_EQ(Text(panel->title), HeroUISetters::GetHeroLocalizedName(hero)) << c.name;
        // The model counts ranks from zero and the sheet from one: rank 0 is shown as "1". Stars
        // are shown as they are.
        const std::pair<const char*, std::string> overview[] = {
            {"CLASS", Localized(("CLASS_TYPE_" + hero.GetClassType()).c_str())},
            {"HERO_LEVEL", c.levelShown},
            {"HERO_RANK", std::to_string(hero.rank() + 1)},
            {"HERO_STARS", std::to_string(hero.stars())},
            {"HERO_POWER", ZVTool::GetShortStringHeroPowerLevel(FormulasModel::GetPowerLevel(hero))}};
        // The panel's own count drives the loop, so `overview` must have an entry for each row it
        // covers; raising that constant means adding to the array too.
        for (int row = 0; row < HeroStatsPanel::HERO_STATS_OVERVIEW_COUNT; ++row) {
            EXPECT_EQ(Text(panel->statsOverviewNameText[row]), Localized(overview[row].first)) << c.name;
            EXPECT_EQ(Text(panel->statsOverviewValueText[row]), overview[row].second) << c.name;
        }

        // The five rows every hero has come first, in order, with the hero's own values.
        const auto rows = ShownRows(*panel);
        // This has to be an ASSERT, since the loop below reads rows 0 to 4 by index.
        ASSERT_GE(rows.size(), 5u) << c.name;
        // The expected texts go through the same formatting helpers the game offers, so the check
        // is about which value stands in which row, not about how a number is shortened.
        const std::pair<const char*, std::string> always[] = {
            {"HP", ZVTool::GetShortStringHeroHP(hero.GetMaxHP(), 100)},
            {"SKILL_DAMAGE", ZVTool::GetShortStringHeroDamage(HeroUISetters::StatValuesOf(hero).skillDamage, 100)},
            {"BALL_DAMAGE", ZVTool::GetShortStringHeroDamage(hero.GetBallDamage(), 100)},
            {"BALL_COUNT", std::to_string(hero.GetBallCount())},
            {"BALL_DURABILITY", std::to_string(hero.GetDurability())}};
        for (size_t row = 0; row < 5; ++row) {
            EXPECT_EQ(rows[row].first, Localized(always[row].first)) << c.name << " row " << row;
            EXPECT_EQ(rows[row].second, always[row].second) << c.name << " row " << row;
        }
        // Strictly fewer rows than labels means that at least one label pair is left over and
        // hidden.
        EXPECT_LT(rows.size(), panel->heroStatsListItemNameText.size()) << "the rows left over are hidden";
        hpShown.push_back(rows[0].second);
        // The sheet is destroyed and two frames run before the next level is set, so each case
        // reads a panel built for its own level.
        panel->DestroyPanel();
        Frames(2);
    }
    // The first entry comes from level 1 and the second from the top level. They are compared as
    // shown, so the two values must still differ after shortening.
    EXPECT_NE(hpShown[0], hpShown[1]) << "a higher level has more HP";
}

TEST_F(HeroStatsPanelTest, TheSheetShowsTheHerosStoryRarityAndTags) {
    HeroData& hero = OwnedHero();
    HeroStatsPanel* panel = ::HeroPanels::CreateHeroStatsPanel(hero);
    ASSERT_NE(panel, nullptr);
    Frames(20);  // past the opening animation
    EXPECT_EQ(Text(panel->storyContentText), Localized(("HERO_STORY_" + hero.SkinID()).c_str()));
    EXPECT_EQ(Text(panel->rarityText), Localized(("HERO_RARITY_" + std::to_string(int(hero.Rarity()))).c_str()));
    EXPECT_EQ(panel->raritySpriteTints.front()->color, HeroUISetters::RarityTintColors.at(hero.Rarity()));
    EXPECT_EQ(panel->heroIconSprite->SpriteName(), hero.IconID());
    ExpectReadable();
    // One chip per tag with an icon while chips remain; the rest hidden.
    size_t shown = 0;
    // Tags without an icon get no chip, so the number shown has only an upper bound. With 3 tags
    // and 5 chips, at most 3 may show, and chips 3 and 4 must be hidden. With more tags than chips
    // the loop below has nothing to check.
    for (const auto& chip : panel->heroTagListUI) shown += chip->gameObject().ActiveSelf() ? 1 : 0;
    EXPECT_LE(shown, std::min(hero.GetTags().size(), panel->heroTagListUI.size()));
    for (size_t i = hero.GetTags().size(); i < panel->heroTagListUI.size(); ++i)
        EXPECT_FALSE(panel->heroTagListUI[i]->gameObject().ActiveSelf()) << "chip " << i;
    TapButton(*panel, "SmallCloseButton");
    Frames(2);
    EXPECT_TRUE(Panels().GetAllPanels(true).empty());
}

TEST_F(HeroStatsPanelTest, TheStatRowsOfTheProfileAndTheResultScreenShowTheirValues) {
    // A profile row, made the way a template makes it.
    engine::GameObject* object = engine::GameObject::Create("HeroCampaignStatsListItem");
    auto* profileRow = object->AddComponent<HeroCampaignStatsListItem>();
    // The handles are filled by hand because no template does it here, and this must happen before
    // Init, which writes the hero's icon, name and value into them.
    profileRow->heroIcon = engine::Handle<engine::SpriteRenderer>(object->AddComponent<engine::SpriteRenderer>());
    profileRow->statNameText = engine::Handle<ZVText>(NewLabel("Name"));
    profileRow->statValueText = engine::Handle<ZVText>(NewLabel("Value"));
    HeroData& hero = OwnedHero();
    profileRow->Init(hero);
    EXPECT_EQ(profileRow->heroIcon->SpriteName(), hero.IconID());
    EXPECT_EQ(Text(profileRow->statNameText), HeroUISetters::GetHeroLocalizedName(hero));
    EXPECT_EQ(Text(profileRow->statValueText), "0") << "no campaign stage completed yet";

    engine::GameObject* resultObject = engine::GameObject::Create("EndGameStatsListItem");
    auto* resultRow = resultObject->AddComponent<EndGameStatsListItem>();
    // The background is a child object of its own, so it can be switched off without hiding the
    // row and its labels.
    engine::GameObject* background = engine::GameObject::Create("Background", &resultObject->transform());
    resultRow->background = engine::Handle<engine::SpriteRenderer>(background->AddComponent<engine::SpriteRenderer>());
    resultRow->statNameText = engine::Handle<ZVText>(NewLabel("Name"));
    resultRow->statValueText = engine::Handle<ZVText>(NewLabel("Value"));
    // The same row is set up twice, first with the background and then without, so the second pass
    // shows that a reused row also switches it off again.
    for (const bool enableBackground : {true, false}) {
        resultRow->Init("HP", "1234", enableBackground);
        EXPECT_EQ(Text(resultRow->statNameText), Localized("HP")) << "an id shows localized";
        EXPECT_EQ(Text(resultRow->statValueText), "1234");
        EXPECT_EQ(background->ActiveSelf(), enableBackground);
    }
}

}  // namespace
