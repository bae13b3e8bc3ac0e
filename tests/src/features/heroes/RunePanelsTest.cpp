// The rune information panel driven by its own buttons: equipping the rune a hero's slot asks
// for, crafting a rune from its recipe, and the crafts it refuses, each checked in the models,
// on the panel and, for what it changed, in the save after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/BottomHeroListItem.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/ItemInfoPanelScript.h"
#include "src/features/heroes/RuneDisplayForHeroInfoPanel.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/heroes/RuneWidgets.h"
#include "tests/src/features/heroes/ItemPanelFixture.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Must be a rune with a recipe and a gold price, as the crafting tests take their ingredients and
// costs from it.
constexpr const char* kCraftedRune = "RuneVitalityUncommon";

// The accessors ask for the model instance on each call and keep no pointer, so a model replaced
// by a restart is never used through a stale one.
class RunePanels : public heroitemtest::ItemPanels {
protected:
    static RuneModel& Runes() { return *RuneModel::instance(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    // Refers into the rune's base info, which the model owns. The entries are pairs of rune id and
    // needed count, in a fixed order whose first entry the refusal cases cut short.
    static const RuneRecipe& Recipe() { return Runes().GetRuneBaseInfo(kCraftedRune)->craftingRecipes; }

    /// Leaves the player exactly `gold`.
    static void SetGold(int gold) {
        // At most one of the two branches runs. From 500 to 120 it spends 380, and the second test
        // then finds the amount reached; from 500 to 900 it adds 400; an equal amount touches
        // nothing.
        if (Player().Gold() > gold) Player().SpendGold(Player().Gold() - gold);
        if (Player().Gold() < gold) Player().AddGold(gold - Player().Gold());
    }
    /// The shown text of the ingredient tile of `runeId`, or "" without one.
    static std::string IngredientText(RuneInfoPanel& panel, const std::string& runeId) {
        // Children that aren't ingredient tiles are passed over, and so are tiles already marked
        // for destruction, which can still hang in the container after the list was rebuilt and
        // would give an outdated count.
        for (engine::Transform* tile : panel.ingredientContainer->transform().Children())
            if (auto* ingredient = tile->gameObject().GetComponent<RuneCraftingIngredient>())
                if (!ingredient->IsDestroyRequested() && ingredient->RuneID() == runeId)
                    return ingredient->ingredientCountText->text();
        // An empty text never equals the "owned/needed" form the tests expect, so a missing tile
        // shows up as a failed comparison.
        return "";
    }
};

TEST_F(RunePanels, EquippingTakesTheRuneFillsTheSlotAndBothAreInTheSaveAfterARestart) {
    HeroData* hero = HeroModel::instance()->GetAllUnlockedHeroes().front();
    // The id is copied because the hero has to be looked up again after the restart; the pointer
    // belongs to the models from before it.
    const std::string heroId = hero->id();
    const std::string runeId = hero->GetRuneRequirement(0);
    ASSERT_FALSE(runeId.empty()) << "the starting hero's first slot asks for a rune";
    ASSERT_FALSE(hero->IsRuneSlotFilled(0));
    ASSERT_GE(hero->level(), Runes().GetRuneBaseInfo(runeId)->MinHeroLevel());
    // Two, so that one is left after equipping: the count of 1 tells a single rune taken from a
    // whole stack removed.
    Runes().AddRune(2, runeId);

    int equipped = 0;
    // A handle turns false once the panel is destroyed, which a raw pointer couldn't show. The
    // test needs that to see the panel close.
    engine::Handle<RuneInfoPanel> panel(::HeroPanels::CreateRuneInfoPanel(
        *hero, 0,
        [&](const RuneBaseInfo& rune, int slot) {
            ++equipped;
            EXPECT_EQ(rune.id, runeId);
            EXPECT_EQ(slot, 0);
        }));
    ASSERT_TRUE(panel);
    Settle();
    EXPECT_EQ(panel->ownedText->text(), "Owned: 2");
    EXPECT_FALSE(panel->craftingSection->ActiveSelf());
    Shot("rune-equip-panel");

    TapNamed(*panel, "EquipButton");
    // No frame has run since the tap. The open panel, the empty slot and the callback count of 0
    // together show that nothing is done ahead of the reply.
    EXPECT_TRUE(panel) << "the equip waits for the reply";
    EXPECT_FALSE(hero->IsRuneSlotFilled(0));
    EXPECT_EQ(equipped, 0);
    // Runs the frames in which the reply arrives; the slot, the callback, the rune count and the
    // closing all follow from it.
    Settle();
    EXPECT_FALSE(panel) << "a successful equip closes the panel";
    EXPECT_EQ(equipped, 1);
    EXPECT_TRUE(hero->IsRuneSlotFilled(0));
    EXPECT_EQ(Runes().GetRuneCount(runeId), 1) << "one rune went into the slot";

    Restart();
    HeroData* again = HeroModel::instance()->GetHeroData(heroId);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsRuneSlotFilled(0));
    EXPECT_EQ(RuneModel::instance()->GetRuneCount(runeId), 1);
    // Opened for the same slot from the loaded hero, so the panel's filled state is derived from
    // the save and not left over from the equip.
    RuneInfoPanel* reopened = ::HeroPanels::CreateRuneInfoPanel(*again, 0, {});
    ASSERT_NE(reopened, nullptr);
    Settle();
    EXPECT_EQ(reopened->levelRequirementText->text(), "Equipped");
    EXPECT_FALSE(reopened->buttonSection->ActiveSelf()) << "a filled slot offers nothing";
    EXPECT_FALSE(reopened->craftingSection->ActiveSelf());
}

/// The heroes a shown strip names, in order.
std::vector<std::string> StripHeroes(const BottomHeroList& strip) {
    std::vector<std::string> shown;
    // A strip hidden itself or through a parent counts as naming nobody, whatever items it still
    // keeps.
    if (!strip.gameObject().ActiveInHierarchy()) return shown;
    // An entry may be a handle to a destroyed item or an item switched off, and neither is visible
    // to the player.
    for (const engine::Handle<BottomHeroListItem>& item : strip.Items())
        if (item && item->gameObject().ActiveSelf()) shown.push_back(item->HeroID());
    return shown;
}

/// The strip and its header lie within the frame they are built into: a strip under the
/// frame is drawn over the dimmed tab bar.
testing::AssertionResult InsideItsFrame(const BottomHeroList& strip) {
    const engine::Transform* parent = strip.transform().Parent();
    const auto* frame = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const auto* own = strip.gameObject().GetComponent<engine::RectTransform>();
    const auto* header = strip.header ? strip.header->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // A missing part fails with its own message rather than passing as a strip that fits.
    if (!frame || !own || !header) return testing::AssertionFailure() << "no frame, rectangle or header";
    const engine::Rect outer = frame->WorldRect();
    // The strip and the header are tested separately, since a header can stick out of the strip
    // that owns it. The comparisons are strict, so touching the frame's edge is allowed: an inner
    // width of 100 at the left edge fits a frame 100 wide.
    for (const engine::Rect inner : {own->WorldRect(), header->WorldRect()})
        if (inner.x < outer.x || inner.y < outer.y || inner.x + inner.width > outer.x + outer.width ||
            inner.y + inner.height > outer.y + outer.height)
            return testing::AssertionFailure() << "(" << inner.x << ", " << inner.y << ", " << inner.width << " x "
                                               << inner.height << ") is not inside the frame (" << outer.x << ", "
                                               << outer.y << ", " << outer.width << " x " << outer.height << ")";
    return testing::AssertionSuccess();
}

/// The strip's header lies wholly below each of `above`: the rune panel's buttons and its
/// craft button share the header's height.
testing::AssertionResult HeaderBelow(const BottomHeroList& strip, std::initializer_list<const engine::GameObject*> above) {
    const auto* header = strip.header ? strip.header->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!header) return testing::AssertionFailure() << "no header";
    const engine::Rect own = header->WorldRect();
    // Only heights are compared, so a header that is too high fails even when it stands to the
    // side of the part.
    for (const engine::GameObject* part : above) {
        const auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return testing::AssertionFailure() << "a part above has no rectangle";
        const engine::Rect other = rect->WorldRect();
        // World y grows upwards, which makes y the lower edge and y + height the top. A header at
        // 10 with height 4 has its top at 14: it passes under a part starting at 14 and fails
        // under one starting at 13.
        if (own.y + own.height > other.y)
            return testing::AssertionFailure() << "the header's top " << own.y + own.height << " is above the lower edge "
                                               << other.y << " of " << part->Name();
    }
    return testing::AssertionSuccess();
}

