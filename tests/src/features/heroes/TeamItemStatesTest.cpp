// What each team selection piece shows, made from its template in a real start: the slot's
// figure empty, with a hero, with a dungeon bonus, with the leader-bonus chip and after hero
// changes; the hero list's card under every sorting, with a bonus, without a portrait and in
// its states; the enemy preview's sizes; the team card's one hero card and its wobble.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Value.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/battle/presentation/HeroView.h"
#include "src/foundation/Formatting.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/HeroBaseInfo.h"
#include "src/model/FormulasModel.h"
#include "src/ui/OptionsController.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/TeamListItem.h"
#include "src/features/heroes/TeamSelectEnemyItem.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/DungeonBonusFrame.h"
#include "src/model/DungeonModel.h"
#include "tests/src/features/heroes/TeamItemsFixture.h"

namespace {

using teamitemstest::TeamItemsTest;

// Hands back the component found on the freshly made object, or null both when the template yields
// no object and when that object has no T. The object is not placed anywhere, so a test that taps
// it first calls WhereTheNextPanelStands.
template <class T>
T* Made(const char* path) {
    engine::GameObject* object = engine::Templates::Instantiate(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// The multiplier is applied to the raw maximum before formatting, so a bonus of 1.2 expects the
// short form of the raised number, not a raised short form. Damage below keeps the same order.
std::string Hp(const HeroData& hero, float mult) { return ZVTool::GetShortStringHeroHP(hero.GetMaxHP() * mult, 10); }
std::string Damage(const HeroData& hero, float mult) {
    return ZVTool::GetShortStringHeroDamage(hero.GetHeroDamage() * mult, 10);
}

// ---- the slot's figure --------------------------------------------------------------------

TEST_F(TeamItemsTest, AnEmptyFigureShowsTheDefaultPortraitAndNoHeroParts) {
    TeamSelectSlotRow& row = NewRow();
    TeamSelectSlotItem& figure = *row.ItemAt(1);
    // A hero goes in first so that emptying has something to undo. A figure fresh from NewRow is
    // already empty and would pass even if SetHero({}) did nothing.
    figure.SetHero({.hero = &Owned("Hero02")});
    ASSERT_NE(figure.View(), nullptr);
    figure.SetHero({});
    Frames(1);
    EXPECT_TRUE(figure.IsEmpty());
    EXPECT_EQ(figure.View(), nullptr) << "the hero view goes with the hero";
    EXPECT_EQ(figure.heroPortraitIcon->SpriteName(), "iconHeroDefault");
    for (const auto& part : figure.disableWhenEmpty) EXPECT_FALSE(part->ActiveSelf()) << part->Name();
    for (const auto& mark : figure.leaderGos) EXPECT_FALSE(mark->ActiveSelf()) << mark->Name();
    // Each display names its sprite by joining its base name and a rarity. Without a hero the
    // rarity falls back to Common, so the base "teamSlotBase" gives "teamSlotBaseCommon".
    for (const RaritySpriteDisplay& display : figure.spriteDisplays)
        EXPECT_EQ(display.sprite->SpriteName(), display.baseSpriteName + "Common");
    EXPECT_FALSE(figure.dungeonBonusFrame->ActiveSelf());
    // The check covers all the slots of the row, not only slot 1: emptying one figure must not
    // shift its neighbours.
    ExpectAllHome(row);
}

// One figure goes through four SetHero calls, each replacing what the last one drew: no bonus, an
// HP bonus, the same bonus under a blank tag, and a change put off by a frame. The order matters,
// because each step also shows that the state before it was cleared.
TEST_F(TeamItemsTest, AFigureShowsItsHeroAndTurnsTheBonusLineCyanOnlyWithADungeonBonus) {
    TeamSelectSlotRow& row = NewRow();
    TeamSelectSlotItem& figure = *row.ItemAt(0);
    HeroData& hero = Owned("Hero01");
    // The skill icon check further down reads the first unlocked skill, so the list must not be
    // empty.
    ASSERT_FALSE(hero.GetUnlockedActiveSkills().empty());
    // The tag and dungeon are given but the multipliers are left at their default. A tag alone
    // must not bring up the bonus frame.
    figure.SetHero({.hero = &hero, .bonusTag = "Human", .dungeonId = "Dungeon01"});
    EXPECT_EQ(figure.HeroID(), "Hero01");
    ASSERT_NE(figure.View(), nullptr);
    EXPECT_EQ(figure.View()->gameObject().Name(), "HeroView");
    EXPECT_EQ(figure.View()->transform().LocalScale().x, TeamSelectSlotItem::VIEW_SCALE);
    // The hero view is an object of its own, so it has to take over the figure's layer to be drawn
    // along with it.
    EXPECT_EQ(figure.View()->gameObject().Layer(), figure.gameObject().Layer());
    EXPECT_EQ(figure.levelText->text(), std::to_string(hero.level()));
    // HP and damage each carry their own colour tag, which lets one line turn cyan (#00FFFF) while
    // the other stays white (#FFFFFF).
    EXPECT_EQ(figure.statsText->text(), "<sprite=13> <color=#FFFFFF>" + Hp(hero, 1) + "</color>\n<sprite=14> <color=#FFFFFF>" +
                                            Damage(hero, 1) + "</color>");
    EXPECT_FALSE(figure.dungeonBonusFrame->ActiveSelf()) << "multipliers of 1 are no bonus";
    EXPECT_EQ(figure.spriteDisplays.front().sprite->SpriteName(), "teamSlotBase" + ZVTool::GetEnumString(hero.Rarity()));
    for (const auto& mark : figure.leaderGos) EXPECT_EQ(mark->ActiveSelf(), hero.IsLeader());
    EXPECT_EQ(figure.skillIcon->SpriteName(), "icon" + hero.GetUnlockedActiveSkills().front()->SkillID());

    // Only HP is raised here, so the expected text has a cyan HP line at 1.2 times the maximum and
    // a white damage line at 1.
    figure.SetHero({.hero = &hero, .hpMult = 1.2f, .bonusTag = "Human", .dungeonId = "DungeonWorld1"});
    EXPECT_TRUE(figure.dungeonBonusFrame->ActiveSelf());
    const auto* frame = figure.dungeonBonusFrame->GetComponent<DungeonBonusFrame>();
    ASSERT_TRUE(frame && frame->tagBackgroundSprite);
    EXPECT_EQ(frame->tagBackgroundSprite->color, DungeonModel::GetDungeonForegroundColourFromId("DungeonWorld1"))
        << "the frame wears its tower's colour";
    EXPECT_EQ(figure.statsText->text(), "<sprite=13> <color=#00FFFF>" + Hp(hero, 1.2f) +
                                            "</color>\n<sprite=14> <color=#FFFFFF>" + Damage(hero, 1) + "</color>");
    // The tag is one space, not an empty string, and the multiplier is still 1.2. The tag is
    // therefore the only thing that can hide the frame.
    figure.SetHero({.hero = &hero, .hpMult = 1.2f, .bonusTag = " ", .dungeonId = "Dungeon01"});
    EXPECT_FALSE(figure.dungeonBonusFrame->ActiveSelf()) << "a blank tag names no bonus";

    // Set while the panel is open: the slot changes one frame later.
    figure.SetHero({.hero = &Owned("Hero05"), .waitOneFrame = true});
    EXPECT_EQ(figure.View(), nullptr) << "the old view goes at once";
    // Until the next frame runs, the view is already gone while the id is still the old one, so a
    // reader of HeroID() in between gets Hero01.
    EXPECT_EQ(figure.HeroID(), "Hero01");
    Frames(1);
    EXPECT_EQ(figure.HeroID(), "Hero05");
    EXPECT_EQ(figure.spriteDisplays.front().sprite->SpriteName(), "teamSlotBaseUncommon");
    EXPECT_NE(figure.View(), nullptr);
}

TEST_F(TeamItemsTest, TheLeaderBonusChipSitsLowOrInTheMiddleAndHidesWithoutAHeroOrTag) {
    // The y value counts only for rows with shown set. The loop moves on before reading it for the
    // hidden ones, whose 0 is just a filler.
    struct Case {
        const char* name;
        bool gauntlet;
        bool bonusFrame;
        bool withHero;
        const char* tag;
        bool shown;
        float y;
    };
    // The dungeon frame and the gauntlet each move the chip to the middle on their own. The last
    // two rows take away the tag and the hero in turn, and either loss hides the chip.
    const Case cases[] = {
        {"plain", false, false, true, "Human", true, TeamSelectSlotItem::LEADER_BONUS_Y_POS_BOTTOM},
        {"dungeon frame", false, true, true, "Human", true, TeamSelectSlotItem::LEADER_BONUS_Y_POS_MIDDLE},
        {"gauntlet", true, false, true, "Human", true, TeamSelectSlotItem::LEADER_BONUS_Y_POS_MIDDLE},
        {"no tag", false, false, true, "", false, 0},
        {"no hero", false, false, false, "Human", false, 0},
    };
    HeroData& hero = Owned("Hero01");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own row: the gauntlet flag is fixed when the row is built, and the
        // "no hero" case relies on a figure that never held one.
        TeamSelectSlotRow& row = NewRow(c.gauntlet);
        TeamSelectSlotItem& figure = *row.ItemAt(0);
        // A multiplier of 1.5 together with the tag turns the dungeon frame on, while 1 leaves it
        // off. The hero is set before the chip, so SetLeaderBonus finds the frame in its final
        // state.
        if (c.withHero)
            figure.SetHero({.hero = &hero, .hpMult = c.bonusFrame ? 1.5f : 1, .bonusTag = "Human", .dungeonId = "D1"});
        figure.SetLeaderBonus(c.tag);
        EXPECT_EQ(figure.leaderBonusContainerGo->ActiveSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(figure.leaderBonusContainerRectTransform->AnchoredPosition().y, c.y);
        // The chip uses the white icon and gets its colour from the additive tint, so both the
        // sprite and addColor have to be right.
        EXPECT_EQ(figure.leaderBonusHeroTagListItem->heroTagSprite->SpriteName(), "iconHeroTagWhiteHuman");
        EXPECT_EQ(figure.leaderBonusHeroTagListItem->heroTagSprite->addColor,
                  TeamSelectSlotRow::LeaderBonusTagAdditiveColour);
    }
}

TEST_F(TeamItemsTest, AFigureRedrawsForItsOwnHerosChangesOnly) {
    TeamSelectSlotRow& row = NewRow();
    HeroData& own = Owned("Hero01");
    HeroData& other = Owned("Hero02");
    TeamSelectSlotItem& figure = *row.ItemAt(0);
    figure.SetHero({.hero = &own});
    // Hero levels are capped by the player's level, so the cap is lifted before the two syncs that
    // add 2 levels.
    RaisePlayerLevel(5);
    const std::string before = figure.levelText->text();
    heroes->SyncLevelXP(other.id(), other.level() + 2, 0);
    EXPECT_EQ(figure.levelText->text(), before) << "another hero's change leaves the figure alone";
    heroes->SyncLevelXP(own.id(), own.level() + 2, 0);
    EXPECT_EQ(figure.levelText->text(), std::to_string(own.level()));
    // Without this, the check above would also pass if the sync had changed nothing, since the
    // text and the level would both still be the old ones.
    EXPECT_NE(figure.levelText->text(), before);
}

// ---- the hero list's card -----------------------------------------------------------------

TEST_F(TeamItemsTest, TheHeroCardsStatLineFollowsTheSorting) {
    HeroData& hero = Owned("Hero01");
    // Two stars on top of the one the hero starts with make 3, the number the Star row below
    // expects to see lit.
    heroes->AddStar(hero, 2);
    ASSERT_EQ(hero.stars(), 3);
    // What a sorting should show: whether the stat container is on, its text, how many star
    // objects are lit, and whether the name is visible.
    struct Case {
        HeroSortingType sorting;
        bool container;
        std::string line;
        int stars;
        bool name;
    };
    // Worked out once before the loop with both multipliers at 1. It stays valid for every row
    // because nothing in the loop changes the hero.
    const std::string power =
        "<sprite=18> " + ZVTool::GetShortStringHeroDamage(FormulasModel::GetPowerLevel(hero, 1, 1), 10);
    // Star and Shards switch the container on but leave its text empty; Star lights star objects
    // instead. Level, Rarity and Name keep the container off, and Name shows the name in its
    // place.
    const Case cases[] = {
        {HeroSortingType::Level, false, "", 0, false},
        {HeroSortingType::Rarity, false, "", 0, false},
        {HeroSortingType::Star, true, "", 3, false},
        {HeroSortingType::Shards, true, "", 0, false},
        {HeroSortingType::PowerLevel, true, power, 0, false},
        {HeroSortingType::Damage, true, "<sprite=14> <color=#FFFFFF>" + Damage(hero, 1) + "</color>", 0, false},
        {HeroSortingType::HP, true, "<sprite=13> <color=#FFFFFF>" + Hp(hero, 1) + "</color>", 0, false},
        {HeroSortingType::Name, false, "", 0, true},
    };
    auto* card = Made<TeamSelectHeroItem>(TeamSelectHeroItem::kTemplate);
    for (const Case& c : cases) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.sorting));
        // Init takes a location, not a sorting, and looks up the sorting last stored for that
        // place, so the option has to be written first. The same card serves every row, which also
        // proves that parts shown for one sorting are switched off for the next.
        OptionsController::instance()->SetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral, c.sorting);
        card->Init(HeroSortingLocation::TeamSelectGeneral, &hero, TeamSelectHeroItem::State::Available);
        EXPECT_EQ(card->statsContainer->ActiveSelf(), c.container);
        // The cached text is optional. Reading it with an empty default treats a text that was
        // never set and one set to nothing alike.
        EXPECT_EQ(card->statsText->cachedText.value_or(""), c.line);
        int shown = 0;
        for (const auto& star : card->stars) shown += star->gameObject().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars);
        // The name is switched on and off through the text's parent object, so the parent is what
        // gets checked.
        EXPECT_EQ(card->nameText->transform().Parent()->gameObject().ActiveSelf(), c.name);
        if (c.name) {
            EXPECT_EQ(card->nameText->text(), hero.LocalizedName());
        }
        EXPECT_EQ(card->levelText->text(), std::to_string(hero.level()));
    }
}

