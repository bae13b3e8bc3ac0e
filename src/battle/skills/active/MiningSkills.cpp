// The satchel skills: the patterns, the choice of cells, the drops and the turns in place.

#include "src/battle/skills/active/MiningSkills.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/StrikeEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/GraveyardSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/MachineSkills.h"
#include "src/battle/skills/active/MagnetBot.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/EnemyModel.h"
#include "src/battle/skills/active/StrikeSkills.h"

namespace {

// Passed to the short number formatter for the tooltip's damage figure.
constexpr double kShortThreshold = 10;
constexpr float kTransformLife = 2;
constexpr double kWhooshDelay = 0.4;
// Side, in cells, of the square frame drawn around a tapped cell for the diagonal pattern; it
// stays the same whatever the skill's reach.
constexpr int kCrossFrame = 3;

/// The kind `id` with its HP multiplier set to the satchels' own; none for an unknown id (logged).
std::optional<EnemyBaseInfo> SatchelKind(const std::string& id) {
    // A null model and an unknown id end the same way: a log entry and no kind. Callers must test
    // the optional before they dereference it, which OnCellSelected does for both kinds.
    const EnemyModel* enemies = EnemyModel::instance();
    const EnemyBaseInfo* info = enemies ? enemies->GetEnemyBaseInfo(id) : nullptr;
    if (!info) {
        ZVDebug::LogError("No enemy kind for the satchel " + id);
        return std::nullopt;
    }
    // The model hands out a pointer to its own const record, so the multiplier goes on a clone and
    // the model's entry keeps its value for everyone else who reads it.
    EnemyBaseInfo copy = info->Clone();
    copy.SetHpMult(ActiveSkillMiningCharge::HP_MULT);
    return copy;
}

// A null cell counts as not empty, so callers can pass the result of a board lookup unchecked.
bool IsEmpty(const StageCell* cell) { return cell && cell->IsEmpty(GridObject::BlockingLayers()); }

/// The plain satchel standing on `cell`, if that is all it holds (a special one is not plain).
MiningChargeEnemyScript* PlainSatchelOn(const StageCell* cell) {
    // The cast alone would also accept classes derived from MiningChargeEnemyScript. Comparing
    // typeid demands the exact class, which keeps a special satchel from being turned a second
    // time.
    GridObject* occupant = cell ? cell->GetAnyGridObject(GridObject::BlockingLayers()) : nullptr;
    auto* satchel = dynamic_cast<MiningChargeEnemyScript*>(occupant);
    return satchel && typeid(*satchel) == typeid(MiningChargeEnemyScript) ? satchel : nullptr;
}

// Keeps the order of the targets and drops those that are not cells. ChooseCells works through the
// result in this order, so the order decides which candidate gets first pick of a replacement
// cell.
std::vector<StageCell*> CellsOf(const Targeting::TargetList& targets) {
    std::vector<StageCell*> cells;
    for (ITarget* target : targets)
        if (auto* cell = dynamic_cast<StageCell*>(target)) cells.push_back(cell);
    return cells;
}

/// A frame from the centre of `first` to that of `last`, `width` x `height` cells.
CellSelectorProperties FrameBetween(const StageCell* first, const StageCell* last, int width, int height) {
    // The centre is the midpoint of the two cell centres: x of 2 and 4 gives 3. Both pointers are
    // dereferenced, so the callers check them first.
    const engine::Vec3 a = first->Position(), b = last->Position();
    return {{float(width), float(height)}, {(a.x + b.x) / 2, (a.y + b.y) / 2}};
}

// Look of the burst shown where a plain satchel is replaced; RegisterMiningSkillTemplates ties it
// to the path that OnCellSelected spawns.
constexpr BurstLook kSatchelTransform{"Sparkle", {1, 0.9f, 0.5f, 1}, {0.9f, 0.4f, 0.1f, 0}, 2, 0.22f, 0.5f, 18};

}  // namespace

// ---------------------------------------------------------------------------------------
// Mining charge: the mechanism and the row line

