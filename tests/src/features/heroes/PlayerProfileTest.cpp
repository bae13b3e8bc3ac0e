// The player's profile and the icon picker through the real game headless: the catalogue read
// from the game's own icon documents, the profile opened from the top bar's player slot, the
// portrait changed through the picker, and the sections a record fills or hides.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/model/PlayerInfo.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/account/AccountAreaPanels.h"
#include "src/features/heroes/BottomHeroListItem.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/heroes/IconPanelScript.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Checks the icon catalogue, the icon picker and the player's profile, and the way a choice
// travels between them. The catalogue gives the list of icons, the picker marks one and hands it
// to a callback on saving, and the profile sends it on and shows it once the reply arrives. The
// own profile is opened by tapping the top bar, while other profiles are built from a PlayerInfo
// so that level, xp, play time and teams can be set freely. Expected texts come from the models
// and the localization where possible.
std::vector<std::string> Ids(const std::vector<IconObject>& icons) {
    std::vector<std::string> ids;
    for (const IconObject& icon : icons) ids.push_back(icon.IconID);
    return ids;
}

class PlayerProfileTest : public herotest::HeroPanels {
protected:
    // The model is created on the first call and kept for the rest of the test, so every later
    // call sees the icon sets loaded by earlier ones.
    IconModel& Icons() {
        if (!icons) icons.emplace();
        return *icons;
    }
    std::optional<IconModel> icons;

    // The bar is checked with EXPECT and an early return because gtest's ASSERT macros can't be
    // used in a function that returns a value. Callers must therefore test the result for null.
    PlayerInfoPanelScript* OpenFromTopBar() {
        TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD();
        EXPECT_NE(bar, nullptr);
        if (!bar) return nullptr;
        Tap(*bar->playerBarItem);
        Frames(20);
        return Current<PlayerInfoPanelScript>();
    }
    // Gives the first active panel of type T, or null. Null doubles as the proof that a panel has
    // closed. With two panels of the same type open, it is the earlier one in the list that is
    // returned.
    template <class T>
    static T* Current() {
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (auto* found = dynamic_cast<T*>(panel)) return found;
        return nullptr;
    }
    // The factory's panel is returned unchecked, so callers test it for null. Nothing is closed
    // first: a test that calls this twice has both profiles open.
    PlayerInfoPanelScript* Open(const PlayerInfo& info, GameType team = GameType::MainGame) {
        PlayerInfoPanelScript* panel = ::HeroPanels::CreatePlayerInfoPanel(info, false, team);
        Frames(20);
        return panel;
    }
    // Only level, xp and play time vary. The fixed 3, 17 and 2 are the tower, star and medal
    // counts that the play time test reads back.
    static PlayerInfo Profile(int level, int experience, double playTime) {
        return PlayerInfo("", 3, experience, "", "", "", GuildRole::Leader, 0, 0, level, playTime, 2, 4,
                          "avatarShieldBlue", "", 17, 0, "Wren");
    }
};

// ---- the catalogue ---------------------------------------------------------------------------

TEST_F(PlayerProfileTest, IconsWithoutTheHiddenFlagAreKnownButNeverOffered) {
    // This has to come before the first GetIcons call for the player set, because that call loads
    // it and the lookup would then succeed.
    EXPECT_EQ(Icons().GetIconInfo("avatarSwordRed"), nullptr) << "the player set loads on first use";
    const std::vector<IconObject> offered = Icons().GetIcons(IconSet::Player, true);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front().IconID, "avatarSwordRed") << "document order";
    const std::vector<std::string> offeredIDs = Ids(offered);
    for (const char* hidden : {"avatarKeyBrown", "avatarLightningGold"}) {
        const IconObject* icon = Icons().GetIconInfo(hidden);
        ASSERT_NE(icon, nullptr) << hidden;
        EXPECT_TRUE(icon->IsHidden) << hidden;
        EXPECT_EQ(std::count(offeredIDs.begin(), offeredIDs.end(), hidden), 0) << hidden;
    }
    // Asking again must give the same number, which shows that filtering works on a copy and
    // doesn't remove hidden icons from the model.
    EXPECT_EQ(Icons().GetIcons(IconSet::Player, true).size(), offered.size()) << "the stored set is left whole";
    const std::vector<IconObject> all = Icons().GetIcons(IconSet::Player, false);
    // The difference is exactly the two hidden icons looked up above, so no other icon is held
    // back.
    EXPECT_EQ(all.size(), offered.size() + 2);
    EXPECT_EQ(all.back().IconID, "avatarKeyBrown");
    // No call in this test asks for the guild set, unlike the player set, which was null until
    // requested.
    EXPECT_EQ(Icons().GetIconInfo("emblemShieldGreen")->IconNameLocalizationID, "ICON_NAME_emblemShieldGreen")
        << "the guild set loads with the model";
}

