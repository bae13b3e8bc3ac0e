// The rulebook's cases, replayed against each host that runs the rules: the rulebook itself on
// a state given as "sync_data", and the offline backend as the game runs it, on the models
// synced to the same state, the client then applying the reply as it applies a server's.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "src/foundation/GameSpine.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/DungeonModel.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"
#include "src/foundation/ZVTime.h"
#include "src/features/campaign/CampaignActions.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineBackend.h"
#include "src/net/ServerAPI.h"
#include "src/rules/Rulebook.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"
#include "tests/src/rules/RulebookCases.h"

namespace {

using rulecases::Case;
using rulecases::Outcome;

std::optional<engine::Dictionary> BodyOf(const Case& c) {
    return c.body ? std::optional(rulecases::Parsed(c.body)) : std::nullopt;
}

// The design is the game's own documents, as its models read them.
TEST(Rulebook, AnswersEachCaseFromTheStateItIsGiven) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const ModelRules design;
    DungeonModel::instance()->CurrentDungeonDay = rulecases::kDungeonDay;
    rulecases::Replay([&](const Case& c) {
        const PlayerState before(rulecases::Parsed(c.state));
        const std::optional<engine::Dictionary> body = BodyOf(c);
        std::optional<RuleAnswer> answer = Rulebook::Answer(before, design, c.method, c.path, body ? &*body : nullptr);
        if (!answer) {
            ADD_FAILURE() << "no rule answers " << c.path;
            return Outcome{};
        }
        // A refusal leaves the state exactly as it was.
        if (answer->reply.status != 200) {
            EXPECT_EQ(answer->state.SyncData(), before.SyncData());
        }
        return Outcome{answer->reply.status, std::move(answer->reply.data), answer->state.SyncData()};
    });
}

// The same cases on the design read straight from the documents, as the developer server
// reads it, on a clock at the cases' dungeon day.
TEST(Rulebook, AnswersEachCaseOnTheDesignReadFromTheDocuments) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const DocumentDesign design = rulecases::BuiltInDesign(rulecases::OnTheDungeonDay);
    rulecases::Replay([&](const Case& c) {
        const PlayerState before(rulecases::Parsed(c.state));
        const std::optional<engine::Dictionary> body = BodyOf(c);
        std::optional<RuleAnswer> answer = Rulebook::Answer(before, design, c.method, c.path, body ? &*body : nullptr);
        if (!answer) {
            ADD_FAILURE() << "no rule answers " << c.path;
            return Outcome{};
        }
        return Outcome{answer->reply.status, std::move(answer->reply.data), answer->state.SyncData()};
    });
}

// A hero's star-up as its screen asks for it.
std::function<void(const engine::Dictionary&, ServerResponseCallback)> StarUpSender(std::string heroID) {
    return [heroID](const engine::Dictionary& body, ServerResponseCallback reply) {
        HeroModel* heroes = HeroModel::instance();
        HeroData* hero = heroes->GetHeroData(heroID);
        if (!hero || !heroes->AddStarServer(*hero, ZVTool::GetValueOrDefault<int>("HC_to_spend", body, 0), {}, {}, reply))
            reply(ServerResponse("/heroes/star_up/" + heroID, 0, "not sent", std::nullopt));
    };
}

// What the battle pass's tier actions do with a confirmed reply.
ServerResponseCallback PassReply(ServerResponseCallback reply) {
    return [reply](const ServerResponse& response) {
        if (response.IsSuccess() && response.Data())
            InventoryResponseHandler::instance()->ProcessAndGetAllRewards(*response.Data());
        reply(response);
    };
}