TEST_F(RunePanels, TheRuneAndItemPanelsOfARuneNameTheHeroesThatNeedIt) {
    HeroData* hero = HeroModel::instance()->GetAllUnlockedHeroes().front();
    const std::string runeId = hero->GetRuneRequirement(0);
    ASSERT_FALSE(runeId.empty());
    // The strip shows the owned heroes among them (all of them only when none is owned).
    std::vector<std::string> needing;
    // Keeps the model's order, because the strip is compared with this list element by element.
    for (const HeroData* each : HeroModel::instance()->GetAllHeroesCurrentlyNeedingRune(runeId, false))
        if (each->IsUnlocked()) needing.push_back(each->id());
    // The hero's own slot asks for the rune, so the list can't be empty here and the strip's
    // fallback to heroes not owned doesn't come into play.
    ASSERT_NE(std::find(needing.begin(), needing.end(), hero->id()), needing.end());

    // Opened by rune id alone, without a hero or slot.
    engine::Handle<RuneInfoPanel> runePanel(::HeroPanels::CreateRuneInfoPanel(runeId));
    ASSERT_TRUE(runePanel && runePanel->bottomHeroList);
    Settle();
    EXPECT_EQ(StripHeroes(*runePanel->bottomHeroList), needing);
    ASSERT_TRUE(runePanel->bottomHeroList->header);
    EXPECT_EQ(runePanel->bottomHeroList->header->text(), LocalizationModel::GetLocalizedString("NEEDED_BY"));
    EXPECT_TRUE(InsideItsFrame(*runePanel->bottomHeroList));
    ASSERT_TRUE(runePanel->buttonSection && runePanel->craftButton);
    EXPECT_TRUE(HeaderBelow(*runePanel->bottomHeroList,
                            {runePanel->buttonSection.Get(), &runePanel->craftButton->gameObject()}));
    Shot("rune-panel-needed-by");
    // Closed and settled before the item panels open, so that each strip is looked at on its own.
    runePanel->DestroyPanel();
    Settle();

    // The rune must name the same heroes as the rune panel did, while a potion, which no slot asks
    // for, must leave the strip empty.
    const struct {
        Item item;
        std::vector<std::string> shown;
    } cases[] = {
        {Item(ItemType::Rune, 1, runeId), needing},
        {Item(ItemType::Potion, 1, PotionModel::instance()->GetAllPotionData(true).front().PotionID()), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.itemId);
        engine::Handle<ItemInfoPanelScript> info(::HeroPanels::CreateItemPanelScriptWithBundle(c.item, std::nullopt));
        ASSERT_TRUE(info && info->bottomHeroList);
        Settle();
        EXPECT_EQ(StripHeroes(*info->bottomHeroList), c.shown);
        // The layout is checked only for a strip that shows somebody; a hidden one has no visible
        // place to judge.
        if (!c.shown.empty()) {
            EXPECT_TRUE(InsideItsFrame(*info->bottomHeroList));
            Shot("item-panel-needed-by");
        }
        info->DestroyPanel();
        Settle();
    }
}