TEST_F(PlayerProfileTest, IconDocumentsAreNamedBySetAndAMissingOneGivesNoIcons) {
    EXPECT_EQ(IconModel::GetIconFileName(IconSet::Player), "IconsPlayer");
    EXPECT_EQ(IconModel::GetIconFileName(IconSet::Guild), "IconsGuild");
    // 7 is cast to the enum to stand for a value with no document; it must give an empty name, and
    // an empty name loads no icons.
    EXPECT_EQ(IconModel::GetIconFileName(IconSet(7)), "");
    EXPECT_TRUE(Icons().LoadIcons(IconSet::Player, "").empty());
    EXPECT_TRUE(Icons().LoadIcons(IconSet::Player, "NoSuchIconDocument").empty());
    EXPECT_TRUE(log.Contains("\"NoSuchIconDocument\" is missing or not an object"));
}

// ---- the picker ------------------------------------------------------------------------------

TEST_F(PlayerProfileTest, ThePickerChoosesTheCurrentIconOrElseTheFirstAndSavesTheChosenOne) {
    const std::vector<IconObject> icons = Icons().GetIcons(IconSet::Player, true);
    std::string saved;
    // The icon passed as current is one of the hidden ones, so it is absent from the offered list
    // and the picker has to fall back to the first cell.
    IconPanelScript* picker = ::HeroPanels::CreateIconPanelScript(
        "avatarKeyBrown", [&saved](const IconObject& icon) { saved = icon.IconID; }, IconModel::kPlayerIconCollection,
        icons);
    ASSERT_NE(picker, nullptr);
    Frames(20);
    EXPECT_EQ(Text(picker->title), LocalizationModel::GetLocalizedString("ICON_PANEL_TITLE_PlayerIcons"));
    ASSERT_EQ(picker->Cells().size(), icons.size());
    EXPECT_EQ(picker->SelectedGridItem(), picker->Cells().front().Get()) << "a hidden current icon is not in the list";
    EXPECT_TRUE(picker->Cells().front()->selectedOverlay->ActiveSelf());

    // The cell is used by reference only while the picker is open; after the save, the check goes
    // back to the copied icon list.
    IconGridItem& third = *picker->Cells()[2];
    Tap(*third.clickableArea);
    EXPECT_EQ(picker->SelectedGridItem(), &third);
    EXPECT_FALSE(picker->Cells().front()->selectedOverlay->ActiveSelf());
    EXPECT_EQ(picker->description->cachedText, "ICON_DESC_" + icons[2].IconID) << "not the unlock text's id";
    EXPECT_EQ(third.iconSprite->SpriteName(), icons[2].IconID);

    Tap(*picker->saveButton);
    Frames(2);
    EXPECT_EQ(saved, icons[2].IconID);
    EXPECT_EQ(Current<IconPanelScript>(), nullptr) << "saving closes the picker";

    // An empty callback is enough here, as this picker is only opened to see its selection and
    // never saved. The icon at index 4 is in the list, so its own cell is chosen and not the
    // first.
    IconPanelScript* again = ::HeroPanels::CreateIconPanelScript(icons[4].IconID, {}, IconModel::kPlayerIconCollection, icons);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SelectedGridItem(), again->Cells()[4].Get());
}