void ActiveSkillMiningCharge::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base Init runs first. Damage is left out of both dictionaries because OnCellSelected
    // works it out and sets it at each cast. The special satchel's area is wider on both axes by
    // BIG_BOOM_EXTRA_RANGE; the derived skills replace that dictionary after this method returns.
    ActiveSkill::Init(heroSkillData, owner);
    enemyBaseInfo = SatchelKind(MINING_CHARGE_ENEMY_ID);
    specialEnemyBaseInfo = SatchelKind(specialSatchelEnemyId());
    createdEnemyParameters = engine::Dictionary{{"Duration", DURATION}, {"AreaX", AREA_X}, {"AreaY", AREA_Y}};
    specialEnemyParameters = engine::Dictionary{{"Duration", DURATION},
                                                {"AreaX", AREA_X + BIG_BOOM_EXTRA_RANGE},
                                                {"AreaY", AREA_Y + BIG_BOOM_EXTRA_RANGE}};
}

void ActiveSkillMiningCharge::OnGameStart() {
    ActiveSkill::OnGameStart();
    // Done here rather than in Init, so that the copy is taken from the dictionary a derived Init
    // has put in place.
    BuildNoLandingParameters();
}

void ActiveSkillMiningCharge::BuildNoLandingParameters() {
    // A snapshot, not a link: later changes to specialEnemyParameters don't reach it, which is why
    // OnCellSelected sets "Damage" on both. The added flag is for satchels that replace one
    // already standing, where CreateEnemy waits for no landing.
    noLandingEnemyParameters = specialEnemyParameters;
    noLandingEnemyParameters.Set("SkipSpawnAbility", true);
}

std::string ActiveSkillMiningCharge::GetToolTipDesc() const {
    // The text key is built from SkillID, so one body can serve several skills. The damage uses
    // the same arguments as the ordinary satchels in OnCellSelected; the special satchel's extra
    // is not part of the figure.
    return LocalizationModel::GetFormattedString(
        "SKILL_TOOLTIP_" + SkillID, spawnObjectExplosive,
        ZVTool::GetShortStringHeroDamage(GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner),
                                         kShortThreshold));
}

bool ActiveSkillMiningCharge::CanUseActiveSkill() const { return ActiveSkill::CanUseActiveSkill() && IsAnyCellEmpty(); }

bool ActiveSkillMiningCharge::IsValidTarget(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // Rejects the top row, Rows - 1. On a board of 8 rows, row 6 is the highest accepted.
    return position && board && position->Row() < board->Rows - 1;
}

std::pair<int, int> ActiveSkillMiningCharge::GetColumnSpan(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // {0, -1} stands for an empty span; callers recognise it by last < first.
    if (!position || !board) return {0, -1};
    // Integer division puts the odd cell of an even count on the low side: 4 satchels at column 4
    // start at 2 and end at 5. Clamping cuts the span without shifting it, so 3 satchels tapped at
    // column 0 run from -1 to 1 and become {0, 1}, two cells.
    const int start = position->Column() - spawnObjectExplosive / 2;
    return {std::max(0, start), std::min(board->Columns - 1, start + spawnObjectExplosive - 1)};
}

std::vector<StageCell*> ActiveSkillMiningCharge::PatternCells(BoardPosition tapped) const {
    StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(tapped) : nullptr;
    // The span is already clamped to the board, so the query below gets valid columns. An empty
    // span returns before it, since first and last would be reversed.
    const auto [first, last] = GetColumnSpan(cell);
    if (last < first) return {};
    return CellsOf(Targeting::GetTargetsInRow(CoreGameInstance, tapped.Row(), {TargetGroup::StageCell}, nullptr, first, last));
}

CellSelectorProperties ActiveSkillMiningCharge::PatternFrame(BoardPosition tapped) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(tapped) : nullptr;
    const auto [first, last] = GetColumnSpan(cell);
    const StageCell* a = board ? board->GetCell(first, tapped.Row()) : nullptr;
    // std::max keeps the second lookup on a real column when the span is empty: {0, -1} frames the
    // single cell in column 0. A span of columns 2 to 4 gives a frame 3 wide centred on column 3,
    // and a span cut by the board's edge gives a narrower frame.
    const StageCell* b = board ? board->GetCell(std::max(first, last), tapped.Row()) : nullptr;
    if (!a || !b) return ActiveSkill::GetCellSelectorProperties(cell);
    return FrameBetween(a, b, std::max(1, last - first + 1), 1);
}

