// The hero card's unlock button, greying, transition and highlight; a rarity sprite; the main
// menu's pager sliding one page whatever the distance; the single hero selection picked and
// confirmed by taps; and a screenshot of the team row and the cards as a player sees them.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ZVText.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/SingleHeroSelectPanelScript.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "tests/src/features/heroes/TeamItemsFixture.h"
#include "tests/support/ScreenshotFolder.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using teamitemstest::TeamItemsTest;

// Tests here build a card, panel or team row, put the hero model into a known state and read the
// outcome back from sprites, texts, colours and active flags. The scene, the `heroes` model and
// the tap helpers come from the fixture base, so a change made through the model is visible to the
// pieces under test. A fresh card has to go through `Init` before its fields mean anything. The
// pager and panel tests also run frames between steps, because slides and panel changes need time
// to pass.
class HeroCardsTest : public TeamItemsTest {
protected:
    HeroListItem& NewCard() {
        return *engine::Templates::Instantiate(HeroListItem::kTemplate)->GetComponent<HeroListItem>();
    }
    /// A hero not owned with the shards to unlock it.
    HeroData& Unlockable(const std::string& id) {
        // The requirement is added on top of the shards already held, so the hero ends with at
        // least enough. It stays locked: shards make the unlock possible but do not perform it.
        HeroData& hero = Hero(id);
        EXPECT_FALSE(hero.IsUnlocked());
        heroes->AddShards(id, heroes->GetShardsRequirementForHero(hero));
        return hero;
    }
    /// The Swipe sounds the mixer has heard of.
    int Swipes() {
        // The count includes swipes from before the test, so callers compare it with an earlier
        // reading instead of expecting a fixed number. Ids the mixer has no information on are
        // skipped.
        int count = 0;
        for (engine::SoundId id : Engine().audio().Sources())
            if (auto info = Engine().audio().Info(id); info && info->clipPath.find("Swipe") != std::string::npos) ++count;
        return count;
    }
};

TEST_F(HeroCardsTest, AnUnlockableHeroOffersTheUnlockButtonFreeOrWithItsGoldCost) {
    struct Case {
        const char* hero;  // rarity 1 costs no gold to unlock, rarity 2 costs the second star's
        bool free;
        const char* sprite;
    };
    for (const Case& c : {Case{"Hero02", true, HeroListItem::kUnlockFreeSprite},
                          Case{"Hero05", false, HeroListItem::kUnlockCostSprite}}) {
        // Both heroes run through the same assertions, so the trace is what tells which of them
        // failed.
        SCOPED_TRACE(c.hero);
        HeroListItem& card = NewCard();
        HeroData& hero = Hero(c.hero);
        // The first `Init` happens while shards are short. It proves the button and the effect
        // start hidden, so their later appearance comes from the shards and not from the template.
        card.Init(&hero, HeroSortingType::Level);
        EXPECT_FALSE(card.unlockButtonWithCostContainer->ActiveSelf()) << "too few shards";
        EXPECT_FALSE(card.heroUnlockablePS->ActiveSelf());
        Unlockable(c.hero);
        card.UpdateView(hero.id(), HeroSortingType::Level, false);
        EXPECT_TRUE(card.unlockButtonWithCostContainer->ActiveSelf());
        EXPECT_TRUE(card.heroUnlockablePS->ActiveSelf());
        EXPECT_FALSE(card.legendaryHeroUnlockablePS->ActiveSelf());
        // Being unlockable also moves the card's UI in depth, which the active flags checked above
        // would not reveal.
        EXPECT_FLOAT_EQ(card.heroAllUI->transform().LocalPosition().z, HeroListItem::glowingUIPosition);
        // Enough shards do not count as ownership, so the lock overlay stays on together with the
        // unlock button.
        EXPECT_TRUE(card.lockedOverlay->ActiveSelf());
        EXPECT_EQ(card.unlockButtonSprite->SpriteName(), c.sprite);
        // Exactly one of the two labels shows: Hero02 gives the free text on and the cost off,
        // Hero05 the reverse.
        EXPECT_EQ(card.unlockText->gameObject().ActiveSelf(), c.free);
        EXPECT_EQ(card.unlockCostText->gameObject().ActiveSelf(), !c.free);
        if (!c.free) {
            // The price follows an inline sprite tag as a plain number without separators, so a
            // cost of 1500 would read "<sprite=1>1500".
            EXPECT_EQ(card.unlockCostText->text(), "<sprite=1>" + std::to_string(heroes->GetAddStarGoldRequirements(hero)));
        }
        EXPECT_NE(card.heroIcon->color, engine::Color::White()) << "the portrait of a hero not owned is grey";
    }
}