TEST_F(PlayerProfileTest, ThePickerRefusesAnEmptyList) {
    EXPECT_EQ(::HeroPanels::CreateIconPanelScript("", {}, IconModel::kPlayerIconCollection, {}), nullptr);
    EXPECT_TRUE(log.Contains("List of icons to display was empty."));
}

// ---- the profile -----------------------------------------------------------------------------

TEST_F(PlayerProfileTest, ThePlayerSlotOpensTheOwnProfileWithTheModelsFigures) {
    // Name and icon are set before the profile opens, so this covers what it reads from the model
    // at the start, not how it follows later changes.
    Player().UpdatePlayerNameUI("Marigold");
    Player().UpdatePlayerIconUI("avatarFlameOrange");
    PlayerInfoPanelScript* panel = OpenFromTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsUsersOwnAccount());
    EXPECT_EQ(Text(panel->playerName), "Marigold");
    EXPECT_EQ(Text(panel->levelText), std::to_string(Player().Level()));
    EXPECT_EQ(Text(panel->heroCount), std::to_string(heroes->GetAllUnlockedHeroes().size()));
    EXPECT_EQ(panel->portraitIcon->SpriteName(), "avatarFlameOrange");
    EXPECT_TRUE(panel->editPortraitButton->interactable);
    EXPECT_FALSE(panel->teamContainer->ActiveSelf()) << "the own profile carries no hero teams";
    EXPECT_FALSE(panel->guildContainer->ActiveSelf());
    ExpectReadable();

    // Owned heroes first, each part in id order.
    const auto& rows = panel->HeroRows();
    ASSERT_EQ(rows.size(), heroes->GetAllHeroes().size());
    std::vector<const HeroData*> order;
    for (HeroData* hero : heroes->GetAllHeroes()) order.push_back(hero);
    // Heroes that differ in being unlocked are ordered by that alone, and the id decides only
    // within each part. An unlocked Hero03 comes before a locked Hero02, while two locked ones go
    // by id.
    std::stable_sort(order.begin(), order.end(), [](const HeroData* a, const HeroData* b) {
        return a->IsUnlocked() != b->IsUnlocked() ? a->IsUnlocked() : a->id() < b->id();
    });
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->heroIcon->SpriteName(), order[i]->IconID()) << i;
}

TEST_F(PlayerProfileTest, TheBarsColliderStaysOverTheBarWhileTheProfileIsOpen) {
    TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD();
    ASSERT_NE(bar, nullptr);
    PlayerInfoPanelScript* panel = OpenFromTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(bar->activePanelCollider->ActiveSelf());
    // The profile is closed with its own button, and the bar must notice that and switch its
    // collider off again.
    Tap(*panel->smallCloseButton);
    Frames(3);
    EXPECT_EQ(Current<PlayerInfoPanelScript>(), nullptr);
    EXPECT_FALSE(bar->activePanelCollider->ActiveSelf());
}

TEST_F(PlayerProfileTest, TheNameButtonOpensTheNamePanelAndANewNameShowsAtOnce) {
    PlayerInfoPanelScript* panel = OpenFromTopBar();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel->playerName), LocalizationModel::GetLocalizedString("PLAYER")) << "no name yet";
    ASSERT_TRUE(panel->editPlayerNameButton->gameObject().ActiveSelf());
    Tap(*panel->editPlayerNameButton);
    Frames(20);
    EXPECT_NE(Current<EditPlayerNamePanelScript>(), nullptr);
    // The profile isn't reopened and no frame runs before the check, so the open panel itself must
    // react to the change.
    Player().UpdatePlayerNameUI("Bramble");
    EXPECT_EQ(Text(panel->playerName), "Bramble");
}