CellSelectorProperties ActiveSkillMiningCharge::GetCellSelectorProperties(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    // The frame depends on the board position alone, so a target standing on a cell gets the same
    // frame as the cell itself.
    return position ? PatternFrame(*position) : ActiveSkill::GetCellSelectorProperties(target);
}

// Decides where each satchel goes, at most one per pattern cell and no cell twice. *special
// receives the cell meant for the tapped candidate. It stays null if the tapped cell is not in the
// pattern or no replacement was found for it, and the cast then has no marked cell.
std::vector<StageCell*> ActiveSkillMiningCharge::ChooseCells(BoardPosition tapped, StageCell** special) const {
    *special = nullptr;
    StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return {};
    const std::vector<StageCell*> candidates = PatternCells(tapped);
    std::vector<StageCell*> chosen;
    // A line pattern reserves all its free cells before any replacement is sought. Otherwise the
    // replacement for a blocked cell early in the line could take a free cell further along, and
    // the line would end up one satchel short.
    if (IsLinePattern())
        for (StageCell* cell : candidates)
            if (IsEmpty(cell)) chosen.push_back(cell);
    // Captures the list by reference, so each test sees the cells added so far in the loop.
    const auto used = [&chosen](const StageCell* cell) {
        return std::find(chosen.begin(), chosen.end(), cell) != chosen.end();
    };
    for (StageCell* candidate : candidates) {
        const bool isTapped = candidate->BoardPosition() == tapped;
        const bool inTopRow = candidate->BoardPosition().Row() >= board->Rows - 1;
        StageCell* choice = candidate;
        // A free candidate is normally kept as it is. Outside the line patterns, one in the top
        // row is moved even when free, because the search below accepts no cell in that row.
        if (!IsEmpty(candidate) || (!IsLinePattern() && inTopRow)) {
            // A free cell, or a plain satchel to turn (never under the special one), not used yet.
            const auto qualifies = [&](BoardPosition position) {
                // The tapped candidate may move only to a free cell. The others may also take a
                // plain satchel, and a candidate that holds one itself passes this test, so the
                // satchel can be turned where it stands.
                const StageCell* cell = board->GetCell(position);
                if (!cell || position.Row() >= board->Rows - 1 || used(cell)) return false;
                return IsEmpty(cell) || (!isTapped && PlainSatchelOn(cell));
            };
            BoardPosition found;
            // With no such cell on the board the candidate goes without a satchel.
            if (!board->GetClosestPositionMatchesPredicate(candidate->BoardPosition().Column(),
                                                          candidate->BoardPosition().Row(), qualifies, found))
                continue;
            choice = board->GetCell(found);
            if (!choice || used(choice)) continue;
        }
        // Set before the duplicate test on purpose: in a line pattern a free tapped cell is
        // already in the list from the first pass, and would otherwise never be marked as special.
        if (isTapped) *special = choice;
        if (!used(choice)) chosen.push_back(choice);
    }
    return chosen;
}

std::vector<ITarget*> ActiveSkillMiningCharge::GetTargets(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    StageCell* special = nullptr;
    std::vector<ITarget*> targets;
    // Uses the same choice as the cast, so while the board is unchanged the targets shown are the
    // cells that get satchels, replacements included. The special cell is of no interest here.
    for (StageCell* cell : ChooseCells(*position, &special)) targets.push_back(cell);
    return targets;
}

void ActiveSkillMiningCharge::Activate() {
    StageScript* board = StageScript::Of(CoreGameInstance);
    std::vector<ITarget*> pool;
    if (board)
        for (int row = 0; row < board->Rows; ++row)
            for (int column = 0; column < board->Columns; ++column)
                if (StageCell* cell = board->GetCell(column, row)) pool.push_back(cell);
    // The pool holds every cell of the board, occupied and top-row ones too. A tap on an occupied
    // cell still works because ChooseCells looks for a replacement.
    OpenManualPick({.pool = pool, .count = 1}, [this](const std::vector<ITarget*>& chosen) { OnCellSelected(chosen); });
}