TEST_F(TeamItemsTest, ABonusHeroCardShowsTheRaisedHpInCyanAndOthersInWhite) {
    OptionsController::instance()->SetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral, HeroSortingType::HP);
    HeroData& hero = Owned("Hero01");
    auto* bonus = Made<TeamSelectHeroItem>(TeamSelectHeroItem::kTemplate);
    // The multipliers are handed over before Init, which is the call that writes the stat line
    // from them.
    bonus->SetBonusActive(true, 1.5f, 1);
    EXPECT_EQ(bonus->statsText->text(), "") << "SetBonusActive draws nothing";
    bonus->Init(HeroSortingLocation::TeamSelectGeneral, &hero, TeamSelectHeroItem::State::Available);
    EXPECT_EQ(bonus->statsText->text(), "<sprite=13> <color=#00FFFF>" + Hp(hero, 1.5f) + "</color>");
    // Guards the test itself: if the short form rounded both values to the same string, the line
    // above could not tell a raised HP from a plain one.
    EXPECT_NE(Hp(hero, 1.5f), Hp(hero, 1));
    // A second card that was never given a bonus shows the same hero at a multiplier of 1, in
    // white.
    auto* plain = Made<TeamSelectHeroItem>(TeamSelectHeroItem::kTemplate);
    plain->Init(HeroSortingLocation::TeamSelectGeneral, &hero, TeamSelectHeroItem::State::Available);
    EXPECT_EQ(plain->statsText->text(), "<sprite=13> <color=#FFFFFF>" + Hp(hero, 1) + "</color>");
}

