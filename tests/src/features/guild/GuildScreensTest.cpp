// The guild tab and its panels in a real start, driven as a player drives them: the tab's
// views without a server, below the guild level, without a guild and in one; every panel's
// parts laid out apart with their texts inside their boxes; a guild mate's chat line after a
// poll; an officer's action the server refuses.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/guild/GuildInfoPanel.h"
#include "src/features/guild/GuildLeaderboardPanel.h"
#include "src/features/guild/GuildMenu.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/guild/GuildSearchPanels.h"
#include "src/features/guild/GuildSettingsPanel.h"
#include "src/features/guild/RegionSelectPanel.h"
#include "src/features/guild/chat/GuildChat.h"
#include "src/features/guild/runes/GuildRuneWidgets.h"
#include "src/features/heroes/PlayerInfoPanelGuildActions.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "engine/render/TextLayout.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildLeaderboard.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRequests.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "src/app/LocalizationModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerSettings.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/ui/TabMenuPages.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

/// A guild object as the server sends it: two members, the first `leaderCode`'s.
std::string GuildObject(const std::string& name, const std::string& leaderCode) {
    // `name` is spliced in as raw JSON, so a caller passes the quotes with it, as in R"("Night
    // Owls")", while `leaderCode` lands between quotes already written here and comes bare.
    // Neither is escaped. The passcode is a JSON string, because a number would lose the leading
    // zeros of 0042.
    return R"({"code":"G7K2","name":)" + name + R"(,"description":"We <i>bounce</i> & win","location_code":"EU",
        "icon":"emblemStarGold","score":1234,"min_player_score":10,"max_member_size":30,"is_private":true,
        "passcode":"0042","members":[
          {"code":")" + leaderCode + R"(","name":"Ada","role":0,"level":12,"avatar_id":"","score":40},
          {"code":"P-OTHER","name":"<color=red>Bo</color>","role":3,"level":7,"avatar_id":"","score":3}]})";
}

// Starts the game in the menus and adds the steps the guild tests share. The server setting, the
// account, the guild model and the tab bar are reached through statics and singletons, so the
// helpers pass little between them, and their order matters: the server and account first, then
// the level, then the tab or the guild.
class GuildScreens : public paneltest::InTheMenus {
protected:
    // The setting is static and outlives a test, whereas the loopback server it named is a local
    // of the test body and is already destroyed when this runs.
    void TearDown() override { ServerSettings::Use(""); }