// Runs once the cell is picked. The start delegate fires at once; the complete delegate fires when
// the counter reaches zero, so each chosen cell must call SpawnCompleteHandler exactly once,
// whether by landing, timeout, turn in place or failure.
void ActiveSkillMiningCharge::OnCellSelected(const std::vector<ITarget*>& targets) {
    AudioController::PlaySound(SoundEnum::BuffEffect);
    AudioController::PlayDelaySound(SoundEnum::Whoosh, AudioGroup::SFX, 1, kWhooshDelay);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // The list then holds the landing subscriptions of this cast only.
    landings_.clear();
    auto* tapped = targets.empty() ? nullptr : dynamic_cast<StageCell*>(targets.front());
    StageCell* newTargetCell = nullptr;
    const std::vector<StageCell*> cells =
        tapped ? ChooseCells(tapped->BoardPosition(), &newTargetCell) : std::vector<StageCell*>{};
    // Set to the full number before the loop, because a failed creation settles its cell
    // immediately. Counting up inside the loop could reach zero, and complete the skill, after the
    // first cell.
    numEnemiesToCreate = int(cells.size());
    // With nothing to place, the skill completes right away, so the start delegate fired above
    // still gets its matching end.
    if (cells.empty() || !enemyBaseInfo || !specialEnemyBaseInfo) {
        numEnemiesToCreate = 0;
        FireActiveSkillCompleteDelegate();
        return;
    }
    // A skill given after the battle's start has not heard it.
    if (noLandingEnemyParameters.Empty()) BuildNoLandingParameters();
    // The special satchel deals the ordinary damage plus a second amount scaled by
    // secondaryDamageMult: 100 and 50 give 150. All satchels of a cast share these dictionaries,
    // so the values must be set before the first one is created.
    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    const float specialDamage =
        damage + GetSkillDamageAmount(baseDamageMult, secondaryDamageMult, growthRate, nullptr, Owner);
    createdEnemyParameters.Set("Damage", damage);
    specialEnemyParameters.Set("Damage", specialDamage);
    noLandingEnemyParameters.Set("Damage", specialDamage);
    // The callbacks and routines below can outlive the skill, so they hold a handle and look the
    // skill up again instead of capturing this.
    const engine::Handle<ActiveSkillMiningCharge> self(this);
    for (StageCell* cell : cells) {
        // Tested again for each cell, since satchels created earlier in this loop may have changed
        // the board since ChooseCells ran.
        if (IsEmpty(cell)) {
            const bool special = cell == newTargetCell;
            EnemyScript* created = CoreGameInstance->CreateEnemy(
                cell->BoardPosition(), special ? *specialEnemyBaseInfo : *enemyBaseInfo, -1, false,
                special ? &specialEnemyParameters : &createdEnemyParameters, nullptr, MaxCreateWait);
            auto* satchel = dynamic_cast<MiningChargeEnemyScript*>(created);
            // Without a landing ability there is no event to wait for, so the cell is settled now
            // and the count can still reach zero.
            if (!satchel || !satchel->landSpawnAbility) {
                ZVDebug::LogError("Failed to create Mining Charge.");
                SpawnCompleteHandler();
                continue;
            }
            // Each landing settles its cell once; a satchel gone before it lands settles it
            // when the battle stops waiting for it.
            auto settled = std::make_shared<bool>(false);
            // The flag is held by shared pointer because this lambda is copied into both the
            // subscription and the timer. A bool captured by value would be separate in each copy,
            // and one satchel would then count twice.
            const auto settle = [self, settled] {
                if (*settled) return;
                *settled = true;
                if (ActiveSkillMiningCharge* skill = self.Get()) skill->SpawnCompleteHandler();
            };
            landings_.push_back(satchel->landSpawnAbility->OnAbilityComplete.Subscribe([settle](EnemyAbility*) { settle(); }));
            Invoke(settle, MaxCreateWait);
        } else if (MiningChargeEnemyScript* plain = PlainSatchelOn(cell)) {
            // A plain satchel is replaced by the special kind even when its cell is not the tapped
            // one, so one cast can leave several special satchels.
            plain->IsSelfKilled = true;
            // Spawned before the destroy, as the burst takes its position and size from the old
            // satchel.
            CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, SATCHEL_TRANSFORM_TEMPLATE_PATH,
                                                             plain->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                                                             kTransformLife, {}, float(plain->Width()),
                                                             float(plain->Height()));
            engine::Destroy(plain->gameObject());
            // The routine gets the position by value and settles this cell itself.
            StartRoutine(CreateEnemy(self, cell->BoardPosition()));
        } else {
            // The cell is neither free nor holding a plain satchel any more, so it gets nothing
            // but is still counted.
            SpawnCompleteHandler();
        }
    }
}