TEST_F(TeamItemsTest, TheHeroCardsStatesTintThePortraitAndShowTheirMarks) {
    HeroData& hero = Owned("Hero03");
    auto* card = Made<TeamSelectHeroItem>(TeamSelectHeroItem::kTemplate);
    WhereTheNextPanelStands(card->gameObject());
    int taps = 0;
    // The action is set once, ahead of the four Init calls, and the tap comes after them, so a
    // repeated Init has to leave it in place.
    card->SetButtonAction([&](TeamSelectHeroItem& tapped) {
        EXPECT_EQ(&tapped, card);
        ++taps;
    });
    using State = TeamSelectHeroItem::State;
    struct Case {
        State state;
        engine::Color colour;
        bool selected, duplicate;
    };
    // Three of the four states share the grey tint, so the marks tell them apart: Active has the
    // selected mark, LockedDuplicate has the duplicate mark, and Locked has neither.
    for (const Case& c : {Case{State::Available, TeamSelectHeroItem::kUsableColour, false, false},
                          Case{State::Active, TeamSelectHeroItem::kGreyedColour, true, false},
                          Case{State::Locked, TeamSelectHeroItem::kGreyedColour, false, false},
                          Case{State::LockedDuplicate, TeamSelectHeroItem::kGreyedColour, false, true}}) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.state));
        card->Init(HeroSortingLocation::TeamSelectGeneral, &hero, c.state);
        EXPECT_EQ(card->CurrentState(), c.state);
        EXPECT_EQ(card->heroSprite->color, c.colour);
        EXPECT_EQ(card->selectedSpriteGo->ActiveSelf(), c.selected);
        EXPECT_EQ(card->preventDuplicateSpriteGo->ActiveSelf(), c.duplicate);
    }
    // The loop leaves the card in LockedDuplicate, so this tap lands on a card that cannot be
    // picked and still reaches the action. Deciding what a tap means is up to the receiver, not
    // the card.
    Tap(*card->GetOnClickButton());
    EXPECT_EQ(taps, 1) << "the card hands every tap to the panel's action, whatever its state";
    EXPECT_EQ(card->spriteDisplays.front().sprite->SpriteName(), "HeroShardBorder" + ZVTool::GetEnumString(hero.Rarity()));

    card->SetLeaderBonus("Human");
    EXPECT_TRUE(card->leaderBonusContainerGo->ActiveSelf());
    // An empty tag has to take down a chip that is already showing, not merely leave a hidden one
    // alone.
    card->SetLeaderBonus("");
    EXPECT_FALSE(card->leaderBonusContainerGo->ActiveSelf());
}

