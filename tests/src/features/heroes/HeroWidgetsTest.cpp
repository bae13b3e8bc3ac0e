// The small hero widgets: tag chips shown only when their icon exists, the shard icon's
// portrait and rarity frame, the selector item's tap bound once whenever it wakes, and the
// hero card's looks of an owned hero, a locked one and one that can be unlocked.

#include <gtest/gtest.h>

#include "engine/resources/Templates.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/Formatting.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

// Checks the small hero widgets one at a time, building chips, shard icons and selector items by
// hand and the card from its template. Handles are filled in by the test before a widget is
// initialised, since a bare component has no parts of its own. What a widget shows is then read
// back from its sprites, texts and active flags. Several tests initialise the same widget again,
// so a later state must fully replace the earlier one.
class HeroWidgetsTest : public testsupport::HeroScreenTest {
protected:
    HeroTagListItem* NewChip(bool withName) {
        engine::GameObject* object = engine::GameObject::Create("Chip");
        auto* chip = object->AddComponent<HeroTagListItem>();
        chip->heroTagSprite = engine::Handle<engine::SpriteRenderer>(
            engine::GameObject::Create("Icon", &object->transform())->AddComponent<engine::SpriteRenderer>());
        if (withName) chip->heroTagNameText = engine::Handle<ZVText>(NewLabel());
        return chip;
    }
};