    GuildMenu* Menu() {
        // A missing tab bar, page list or page gives null, so a test can fail on an assertion
        // instead of crashing on the way to the menu.
        const TabMenu* tabs = TabMenu::instance();
        engine::GameObject* page = tabs && tabs->pages ? tabs->pages->pages[size_t(Tab::Guild)].Get() : nullptr;
        return page ? page->GetComponentInChildren<GuildMenu>(true) : nullptr;
    }
    void OpenGuildTab() {
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // caller still runs on.
        ASSERT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Guild));
        Engine().RunFrames(30);  // the slide
    }
    /// The game speaks to `server`, as `--server` makes it, signed in as the player "P-ME".
    void UseServer(const testsupport::LoopbackHttpServer& server) {
        ASSERT_EQ(ServerSettings::Use(server.Root()), "");
        const engine::Dictionary account{{"player_id", engine::Value("1")}, {"code", engine::Value("P-ME")},
                                         {"session_token", engine::Value("t")}};
        AccountModel::CreateAccount(&account);
        // This code has to equal the one StoreGuild hands to GuildObject as the leader's. It is
        // how the player is found among the members, and with another code GuildModel's Me() would
        // not be the leader Ada.
        ASSERT_EQ(GuildRequests::Get().supportCode(), "P-ME");
    }
    /// The player's guild, as the server described it.
    std::shared_ptr<Guild> StoreGuild(const std::string& name = R"("Night Owls")") {
        // `parsed` is a named local because TryGet gives a pointer, which needs the value behind
        // it alive while CreateGuild reads it.
        const engine::Value parsed = engine::Value::FromJson(GuildObject(name, "P-ME")).Value();
        auto guild = Guild::CreateGuild(parsed.TryGet<engine::Dictionary>());
        GuildModel::instance()->UpdateMyGuild(guild, false);
        // Views that follow the model get two frames to take up the new guild before a test looks
        // at them.
        Engine().RunFrames(2);
        return guild;
    }
    /// The player's guild on the guild tab, `server` answering, and the tab's chat.
    GuildChat* OpenChat(const testsupport::LoopbackHttpServer& server) {
        // The server comes first so that the calls the tab and chat make go to it. The guild is
        // stored last, with the tab already showing, so the switch to the in-guild view happens on
        // an open page.
        UseServer(server);
        RaisePlayerLevel(ServerVarsModel::GuildUnlockPlayerLevel);
        OpenGuildTab();
        StoreGuild();
        return Menu()->guildMenu->chat.Get();
    }
    /// Steps until `done`, the replies coming over a socket.
    /// Steps until `done`: at least `frames` frames, and on a slow (sanitized, loaded) machine
    /// for up to 20 s of wall time, so that the loopback server's reply has time to come.
    bool Until(const std::function<bool()>& done, int frames = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop gives up when both limits are spent, the frames and the 20 s. If 600 steps take
        // one second, it keeps stepping for 19 more, so a condition that stays false costs the
        // full wall time, while one that comes true ends the wait at once.
        for (int frame = 0; !done() && (frame < frames || std::chrono::steady_clock::now() < deadline); ++frame) {
            Engine().Step();
            // The reply travels in real time, not in game frames. Without the pause a fast machine
            // would spin through its frames while the socket has had hardly any time to deliver.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition that the last step made true still
        // counts.
        return done();
    }
    /// Saves what the screen shows, for a person to look at.
    void Screenshot(const std::string& name) {
        auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("guild-" + name + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    // A null label reads as an empty text, so a missing one fails a comparison with real words
    // instead of crashing the run.
    static std::string Shown(const engine::Handle<ZVText>& label) { return label ? label->text() : std::string(); }
    /// What a label draws for a player's text: its characters as the player wrote them, and
    /// true when no part of it would be read as a tag.
    static std::pair<std::string, bool> Drawn(const engine::Handle<ZVText>& label) {
        // A label's stored text can differ from what the player wrote, since it may carry
        // characters that keep a '<' from opening a tag. Written gives the player's own text back,
        // and PlainText leaving the stored text unchanged means that no tag was found in it. Both
        // halves matter: the first alone would also hold for a text that is drawn as markup.
        const std::string shown = Shown(label);
        return {PlayerText::Written(shown), engine::PlainText(shown) == shown};
    }
};

// ---- the layout checks ----------------------------------------------------------------------------

/// The drawn rectangle of an active part with something to show (a sprite, a text or a tap area).
bool Shows(const engine::GameObject& object) {
    // The RectTransform is required because ExpectLaidOut takes the world rectangle of what passes
    // here without a null check. A bare container with none of the three visible components is not
    // compared itself, but its children still are.
    return object.ActiveInHierarchy() && object.GetComponent<engine::RectTransform>() &&
           (object.GetComponent<engine::SpriteRenderer>() || object.GetComponent<engine::TextRenderer>() ||
            object.GetComponent<engine::Clickable>());
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The slack is taken off on both axes, and the parts must cross on both to count. With one
    // part spanning x 0 to 10, a neighbour starting at 9.995 only touches, since 9.995 + 0.01 is
    // not below 10, while one starting at 9.98 overlaps.
    constexpr float kTouch = 0.01f;  // parts may touch
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

/// The children of `parent` that show, apart from the ones named in `exempt`, a text input's
/// typed text and hint (which take turns in one box) and a rune badge's rarity mark (in its
/// icon's corner), lie apart; then the same holds inside each of them, down the tree. Every
/// text shown keeps inside its box.
void ExpectLaidOut(const engine::GameObject& parent, std::vector<std::string> exempt = {}) {
    // The list is passed by value and handed down, so a name exempted by the caller is exempt at
    // every depth below it. Each level adds the three names again, which changes nothing, as the
    // list is only searched for a match.
    exempt.insert(exempt.end(), {"Typed", "Placeholder", "RarityIcon"});
    std::vector<const engine::GameObject*> parts;
    for (const engine::Transform* child : parent.transform().Children()) {
        const engine::GameObject& part = child->gameObject();
        // Skipping here leaves out the whole subtree, so hidden views and closed sections cannot
        // fail the check.
        if (!part.ActiveInHierarchy()) continue;
        const auto* text = part.GetComponent<engine::TextRenderer>();
        // A maxWidth of zero or less gives no box to measure against, and an empty text has
        // nothing to measure. The check comes before the exemption, so a title that may overlap
        // its neighbours must still fit its own box.
        if (text && !text->text.empty() && text->maxWidth > 0) {
            SCOPED_TRACE(part.Name() + ": " + text->text);
            EXPECT_LE(text->RenderedWidth(), text->maxWidth + 1e-3f);
            // Height is held to the box just for labels that size themselves to it; for the others
            // the width is the limit checked here.
            if (text->autoSize) {
                EXPECT_LE(text->RenderedHeight(), text->maxHeight + 1e-3f);
            }
        }
        // Exemption takes the part out of the pairwise comparison and nothing more: the recursion
        // on the next line still goes into it.
        if (std::find(exempt.begin(), exempt.end(), part.Name()) == exempt.end() && Shows(part)) parts.push_back(&part);
        ExpectLaidOut(part, exempt);
    }
    // Compares each pair of siblings once, so four parts make six comparisons. A child is not
    // compared with its parent, which it normally lies on, nor with the children of its parent's
    // siblings. World rectangles put both parts in one space whatever their own scales and
    // offsets.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect a = parts[i]->GetComponent<engine::RectTransform>()->WorldRect();
            const engine::Rect b = parts[j]->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_FALSE(Overlap(a, b)) << parent.Name() << ": " << parts[i]->Name() << " over " << parts[j]->Name();
        }
}

// ---- the tab ----------------------------------------------------------------------------------------

TEST_F(GuildScreens, WithoutAServerTheTabSaysGuildsNeedOneAndOffersNothingToTap) {
    OpenGuildTab();
    GuildMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TabMenu::instance()->currentTab, Tab::Guild) << "the tab opens, below the guild level too";
    EXPECT_EQ(menu->ShownView(), GuildMenu::View::NoServer);
    EXPECT_EQ(Shown(menu->noServerText),
              "A guild is made of other players, and they meet on a game server. This game is playing offline, "
              "without a server, so there is no guild to found or to join here.");
    std::vector<engine::Clickable*> live;
    // A std::function, as the lambda has to call itself by name. An inactive object ends its
    // branch, and a Clickable that is present but not interactable is not collected, so disabled
    // buttons may stand on the page.
    std::function<void(const engine::GameObject&)> collect = [&](const engine::GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        if (auto* item = object.GetComponent<engine::Clickable>(); item && item->interactable) live.push_back(item);
        for (const engine::Transform* child : object.transform().Children()) collect(child->gameObject());
    };
    collect(menu->gameObject());
    EXPECT_TRUE(live.empty()) << "nothing on the page to tap";
    EXPECT_TRUE(Panels().GetAllPanels(true).empty()) << "no lock alert";
    ExpectLaidOut(menu->gameObject());
}

TEST_F(GuildScreens, WithAServerTheTabShowsTheLockThenTheWaysInThenTheGuildAndBackOnAKick) {
    testsupport::LoopbackHttpServer server;
    // This one reply answers whatever the menus ask, so background calls get a valid but empty
    // object while the test changes the level and the guild by hand.
    server.Reply(200, "{}");
    UseServer(server);
    OpenGuildTab();
    GuildMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // The start has to be below the guild level, or the locked view could not be reached and the
    // level-up further down would change nothing.
    ASSERT_LT(PlayerModel::instance()->Level(), ServerVarsModel::GuildUnlockPlayerLevel);
    menu->SetupActiveMenu(PlayerModel::instance()->Level());
    EXPECT_EQ(menu->ShownView(), GuildMenu::View::Locked);
    // The 5 is written out here, while the level itself is read from ServerVarsModel, so a change
    // of that level has to be carried into this sentence.
    EXPECT_EQ(Shown(menu->guildlessMenu->lockedText), "Guilds open at player level 5. Win battles to get there!");
    Screenshot("locked");

    // SetupActiveMenu is not called by hand after this: the open tab has to react to the level-up
    // by itself.
    RaisePlayerLevel(ServerVarsModel::GuildUnlockPlayerLevel);
    EXPECT_EQ(menu->ShownView(), GuildMenu::View::Guildless) << "the level-up opens the ways in";
    // Each handle is tested before it is followed, so a button missing from the view fails its
    // expectation instead of crashing.
    for (const auto& button : {menu->guildlessMenu->guildCreateButton, menu->guildlessMenu->guildViewButton,
                               menu->guildlessMenu->guildFindButton, menu->guildlessMenu->leaderboardButton})
        EXPECT_TRUE(button && button->gameObject().ActiveInHierarchy());
    ExpectLaidOut(menu->gameObject());
    Screenshot("guildless");

    // A name that looks like markup shows as written.
    StoreGuild(R"("<b>Night</b> Owls")");
    EXPECT_EQ(menu->ShownView(), GuildMenu::View::InGuild);
    EXPECT_EQ(Drawn(menu->guildMenu->guildName), std::make_pair(std::string("<b>Night</b> Owls"), true));
    // Two is the number of entries in GuildObject's members array and 30 is its max_member_size.
    EXPECT_EQ(Shown(menu->guildMenu->guildMemberCountText), "2/30 members");
    ExpectLaidOut(menu->gameObject(), {"ScrollDownButton"});

    // Plays the part of the kick. The frames after it give the view time to fall back and the
    // alert time to open.
    GuildModel::instance()->ClearGuild(true);
    Engine().RunFrames(3);
    EXPECT_EQ(menu->ShownView(), GuildMenu::View::Guildless);
    auto* alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr) << "the kicked alert";
    EXPECT_EQ(alert->title->text(), "Removed from the guild");
}

