/*
 * Carries one use of the gamble from the row pick to the moment the use is reported complete.
 * Activate opens the pick and Play takes over with the chosen cell: it schedules the silences,
 * draws the payout once, rolls the rewards and turns each into a queued action that sends a
 * power-up to its own cell. The slot machine runs that queue when its show ends; if it cannot
 * play, Play runs the queue itself. One queued action alone may fire the completion delegate, so a
 * change to the queue has to keep that. Work scheduled after the pick holds handles and checks
 * them when it runs.
 */
#include "src/battle/skills/active/GambleSkill.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/GambleMachine.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"

namespace {

/// The machine stands in front of the board.
constexpr float kMachineZ = -21;
// One flight time serves every reward, so the final one, fired last, does not land ahead of the
// others and complete the use too soon.
constexpr float kFlightTime = 1;
constexpr float kFlightShake = 0.1f;

/// The enemies of the cells, each once, that pass `filter`.
std::vector<EnemyScript*> EnemiesOf(const std::vector<ITarget*>& cells, const TargetFilter* filter) {
    // A wide enemy stands on several cells of the row and would turn up once for each. Play adds
    // up widths over this list, so an enemy two columns wide has to be in it once to count 2 and
    // not 4.
    std::vector<EnemyScript*> enemies;
    for (ITarget* cell : cells)
        if (EnemyScript* enemy = Targeting::GetEnemyFromTarget(cell, false, filter);
            enemy && std::ranges::find(enemies, enemy) == enemies.end())
            enemies.push_back(enemy);
    return enemies;
}

// Looks at the Block layer alone and stops at the first free cell. A position without a cell
// counts as not free.
bool BoardHasFreeBlockCell(const StageScript& board) {
    for (int column = 0; column < board.Columns; ++column)
        for (int row = 0; row < board.Rows; ++row)
            if (const StageCell* cell = board.GetCell(column, row); cell && cell->IsEmpty(GridLayer::Block)) return true;
    return false;
}

}  // namespace

ActiveSkillGamble::Payout ActiveSkillGamble::Draw(float r, int filledColumns, int n, int boardColumns) {
    // Guards the division and the modulo below against a zero or negative group size.
    n = std::max(n, 1);
    Payout payout;
    // The share of a group that the leftover columns fill: E = 5 with n = 3 leaves 2, so the
    // chance is 2/3; E = 6 leaves 0 and the chance is 0.
    payout.finalDropChance = (1.0f / float(n)) * float(filledColumns % n);
    // The same r decides the extra cell here and the partial group in pays, so the two agree: with
    // E = 5 and n = 3, r = 0.5 gives the extra cell and pays the second group, while r = 0.9 does
    // neither.
    payout.extra = r < payout.finalDropChance || filledColumns == boardColumns ? 1 : 0;
    payout.preferredCells = payout.extra + filledColumns / n;
    // An empty group never pays, whatever r is; a full one pays without looking at r.
    const auto pays = [&](int filled, int size) { return filled > 0 && (filled >= size || r < payout.finalDropChance); };
    payout.paying[0] = pays(std::clamp(filledColumns, 0, n), n);
    payout.paying[1] = pays(std::clamp(filledColumns - n, 0, n), n);
    // The one-block group is either empty or full, so the draw never matters to it.
    payout.paying[2] = pays(filledColumns - 2 * n > 0 ? 1 : 0, 1);
    return payout;
}