TEST_F(RunePanels, CraftingSpendsTheRecipeAndTheGoldAndTheRuneIsInTheSaveAfterARestart) {
    // Gives exactly one craft's worth of each ingredient. That is why every count is 0 afterwards
    // and a second craft is no longer possible.
    for (const auto& [id, count] : Recipe()) Runes().AddRune(count, id);
    const int cost = Runes().GetCraftRuneGoldRequirements(kCraftedRune);
    ASSERT_GT(cost, 0);
    // The 7 left over proves that the exact price was taken: a craft that emptied the purse, or
    // took nothing, would end at another amount.
    SetGold(cost + 7);

    engine::Handle<RuneInfoPanel> panel(::HeroPanels::CreateRuneInfoPanel(kCraftedRune));
    ASSERT_TRUE(panel);
    Settle();
    EXPECT_TRUE(panel->craftingSection->ActiveSelf()) << "a bare craftable rune offers its recipe";
    EXPECT_FALSE(panel->buttonSection->ActiveSelf()) << "and never the equip button";
    EXPECT_TRUE(panel->CanCraft());
    // The tile reads owned/needed, and both are the recipe's count here: an ingredient needed
    // twice shows "2/2".
    for (const auto& [id, count] : Recipe())
        EXPECT_EQ(IngredientText(*panel, id), std::to_string(count) + "/" + std::to_string(count));
    Shot("rune-craft-panel");

    TapNamed(*panel, "CraftButton");
    Engine().RunFrames(5);  // the offline backend answers on the next frame
    ASSERT_TRUE(panel) << "crafting leaves the panel open";
    EXPECT_EQ(Runes().GetRuneCount(kCraftedRune), 1);
    for (const auto& [id, count] : Recipe()) EXPECT_EQ(Runes().GetRuneCount(id), 0) << id;
    EXPECT_EQ(Player().Gold(), 7);
    EXPECT_EQ(panel->ownedText->text(), "Owned: 1") << "the panel follows the rune model";
    EXPECT_FALSE(panel->CanCraft()) << "the recipe is spent";
    EXPECT_FALSE(Runes().GetRuneUuid(kCraftedRune).empty()) << "the reply named the crafted stack";

    // Read again through the new model instances, so the counts and the gold come from the save.
    Restart();
    EXPECT_EQ(RuneModel::instance()->GetRuneCount(kCraftedRune), 1);
    for (const auto& [id, count] : Recipe()) EXPECT_EQ(RuneModel::instance()->GetRuneCount(id), 0) << id;
    EXPECT_EQ(PlayerModel::instance()->Gold(), 7);
}