TEST_F(HeroCardsTest, TheCardGreysOnRequestHidesItsStatsInTransitionAndTintsTheHighlight) {
    HeroData& hero = Owned("Hero01");
    HeroListItem& card = NewCard();
    card.Init(&hero, HeroSortingType::HP);
    EXPECT_FALSE(card.statText->text().empty());
    // This is the card's own `SetActive`, which greys or colours the portrait and leaves the
    // object in the scene. The hero is owned throughout, so the overlay that appears after `false`
    // comes from the request and not from a lock.
    card.SetActive(true);
    EXPECT_EQ(card.heroIcon->color, engine::Color::White());
    EXPECT_FALSE(card.lockedOverlay->ActiveSelf());
    card.SetActive(false);
    EXPECT_NE(card.heroIcon->color, engine::Color::White());
    EXPECT_TRUE(card.lockedOverlay->ActiveSelf());

    // The name is hidden before the transition `Init` to show that this kind of `Init` leaves it
    // alone. The ordinary `Init` further down turns it on again.
    card.ShowHeroName(false);
    card.Init(&hero, HeroSortingType::HP, {}, {.isListItemInTransition = true});
    EXPECT_FALSE(card.levelText->gameObject().ActiveSelf()) << "no level in transition";
    EXPECT_EQ(card.statText->text(), "") << "no statistic in transition";
    EXPECT_FALSE(card.heroName->gameObject().ActiveSelf()) << "the name's visibility stays as it was";
    card.Init(&hero, HeroSortingType::HP);
    EXPECT_TRUE(card.heroName->gameObject().ActiveSelf());
    EXPECT_FALSE(card.statText->text().empty());

    // The third argument lists tags to highlight. Taking one from the hero itself guarantees a
    // match, provided the hero has at least one tag, since `front()` on an empty vector is
    // undefined.
    card.Init(&hero, HeroSortingType::Damage, {hero.GetTags().front()});
    EXPECT_TRUE(card.highlight->ActiveSelf());
    EXPECT_EQ(card.statText->GetColour(), HeroListItem::kHighlightColour);
    // Switching the highlight off has to restore the statistic's white colour as well, or a reused
    // card would keep the tint.
    card.SetHighlightActive(false);
    EXPECT_FALSE(card.highlight->ActiveSelf());
    EXPECT_EQ(card.statText->GetColour(), engine::Color::White());
}

TEST_F(HeroCardsTest, ARaritySpriteShowsItsBaseNameFollowedByTheRarity) {
    engine::GameObject* object = engine::GameObject::Create("Frame");
    const RaritySpriteDisplay display{
        engine::Handle<engine::SpriteRenderer>(object->AddComponent<engine::SpriteRenderer>("UI", "frameWhite")),
        "teamSlotBase"};
    // "teamSlotBase" and `Epic` join into "teamSlotBaseEpic", replacing "frameWhite". The
    // collection is left as it was. The display can be const because the change happens in the
    // renderer its handle points to.
    display.SetSprite(HeroData::RarityEnum::Epic);
    EXPECT_EQ(display.sprite->SpriteName(), "teamSlotBaseEpic");
    EXPECT_EQ(display.sprite->Collection(), "UI");
    // The vector holds a copy of `display`, yet the original shows the new sprite because both
    // handles refer to the same renderer.
    RaritySpriteDisplay::SetAll(std::vector{display}, HeroData::RarityEnum::Legendary);
    EXPECT_EQ(display.sprite->SpriteName(), "teamSlotBaseLegendary");
}

TEST_F(HeroCardsTest, ThePagerSlidesOnePageWhateverTheDistanceAndIgnoresTheShownTab) {
    TabMenuPages& pages = *TabMenu::instance()->pages;
    const auto offset = [&] { return pages.content->transform().LocalPosition().x; };
    // These frames let any movement or sound from the start finish before the baseline count is
    // taken.
    Frames(30);
    const int before = Swipes();
    pages.ScrollTo(pages.ShownTab());
    EXPECT_EQ(Swipes(), before) << "the tab shown: no slide, no sound";

    // With `true` the page is in place at once, with no frame run before the offset is read. It is
    // also silent: the count below is one above the baseline after both calls.
    pages.ScrollTo(Tab::Store, true);
    EXPECT_FLOAT_EQ(offset(), pages.OffsetOf(Tab::Store));
    pages.ScrollTo(Tab::Event);
    // The shown tab changes as soon as the slide is requested, not when it ends.
    EXPECT_EQ(pages.ShownTab(), Tab::Event);
    EXPECT_FLOAT_EQ(offset(), pages.OffsetOf(Tab::Guild)) << "jumps to the page next to the target";
    EXPECT_EQ(Swipes(), before + 1);
    Frames(5);
    // Guild's offset is the larger of the two, so strictly between them means the slide is under
    // way towards Event.
    EXPECT_LT(offset(), pages.OffsetOf(Tab::Guild));
    EXPECT_GT(offset(), pages.OffsetOf(Tab::Event));
    Hold(TabMenuPages::kScrollSeconds);
    EXPECT_FLOAT_EQ(offset(), pages.OffsetOf(Tab::Event));

    // Guild lies between Main and Event, so the jump lands on the same page as before and the
    // slide now runs the other way.
    pages.ScrollTo(Tab::Main);
    EXPECT_FLOAT_EQ(offset(), pages.OffsetOf(Tab::Guild)) << "from the other side too";
    Hold(TabMenuPages::kScrollSeconds);
    EXPECT_FLOAT_EQ(offset(), pages.OffsetOf(Tab::Main));
}