engine::Routine ActiveSkillMiningCharge::CreateEnemy(engine::Handle<ActiveSkillMiningCharge> self,
                                                     BoardPosition position) {
    // Leaves a frame between the destroy of the old satchel and the creation of the new one on the
    // same cell. The skill may be gone by then, so the handle is resolved only after the wait.
    co_await engine::WaitFrames(1);
    ActiveSkillMiningCharge* skill = self.Get();
    if (!skill) co_return;
    // specialEnemyBaseInfo is dereferenced without a test because OnCellSelected returns early
    // when it is empty. These parameters skip the spawn ability, so no landing is awaited and the
    // cell is settled below, whether or not the creation succeeded.
    EnemyScript* created =
        skill->CoreGameInstance ? skill->CoreGameInstance->CreateEnemy(position, *skill->specialEnemyBaseInfo, -2, true,
                                                                       &skill->noLandingEnemyParameters, nullptr,
                                                                       MaxCreateWait)
                                : nullptr;
    if (!created) ZVDebug::LogError("Failed to create " + skill->specialSatchelEnemyId());
    skill->SpawnCompleteHandler();
}

void ActiveSkillMiningCharge::SpawnCompleteHandler() {
    // Ignores calls that come after the count is used up, so completion can't fire twice. With 3
    // cells the count goes 2, 1, 0 and the delegate fires on the third call.
    if (numEnemiesToCreate <= 0) return;
    if (--numEnemiesToCreate == 0) FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillMiningCharge::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                            const HeroData* heroData, const HeroScript* heroScript) {
    // Static, so it has no SkillID to build the key from as the tooltip does; each skill class
    // names its own key here.
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillMiningCharge",
                                                 StrikeSkills::DescValue(cumulativeParams, "SpawnObjectExplosive"),
                                                 StrikeSkills::DescDamage(cumulativeParams, heroData, heroScript),
                                                 StrikeSkills::DescValue(cumulativeParams, "SecondaryDamageMult"));
}

// ---------------------------------------------------------------------------------------
// Magic satchel: the column line

void ActiveSkillMagicSatchel::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // Must come first, since it fills specialEnemyParameters itself and would overwrite the
    // dictionary below. This one has the ordinary area without the extra range; "Damage" is still
    // added at each cast.
    ActiveSkillMiningCharge::Init(heroSkillData, owner);
    specialEnemyParameters = engine::Dictionary{{"BaseDamageMult", baseDamageMult},
                                                {"DamageMult", damageMult},
                                                {"Amount", amount},
                                                {"Duration", DURATION},
                                                {"SpawnObjectExplosive", spawnObjectExplosive},
                                                {"AreaX", AREA_X},
                                                {"AreaY", AREA_Y}};
}

std::pair<int, int> ActiveSkillMagicSatchel::GetRowSpan(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return {0, -1};
    const int start = position->Row() - spawnObjectExplosive / 2;
    // The upper limit is Rows - 2, which keeps the column out of the top row. With 8 rows and 3
    // satchels, a tap on row 6 gives 5 to 7, cut to {5, 6}. A single satchel tapped on row 7 gives
    // {7, 6}, an empty span.
    return {std::max(0, start), std::min(board->Rows - 2, start + spawnObjectExplosive - 1)};
}

std::vector<StageCell*> ActiveSkillMagicSatchel::PatternCells(BoardPosition tapped) const {
    StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(tapped) : nullptr;
    const auto [first, last] = GetRowSpan(cell);
    // Also catches a tap on the top row whose whole span lies above the limit.
    if (last < first) return {};
    return CellsOf(Targeting::GetTargetsInColumn(CoreGameInstance, tapped.Column(), {TargetGroup::StageCell}, nullptr, first, last));
}