TEST_F(PlayerProfileTest, AChosenPortraitReachesTheProfileAndThePlayerOnceTheOfflineBackendAccepts) {
    PlayerInfoPanelScript* panel = OpenFromTopBar();
    ASSERT_NE(panel, nullptr);
    // The list records each notification, so the comparison below fails on a second one as well as
    // on a missing or wrong one.
    std::vector<std::string> heard;
    engine::Subscription listener =
        Player().PlayerIconChangedDelegate.Subscribe([&heard](const std::string& icon) { heard.push_back(icon); });
    // The count is taken before the save so that the test can tell at the end whether the request
    // was answered or is still queued.
    const size_t queued = ServerAPI::GetQueueCount();

    Tap(*panel->editPortraitButton);
    Frames(20);
    IconPanelScript* picker = Current<IconPanelScript>();
    ASSERT_NE(picker, nullptr);
    IconGridItem& skull = *picker->Cells()[5];
    // The id is copied out now, because the picker that owns the cell is gone once the choice is
    // saved.
    const std::string chosen = skull.Icon()->IconID;
    Tap(*skull.clickableArea);
    Tap(*picker->saveButton);
    EXPECT_TRUE(heard.empty()) << "the portrait waits for the reply";
    // These two frames give the offline backend time to answer; the model, the open profile and
    // the listener are all updated by then.
    Frames(2);

    EXPECT_EQ(heard, std::vector<std::string>{chosen});
    EXPECT_EQ(Player().IconID(), chosen);
    EXPECT_EQ(panel->portraitIcon->SpriteName(), chosen);
    EXPECT_EQ(panel->SelectedPortraitIcon()->IconID, chosen);
    EXPECT_EQ(Player().GetPlayerInfo().PlayerIcon, chosen) << "the next profile opens with it";
    EXPECT_EQ(ServerAPI::GetQueueCount(), queued) << "the offline backend answered";
}