TEST_F(HeroCardsTest, TheSingleHeroSelectionConfirmsOnlyAPickedHero) {
    HeroData& first = Owned("Hero01");
    HeroData& second = Owned("Hero03");
    HeroData& locked = Hero("Hero09");
    ASSERT_FALSE(locked.IsUnlocked());
    // The callback captures this list by reference and appends to it, so a confirmation sent twice
    // would show up as two entries.
    std::vector<std::string> picked;
    SingleHeroSelectPanelScript* panel = ::HeroPanels::CreateSingleHeroSelectPanel(
        "Pick a hero to ask for", {&first, &locked, &second}, [&](HeroData& hero) { picked.push_back(hero.id()); });
    ASSERT_NE(panel, nullptr);
    Frames(15);
    EXPECT_EQ(panel->description->text(), "Pick a hero to ask for");
    // Each hero passed in gets a card, the locked one included. That card is kept inactive and
    // outside the grid, which gives three cards but two grid children.
    ASSERT_EQ(panel->Cards().size(), 3u);
    EXPECT_EQ(panel->heroGridContainer->transform().Children().size(), 2u) << "only owned heroes in the grid";
    EXPECT_FALSE(FindNamed(panel->gameObject(), "Hero" + locked.id())->ActiveSelf());

    Tap(ButtonNamed(panel->gameObject(), "RequestButton"));
    Frames(2);
    EXPECT_TRUE(picked.empty()) << "nothing is asked before a pick";
    ASSERT_EQ(Panels().GetAllPanels(true).back(), panel);

    Tap(ButtonNamed(panel->gameObject(), "Hero" + second.id()));
    EXPECT_TRUE(panel->donationSelector->ActiveSelf());
    // One selector is shared by the cards and is moved under the card that was tapped.
    EXPECT_EQ(panel->donationSelector->transform().Parent(), &FindNamed(panel->gameObject(), "Hero" + second.id())->transform());
    EXPECT_EQ(panel->donationHeroIcon->SpriteName(), second.IconID());
    Tap(ButtonNamed(panel->gameObject(), "Hero" + first.id()));
    EXPECT_EQ(panel->SelectedHero(), &first) << "the last pick counts";
    Tap(ButtonNamed(panel->gameObject(), "RequestButton"));
    Frames(2);
    EXPECT_EQ(picked, std::vector<std::string>{first.id()});
    // The closed panel is compared by address and not read, since it may already be destroyed.
    for (PanelScript* open : Panels().GetAllPanels(true)) EXPECT_NE(open, panel) << "the panel closed";
}

TEST_F(HeroCardsTest, TheTeamRowAndTheCardsLookRightInAScreenshot) {
    TeamSelectSlotRow& row = NewRow();
    Fill(row, {&Owned("Hero01"), &Owned("Hero05"), &Owned("Hero09")});
    row.ItemAt(1)->SetHero({.hero = &Hero("Hero05"), .hpMult = 1.5f, .bonusTag = "Human", .dungeonId = "Dungeon01"});
    row.ItemAt(0)->SetLeaderBonus("Human");
    OptionsController::instance()->SetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral, HeroSortingType::HP);
    // Ids and states pair up by index. The first three heroes were made owned for the row above,
    // and Hero02 is shown in the locked state.
    const char* ids[] = {"Hero01", "Hero05", "Hero09", "Hero02"};
    const TeamSelectHeroItem::State states[] = {TeamSelectHeroItem::State::Active, TeamSelectHeroItem::State::Available,
                                                TeamSelectHeroItem::State::LockedDuplicate,
                                                TeamSelectHeroItem::State::Locked};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* object = engine::Templates::Instantiate(TeamSelectHeroItem::kTemplate, &row.transform());
        // The x positions come out as -3.3, -1.1, 1.1 and 3.3, centred on the row's origin.
        object->transform().SetLocalPosition({-3.3f + 2.2f * float(i), -4, 0});
        // The new objects take the row's layer all the way down, so a camera that draws the row
        // draws the cards too.
        object->SetLayerRecursively(row.gameObject().Layer());
        object->GetComponent<TeamSelectHeroItem>()->Init(HeroSortingLocation::TeamSelectGeneral, &Hero(ids[i]), states[i]);
    }
    Frames(30);
    auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("team-row.png"));
    ASSERT_TRUE(saved) << saved.Error();
    // Every sprite the pieces name is in the generated art: none shows a placeholder.
    for (const engine::SpriteRenderer* sprite : row.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!sprite->SpriteName().empty()) {
            // Renderers without a sprite name have nothing to look up and are skipped. Inactive
            // pieces are included, so a sprite that does not appear in the picture is checked as
            // well.
            EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
                << sprite->Collection() << "/" << sprite->SpriteName() << " on " << sprite->gameObject().Name();
        }
}

}  // namespace
