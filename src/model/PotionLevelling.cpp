// PotionModel's levelling: how far the held potions take a hero, what it costs, which
// potions to spend, and the level-up itself (PotionModel.h).

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "src/foundation/GameSpine.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroStaticData.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/model/ModelRequests.h"
#include "src/foundation/ServerResponse.h"

// ---- Levelling ----

int PotionModel::XpToLevelUp(int level) const {
    if (const HeroStaticData* levels = Levels()) return levels->GetXPReqToLevelUp(level);
    ZVDebug::LogError("[PotionModel] The hero level tables are not set; no xp per level is known");
    return 0;
}

int PotionModel::GoldToLevelUp(int level) const {
    if (const HeroStaticData* levels = Levels()) return levels->GetSoftCurrencyCostReqToLevelUp(level);
    ZVDebug::LogError("[PotionModel] The hero level tables are not set; no gold per level is known");
    return 0;
}

int64_t PotionModel::XpToLevel(int currentLevel, int targetLevel) const {
    int64_t total = 0;
    for (int level = currentLevel; level < targetLevel; ++level) total += XpToLevelUp(level);
    return total;
}

int PotionModel::GetMaxAvailableLevel(const HeroData& heroData) const {
    return GetMaxAvailableLevel(heroData.level(), heroData.xp());
}

int PotionModel::GetMaxAvailableLevel(int currentLevel, int64_t initialXP) const {
    if (!Levels()) return currentLevel;  // without the tables every level would look free
    int cap = FormulasModel::GetCurrentMaxHeroLevelPossible();
    int64_t pool = initialXP + GetAvailablePotionXP();
    int level = currentLevel;
    while (level < cap && pool > 0) {
        int need = XpToLevelUp(level);
        if (pool < need) break;
        pool -= need;
        ++level;
    }
    return level;
}

int64_t PotionModel::GetSoftCurrencyNeededToLevel(int currentLevel, int targetLevel) const {
    int64_t total = 0;
    for (int level = currentLevel; level < targetLevel; ++level) total += GoldToLevelUp(level);
    return total;
}

bool PotionModel::GetPotionsToLevel(int currentLevel, int targetLevel, int64_t initialXP, PotionCounts& potionsUsed,
                                    int64_t& postXP, const PotionCounts* excludedPotions) const {
    potionsUsed.clear();
    postXP = initialXP;
    if (currentLevel >= targetLevel || !Levels()) return false;
    std::vector<PotionData> list = GetAllPotionData(false, excludedPotions);
    int64_t available = GetAvailablePotionXP(excludedPotions);
    int64_t need = XpToLevel(currentLevel, targetLevel) - initialXP;
    if (need <= 0) {
        postXP = -need;
        return true;
    }
    if (need > available) return false;

    // A greedy walk from the largest potions. Wherever a stack would overshoot, the choice
    // "what is chosen so far plus just enough of this potion" is a candidate; the candidate
    // that wastes the least xp wins, the earlier (larger potions) on a tie.
    using Choice = std::vector<std::pair<std::string, int32_t>>;
    Choice chosen;
    std::optional<Choice> best;
    int64_t bestOverflow = std::numeric_limits<int32_t>::max();
    for (const PotionData& potion : list) {
        int64_t xp = potion.XpAmount();
        int64_t stack = int64_t(potion.Amount) * xp;
        if (stack < 1) continue;
        if (stack < need) {
            available -= stack;
            need -= stack;
            if (available < need) break;
            chosen.emplace_back(potion.PotionID(), potion.Amount);
        } else if (stack == need) {
            chosen.emplace_back(potion.PotionID(), potion.Amount);
            best = chosen;
            bestOverflow = 0;
            break;
        } else {
            int64_t count = (need + xp - 1) / xp;
            int64_t overflow = count * xp - need;
            if (overflow < bestOverflow) {
                best = chosen;
                best->emplace_back(potion.PotionID(), int32_t(count));
                bestOverflow = overflow;
                if (overflow == 0) break;
            }
            available -= stack;
            need -= xp * (count - 1);
            if (available < need) break;
            if (count - 1 >= 1) chosen.emplace_back(potion.PotionID(), int32_t(count - 1));
        }
    }
    if (!best) return false;
    for (const auto& [potionID, count] : *best) potionsUsed[potionID] += count;
    postXP = bestOverflow;
    return true;
}