void ActiveSkillGamble::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    slotGroupSize = activationCount;
    // A missing parameter takes the default silently; a value below 1 that was really given is
    // logged before it is replaced.
    if (!GetParameter("ActivationCount")) {
        slotGroupSize = ACTIVATION_COUNT_DEFAULT;
    } else if (slotGroupSize < 1) {
        ZVDebug::LogError(ZVTool::Format("ActiveSkillGamble: ActivationCount {0} is below 1; the slot groups hold {1}",
                                         slotGroupSize, ACTIVATION_COUNT_DEFAULT),
                          this);
        slotGroupSize = ACTIVATION_COUNT_DEFAULT;
    }
    dropChance = 1.0f / float(slotGroupSize);
    targetFilter = Targeting::TargetableEnemiesFilter();
    // Pawns are left out wherever this filter is used: they do not make the skill usable, do not
    // offer their row in Activate, and neither fill columns nor get silenced in Play.
    targetFilter.ExcludeTags.insert(std::string(EnemyTags::Pawn));
    // Handed to CreatePowerUp with each landing power-up. It reads buffDamageMult, so it is built
    // after the base Init.
    parameters = engine::Dictionary{{"ExpiryTurnCount", POWER_UP_DURATION}, {"DamageMult", buffDamageMult}};
}

bool ActiveSkillGamble::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(&targetFilter);
}

std::vector<ITarget*> ActiveSkillGamble::GetTargets(ITarget* target) const {
    // A null target fails the cast as well and gives an empty list, which IsValidTarget then
    // answers with false.
    const auto* cell = dynamic_cast<StageCell*>(target);
    if (!cell) return {};
    return Targeting::GetTargetsInRow(CoreGameInstance, cell->BoardPosition().Row(), {TargetGroup::StageCell}, nullptr, -1, -1);
}

bool ActiveSkillGamble::IsValidTarget(ITarget* target) const {
    for (ITarget* cell : GetTargets(target))
        if (const EnemyScript* enemy = Targeting::GetEnemyFromTarget(cell, false, nullptr);
            enemy && !enemy->Tags().contains(EnemyTags::Pawn))
            return true;
    return false;
}

CellSelectorProperties ActiveSkillGamble::GetCellSelectorProperties(ITarget* target) const {
    const std::optional<::BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // The cell in column 0 only lends its height on screen; the frame's x comes from the board's
    // centre. Without a position, a board or that cell the base class decides.
    const StageCell* first = position && board ? board->GetCell(0, position->Row()) : nullptr;
    if (!first) return ActiveSkill::GetCellSelectorProperties(target);
    return {{float(board->Columns), 1}, {board->CenterStage().x, first->Position().y}};
}

void ActiveSkillGamble::Activate() {
    const std::vector<EnemyScript*> enemies = Targeting::GetEnemies(CoreGameInstance, &targetFilter, false);
    // A set, so that a row with several enemies puts its cells into the pool once.
    std::set<int> rows;
    for (const EnemyScript* enemy : enemies) rows.insert(enemy->BoardPosition().Row());
    ManualPick pick;
    for (int row : rows)
        for (ITarget* cell : Targeting::GetTargetsInRow(CoreGameInstance, row, {TargetGroup::StageCell}, nullptr, -1, -1))
            pick.pool.push_back(cell);
    pick.highlighted.assign(enemies.begin(), enemies.end());
    OpenManualPick(std::move(pick), [this](const std::vector<ITarget*>& chosen) { Play(chosen); });
}