TEST_F(HeroWidgetsTest, TagChipsShowTheHerosTagsWithIconsAndHideTheRest) {
    HeroData& hero = Hero("Hero01");
    ASSERT_GE(hero.GetTags().size(), 2u);
    std::vector<HeroTagListItem*> chips;
    // Two chips more than there are tags: with 3 tags there are 5 chips, and those at index 3 and
    // 4 must end up hidden.
    for (size_t i = 0; i < hero.GetTags().size() + 2; ++i) chips.push_back(NewChip(true));
    HeroUISetters::SetTagDisplay(&hero, chips);
    for (size_t i = 0; i < chips.size(); ++i) {
        const bool tagged = i < hero.GetTags().size();
        EXPECT_EQ(chips[i]->gameObject().ActiveSelf(), tagged) << i;
        if (tagged) {
            // The comparison is with the text id built from the tag, so it holds in whatever
            // language the game runs.
            EXPECT_EQ(chips[i]->heroTagNameText->cachedText, "HERO_TAG_" + hero.GetTags()[i]);
            EXPECT_EQ(chips[i]->heroTagSprite->SpriteName(), "iconHeroTag" + hero.GetTags()[i]);
        }
    }

    HeroTagListItem* bare = NewChip(false);
    // The true argument shows up as "White" in the sprite name below, where the chips above got
    // the plain "iconHeroTag" prefix. The name is set even though the call returns false.
    EXPECT_FALSE(bare->Init("NoSuchTag", true, engine::Color{1, 0, 0, 1}, std::nullopt))
        << "a tag without an icon reports false";
    EXPECT_EQ(bare->heroTagSprite->SpriteName(), "iconHeroTagWhiteNoSuchTag") << "a chip without a name sets its icon";
    EXPECT_EQ(bare->heroTagSprite->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(HeroWidgetsTest, TheShardIconShowsThePortraitInTheFrameOfTheRarity) {
    HeroData& hero = Hero("Hero01");
    engine::GameObject* object = engine::GameObject::Create("Shard");
    auto* icon = object->AddComponent<HeroShardVisualsScript>();
    icon->heroImage = engine::Handle<engine::SpriteRenderer>(
        engine::GameObject::Create("Portrait", &object->transform())->AddComponent<engine::SpriteRenderer>());
    icon->shardBorder = engine::Handle<engine::SpriteRenderer>(object->AddComponent<engine::SpriteRenderer>());
    icon->Init(hero);
    EXPECT_EQ(icon->heroImage->SpriteName(), "iconHero" + hero.SkinID());
    EXPECT_EQ(icon->heroImage->Collection(), "Heroes");
    EXPECT_EQ(icon->shardBorder->SpriteName(), "HeroShardBorder" + ZVTool::GetEnumString(hero.Rarity()));
    // This overload takes an id and a rarity, so a shard can be drawn without a HeroData. The
    // second call must replace the frame left by the first.
    icon->Init("Squire", HeroData::RarityEnum::Legendary);
    EXPECT_EQ(icon->shardBorder->SpriteName(), "HeroShardBorderLegendary");
}

TEST_F(HeroWidgetsTest, TheSelectorItemBindsItsTapOnceWhetherItWakesBeforeOrAfterInit) {
    HeroData& hero = Hero("Hero01");
    for (bool initBeforeWaking : {true, false}) {
        SCOPED_TRACE(initBeforeWaking ? "init, then wake" : "wake, then init");
        engine::GameObject* object = engine::GameObject::Create("Selector");
        // The object is switched off before its components are added, so that waking happens at
        // SetActive(true) below and the test can put Init on either side of it.
        object->SetActive(false);
        auto* item = object->AddComponent<HeroSelectorItem>();
        auto* click = object->AddComponent<engine::Clickable>();
        item->clickHandler = engine::Handle<engine::Clickable>(click);
        // The actions capture these counters by reference, so the item is destroyed at the end of
        // the same pass, while they still exist.
        int first = 0, second = 0;
        if (initBeforeWaking) item->Init(hero, [&] { ++first; });
        object->SetActive(true);
        if (!initBeforeWaking) item->Init(hero, [&] { ++first; });
        ASSERT_TRUE(click->Click());
        // A tap bound both on waking and in Init would run the action twice and give 2 here.
        EXPECT_EQ(first, 1);
        item->Init(hero, [&] { ++second; });
        click->Click();
        EXPECT_EQ(first, 1) << "a second Init replaces the action";
        EXPECT_EQ(second, 1);
        engine::Destroy(object);
        Frames(1);
    }
}

TEST_F(HeroWidgetsTest, TheCardShowsAnOwnedHeroALockedOneAndOneThatCanBeUnlocked) {
    engine::GameObject* object = engine::Templates::Instantiate(HeroListItem::kTemplate);
    HeroListItem* card = object->GetComponent<HeroListItem>();
    HeroData& owned = Hero("Hero01");
    ASSERT_TRUE(owned.IsUnlocked());
    card->Init(&owned, HeroSortingType::HP, {owned.GetTags().front()});
    EXPECT_EQ(card->heroName->text(), owned.LocalizedName());
    EXPECT_EQ(card->heroIcon->SpriteName(), owned.IconID());
    EXPECT_FALSE(card->lockedOverlay->ActiveSelf());
    EXPECT_TRUE(card->levelText->gameObject().ActiveSelf());
    EXPECT_TRUE(card->highlight->ActiveSelf()) << "one of its tags is highlighted";
    EXPECT_EQ(card->statText->text(), ZVTool::GetShortStringHeroHP(owned.GetMaxHP(), 100));
    // The card still shows Hero01, so an update for Hero02 is a mismatch that has to be logged.
    card->UpdateView("Hero02", HeroSortingType::HP, false);
    EXPECT_TRUE(log.Contains("Trying to update a hero list item that is different from the id passed in"));

    HeroData& locked = Hero("Hero02");
    ASSERT_FALSE(locked.IsUnlocked());
    // This Init passes no tags, so the highlight that the first hero's tag switched on has to go
    // off again.
    card->Init(&locked, HeroSortingType::Level);
    EXPECT_TRUE(card->lockedOverlay->ActiveSelf());
    EXPECT_FALSE(card->levelText->gameObject().ActiveSelf());
    EXPECT_FALSE(card->unlockButtonWithCostContainer->ActiveSelf());
    EXPECT_FALSE(card->highlight->ActiveSelf());
    // Adding the full requirement is enough whatever number of shards the hero already has. The
    // hero stays locked; what changes is that the unlock button appears on the next update.
    heroes->AddShards(locked.id(), heroes->GetShardsRequirementForHero(locked));
    card->UpdateView(locked.id(), HeroSortingType::Level, false);
    EXPECT_TRUE(card->unlockButtonWithCostContainer->ActiveSelf());

    // A null hero empties the card: no id, and the default icon in place of the last hero's.
    card->Init(nullptr, HeroSortingType::Level);
    EXPECT_EQ(card->HeroID(), "");
    EXPECT_EQ(card->heroIcon->SpriteName(), HeroListItem::kDefaultIcon);
}

}  // namespace