TEST_F(RunePanels, ARuneSlotShowsWhetherItsRuneIsAtHandAndOpensTheRunePanelOfItsHeroAndSlot) {
    HeroData* hero = HeroModel::instance()->GetAllUnlockedHeroes().front();
    const std::string runeId = hero->GetRuneRequirement(1);
    // The first half of the test depends on having none of the rune; with one in hand the slot
    // would not be in its find state.
    ASSERT_EQ(Runes().GetRuneCount(runeId), 0);
    // The slot sits on an open panel, as on the hero information panel.
    AlertPanelScript* host = AlertPanels::CreateAlertPanel({});
    ASSERT_NE(host, nullptr);
    auto* slot = RuneDisplayForHeroInfoPanel::Build(*host->panelGO, "RuneSlot", 1.6f, 0, 0);
    heroitems::Place(slot->gameObject(), {0, 0});
    // The first argument picks the hero's second slot, the one whose requirement was read above.
    slot->Init(1, *hero, {});
    EXPECT_TRUE(slot->IsFindPanel(runeId)) << "none owned, nothing to craft it from";
    EXPECT_FALSE(slot->NotificationStatusActive);

    Runes().AddRune(1, runeId);
    // Initialised again after the rune was added, so that the slot works out its status from the
    // new count.
    slot->Init(1, *hero, {});
    EXPECT_EQ(slot->DisplayStatus(), RuneDisplayForHeroInfoPanel::RuneDisplayStatus::Available);
    EXPECT_TRUE(slot->NotificationStatusActive);
    Settle();
    Tap(*slot->equipButton);
    // The cast gives null if the alert panel used as host is still in front, so this also checks
    // that the tap opened something new.
    auto* panel = dynamic_cast<RuneInfoPanel*>(Front());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RuneId(), runeId);
    EXPECT_TRUE(panel->EquipButton()->gameObject().ActiveInHierarchy());
}