void ActiveSkillGamble::Play(const std::vector<ITarget*>& chosen) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    auto* picked = chosen.empty() ? nullptr : dynamic_cast<StageCell*>(chosen.front());
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // The start delegate has already fired, so even a useless pick must fire the completion, or
    // the use would stay open.
    if (!picked || !board) {
        ZVDebug::LogError("ActiveSkillGamble: the pick holds no board cell; the use ends", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    const std::vector<EnemyScript*> rowEnemies = EnemiesOf(GetTargets(picked), &targetFilter);

    // The silences land a moment after the pick, on the enemies still there.
    std::vector<engine::Handle<EnemyScript>> toSilence;
    // Bosses are skipped here only; they stay in rowEnemies and their columns still count for the
    // payout.
    for (EnemyScript* enemy : rowEnemies)
        if (duration > 0 && !enemy->Tags().contains(EnemyTags::Boss)) toSilence.emplace_back(enemy);
    // Within the delay an enemy may die or the skill may go, so both are looked up again when the
    // silence lands.
    Invoke([self = engine::Handle<ActiveSkillGamble>(this), toSilence] {
        ActiveSkillGamble* skill = self.Get();
        if (!skill) return;
        for (const auto& handle : toSilence)
            if (EnemyScript* enemy = handle.Get(); enemy && !enemy->IsDead)
                enemy->StatusEffects().AddStatusEffect(skill->Source, skill->duration, EffectType::Silence, {},
                                                       nullptr);
    }, WAIT_DURATION);

    int filled = 0;
    for (const EnemyScript* enemy : rowEnemies) filled += enemy->Width();
    // The single draw of the use for the payout. It comes from the gameplay generator, as do the
    // reward rolls in GetActualRewards, so reordering these calls changes the results for a given
    // seed.
    const float r = engine::Engine::Current().gameplayRandom().Value();
    const Payout payout = Draw(r, filled, slotGroupSize, board->Columns);
    const std::vector<StageCell*> spawnCells = CoreGameUtilities::GetPowerUpSpawnCells(CoreGameInstance, POWER_UP_DURATION, payout.preferredCells);
    // With nowhere to put a power-up there is no sound, no machine and no reward roll. The
    // silences scheduled above still land.
    if (!BoardHasFreeBlockCell(*board)) {
        CompleteLater();
        return;
    }
    AudioController::PlaySound(SoundEnum::ActiveSkillGambleActivate);
    const std::vector<std::vector<std::string>> rewards = GetActualRewards(payout);

    // The last reward that gets a cell completes the use as it lands.
    int lastSpawned = -1, spawnCount = 0;
    // Counts with the same rule as the queue loop below: empty sets are skipped and counting stops
    // when the cells run out. If sets 0 and 1 pay but there is one cell, lastSpawned is 0 and that
    // action is the final one. Change both loops together, or no action or the wrong one completes
    // the use.
    for (size_t set = 0; set < rewards.size(); ++set)
        if (!rewards[set].empty() && spawnCount < int(spawnCells.size())) lastSpawned = int(set), ++spawnCount;

    engine::GameObject* machineObject = CoreGameUtilities::SpawnObjectInCoreGame(
        CoreGameInstance, GambleScript::TemplatePath, {0, picked->Position().y, kMachineZ});
    auto* machine = machineObject ? machineObject->GetComponent<GambleScript>() : nullptr;
    const engine::Handle<ActiveSkillGamble> self(this);
    const engine::Handle<GambleScript> shown(machine);
    std::vector<std::function<void()>> queue;
    int spawnIndex = 0;
    for (size_t set = 0; set < rewards.size(); ++set) {
        if (rewards[set].empty()) continue;
        if (spawnIndex >= int(spawnCells.size())) break;
        std::string id = rewards[set].front();
        // CreatePowerUp gets the id with a capital first letter, "PowerUpExtraBall", while the
        // machine gets the list's own spelling from rewards. The cast matters because toupper is
        // undefined for negative char values.
        id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
        const engine::Handle<StageCell> cell(spawnCells[size_t(spawnIndex)]);
        const bool final = int(set) == lastSpawned;
        // Copied now, since the action runs later and the machine may be gone by then; the
        // power-up then starts from the picked cell.
        const engine::Vec3 fallbackStart = picked->Position();
        queue.push_back([self, shown, cell, id, final, set, fallbackStart] {
            ActiveSkillGamble* skill = self.Get();
            if (!skill) return;
            const GambleScript* from = shown.Get();
            skill->SpawnPowerup(from ? from->GetPowerUpSpawnPosition(int(set)) : fallbackStart, cell.Get(), id, final);
        });
        ++spawnIndex;
    }
    // Nothing was won or no cell was offered, so this one action ends the use in place of a
    // landing.
    if (queue.empty())
        queue.push_back([self] {
            if (ActiveSkillGamble* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
        });
    std::vector<int> columns = GetEnemyIndices(rowEnemies);
    // The queue is passed by value, so the local copy is still whole if the play is refused. A
    // refused play runs no action, so running them below cannot complete the use twice.
    if (machine && machine->PlayGamble(columns, potentialRewardList, rewards, 1, 1, queue)) return;
    // No picture: the rewards go out all the same, so the use still ends.
    ZVDebug::LogError("ActiveSkillGamble: the slot machine cannot play; the rewards fly at once", this);
    if (machineObject) engine::Destroy(machineObject);
    for (const auto& action : queue) action();
}

std::vector<int> ActiveSkillGamble::GetEnemyIndices(const std::vector<EnemyScript*>& enemies) {
    std::vector<int> columns;
    // An enemy in column 2 with width 2 adds 2 and 3. The list has as many entries as the filled
    // count in Play.
    for (const EnemyScript* enemy : enemies)
        for (int i = 0; i < enemy->Width(); ++i) columns.push_back(enemy->BoardPosition().Column() + i);
    return columns;
}

std::vector<std::vector<std::string>> ActiveSkillGamble::GetActualRewards(const Payout& payout) const {
    // There are three sets even when nothing is won, because the machine refuses any other number.
    // A group that does not pay leaves its set empty and uses no random draw.
    std::vector<std::vector<std::string>> rewards(3);
    for (size_t set = 0; set < rewards.size(); ++set)
        if (payout.paying[set]) rewards[set].push_back(GetRandomPowerupID());
    return rewards;
}

std::string ActiveSkillGamble::GetRandomPowerupID() {
    // The limits are cumulative: v = 0.2 gives the extra ball, 0.5 the damage boost and 0.9 the
    // cooldown reduction. Each paying group rolls for itself, so the same power-up can come up
    // twice.
    const float v = engine::Engine::Current().gameplayRandom().Value();
    if (v <= EXTRA_BALL_PERCENT) return potentialRewardList[0];
    if (v <= BALL_DAMAGE_PERCENT) return potentialRewardList[1];
    return potentialRewardList[2];
}

void ActiveSkillGamble::SpawnPowerup(engine::Vec3 start, StageCell* cell, const std::string& id, bool final) {
    // The cell went away while the reels were spinning. The reward is dropped, but the final one
    // must still complete the use.
    if (!cell) {
        if (final) FireActiveSkillCompleteDelegate();
        return;
    }
    AudioController::PlaySound(SoundEnum::ProjectileFire);
    const engine::Handle<ActiveSkillGamble> self(this);
    const engine::Handle<StageCell> target(cell);
    SkillUtils::Fire({.battle = CoreGameInstance,
                      .start = start,
                      .end = cell->Position(),
                      .projectilePs = projectilePsTemplate,
                      .firePs = firePsTemplate,
                      .duration = kFlightTime,
                      .useWait = true,
                      .endAction =
                          [self, target, id, final] {
                              ActiveSkillGamble* skill = self.Get();
                              if (!skill) return;
                              AudioController::PlaySound(SoundEnum::ThiefSpawnPowerUp);
                              // If the cell is gone on landing no power-up is made, yet the
                              // completion below still fires.
                              if (StageCell* landed = target.Get(); landed && skill->CoreGameInstance)
                                  skill->CoreGameInstance->CreatePowerUp(id, landed->BoardPosition(), skill->parameters,
                                                                         skill->Source, false);
                              if (final) skill->FireActiveSkillCompleteDelegate();
                          },
                      .delay = -1,
                      .shakeAmount = kFlightShake});
}

void ActiveSkillGamble::CompleteLater() {
    // Uses the same delay as the silences, which Play scheduled before this.
    Invoke([self = engine::Handle<ActiveSkillGamble>(this)] {
        if (ActiveSkillGamble* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
    }, WAIT_DURATION);
}

std::string ActiveSkillGamble::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                      const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillGamble",
                                                 StrikeSkills::DescValue(parameters, "Duration"),
                                                 StrikeSkills::DescValue(parameters, "ActivationCount"));
}