TEST_F(PlayerProfileTest, TheXpLineShowsTheNextLevelsNeedOrTheMaximum) {
    PlayerInfoPanelScript* below = Open(Profile(2, 5, 0));
    ASSERT_NE(below, nullptr);
    const int needed = Player().GetRequiredXP(2);
    EXPECT_EQ(Text(below->xpText), ZVTool::FormatLargeNumber(5) + " / " + ZVTool::FormatLargeNumber(needed) + " " +
                                       LocalizationModel::GetLocalizedString("EXP"));
    // The scale is the share of the level already earned: 5 of a needed 20 would give 0.25.
    const float fill = 5.0f / float(needed);
    EXPECT_FLOAT_EQ(below->xpBarSprite->transform().LocalScale().x, fill);
    const float width = below->xpBarSprite->size.x;
    // Subtracting half the drawn width from the centre gives the left edge, which must stay at
    // -width / 2. For a bar 100 wide filled by 0.25, the centre sits at -37.5 and the edge at
    // -37.5 - 12.5 = -50.
    EXPECT_NEAR(below->xpBarSprite->transform().LocalPosition().x - width * fill / 2, -width / 2, 1e-4f)
        << "the bar fills from its left end, not about its middle";

    // The xp is 0 here, yet at the highest level the bar is full and centred at 0, so the fill
    // doesn't come from the xp.
    PlayerInfoPanelScript* top = Open(Profile(Player().MaxLevel(), 0, 0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->xpText->cachedText, "MAX_LEVEL_REACHED");
    EXPECT_FLOAT_EQ(top->xpBarSprite->transform().LocalScale().x, 1);
    EXPECT_NEAR(top->xpBarSprite->transform().LocalPosition().x, 0, 1e-4f);
}

TEST_F(PlayerProfileTest, PlayTimeShowsOnlyWhenThereIsSome) {
    PlayerInfoPanelScript* none = Open(Profile(3, 0, 0));
    ASSERT_NE(none, nullptr);
    // The value's parent is checked, so the whole row has to disappear and not just the number.
    EXPECT_FALSE(none->playtimeValue->transform().Parent()->gameObject().ActiveSelf());
    EXPECT_EQ(Text(none->campaignStarCount), "17");
    EXPECT_EQ(Text(none->maxTowerCount), "3");
    EXPECT_EQ(Text(none->campaignMedalsValue), "2");

    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so the formatted time has a part for each
    // unit.
    PlayerInfoPanelScript* some = Open(Profile(3, 0, 3725));
    ASSERT_NE(some, nullptr);
    EXPECT_TRUE(some->playtimeValue->transform().Parent()->gameObject().ActiveSelf());
    EXPECT_EQ(Text(some->playtimeValue), ZVTool::ShowTimeSpan(std::chrono::seconds(3725)));
}

TEST_F(PlayerProfileTest, AnotherPlayersTeamShowsItsHeroesOrHidesEverySlot) {
    const int slots = ServerVarsModel::MaxHerosPerTeam;
    // The team below has three heroes, so at least four slots are needed for one to stay unused
    // and be checked as hidden.
    ASSERT_GE(slots, 4);
    engine::List three;
    for (const char* id : {"Hero01", "Hero02", "Hero03"})
        three.emplace_back(engine::Dictionary{{"hero_id", id}, {"level", 4}, {"stars", 1}});
    PlayerInfo other = Profile(5, 0, 0);
    other.SupportCode = "OTHER1";
    // Only the campaign team is given. The same profile opened for a tournament finds no team of
    // its own, which leads to the logged error and the empty slots further down.
    other.HeroTeams = engine::Dictionary{{"campaign1", three}};

    PlayerInfoPanelScript* campaign = Open(other);
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(campaign->IsUsersOwnAccount());
    EXPECT_FALSE(campaign->editPortraitButton->interactable);
    EXPECT_FALSE(campaign->practiceButton->gameObject().ActiveSelf());
    ASSERT_TRUE(campaign->teamContainer->ActiveSelf());
    ASSERT_EQ(int(campaign->heroListItems.size()), slots);
    // Slots 0 to 2 hold the three heroes in list order, and every slot from 3 on is hidden.
    for (int i = 0; i < slots; ++i)
        EXPECT_EQ(campaign->heroListItems[size_t(i)]->gameObject().ActiveSelf(), i < 3) << i;
    EXPECT_EQ(campaign->heroListItems[1]->HeroID(), "Hero02");
    EXPECT_EQ(campaign->heroesTitle->cachedText, "PLAYERINFOPANEL_CAMPAIGN_HEROES");

    PlayerInfoPanelScript* tournament = Open(other, GameType::Tournament);
    ASSERT_NE(tournament, nullptr);
    EXPECT_TRUE(log.Contains("Error converting HeroTeam server call in PlayerInfoPanel"));
    // Not even the campaign heroes may appear here as a substitute for the absent team.
    for (const auto& slot : tournament->heroListItems) EXPECT_FALSE(slot->gameObject().ActiveSelf());
}

TEST_F(PlayerProfileTest, AServerProfileReadsEveryKeyWithItsDefault) {
    // Only five keys are given, so the score, guild code and teams checked at the end must come
    // from their defaults.
    const PlayerInfo parsed(engine::Dictionary{{"username", "Tamsin"}, {"level", 9}, {"guild_role", 2},
                                               {"TotalActivePlayTime", 61.5}, {"avatar_id", "avatarGemYellow"}});
    EXPECT_EQ(parsed.Username, "Tamsin");
    EXPECT_EQ(parsed.Level, 9);
    // The role arrives as the plain number 2 and is turned into the enum value.
    EXPECT_EQ(parsed.Role, GuildRole::Elder);
    EXPECT_DOUBLE_EQ(parsed.TotalActiveGameTime, 61.5);
    EXPECT_EQ(parsed.PlayerIcon, "avatarGemYellow");
    EXPECT_EQ(parsed.Score, 0);
    EXPECT_TRUE(parsed.GuildCode.empty());
    EXPECT_TRUE(parsed.HeroTeams.Empty());
}

}  // namespace