// ---- the panels --------------------------------------------------------------------------------------

TEST_F(GuildScreens, EveryPanelsPartsLieApartAndItsTextsFitTheirBoxes) {
    testsupport::LoopbackHttpServer server;
    server.Reply(200, "{}");
    UseServer(server);
    RaisePlayerLevel(ServerVarsModel::GuildUnlockPlayerLevel);
    const std::shared_ptr<Guild> guild = StoreGuild();
    ASSERT_NE(GuildModel::instance()->Me(), nullptr) << "the player leads the guild";
    // One guild three times over is enough to fill a list whose rows are checked for their layout,
    // not for their order or content.
    std::vector<std::shared_ptr<Guild>> found{guild, guild, guild};
    // Fills the own and above entries as well as the list, so the leaderboard is laid out with its
    // lower rows too.
    GuildLeaderboard board{.guilds = found, .ownGuild = guild, .ownRank = 12, .aboveGuild = guild};
    // The player_code is the signed-in player's, which makes this his own request, hence the
    // GUILD_YOUR_REQUEST title expected in the table. Three of ten received leaves it partly
    // filled.
    const std::shared_ptr<const GuildRuneRequest> request = GuildRuneRequest::CreateRuneRequest(engine::Dictionary{
        {"id", "R1"}, {"player_code", "P-ME"}, {"rune_id", "RuneVitalityCommon"}, {"received_amount", 3}, {"requested_amount", 10}});
    // `open` is a function so that a panel is created in its own turn of the loop, after the one
    // before has closed. `name` also goes into the screenshot's file name, so two cases sharing
    // one would write the same file.
    struct Case {
        const char* name;
        std::function<PanelScript*()> open;
        const char* title;  ///< the title's id, where the panel has a fixed one
    };
    // The lambdas capture the guild, the search results, the request and the board by reference,
    // so those locals have to be declared before the table and outlive the loop.
    const Case cases[] = {
        {"own guild's details", [&] { return GuildPanels::CreateGuildInfoPanel(guild, false); }, nullptr},
        {"a guild to join", [&] { return GuildPanels::CreateGuildInfoPanel(guild, true); }, nullptr},
        {"create", [] { return GuildPanels::CreateGuildCreatePanel(); }, nullptr},
        {"settings", [&] { return GuildPanels::CreateGuildSettingsPanel(guild); }, nullptr},
        {"find", [] { return GuildPanels::CreateFindPanel(); }, nullptr},
        {"search", [&] { return GuildPanels::CreateGuildSearchPanel(found); }, nullptr},
        {"passcode", [] { return GuildPanels::CreateGuildPasscodePanel([](const std::string&) {}); }, "GUILD_PASSCODE_TITLE"},
        {"regions", [] { return GuildPanels::CreateRegionSelectPanel([](const std::string&) {}); }, "GUILD_REGION_LABEL"},
        {"rune request", [] { return GuildPanels::CreateGuildRuneRequestPanel(); }, "GUILD_RUNE_REQUEST_LABEL"},
        {"rune request's details", [&] { return GuildPanels::CreateRuneRequestInfoPanel(request); }, "GUILD_YOUR_REQUEST"},
        {"leaderboard", [&] { return GuildPanels::CreateGuildLeaderboardPanel(board); }, nullptr},
    };
    for (const Case& c : cases) {
        // Failures inside ExpectLaidOut name just parts and texts; the trace adds which panel they
        // belong to.
        SCOPED_TRACE(c.name);
        PanelScript* panel = c.open();
        ASSERT_NE(panel, nullptr);
        Engine().RunFrames(20);  // the opening animation and the lists' layout
        if (c.title) {
            EXPECT_EQ(Shown(panel->title), LocalizationModel::GetLocalizedString(c.title));
        }
        // The title and the small close button share the frame's top by design.
        ExpectLaidOut(*panel->panelGO, {"Title", "SmallCloseButton", "DarkScreen"});
        Screenshot(c.name);
        panel->DestroyPanel();
        // Closing takes frames. Without the wait the next panel would open, and be photographed,
        // while this one was still on its way out.
        Engine().RunFrames(15);
    }
}

