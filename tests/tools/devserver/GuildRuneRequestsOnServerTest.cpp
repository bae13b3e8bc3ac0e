// A rune request on the developer server, seen through the guild chat as players see it: the
// requester's request button through its states (below the level, a request to make, the open
// request with its bar and its details, the wait once it is full until it expires), and a guild
// mate's request row with its donate button, its pending state, its limit and a refusal.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/guild/GuildMenu.h"
#include "src/features/guild/chat/GuildChat.h"
#include "src/features/guild/runes/GuildRuneWidgets.h"
#include "src/features/guild/runes/RuneListItem.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/store/RewardFindPanel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneBaseInfo.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/TimerDisplay.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/devserver/GuildPlayer.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

constexpr const char* kRune = "RuneVitalityCommon";
using State = GuildRequestButton::State;

/// One player's run with the guild tab open.
class Player : public testsupport::GuildPlayer {
public:
    using GuildPlayer::GuildPlayer;

    GuildRuneDonationModel& Donations() { return *GuildRuneDonationModel::instance(); }
    /// Raises the player to `level` by XP, as battles do, and closes what the level-ups open.
    void RaiseLevel(int level) {
        PlayerModel* player = PlayerModel::instance();
        while (player->Level() < level) player->AddXP(player->GetCurrentRequiredXP() - player->XP());
        CloseAllPanels();
    }
    /// Closes every panel over some frames, those that open by themselves meanwhile (the day's
    /// login reward, the launch's offers) too, as a player closes them.
    void CloseAllPanels() {
        StepUntil([] {
            for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true)) panel->DestroyPanel();
            return false;
        }, 30);
    }
    /// The guild tab's chat, the tab selected.
    GuildChat* OpenChat() {
        EXPECT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Guild));
        StepUntil([] { return false; }, 30);  // the slide
        const TabMenu* tabs = TabMenu::instance();
        engine::GameObject* page = tabs && tabs->pages ? tabs->pages->pages[size_t(Tab::Guild)].Get() : nullptr;
        GuildMenu* menu = page ? page->GetComponentInChildren<GuildMenu>(true) : nullptr;
        return menu && menu->guildMenu ? menu->guildMenu->chat.Get() : nullptr;
    }
    /// The chat's row of a guild mate's request, once a poll has brought it.
    GuildRuneDonationMessageItem* RequestRow(GuildChat& chat) {
        GuildRuneDonationMessageItem* found = nullptr;
        StepUntil([&] {
            for (MessageItem* row : chat.Rows())
                if (auto* request = dynamic_cast<GuildRuneDonationMessageItem*>(row)) found = request;
            return found != nullptr;
        });
        return found;
    }
    void Screenshot(const std::string& name) {
        auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("guild-rune-" + name + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
};

std::string Shown(const engine::Handle<ZVText>& label) { return label ? label->text() : std::string(); }
std::string Counted(int shown, int of) { return LocalizationModel::GetFormattedString("GUILD_SHARD_DONATED_COUNT", shown, of); }
float Fill(const engine::Handle<engine::GameObject>& bar) { return bar ? bar->transform().LocalScale().x : -1; }
bool Active(const engine::Handle<engine::GameObject>& part) { return part && part->ActiveInHierarchy(); }

/// The server's clock runs `hours` ahead when a test moves it; the players' clocks are moved
/// with it.
class GuildRuneRequestsOnServer : public testing::Test {
protected:
    GuildRuneRequestsOnServer() {
        std::string problem;
        started = server.Start(problem);
        EXPECT_TRUE(started) << problem;
    }
    /// Raises `player` to `level` in his game and in the state the server keeps of it.
    void RaiseLevel(Player& player, int level) {
        player.RaiseLevel(level);
        std::optional<engine::Dictionary> state = server.StateOf(player.Code());
        ASSERT_TRUE(state);
        engine::Value* record = state->Find("player");
        ASSERT_TRUE(record && record->IsDictionary());
        record->AsDictionary().Set("level", PlayerModel::instance()->Level());
        record->AsDictionary().Set("experience", PlayerModel::instance()->XP());
        ASSERT_TRUE(server.PutState(player.Code(), *state));
    }
    /// `player` holds `count` of `runeID` in his game and in the state the server keeps of it.
    void HoldRunes(Player& player, const std::string& runeID, int count) {
        std::optional<engine::Dictionary> state = server.StateOf(player.Code());
        ASSERT_TRUE(state);
        engine::List stacks;
        if (const engine::Value* held = state->Find("rune"); held && held->IsList())
            for (const engine::Value& stack : held->AsList())
                if (!stack.IsDictionary() || !stack.AsDictionary().Find("rune_id") ||
                    stack.AsDictionary().Find("rune_id")->AsString() != runeID)
                    stacks.push_back(stack);
        stacks.emplace_back(engine::Dictionary{{"rune_id", runeID}, {"amount", count}, {"id", "held-" + runeID}});
        state->Set("rune", std::move(stacks));
        ASSERT_TRUE(server.PutState(player.Code(), *state));
        RuneModel::instance()->AddRune(count - RuneModel::instance()->GetRuneCount(runeID), runeID);
    }
    /// Moves the server's and `player`'s clocks `hours` on.
    void MoveClocks(Player& player, int hours) {
        serverHours += hours;
        const std::chrono::hours ahead(serverHours.load());
        player.Engine().time().SetUtcSource([ahead] { return std::chrono::system_clock::now() + ahead; });
    }

    std::atomic<int64_t> serverHours{0};
    testsupport::ServerFolder data;
    devserver::DevServer server{
        data.Funded({.clock = [this] { return std::chrono::system_clock::now() + std::chrono::hours(serverHours.load()); }})};
    bool started = false;
    testsupport::TempFolder requesterFolder, donorFolder, otherFolder;
};

TEST_F(GuildRuneRequestsOnServer, TheRequestButtonShowsTheLevelTheOpenRequestAndTheWaitUntilItExpires) {
    ASSERT_TRUE(started);
    std::string guildCode, requestId;
    int wanted = 0;
    {
        Player requester(requesterFolder, server.Root());
        guildCode = requester.CreateGuild();
        GuildChat* chat = requester.OpenChat();
        ASSERT_NE(chat, nullptr);
        GuildRequestButton& button = *chat->guildDonationButton;
        ASSERT_TRUE(requester.StepUntil([&] { return requester.Donations().RequestsLoaded(); })) << "the first poll";
        ASSERT_LT(PlayerModel::instance()->Level(), ServerVarsModel::GuildDonateUnlockLevel);
        EXPECT_EQ(button.ShownState(), State::Hidden) << "below the level, with a guild and the requests in";

        // The level-up that reaches it shows the way to a request at once.
        RaiseLevel(requester, ServerVarsModel::GuildDonateUnlockLevel);
        EXPECT_EQ(button.ShownState(), State::Request);

        // The button opens the runes to ask for; an entry opens the rune, which asks.
        requester.Tap(*button.requestButton);
        GuildRuneRequestPanel* runes = requester.Front<GuildRuneRequestPanel>();
        ASSERT_NE(runes, nullptr);
        RuneListItem* entry = nullptr;
        for (const auto& item : runes->Entries())
            if (item && item->RuneInfo() && item->RuneInfo()->id == kRune) entry = item.Get();
        ASSERT_NE(entry, nullptr) << "a common rune may be asked for";
        requester.Tap(*entry->runeButton);
        RuneInfoPanel* rune = requester.Front<RuneInfoPanel>();
        ASSERT_NE(rune, nullptr);
        ASSERT_TRUE(rune->requestButton && rune->requestButton->gameObject().ActiveInHierarchy());
        requester.Tap(*rune->requestButton);
        ASSERT_TRUE(requester.StepUntil([&] { return requester.Donations().MyRuneRequest() != nullptr; }));
        wanted = requester.Donations().MyRuneRequest()->MaxCount;
        requestId = requester.Donations().MyRuneRequest()->UUID;
        ASSERT_EQ(wanted, 10) << "a common rune at level 5 (\"RuneRequestAmount\")";
        requester.CloseAllPanels();

        // The open request: its rune, nothing received yet, the bar empty.
        EXPECT_EQ(button.ShownState(), State::Active) << "an open request of the player's own";
        EXPECT_EQ(Shown(button.barDisplayText), "0/" + std::to_string(wanted));
        EXPECT_FLOAT_EQ(Fill(button.barFill), 0);
        ASSERT_TRUE(button.runeIcon);
        requester.Screenshot("request-open");

        // A tap on it shows the request's details.
        ASSERT_TRUE(button.activeButton);
        requester.Tap(*button.activeButton);
        GuildRuneRequestInfoPanelScript* details = requester.Front<GuildRuneRequestInfoPanelScript>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(Shown(details->title), LocalizationModel::GetLocalizedString("GUILD_YOUR_REQUEST"));
        EXPECT_EQ(Shown(details->donationAmountText), Counted(0, wanted));
        EXPECT_EQ(Shown(details->runeNameText), LocalizationModel::GetLocalizedString(std::string("RUNE_NAME_") + kRune));
        EXPECT_FLOAT_EQ(Fill(details->barFill), 0);
        EXPECT_FALSE(Shown(details->expiryTime).empty()) << "the time until the next request";
        requester.Screenshot("request-details");
        requester.CloseAllPanels();
    }

    // A guild mate gives 3, then he and another the rest (one gives at most 5 of a common
    // rune); the requester sees each after his poll.
    auto donate = [&](testsupport::TempFolder& folder, int runes) {
        Player donor(folder, server.Root());
        if (!donor.Guilds().HasGuild()) {
            EXPECT_EQ(donor.Join(guildCode), 200);
        }
        RuneModel::instance()->AddRune(runes, kRune);
        GuildRuneRequestPtr request;
        ASSERT_TRUE(donor.StepUntil([&] { return (request = donor.Donations().GetRequest(requestId)) != nullptr; }))
            << "the request comes with the donor's poll";
        std::optional<int> error;
        donor.Donations().DonateRunes(runes, request, [&](int, GuildRuneRequestPtr, const ZVErrorCode& e) { error = e.errorVal; });
        ASSERT_TRUE(donor.StepUntil([&] { return error.has_value(); }));
        ASSERT_EQ(error, 200);
    };
    // The requester's next start, once his poll has brought `received`: his button.
    auto asRequester = [&](int received, const std::function<void(Player&, GuildRequestButton&)>& look) {
        Player requester(requesterFolder, server.Root());
        GuildChat* chat = requester.OpenChat();
        ASSERT_NE(chat, nullptr);
        ASSERT_TRUE(requester.StepUntil([&] {
            const GuildRuneRequest* mine = requester.Donations().MyRuneRequest();
            return requester.Donations().RequestsLoaded() && mine && mine->CurrentCount == received;
        }));
        requester.CloseAllPanels();
        look(requester, *chat->guildDonationButton);
    };

    donate(donorFolder, 3);
    ASSERT_FALSE(HasFatalFailure());
    asRequester(3, [&](Player& requester, GuildRequestButton& button) {
        EXPECT_EQ(button.ShownState(), State::Active);
        EXPECT_EQ(Shown(button.barDisplayText), "3/10");
        EXPECT_NEAR(Fill(button.barFill), 0.3f, 1e-5);
        requester.Tap(*button.activeButton);
        GuildRuneRequestInfoPanelScript* details = requester.Front<GuildRuneRequestInfoPanelScript>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(Shown(details->donationAmountText), Counted(3, wanted));
        EXPECT_NEAR(Fill(details->barFill), 0.3f, 1e-5);
    });

    donate(donorFolder, 2);
    ASSERT_FALSE(HasFatalFailure());
    donate(otherFolder, 5);
    ASSERT_FALSE(HasFatalFailure());
    asRequester(10, [&](Player& requester, GuildRequestButton& button) {
        // Full: no new request until this one expires, the countdown showing the wait.
        EXPECT_EQ(button.ShownState(), State::Lockout);
        EXPECT_FALSE(requester.Donations().CanMakeRequest());
        ASSERT_TRUE(button.timerDisplay && button.timerDisplay->timeText);
        EXPECT_FALSE(Shown(button.timerDisplay->timeText).empty());
        requester.Screenshot("request-lockout");

        // The expiry passes: the button offers a new request.
        MoveClocks(requester, 9);
        EXPECT_TRUE(requester.StepUntil([&] { return button.ShownState() == State::Request; }));
        EXPECT_EQ(requester.Donations().MyRuneRequest(), nullptr);
    });
}

TEST_F(GuildRuneRequestsOnServer, AGuildMatesRequestRowGivesOneRuneATapPendingUntilAnsweredAndARefusalTakesTheTokensBack) {
    ASSERT_TRUE(started);
    std::string guildCode, requestId, requesterName, otherId, otherSession;
    {
        Player requester(requesterFolder, server.Root());
        guildCode = requester.CreateGuild();
        RaiseLevel(requester, ServerVarsModel::GuildDonateUnlockLevel);
        std::optional<int> error;
        requester.Donations().CreateRuneRequest(*RuneModel::instance()->GetRuneBaseInfo(kRune),
                                                [&](const ZVErrorCode& e) { error = e.errorVal; });
        ASSERT_TRUE(requester.StepUntil([&] { return error.has_value(); }));
        ASSERT_EQ(error, 200);
        requestId = requester.Donations().MyRuneRequest()->UUID;
        requesterName = requester.Guilds().Me()->PlayerName;
    }
    {
        Player other(otherFolder, server.Root());
        EXPECT_EQ(other.Join(guildCode), 200);
        otherId = other.PlayerId();
        otherSession = other.Session();
    }
    Player donor(donorFolder, server.Root());
    EXPECT_EQ(donor.Join(guildCode), 200);
    RaiseLevel(donor, ServerVarsModel::GuildDonateUnlockLevel);
    HoldRunes(donor, kRune, 1);
    GuildChat* chat = donor.OpenChat();
    ASSERT_NE(chat, nullptr);
    engine::Handle<GuildRuneDonationMessageItem> row(donor.RequestRow(*chat));
    ASSERT_TRUE(row) << "the guild mate's request reaches the chat with the rune poll";
    donor.CloseAllPanels();
    EXPECT_EQ(chat->guildDonationButton->ShownState(), State::Request) << "no request of his own: he may ask";

    // Who asks for what, nothing given yet, one rune of it owned: the donate button.
    const std::string runeName = LocalizationModel::GetLocalizedString(std::string("RUNE_NAME_") + kRune);
    EXPECT_EQ(PlayerText::Written(Shown(row->donatedGuildMemberText)),
              ZVTool::Format(LocalizationModel::GetLocalizedString("GUILD_SHARD_DONATION_MESSAGE"), requesterName, runeName));
    EXPECT_EQ(Shown(row->runesDonatedText), Counted(0, 10));
    EXPECT_EQ(Shown(row->runesOwnedText), LocalizationModel::GetFormattedString("GUILD_SHARD_OWNED", 1));
    EXPECT_EQ(Shown(row->limitText), LocalizationModel::GetFormattedString("GUILD_REQUEST_LIMIT", 0, 5)) << "common: 5 a donor";
    EXPECT_TRUE(Active(row->donationButtonContainer));
    EXPECT_TRUE(row->donateButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(row->findButton->gameObject().ActiveInHierarchy());
    donor.Screenshot("row");

    // A tap gives one: pending until the answer, the token credited at once, the button dead.
    PlayerModel& player = *PlayerModel::instance();
    const int tokens = player.GuildTokens();
    const int reward = donor.Donations().GetGuildTokenRewardAmount(RuneModel::instance()->GetRuneBaseInfo(kRune)->rarity);
    ASSERT_GT(reward, 0);
    EXPECT_TRUE(row->donateButton->button->Click());
    EXPECT_EQ(row->PendingDonations(), 1);
    EXPECT_EQ(Shown(row->runesDonatedMessageText), LocalizationModel::GetLocalizedString("DONATION_PENDING"));
    EXPECT_TRUE(Active(row->donationDisabledContainer));
    EXPECT_FALSE(Active(row->donationButtonContainer));
    EXPECT_EQ(Shown(row->runesDonatedText), Counted(1, 10)) << "the pending rune counts on the row";
    EXPECT_EQ(player.GuildTokens(), tokens + reward);
    EXPECT_FALSE(row->donateButton->button->interactable);
    donor.StepUntil([] { return false; }, 5);  // drawn (the send waits 2 s for more taps)
    donor.Screenshot("row-pending");
    ASSERT_TRUE(donor.StepUntil([&] { return row->PendingDonations() == 0; })) << "the answer";
    ASSERT_TRUE(donor.StepUntil([&] { return Shown(row->limitText) == LocalizationModel::GetFormattedString("GUILD_REQUEST_LIMIT", 1, 5); }));
    EXPECT_EQ(Shown(row->runesDonatedText), Counted(1, 10));
    EXPECT_EQ(player.GuildTokens(), tokens + reward) << "kept once the server took it";
    EXPECT_TRUE(row->donateButton->button->interactable);

    // None left: the find button, for what the player may still give (4 of his 5).
    EXPECT_FALSE(row->donateButton->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(row->findButton->gameObject().ActiveInHierarchy());
    donor.Tap(*row->findButton);
    RewardFindPanel* find = donor.Front<RewardFindPanel>();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->Sought().itemId, kRune);
    EXPECT_EQ(find->Sought().requiredAmount, 4);
    donor.CloseAllPanels();

    // Two more mates fill the request meanwhile (5, the most one gives, and 4): the next rune is
    // refused, its token taken back.
    httplib::Client other("127.0.0.1", server.Port());
    auto give = [&](const std::string& id, const std::string& session, int runes) {
        auto given = other.Post("/rune_trading/donate", httplib::Headers{{"player_id", id}, {"session_token", session}},
                                R"({"request_id":")" + requestId + R"(","amount":)" + std::to_string(runes) + "}",
                                "application/json");
        ASSERT_TRUE(given);
        ASSERT_EQ(given->status, 200) << given->body;
    };
    give(otherId, otherSession, 5);
    auto made = other.Post("/account/create", "{}", "application/json");
    ASSERT_TRUE(made && made->status == 200);
    const engine::Dictionary third = engine::Value::FromJson(made->body).Value().AsDictionary();
    const std::string thirdId = third.Find("player_id")->AsString(), thirdSession = third.Find("session_token")->AsString();
    auto joined = other.Post("/guild/join/" + guildCode, httplib::Headers{{"player_id", thirdId}, {"session_token", thirdSession}},
                             "{}", "application/json");
    ASSERT_TRUE(joined && joined->status == 200);
    give(thirdId, thirdSession, 4);
    ASSERT_FALSE(HasFatalFailure());
    RuneModel::instance()->AddRune(1, kRune);
    ASSERT_TRUE(row->donateButton->gameObject().ActiveInHierarchy()) << "a rune to give again";
    const int beforeRefusal = player.GuildTokens();
    EXPECT_TRUE(row->donateButton->button->Click());
    EXPECT_EQ(player.GuildTokens(), beforeRefusal + reward);
    ASSERT_TRUE(donor.StepUntil([&] { return donor.Front<AlertPanelScript>() != nullptr; })) << "the error panel";
    EXPECT_EQ(player.GuildTokens(), beforeRefusal) << "the refused rune's token is taken back";
    EXPECT_EQ(row->PendingDonations(), 0);
    EXPECT_TRUE(row->donateButton->button->interactable);
    donor.CloseAllPanels();

    // The poll brings the full request: the row shrinks away half a second after it showed it full.
    donor.Donations().GetAllRunesRequests(nullptr);
    ASSERT_TRUE(donor.StepUntil([&] { return row && Shown(row->runesDonatedText) == Counted(10, 10); }));
    const double full = donor.Engine().time().GameTime();
    EXPECT_TRUE(row->gameObject().ActiveSelf());
    ASSERT_TRUE(donor.StepUntil([&] { return !row || !row->gameObject().ActiveSelf(); }));
    EXPECT_GE(donor.Engine().time().GameTime() - full, 0.5 + 0.5 - 0.05) << "the wait, then the shrink";
}

}  // namespace