bool PotionModel::CanPayLevelUp(const PotionCounts& potionsToUse, int softCurrency, int hardCurrency) const {
    bool payable = true;
    for (const auto& [potionID, count] : potionsToUse) {
        const PotionData* data = GetPotionData(potionID);
        if (count < 1 || !data || data->Amount < count) {
            ZVDebug::LogError(ZVTool::Format("[PotionModel] Cannot spend {0} of {1}: {2} held", count, potionID,
                                             data ? data->Amount : 0));
            payable = false;
        }
    }
    const PlayerModel* player = PlayerModel::instance();
    if (!player || softCurrency < 0 || hardCurrency < 0 || player->Gold() < softCurrency ||
        player->Diamond() < hardCurrency) {
        ZVDebug::LogError(ZVTool::Format("[PotionModel] Cannot pay {0} gold and {1} diamonds for a level-up",
                                         softCurrency, hardCurrency));
        payable = false;
    }
    return payable;
}

bool PotionModel::LevelUpWithPotions(HeroData& heroData, int targetLevel, const PotionCounts& potionsToUse,
                                     int softCurrency, int hardCurrency,
                                     std::function<void(const ServerResponse&)> onReply) {
    // Checked before anything is sent: a level-up the player cannot pay is not asked for.
    if (!CanPayLevelUp(potionsToUse, softCurrency, hardCurrency)) return false;

    engine::Dictionary potions;
    int64_t xpTotal = 0;
    for (const auto& [potionID, count] : potionsToUse) {
        potions.Set(potionID, count);
        xpTotal += int64_t(count) * FindData(potionID)->XpAmount();
    }
    engine::Dictionary body{{std::string(HeroLevelUpTags::Potions), std::move(potions)},
                            {std::string(HeroLevelUpTags::TargetLevel), targetLevel},
                            {std::string(HeroLevelUpTags::SoftCurrencyCost), softCurrency},
                            {std::string(HeroLevelUpTags::HardCurrencyCost), hardCurrency}};
    const int xpGained = int(std::min<int64_t>(xpTotal, std::numeric_limits<int>::max()));
    // Under an input blocker, so that a second tap cannot ask again before the reply (the
    // request layer answers every call, so the blocker always ends). The request names the hero id.
    const int blocker = ScreenBlocker::AddForRequest();
    ModelRequests::Get().usePotionsOnHero(
        heroData.id(), body,
        [heroID = heroData.id(), xpGained, targetLevel, blocker, onReply = std::move(onReply)](const ServerResponse& reply) {
            ScreenBlocker::Remove(blocker);
            if (PotionModel* model = PotionModel::instance()) {
                model->UsePotionsCallbackHandler(reply);
                if (reply.IsSuccess()) model->ApplyLevelUp(reply, heroID, xpGained, targetLevel);
            }
            if (onReply) onReply(reply);
        });
    return true;
}

void PotionModel::ApplyLevelUp(const ServerResponse& reply, const std::string& heroID, int xpGained, int targetLevel) {
    const engine::Value* transaction = reply.Data() ? reply.Data()->Find(ZVConst::SERVER_TRANSACTION) : nullptr;
    if (!transaction || !transaction->IsDictionary()) {
        ZVDebug::LogError("The reply to the level-up of " + heroID + " carries no transaction; nothing is applied");
        return;
    }
    // The potions and the gold the server charged, then the xp they give: the hero model moves
    // its record on, raising its xp event (which asks for a save).
    if (InventoryResponseHandler* inventories = InventoryResponseHandler::instance()) inventories->Process(*reply.Data());
    HeroModel* heroes = InstanceManager::GetInstance<HeroModel>();
    if (!heroes || !heroes->AddXP(heroID, xpGained, targetLevel))
        ZVDebug::LogError("[PotionModel] The levelled hero " + heroID + " is not in the roster");
    // Levelling a hero here teaches what the hero training tutorial would: it is skipped.
    TutorialModel::OfRun().SkipTutorial(TutorialID::HeroTraining);
}

void PotionModel::UsePotionsCallbackHandler(const ServerResponse& response) {
    if (!response.IsSuccess()) GameSpine::RestartGameWithPanel(response.ErrorCode().errorVal, true);
}

const HeroStaticData* PotionModel::Levels() const {
    if (heroLevels_) return heroLevels_;
    // The roster's tables, when it exists; looked up on use so that a restart never leaves a
    // pointer into a destroyed model.
    const HeroModel* heroes = InstanceManager::GetInstance<HeroModel>();
    return heroes ? &heroes->StaticData() : nullptr;
}