TEST_F(GuildScreens, ThePasscodeShowsInTheSettingsOfItsOfficersOnly) {
    testsupport::LoopbackHttpServer server;
    server.Reply(200, "{}");
    UseServer(server);
    const std::shared_ptr<Guild> guild = StoreGuild();
    GuildSettingsPanel* settings = GuildPanels::CreateGuildSettingsPanel(guild);
    ASSERT_NE(settings, nullptr);
    Engine().RunFrames(5);
    EXPECT_TRUE(settings->passcodeContainer->ActiveInHierarchy());
    // The text comes from the JSON string "0042"; passing through a number on the way would leave
    // 42.
    EXPECT_EQ(Shown(settings->passcodeGenerator->passcodeText), "0042") << "kept as written, its leading zeros too";
    settings->DestroyPanel();
    Engine().RunFrames(15);

    // The same guild seen by a plain member: the settings do not open and the details offer none.
    const engine::Value parsed = engine::Value::FromJson(GuildObject(R"("Night Owls")", "P-SOMEONE-ELSE")).Value();
    // Somebody else now leads the guild, and the plain member P-OTHER, role 3, is given the
    // player's code below. That makes the signed-in player an ordinary member without a second
    // JSON fixture.
    auto asMember = Guild::CreateGuild(parsed.TryGet<engine::Dictionary>());
    for (GuildMember& member : asMember->GuildMembers)
        if (member.PlayerCode == "P-OTHER") member.PlayerCode = "P-ME";
    GuildModel::instance()->UpdateMyGuild(asMember, false);
    ASSERT_NE(GuildModel::instance()->Me(), nullptr);
    // Guards the rest of the test: were the player still an officer here, the missing settings
    // button and the closed panel would be wrong expectations.
    ASSERT_EQ(GuildModel::instance()->Me()->Role, GuildRole::Member);
    GuildInfoPanel* info = GuildPanels::CreateGuildInfoPanel(asMember, false);
    ASSERT_NE(info, nullptr);
    Engine().RunFrames(5);
    EXPECT_FALSE(info->settingsButton->gameObject().ActiveInHierarchy());
    testsupport::LogCapture errors;
    // The factory returns a panel even for a member, and the panel then closes itself. Its fields
    // are therefore read right away, before frames run; afterwards the pointer is not used again
    // and the front panel is asked for instead.
    GuildSettingsPanel* refused = GuildPanels::CreateGuildSettingsPanel(asMember);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->passcodeContainer->ActiveInHierarchy()) << "a member is never shown the passcode";
    EXPECT_EQ(Shown(refused->passcodeGenerator->passcodeText), "");
    Engine().RunFrames(15);
    EXPECT_EQ(Front<GuildSettingsPanel>(), nullptr) << "the settings closed at once";
}

