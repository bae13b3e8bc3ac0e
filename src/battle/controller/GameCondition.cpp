/*
 * Turns battle events into the one-time completion of win and lose conditions. Each constructor
 * reads its limits from the design record and, given a controller, subscribes a handler that
 * captures the condition itself; the handles are kept in the shared subscriptions list. From then
 * on the handlers do the work: they ignore events once the condition is complete, move a counter,
 * and call ConditionCompleted when the limit is reached. That call sets the flag and informs the
 * listeners, so a listener has to subscribe before the deciding event arrives.
 */
#include "src/battle/controller/GameCondition.h"

#include <algorithm>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// The texts of `key`: each entry of a list turned into text, or the value itself when it is
/// a text that is not empty. Anything else gives none.
std::vector<std::string> ReadTexts(std::string_view key, const engine::Dictionary& data) {
    const engine::Value value = ZVTool::GetValueOrEmpty<engine::Value>(key, data);
    std::vector<std::string> texts;
    if (const auto* text = value.TryGet<std::string>()) {
        // An empty text yields an empty list, which the condition treats as no restriction, rather
        // than as an id or tag that has to match.
        if (!text->empty()) texts.push_back(*text);
    } else if (const auto* list = value.TryGet<engine::List>()) {
        for (const engine::Value& entry : *list) {
            std::string converted;
            // An entry that cannot be converted is skipped, so the result can be shorter than the
            // list; order and duplicates are kept.
            if (ZVTool::TryConvert(entry, converted)) texts.push_back(std::move(converted));
        }
    }
    return texts;
}

/// A countdown that completes with the step that finds it at 1 or less.
bool CountDown(int& remaining) { return remaining-- <= 1; }

}  // namespace

// A type without a name is reported by its number, so the message still identifies it.
GameConditionNotImplemented::GameConditionNotImplemented(GameConditionType type)
    : std::logic_error("[GameCondition] The condition type " +
                       (ZVTool::GetEnumString(type).empty() ? std::to_string(int(type)) : ZVTool::GetEnumString(type)) +
                       " is not implemented") {}

bool IsConditionTypeBuilt(GameConditionType type) {
    switch (type) {
        case GameConditionType::DefeatEnemies:
        case GameConditionType::DefeatWaves:
        case GameConditionType::TurnElapsed:
        case GameConditionType::HeroesDie:
        case GameConditionType::Tournament:
            return true;
        // A type added to the enumeration counts as not built until it gets a case here.
        default:
            return false;
    }
}

void GameCondition::ConditionCompleted() {
    if (isComplete) return;
    // Set before the event is raised, so a listener that calls back in sees a complete condition
    // and cannot raise it a second time.
    isComplete = true;
    OnGameConditionCompleted.Invoke(this);
}

// ---- DefeatEnemies -------------------------------------------------------------------------

DefeatEnemiesCondition::DefeatEnemiesCondition(CoreGameController* cgc, const engine::Dictionary& data)
    : GameCondition(cgc, GameConditionType::DefeatEnemies),
      EnemiesKillRequirement(ZVTool::GetValueOrDefault(Tags::Count, data, 0)),
      enemyTags(ReadTexts(Tags::EnemyTags, data)) {
    for (std::string& id : ReadTexts(Tags::IDs, data)) {
        // Keeping the ids distinct matters to GetEnemyId, which tests for a size of 1: "a" listed
        // twice still gives "a". Repeated tags stay, since they cannot change the outcome of
        // ContainsTag.
        if (std::find(enemyIds.begin(), enemyIds.end(), id) != enemyIds.end()) {
            ZVDebug::LogError("Duplicated enemyIDs");
            continue;
        }
        enemyIds.push_back(std::move(id));
    }
    if (controller)
        subscriptions.push_back(controller->Events().OnEnemyDestroyed.Subscribe(
            [this](EnemyScript* enemy, const CoreGameController::SourcePtr&) { OnEnemyDestroyed(enemy); }));
}

