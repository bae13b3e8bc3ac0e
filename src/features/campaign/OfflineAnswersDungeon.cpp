// The offline answer of the dungeon auto-battle: it checks what a server would check against
// the dungeon model and the player, and answers with the transaction of what the server
// grants and spends; the client applies the completions itself, from the reply
// (BattleStarters::StartDungeonAutoBattleStage).

#include <array>
#include <charconv>

#include "src/features/campaign/CampaignOfflineAnswers.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/DungeonModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/model/BaseItem.h"
#include "src/model/PlayerModel.h"
#include "src/net/OfflineAnswers.h"

namespace OfflineAnswers {

namespace {

/// The server word of an item kind; empty for a kind without one.
std::string_view ServerWordOf(ItemType type) {
    using S = ItemTypeServerTags;
    static constexpr std::array kWords = {
        S::CampaignToken, S::CampaignMedal, S::ChestKey,    S::Chests,        S::DungeonTokens,
        S::Energy,        S::EnergyTokens,  S::LegendaryHeroEventEnergy,      S::HolidayEventEnergy,
        S::GauntletTokens, S::GuildToken,   S::HardCurrency, S::HeroShards,   S::HeroXP,
        S::LockedChest,   S::Perk,          S::PlayerXP,    S::Potion,        S::QuestPoints,
        S::Rune,          S::Scroll,        S::ShardDust,   S::SoftCurrency,  S::TimeStones,
        S::TournamentAttemptTokens, S::TournamentTokens, S::TowerAttemptTokens};
    for (std::string_view word : kWords)
        if (BaseItem::ServerStringToItemType(word) == type) return word;
    return {};
}

engine::Dictionary ServerItemOf(const Item& item, int times) {
    std::optional<engine::Dictionary> modelObject;
    if (const std::string_view key = BaseItem::GetModelKey(item.itemType); !key.empty() && !item.itemId.empty())
        modelObject = engine::Dictionary{{std::string(key), item.itemId}};
    return ServerItem(ServerWordOf(item.itemType), item.amount * times, std::move(modelObject));
}

int DayOf(const engine::Dictionary* body) {
    const std::string text = ZVTool::GetValueOrEmpty<std::string>("dungeon_day", body);
    int day = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    return error == std::errc() && end == text.data() + text.size() ? day : -1;
}

// A completed stage of a dungeon open today, at most one battle per attempt left and, unless
// the infinity stone is owned, one time stone per battle.
Reply AutoBattle(const Request& request) {
    const DungeonModel* dungeons = DungeonModel::instance();
    const PlayerModel* player = PlayerModel::instance();
    if (!dungeons || !player) return Invalid("NoPlayer");
    const std::string dungeonId = ZVTool::GetValueOrEmpty<std::string>("world_id", request.body);
    const int stageIndex = ZVTool::GetValueOrDefault<int>("stage_number", request.body, -1);
    const int battles = ZVTool::GetValueOrDefault<int>("num_battles", request.body, 0);
    const DungeonStageInfo* stage = dungeons->GetDungeonStageInfo(dungeonId, stageIndex, false);
    if (!stage || !dungeons->IsStageComplete(*stage)) return Invalid("StageNotCompleted");
    if (DayOf(request.body) != dungeons->CurrentDungeonDay || !dungeons->IsDungeonOpen(dungeonId))
        return Invalid("DungeonClosed");
    if (battles < 1 || battles > dungeons->GetRemainingAttemptsInDungeon(dungeonId)) return Invalid("NoAttemptsLeft");
    const bool stonesNeeded = !player->IsInfinityStoneUnlocked();
    if (stonesNeeded && player->TimeStones() < battles) return Invalid("InvalidCurrency");
    engine::List reward;
    for (const Item& item : stage->FarmRewards) reward.push_back(ServerItemOf(item, battles));
    engine::List consumed;
    if (stonesNeeded) consumed.push_back(ServerItem(ItemTypeServerTags::TimeStones, battles, std::nullopt));
    return Success(Transaction(std::move(reward), std::move(consumed)));
}

}  // namespace

std::vector<Rule> DungeonRules() {
    return {{HttpVerb::POST, "/dungeon/auto_battle", &AutoBattle}};
}

}  // namespace OfflineAnswers