// ---- the chat and the officers' actions --------------------------------------------------------------

TEST_F(GuildScreens, AGuildMatesLineShowsAfterThePollAsWrittenAndARefusedKickShowsTheError) {
    testsupport::LoopbackHttpServer server;
    // Every call is answered with the guild and one line of the other member.
    server.Reply(200, R"({"guild":)" + GuildObject(R"("Night Owls")", "P-ME") +
                          R"(,"messages":[{"message":"hi <b>all</b> & {0}","message_id":9007199254740993,
                            "message_type":"message","player_from_data":{"code":"P-OTHER","name":"Bo","role":3}}]})");
    UseServer(server);
    RaisePlayerLevel(ServerVarsModel::GuildUnlockPlayerLevel);
    OpenGuildTab();
    const std::shared_ptr<Guild> guild = StoreGuild();
    GuildChat* chat = Menu()->guildMenu->chat.Get();
    ASSERT_NE(chat, nullptr);
    // The chat starts without rows, so the first one to appear came from the server's reply. The
    // wait is on a socket, which a fixed number of frames could not cover.
    ASSERT_TRUE(Until([&] { return !chat->Rows().empty(); })) << "the poll brought the line";
    // The cast doubles as a check of the kind of row, since the sender fields read below belong to
    // the normal message item.
    auto* line = dynamic_cast<GuildNormalMessageItem*>(chat->Rows().back());
    ASSERT_NE(line, nullptr);
    // The line mixes what could go wrong on the way to the label: a tag the renderer would
    // swallow, an ampersand, and a {0} that a formatting step would replace.
    EXPECT_EQ(Drawn(line->messageText), std::make_pair(std::string("hi <b>all</b> & {0}"), true));
    EXPECT_EQ(Shown(line->playerName), "Bo");
    EXPECT_FALSE(chat->noMessageGO->ActiveSelf());
    Engine().RunFrames(20);
    Screenshot("chat");

    // The member's row opens his profile with the leader's actions on him: no demotion below
    // the lowest role.
    GuildInfoPanel* info = GuildPanels::CreateGuildInfoPanel(guild, false);
    ASSERT_NE(info, nullptr);
    Engine().RunFrames(20);
    // Fatal, because the second row is indexed next.
    ASSERT_EQ(info->Rows().size(), 2u);
    Tap(*info->Rows()[1]->button);  // by level: Ada (12), then Bo (7)
    Engine().RunFrames(20);
    PlayerInfoPanelScript* profile = Front<PlayerInfoPanelScript>();
    ASSERT_NE(profile, nullptr);
    EXPECT_FALSE(profile->IsUsersOwnAccount());
    // The tagged name comes from the guild's member entry. The chat message carried the plain
    // "Bo", so this shows that the profile was filled from the member and that his name is kept
    // literal there too.
    EXPECT_EQ(Drawn(profile->playerName), std::make_pair(std::string("<color=red>Bo</color>"), true));
    // A reference into the open profile, good for as long as that panel lives. The kick further
    // down is tapped through it, and the profile is expected to stay.
    PlayerInfoPanelGuildActions& actions = *profile->playerinfoGuildActions;
    EXPECT_TRUE(actions.gameObject().ActiveInHierarchy());
    // Ada leads with role 0 and Bo has role 3, so there is room to promote him and he may be
    // removed.
    EXPECT_TRUE(actions.promoteButton->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(actions.kickButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(actions.demoteButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(profile->heroStatsContainer->ActiveSelf()) << "the viewer's own heroes are not the member's";
    // The portrait's edit button sits on the portrait's corner by design.
    ExpectLaidOut(*profile->panelGO, {"Title", "SmallCloseButton", "DarkScreen", "EditPortraitButton"});
    Screenshot("member-profile");

    // The member was promoted meanwhile: the server refuses the kick, and the player is told.
    server.Reply(403, R"({"_error":{"identifier":9003}})");
    // The 403 is in place before the tap, so the request that the tap sends meets the refusal and
    // not the earlier 200.
    Tap(*actions.kickButton);
    ASSERT_TRUE(Until([&] { return Front<AlertPanelScript>() != nullptr; })) << "the error panel";
    EXPECT_EQ(Front<AlertPanelScript>()->title->text(), "Error");
    EXPECT_FALSE(profile->IsDestroyRequested()) << "the profile stays";
}

TEST_F(GuildScreens, AChatLineOfAnyCharactersIsLaidOutInsideItsBubbleUnderItsHeader) {
    // Lines without a space to wrap at, and characters the font lacks (emoji), each with the
    // header of its row above it.
    std::string emoji, letters, mixed;
    // None of the three texts holds a space, a quote or a backslash: the first forces breaks
    // inside a word, and the other two mean that the text can go into the JSON below without
    // escaping. The mixed line comes to 60 times four characters, 240 in all.
    for (int i = 0; i < 250; ++i) emoji += "\U0001F600";
    for (int i = 0; i < 300; ++i) letters += "w";
    for (int i = 0; i < 60; ++i) mixed += "ok\U0001F44D\U0001F3F0";
    const std::vector<std::pair<const char*, std::string>> lines = {{"emoji", emoji}, {"letters", letters}, {"mixed", mixed}};
    std::string messages;
    // Gives the messages the distinct ids 1, 2 and 3, so that they are three lines of the chat and
    // not repeats of one.
    int id = 1;
    for (const auto& [name, text] : lines)
        messages += std::string(messages.empty() ? "" : ",") + R"({"message":")" + text + R"(","message_id":)" +
                    std::to_string(id++) +
                    R"(,"message_type":"message","player_from_data":{"code":"P-OTHER","name":"Bo","role":3}})";
    testsupport::LoopbackHttpServer server;
    server.Reply(200, R"({"guild":)" + GuildObject(R"("Night Owls")", "P-ME") + R"(,"messages":[)" + messages + "]}");
    GuildChat* chat = OpenChat(server);
    ASSERT_NE(chat, nullptr);
    // One reply holds all three lines. The wait asks for at least that many rows, as the loop
    // below would prove little on a partly filled chat.
    ASSERT_TRUE(Until([&] { return chat->Rows().size() >= lines.size(); })) << "the poll brought the lines";
    // The boxes and bubbles take their sizes from the wrapped text, so the layout gets time to
    // settle before it is measured.
    Engine().RunFrames(20);
    std::vector<engine::Rect> bubbles;
    for (MessageItem* item : chat->Rows()) {
        auto* row = dynamic_cast<GuildNormalMessageItem*>(item);
        ASSERT_NE(row, nullptr);
        const engine::TextRenderer* text = row->messageText->textComponent();
        SCOPED_TRACE(text->text.substr(0, 12));
        EXPECT_LE(text->RenderedWidth(), text->maxWidth + 1e-3f) << "the line wraps inside its box";
        // In these rectangles y is the lower edge and grows upward. Lying under the header
        // therefore means that the line's top, y plus height, is no higher than the y of the
        // sender's name. The 1e-3 absorbs float rounding.
        const engine::Rect line = engine::RectTransform::On(row->messageText->gameObject()).WorldRect();
        EXPECT_GE(line.height + 1e-3f, text->RenderedHeight()) << "the line's box holds its laid-out lines";
        const engine::Rect bubble = engine::RectTransform::On(row->background->gameObject()).WorldRect();
        EXPECT_GE(line.y, bubble.y - 1e-3f);
        EXPECT_LE(line.y + line.height, bubble.y + bubble.height + 1e-3f) << "inside its bubble";
        const engine::Rect name = engine::RectTransform::On(row->playerName->gameObject()).WorldRect();
        EXPECT_LE(line.y + line.height, name.y + 1e-3f) << "under the sender's row";
        // Compares with all the bubbles gathered so far, not just the neighbour, so a tall bubble
        // reaching over two rows is caught as well.
        for (const engine::Rect& other : bubbles) EXPECT_FALSE(Overlap(bubble, other)) << "over the row before";
        bubbles.push_back(bubble);
    }
    Screenshot("chat-long-lines");
}

TEST_F(GuildScreens, TheChatLineBeingTypedDrawsAsWrittenNeverAsMarkup) {
    testsupport::LoopbackHttpServer server;
    server.Reply(200, "{}");
    GuildChat* chat = OpenChat(server);
    ASSERT_NE(chat, nullptr);
    engine::InputField& field = *chat->messageInput;
    field.Type("<b>loud</b> <sprite=4>");
    Engine().RunFrames(2);
    std::string drawn = field.textComponent->text;
    // The drawn text may end with the caret, depending on when the frame falls, so it is cut off
    // before the comparison.
    if (drawn.ends_with(engine::InputField::kCaret)) drawn.resize(drawn.size() - engine::InputField::kCaret.size());
    // U+2060, the zero-width word joiner, follows each '<', so the renderer finds no tag name
    // there while the eye sees no change. The typed line has three '<' and so gains three joiners.
    // They exist in the drawn text only: Text() gives back the line without them.
    EXPECT_EQ(drawn, "<\u2060b>loud<\u2060/b> <\u2060sprite=4>");
    EXPECT_EQ(engine::PlainText(drawn), drawn) << "no part of it read as a tag";
    EXPECT_EQ(field.Text(), "<b>loud</b> <sprite=4>") << "and sent as typed";
}

// The first request poll that succeeds shows the button, whatever else the server has or has
// not answered: a reply of the donation totals that came first, or failed, does not count.
TEST_F(GuildScreens, TheRuneRequestButtonShowsOnceTheFirstRequestPollSucceeds) {
    testsupport::LoopbackHttpServer server;
    // Set before the chat opens, so its first polls are refused and the button is seen in the
    // state before any success.
    server.Reply(500, "{}");
    GuildChat* chat = OpenChat(server);
    ASSERT_NE(chat, nullptr);
    GuildRequestButton& button = *chat->guildDonationButton;
    // Looks through the requests the server has recorded, matching the method and the exact path.
    const auto asked = [&](const std::string& path) {
        for (const auto& seen : server.Requests())
            if (seen.method == "GET" && seen.path == path) return true;
        return false;
    };
    ASSERT_TRUE(Until([&] { return asked("/rune_trading") && asked("/my_donated_runes"); }));
    // The wait above ends when the requests have reached the server, which is before the game has
    // handled the answers. These frames let the refusals arrive.
    Engine().RunFrames(30);
    GuildRuneDonationModel& donations = *GuildRuneDonationModel::instance();
    ASSERT_FALSE(donations.RequestsLoaded()) << "the refused poll";
    EXPECT_EQ(button.ShownState(), GuildRequestButton::State::Hidden) << "before the first poll, nothing";

    server.Reply(200, R"({"requests":[]})");
    // Asks again at once instead of waiting for the next regular poll; the new reply is already in
    // place.
    donations.GetAllRunesRequests(nullptr);
    ASSERT_TRUE(Until([&] { return donations.RequestsLoaded(); }));
    EXPECT_EQ(button.ShownState(), GuildRequestButton::State::Request) << "no request of the player's own: he may ask";
}

TEST_F(GuildScreens, TheRankingButtonOpensTheGuildsRankingWithTheOwnGuildBelowIt) {
    testsupport::LoopbackHttpServer server;
    server.Reply(200, R"({"guilds":[{"code":"A","name":"Acorns","score":900,"num_members":20},
        {"code":"B","name":"<b>Birches</b>","score":850,"num_members":18}],"own_rank":9,
        "own_guild":{"code":"G7K2","name":"Night Owls","score":120,"num_members":2},
        "above_guild":{"code":"C","name":"Cedars","score":130,"num_members":4}})");
    UseServer(server);
    RaisePlayerLevel(ServerVarsModel::GuildUnlockPlayerLevel);
    OpenGuildTab();
    StoreGuild();
    InGuildMenu& menu = *Menu()->guildMenu;
    ASSERT_TRUE(menu.leaderboardButton && menu.leaderboardButton->gameObject().ActiveInHierarchy());
    // The tap sends a request and the panel opens with its reply, hence the wait for the panel
    // instead of a fixed number of frames.
    Tap(*menu.leaderboardButton);
    ASSERT_TRUE(Until([&] { return Front<GuildLeaderboardPanel>() != nullptr; })) << "the ranking opened";
    GuildLeaderboardPanel& panel = *Front<GuildLeaderboardPanel>();
    Engine().RunFrames(20);
    // Own and above are sent outside the guilds array and have rows of their own, so the list
    // counts two.
    ASSERT_EQ(panel.Rows().size(), 2u);
    EXPECT_EQ(Shown(panel.Rows()[0]->rankText), "1");
    EXPECT_EQ(Drawn(panel.Rows()[1]->nameText), std::make_pair(std::string("<b>Birches</b>"), true));
    EXPECT_EQ(Shown(panel.Rows()[1]->scoreText), "850");
    EXPECT_NE(panel.Rows()[0]->mainBackground->color, panel.Rows()[1]->mainBackground->color) << "rows alternate";
    ASSERT_TRUE(panel.ownContainer->ActiveInHierarchy());
    // The list's two rows take the sibling positions 0 and 1, which leaves 2 for the container.
    EXPECT_EQ(panel.ownContainer->transform().SiblingIndex(), 2) << "after the list";
    // The reply gives no rank for the guild above. Its 8 is worked out from own_rank, 9 minus 1.
    EXPECT_EQ(Shown(panel.aboveRow->rankText), "8");
    EXPECT_EQ(Shown(panel.ownRow->rankText), "9");
    EXPECT_EQ(Drawn(panel.ownRow->nameText).first, "Night Owls");
    EXPECT_EQ(panel.ownRow->mainBackground->color, panel.ownRow->ownChunkColor) << "the player's own guild stands out";
    EXPECT_NE(panel.aboveRow->mainBackground->color, panel.ownRow->ownChunkColor);
    EXPECT_FALSE(panel.emptyMessage->ActiveSelf());
    Screenshot("leaderboard-own-below");
}