// A confirmed call whose client changes more than the transaction goes through the client's
// own sender, whose reply handling makes that change as it does against a server.
using ClientSender = std::function<void(const engine::Dictionary& body, ServerResponseCallback reply)>;
const std::map<std::string_view, ClientSender>& ClientSenders() {
    static const std::map<std::string_view, ClientSender> senders = {
        {"/heroes/team_upgrade",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             TeamModel::instance()->UpgradeTeamServer(body, std::move(reply));
         }},
        {"/stage/reset_count",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             const CampaignStageKey stage{ZVTool::GetValueOrDefault<int>("area_number", body, -1),
                                          ZVTool::GetValueOrDefault<int>("difficulty", body, -1),
                                          ZVTool::GetValueOrDefault<int>("stage_number", body, -1)};
             CampaignActions::StageCapHCReset(*MainCampaignModel::instance(), stage, std::move(reply));
         }},
        // What the attempt reset panel does with its confirmed reply.
        {"/dungeon/reset_attempts",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             const bool diamonds = ZVTool::GetValueOrDefault<bool>("hard_currency_backup", body, false);
             ServerAPI::Dungeon::ResetDungeonAttempts(!diamonds, [reply](const ServerResponse& response) {
                 if (response.IsSuccess() && response.Data())
                     InventoryResponseHandler::instance()->Process(*response.Data(), "transaction", false);
                 DungeonModel::instance()->ResetDungeonAttempts();
                 reply(response);
             });
         }},
        // The battle pass: the pass reads its ladder from the reply as the request goes through
        // the game's own sender; the tier actions apply both of the reply's transactions.
        {"/seasonal_rewards/skip",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             ServerAPI::SeasonalRewards::SkipTier(ZVTool::GetValueOrDefault<int>("tier", body, -1), PassReply(reply));
         }},
        {"/seasonal_rewards/claim",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             ServerAPI::SeasonalRewards::ClaimRewards(ZVTool::GetValueOrDefault<int>("tier", body, -1),
                                                      ZVTool::GetValueOrDefault<bool>("is_free_reward", body, false),
                                                      PassReply(reply));
         }},
        {"/seasonal_rewards/claim_all",
         [](const engine::Dictionary&, ServerResponseCallback reply) {
             ServerAPI::SeasonalRewards::ClaimAllRewards(PassReply(reply));
         }},
        // ---- hero upgrades and the profile: the hero screens' and the profile's own calls ----
        {"/heroes/star_up/Hero01", StarUpSender("Hero01")},
        // the unlock of a hero not owned, which the hero's own screen asks for as a star-up
        {"/heroes/star_up/Hero02", StarUpSender("Hero02")},
        {"/heroes/Hero01/equip/RuneVitalityCommon",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             HeroModel* heroes = HeroModel::instance();
             HeroData* hero = heroes->GetHeroData("Hero01");
             if (!hero || !heroes->EquipRuneServer(*hero, ZVTool::GetValueOrDefault<int>("slot_index", body, -1), reply))
                 reply(ServerResponse("/heroes/Hero01/equip/RuneVitalityCommon", 0, "not sent", std::nullopt));
         }},
        {"/player/change_username",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             ServerAPI::Player::EditPlayerName(ZVTool::GetValueOrEmpty<std::string>("new_name", body), reply);
         }},
        {"/player/change_avatar",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             ServerAPI::Player::EditPlayerIcon(ZVTool::GetValueOrEmpty<std::string>("new_avatar", body), reply);
         }},
        // ---- the dungeons' battles: what a dungeon battle's end does with its confirmed reply ----
        {"/dungeon/stage/complete",
         [](const engine::Dictionary& body, ServerResponseCallback reply) {
             const std::string dungeon = ZVTool::GetValueOrEmpty<std::string>("world_id", body);
             const int stage = ZVTool::GetValueOrDefault<int>("stage_number", body, -1);
             ServerAPI::Dungeon::CompleteDungeon(
                 ZVTool::GetValueOrEmpty<std::string>("dungeon_day", body), dungeon, stage,
                 ZVTool::GetValueOrEmpty<std::string>("result", body), {}, [reply, dungeon, stage](const ServerResponse& response) {
                     if (response.IsSuccess() && response.Data()) {
                         InventoryResponseHandler::instance()->Process(*response.Data());
                         DungeonModel::instance()->ApplyStageResult(dungeon, stage, *response.Data());
                     }
                     reply(response);
                 });
         }},
    };
    return senders;
}

TEST(Rulebook, AnswersEachCaseThroughTheOfflineBackendOnTheModelsSyncedToTheState) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    OfflineBackend backend;
    DungeonModel::instance()->CurrentDungeonDay = rulecases::kDungeonDay;
    rulecases::Replay([&](const Case& c) {
        GameSpine::current()->SyncModels(rulecases::Parsed(c.state));
        const std::optional<engine::Dictionary> body = BodyOf(c);
        std::optional<ServerResponse> reply;
        auto take = [&](const ServerResponse& response) { reply = response; };
        const auto sender = ClientSenders().find(c.path);
        const bool throughTheClient = c.status == 200 && sender != ClientSenders().end();
        if (throughTheClient)
            sender->second(body ? *body : engine::Dictionary{}, take);
        else
            backend.Call(take, ServerAPI::GetRootServerUrl(BackendService::Api) + c.path, std::nullopt, c.method,
                         body ? &*body : nullptr, {});
        EXPECT_TRUE(run.StepUntil([&] { return reply.has_value(); }, 30)) << "no reply within a few frames";
        if (!reply || !reply->Data()) return Outcome{};
        // What every model does with any other confirmed call: it applies the reply's transaction.
        if (!throughTheClient && reply->IsSuccess() && reply->Data()->Contains("transaction"))
            InventoryResponseHandler::instance()->Process(*reply->Data());
        // And the server controller syncs the models to the state a reply carries (the store's ledger).
        if (const engine::Value* synced = reply->IsSuccess() ? reply->Data()->Find("sync_data") : nullptr)
            if (const auto* sections = synced->TryGet<engine::Dictionary>()) GameSpine::current()->SyncModels(*sections);
        return Outcome{reply->StatusCode, *reply->Data(), ModelRules::Capture().SyncData()};
    });
}

}  // namespace