std::string DefeatEnemiesCondition::GetEnemyId() const { return enemyIds.size() == 1 ? enemyIds.front() : ""; }

bool DefeatEnemiesCondition::ContainsTag(const std::set<std::string, std::less<>>& tags) const {
    return enemyTags.empty() ||
           std::any_of(enemyTags.begin(), enemyTags.end(), [&](const std::string& tag) { return tags.count(tag) > 0; });
}

bool DefeatEnemiesCondition::ContainsEnemyID(std::string_view id) const {
    return enemyIds.empty() || std::find(enemyIds.begin(), enemyIds.end(), id) != enemyIds.end();
}

bool DefeatEnemiesCondition::DoesTriggerCondition(EnemyScript* enemy) const {
    const EnemyScript* counted = enemy;
    // The null test has to come first. Tags and ids must both match, and an enemy destroyed
    // without being dead does not count.
    return counted && ContainsTag(counted->Tags()) && ContainsEnemyID(counted->EnemyBaseInfo().ID()) && counted->IsDead;
}

void DefeatEnemiesCondition::OnEnemyDestroyed(EnemyScript* enemy) {
    if (IsComplete()) return;
    if (DoesTriggerCondition(enemy)) {
        // The two counters move together: with "Count" 3, two matching kills leave 1 needed and 2
        // killed.
        --EnemiesKillRequirement;
        ++EnemiesKilledCount;
    }
    // A requirement of 0 or less is met, whether or not this enemy counted.
    if (EnemiesKillRequirement <= 0) ConditionCompleted();
}

// ---- waves, turns, heroes ------------------------------------------------------------------

WaveDefeatedCondition::WaveDefeatedCondition(CoreGameController* cgc, const engine::Dictionary& data)
    : GameCondition(cgc, GameConditionType::DefeatWaves),
      WavesRemaining(ZVTool::GetValueOrDefault(Tags::Count, data, 0)) {
    if (controller)
        subscriptions.push_back(controller->Events().OnWaveCompleted.Subscribe([this] {
            // With "Count" 2 the first wave finds 2 and leaves 1, and the second finds 1 and
            // completes. Testing IsComplete first stops the counter after that.
            if (!IsComplete() && CountDown(WavesRemaining)) ConditionCompleted();
        }));
}

SurviveCondition::SurviveCondition(CoreGameController* cgc, const engine::Dictionary& data)
    : GameCondition(cgc, GameConditionType::TurnElapsed),
      TurnsRemaining(ZVTool::GetValueOrDefault(Tags::Turns, data, -1)) {
    if (controller)
        subscriptions.push_back(controller->Events().OnTurnEndEnemy.Subscribe([this] {
            // The default of -1 is already at most 1, so the first enemy turn's end completes;
            // with 3 it is the third.
            if (!IsComplete() && CountDown(TurnsRemaining)) ConditionCompleted();
        }));
}

HeroesDeadCondition::HeroesDeadCondition(CoreGameController* cgc, const engine::Dictionary& data)
    : GameCondition(cgc, GameConditionType::HeroesDie),
      HeroesToKill(ZVTool::GetValueOrDefault(Tags::Count, data, -1)) {
    if (!controller) return;
    // The controller's own OnHeroDied handler, subscribed at Init before any condition, has
    // already rebuilt AllLivingHeroes when this one runs.
    subscriptions.push_back(controller->Events().OnHeroDied.Subscribe([this](HeroScript*) {
        if (IsComplete()) return;
        ++CurrentKillCount;
        // With "Count" 2, a death, a resurrection and another death bring the count to 1, 0 and 1,
        // so the condition stays open. An empty list of living heroes completes it whatever the
        // count.
        if ((HeroesToKill > 0 && CurrentKillCount >= HeroesToKill) || controller->AllLivingHeroes().empty())
            ConditionCompleted();
    }));
    subscriptions.push_back(controller->Events().OnHeroResurrected.Subscribe([this](HeroScript*) {
        if (!IsComplete()) --CurrentKillCount;
    }));
}