TEST_F(GuildScreens, TheRankingsMarkerShowsOnlyForAListThatScrollsAndFollowsIt) {
    const std::shared_ptr<Guild> guild = StoreGuild();
    // Built from a code alone, which is enough for a row that has to count as somebody else's
    // guild.
    const std::shared_ptr<Guild> other = Guild::CreateGuild(&engine::Value::FromJson(R"({"code":"OTHER"})").Value().AsDictionary());
    GuildLeaderboard shortBoard{.guilds = {other, guild}};
    GuildLeaderboardPanel* panel = GuildPanels::CreateGuildLeaderboardPanel(shortBoard);
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(20);
    EXPECT_FALSE(panel->scrollIndicator->ActiveSelf()) << "two rows fit";
    EXPECT_NE(panel->Rows()[0]->mainBackground->color, panel->Rows()[0]->ownChunkColor);
    // The board names no own guild, so this row is recognised by the guild stored in GuildModel at
    // the start of the test.
    EXPECT_EQ(panel->Rows()[1]->mainBackground->color, panel->Rows()[1]->ownChunkColor) << "the player's guild, in the list";
    panel->DestroyPanel();
    Engine().RunFrames(15);

    // Twenty pointers to the same guild: the marker depends on the length of the list, not on
    // differing rows.
    GuildLeaderboard longBoard{.guilds = std::vector<std::shared_ptr<Guild>>(20, guild)};
    panel = GuildPanels::CreateGuildLeaderboardPanel(longBoard);
    ASSERT_NE(panel, nullptr);
    Engine().RunFrames(20);
    ASSERT_EQ(panel->Rows().size(), 20u);
    EXPECT_EQ(Shown(panel->Rows()[19]->rankText), "20");
    ASSERT_TRUE(panel->scrollIndicator->ActiveSelf());
    EXPECT_EQ(panel->scrollIndicator->transform().LocalPosition(), panel->indicatorTopPos) << "the list opens at its top";
    // The normalized position runs from 0 at the bottom to 1 at the top, so this jumps to the end
    // of the list.
    panel->scrollRect->SetVerticalNormalizedPosition(0);
    Engine().RunFrames(2);
    EXPECT_EQ(panel->scrollIndicator->transform().LocalPosition(), panel->indicatorBotPos);
    // Keeps the two position checks from being empty: if both places were the same, a marker that
    // did not move would pass them.
    EXPECT_NE(panel->indicatorTopPos, panel->indicatorBotPos);
}