TEST_F(TeamItemsTest, AHeroWithoutAPortraitShowsTheDefaultInACommonFrameWithItsStats) {
    OptionsController::instance()->SetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral, HeroSortingType::HP);
    // A rare hero whose skin has no art at all.
    const char* entry = R"({"SkinID": "NoSuchSkin", "AnimationID": "NoSuchSkin", "UnlockStar": 3, "Tags": ["Human"],
                            "ClassType": "Support", "HPBase": 48, "HPGrowthRate": 1.055, "DamageBase": 6.5,
                            "DamageGrowthRate": 1.055, "StartingBalls": 4, "Skills": []})";
    // The record is parsed from the JSON above instead of being looked up, because the test needs
    // a skin name that matches no art.
    auto base = HeroBaseInfo::FromDocument("HeroNoArt", engine::Value::FromJson(entry).Value().AsDictionary());
    ASSERT_TRUE(base);
    const HeroData hero("HeroNoArt", base.Value());
    auto* card = Made<TeamSelectHeroItem>(TeamSelectHeroItem::kTemplate);
    card->Init(HeroSortingLocation::TeamSelectGeneral, &hero, TeamSelectHeroItem::State::Available);
    EXPECT_EQ(card->heroSprite->SpriteName(), "iconHeroDefault");
    // The frame follows the missing portrait and not the hero's own rarity, so a rare hero still
    // gets the Common border.
    EXPECT_EQ(card->spriteDisplays.front().sprite->SpriteName(), "HeroShardBorderCommon");
    EXPECT_EQ(card->levelText->text(), std::to_string(hero.level()));
    EXPECT_EQ(card->statsText->text(), "<sprite=13> <color=#FFFFFF>" + Hp(hero, 1) + "</color>");
    // Keeps the comparison above meaningful: with an empty HP string it would pass on a line that
    // shows no number.
    EXPECT_FALSE(Hp(hero, 1).empty());
}