// Each case runs short of one thing only, so the alert it expects can be traced to a single cause.
struct Refusal {
    const char* name;
    int runesShort;  ///< of the first ingredient
    int goldShort;
    const char* alertTitle;
    const char* alertText;
};

class RefusedCraft : public RunePanels, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCraft, TellsThePlayerAndLeavesTheModelsAsTheyWere) {
    const Refusal& refusal = GetParam();
    for (const auto& [id, count] : Recipe()) Runes().AddRune(count, id);
    const auto& [shortId, shortCount] = Recipe().front();
    // Takes the shortage out of the full recipe added above. In the gold case the amount is 0 and
    // the tile must still show the full count.
    Runes().ConsumeRunes(refusal.runesShort, shortId);
    const int cost = Runes().GetCraftRuneGoldRequirements(kCraftedRune);
    // A price of 1000 and a shortage of 300 leave 700, and the alert must then name the 300 that
    // are lacking. The price has to be at least as high as the shortage for this to work.
    SetGold(cost - refusal.goldShort);
    // A copy of every rune count, not just the recipe's, so the comparison at the end notices any
    // rune lost or gained.
    const RuneModel::RuneCounts countsBefore = Runes().RuneCount();
    const int goldBefore = Player().Gold();

    engine::Handle<RuneInfoPanel> panel(::HeroPanels::CreateRuneInfoPanel(kCraftedRune));
    ASSERT_TRUE(panel);
    Settle();
    // CanCraft answers for the runes alone: it is expected to stay true when only gold is short.
    EXPECT_EQ(panel->CanCraft(), refusal.runesShort == 0);
    EXPECT_EQ(IngredientText(*panel, shortId),
              std::to_string(shortCount - refusal.runesShort) + "/" + std::to_string(shortCount));
    // The button's sprite follows the ingredients as well. A lack of gold leaves it green and is
    // told by the colour of the price.
    EXPECT_EQ(panel->craftButtonSprite->SpriteName(),
              refusal.runesShort ? "buttonCurrencyDisabled" : "buttonGreenCurrency");
    if (refusal.goldShort) {
        EXPECT_EQ(panel->craftCostText->textComponent()->color, RuneInfoPanel::kCostTooHighColour);
    }

    // Tapped in both cases, even with the disabled sprite, because the button must answer with an
    // alert instead of ignoring the tap.
    TapNamed(*panel, "CraftButton");
    Engine().RunFrames(5);
    auto* alert = dynamic_cast<AlertPanelScript*>(Front());
    ASSERT_NE(alert, nullptr) << "the refusal is told, never silent";
    EXPECT_EQ(alert->title->text(), refusal.alertTitle);
    EXPECT_EQ(alert->description->text(), refusal.alertText);
    EXPECT_TRUE(panel) << "the rune panel stays behind the alert";
    EXPECT_EQ(Runes().RuneCount(), countsBefore);
    EXPECT_EQ(Player().Gold(), goldBefore);
    if (refusal.runesShort) Shot("rune-craft-refused");
}

// The lambda turns each case's name into the suffix of its test name. GoogleTest wants these
// unique and free of spaces, hence the joined words.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCraft,
    testing::Values(Refusal{"AnIngredientShort", 1, 0, "Missing Ingredients",
                            "You do not have every rune this recipe needs."},
                    Refusal{"TooLittleGold", 0, 300, "Not Enough Gold", "You need 300 more gold."}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