TEST_F(GuildScreens, TheTabCountsAGuildMatesLinesWhileAwayButNotThePlayersOwnAndSelectingItSeesThem) {
    testsupport::LoopbackHttpServer server;
    server.Reply(200, R"({"guild":)" + GuildObject(R"("Night Owls")", "P-ME") + R"(,"messages":[
        {"message":"mine","message_id":11,"message_type":"message","player_from_data":{"code":"P-ME","name":"Ada","role":0}},
        {"message":"theirs","message_id":12,"message_type":"message","player_from_data":{"code":"P-OTHER","name":"Bo","role":3}}]})");
    UseServer(server);
    RaisePlayerLevel(ServerVarsModel::GuildUnlockPlayerLevel);
    // The count is for lines that arrive while another tab is open, so the test has to begin away
    // from the guild tab.
    ASSERT_EQ(TabMenu::instance()->currentTab, Tab::Main);
    StoreGuild();
    auto* counter = dynamic_cast<GuildTabNotificationController*>(
        TabMenu::instance()->Button(Tab::Guild)->tabNotificationController.Get());
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(Until([&] { return counter->HasSeen("12"); })) << "the poll brought the lines";
    EXPECT_EQ(counter->CountOf("12", TabNotificationType::Default), 1) << "a guild mate's line counts";
    EXPECT_EQ(counter->CountOf("11", TabNotificationType::Default), 0) << "the player's own does not";
    EXPECT_EQ(counter->NotificationCount(TabNotificationType::Default), 1);
    // Selecting the tab is the whole act of reading here: no row is tapped and no message is
    // opened.
    OpenGuildTab();
    EXPECT_EQ(counter->NotificationCount(TabNotificationType::Default), 0) << "seen once the tab shows";
}

}  // namespace