CellSelectorProperties ActiveSkillMagicSatchel::PatternFrame(BoardPosition tapped) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(tapped) : nullptr;
    const auto [first, last] = GetRowSpan(cell);
    const StageCell* a = board ? board->GetCell(tapped.Column(), first) : nullptr;
    // For an empty span such as {7, 6} this frames row 7 alone, one cell high.
    const StageCell* b = board ? board->GetCell(tapped.Column(), std::max(first, last)) : nullptr;
    if (!a || !b) return ActiveSkill::GetCellSelectorProperties(cell);
    return FrameBetween(a, b, 1, std::max(1, last - first + 1));
}

std::string ActiveSkillMagicSatchel::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                            const HeroData* heroData, const HeroScript* heroScript) {
    // The duration comes from the class constant, not from the level's parameters, so it reads the
    // same at every level.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillMagicSatchel", StrikeSkills::DescValue(cumulativeParams, "SpawnObjectExplosive"),
        StrikeSkills::DescDamage(cumulativeParams, heroData, heroScript), StrikeSkills::DescValue(cumulativeParams, "Amount", 100),
        HeroSkill::FormatSkillValueForDisplay(float(DURATION), true));
}

// ---------------------------------------------------------------------------------------
// Trap satchel: the diagonal cross

void ActiveSkillTrapSatchel::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // As in the magic satchel, the base call has to precede the assignment, which replaces the
    // whole dictionary rather than adding to it.
    ActiveSkillMiningCharge::Init(heroSkillData, owner);
    specialEnemyParameters = engine::Dictionary{{"DamageMultBonus", damageMultBonus},
                                                {"DamageTakenMult", damageTakenMult},
                                                {"Duration", DURATION},
                                                {"AreaX", AREA_X},
                                                {"AreaY", AREA_Y}};
}

std::vector<StageCell*> ActiveSkillTrapSatchel::PatternCells(BoardPosition tapped) const {
    // No row limit is passed, unlike in the column pattern, so keeping satchels out of the top row
    // is left to ChooseCells.
    return CellsOf(Targeting::GetCrossTargets(CoreGameInstance, tapped, distance, {TargetGroup::StageCell}, true, nullptr, nullptr,
                                              spawnObjectExplosive));
}

CellSelectorProperties ActiveSkillTrapSatchel::PatternFrame(BoardPosition tapped) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* cell = board ? board->GetCell(tapped) : nullptr;
    if (!cell) return ActiveSkill::GetCellSelectorProperties(nullptr);
    // Always centred on the tapped cell and never cut at the board's edge, so near a side the
    // frame extends past the cells.
    return {{float(kCrossFrame), float(kCrossFrame)}, cell->Position().xy()};
}

std::string ActiveSkillTrapSatchel::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                           const HeroData* heroData, const HeroScript* heroScript) {
    // Turns the multiplier into the percentage taken off: 0.75 gives 25. With no such parameter
    // the default of 0 gives 100.
    const float weaker = (1 - ZVTool::GetValueOrDefault("DamageMultBonus", cumulativeParams, 0.0f)) * 100;
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillTrapSatchel", StrikeSkills::DescValue(cumulativeParams, "SpawnObjectExplosive"),
        StrikeSkills::DescDamage(cumulativeParams, heroData, heroScript), StrikeSkills::DescValue(cumulativeParams, "DamageTakenMult", 100),
        HeroSkill::FormatSkillValueForDisplay(weaker, true));
}

// ---------------------------------------------------------------------------------------

void RegisterMiningSkillClasses() {
    // Also registers the strike effects and the machine and graveyard skills, so callers of this
    // function get those classes with it.
    RegisterStrikeEffectClasses();
    RegisterSkill<ActiveSkillMiningCharge>("ActiveSkillMiningCharge");
    RegisterSkill<ActiveSkillMagicSatchel>("ActiveSkillMagicSatchel");
    RegisterSkill<ActiveSkillTrapSatchel>("ActiveSkillTrapSatchel");
    RegisterMachineSkillClasses();
    RegisterGraveyardSkillClasses();
}

void RegisterMiningSkillTemplates() {
    RegisterStrikeEffectTemplates();
    // Has to run before a cast turns a plain satchel, because OnCellSelected spawns the burst by
    // this path.
    RegisterBurstTemplate(ActiveSkillMiningCharge::SATCHEL_TRANSFORM_TEMPLATE_PATH, kSatchelTransform);
    RegisterGraveyardSkillTemplates();
    RegisterMagnetBotTemplate();
}