// ---- the enemy preview --------------------------------------------------------------------

TEST_F(TeamItemsTest, TheEnemyPreviewTakesItsFootprintsSizeWithinItsCaps) {
    struct Case {
        int width, height;
        engine::Vec2 layout;
        engine::Vec2 scale;
    };
    // The expected numbers fit a layout of at least 2.5 per axis and a sprite scale of 1.2 per
    // cell, capped at 2. For 3x1 the width gives a layout of 3 and a scale of 3.6 cut to 2, while
    // the height gives 2.5 and 1.2.
    for (const Case& c : {Case{1, 1, {2.5f, 2.5f}, {1.2f, 1.2f}}, Case{2, 2, {2.5f, 2.5f}, {2, 2}},
                          Case{3, 1, {3, 2.5f}, {2, 1.2f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string json = "{\"BaseType\": \"Generic\", \"Skin\": \"StoneBlock\", \"HPMult\": 1.5, \"Width\": " +
                                 std::to_string(c.width) + ", \"Height\": " + std::to_string(c.height) + "}";
        const EnemyBaseInfo enemy = EnemyBaseInfo::FromDocument("StoneBlock", engine::Value::FromJson(json).Value().AsDictionary());
        auto* item = Made<TeamSelectEnemyItem>(TeamSelectEnemyItem::kTemplate);
        // The 7 is the level used for the HP and the 2 is a further multiplier on it. The last
        // check of the loop rebuilds the text as GetEnemyHP(7, 1.5) times 2, where 1.5 is HPMult
        // from the JSON.
        item->Init(enemy, 7, 2);
        Frames(1);  // the view starts its animation
        const engine::Vec2 size = engine::RectTransform::On(item->gameObject()).SizeDelta();
        EXPECT_FLOAT_EQ(size.x, c.layout.x);
        EXPECT_FLOAT_EQ(size.y, c.layout.y);
        const engine::Vec3 scale = item->enemySprite->transform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        // The sprite is lifted in step with its scaled height: a scale of 1.2 puts it at 0.5, and
        // the capped scale of 2 at about 0.83.
        EXPECT_FLOAT_EQ(item->enemySprite->transform().LocalPosition().y, c.scale.y * 0.5f / 1.2f);
        // The current animation is optional and is dereferenced on the next line, so the test must
        // stop here if none is playing.
        ASSERT_TRUE(item->enemySprite->CurrentAnimEnum().has_value());
        EXPECT_EQ(*item->enemySprite->CurrentAnimEnum(), int64_t(EnemyAnimation::Idle)) << "idling";
        EXPECT_EQ(item->hpText->text(), "<sprite=13>" + ZVTool::GetShortStringEnemyHP(FormulasModel::GetEnemyHP(7, 1.5f) * 2));
    }
}

// ---- the team card ------------------------------------------------------------------------

TEST_F(TeamItemsTest, TheTeamCardMakesOneHeroCardAndWobblesOnlyWithAHero) {
    auto* team = Made<TeamListItem>(TeamListItem::kTemplate);
    WhereTheNextPanelStands(team->gameObject());
    HeroData& hero = Owned("Hero02");
    team->Init(&hero, 1, 3, HeroSortingType::Level, true, {});
    HeroListItem* card = team->Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->HeroID(), "Hero02");
    EXPECT_FLOAT_EQ(card->transform().LocalScale().x, TeamListItem::CARD_SCALE_SIZE);
    EXPECT_FALSE(card->button->Enabled()) << "the team card takes the taps";
    EXPECT_EQ(team->IconName(), "iconHero" + hero.SkinID());
    // The exact offset is not pinned down, only its range of 1 to 100 with both ends included.
    EXPECT_GE(team->Offset(), 1);
    EXPECT_LE(team->Offset(), 100);
    // A different hero goes into the same team card. The child count and the unchanged pointer
    // show that the hero card was refilled, not replaced or joined by a second one.
    team->Init(&Owned("Hero03"), 0, 0, HeroSortingType::Level, true, {});
    EXPECT_EQ(team->uiComponents->transform().Children().size(), 1u) << "a second Init reuses the hero card";
    EXPECT_EQ(team->Card(), card);
    EXPECT_EQ(card->HeroID(), "Hero03");

    TeamListItem* tapped = nullptr;
    team->OnClick = [&](TeamListItem& item) { tapped = &item; };
    // The inner hero card has its button switched off, so the touch has to arrive at the team
    // card's own button and report that card.
    Tap(*team->button);
    EXPECT_EQ(tapped, team);

    team->ShouldPulsateTeamListItem(true);
    Frames(10);
    // This reference is used to the end of the test, across another Init, so uiComponents must
    // remain the same object.
    const engine::Transform& sway = team->uiComponents->transform();
    EXPECT_GT(sway.LocalScale().x, 1.01f) << "the pop";
    EXPECT_NE(sway.LocalPosition().x, 0) << "the drift";
    // Forty frames after the start the pop has settled at its final scale, whereas the check at
    // ten frames only asks that growth has begun.
    Frames(30);
    EXPECT_NEAR(sway.LocalScale().x, TeamListItem::kPopScale, 1e-3f);
    team->ShouldPulsateTeamListItem(false);
    Frames(1);
    // Compared exactly, not within a tolerance: stopping puts scale and position back to their
    // rest values within one frame, with no remainder of the drift.
    EXPECT_EQ(sway.LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(sway.LocalPosition(), (engine::Vec3{0, 0, 0}));

    // A null hero is valid input and leaves an empty id. The wobble requested afterwards must then
    // be ignored, so the scale stays at exactly 1.
    team->Init(nullptr, 0, 0, HeroSortingType::Level, true, {});
    EXPECT_EQ(team->HeroID(), "");
    team->ShouldPulsateTeamListItem(true);
    Frames(5);
    EXPECT_EQ(sway.LocalScale(), (engine::Vec3{1, 1, 1})) << "no wobble without a hero";
}

}  // namespace
