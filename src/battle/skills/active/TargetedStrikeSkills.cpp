// The targeted strikes: the ice crush on one enemy, the arrow barrage up a band of columns,
// and the bounty marks with their volley.

#include "src/battle/skills/active/TargetedStrikeSkills.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/HuntersMarkAttack.h"
#include "src/battle/presentation/IceCrush.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioController.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/Formatting.h"

using StrikeSkills::TargetList;

namespace {

// Logged when a pick comes back without a usable target; the use is then completed, not cancelled,
// because its start has already been fired.
constexpr const char* kNoEnemyTargeted = "Somehow don't have an enemy targeted.  Ending skill.";
constexpr const char* kNoCellTargeted = "Somehow don't have a cell targeted.  Ending skill.";

// The multiplier is separate from the skill, so one formula serves the main hit, the bonus per
// open cell and the values stored in a mark, all for the current owner.
float SkillDamage(const HeroSkill& skill, float multiplier) {
    return HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, multiplier, skill.growthRate, nullptr, skill.Owner);
}

// Can be null, so the caller checks before shaking.
MainCameraScript* Camera() { return MainCameraScript::instance(); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Assassinate

void ActiveSkillAssassinate::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The default of 1 leaves an isolated hit unchanged when the parameter is absent.
    isolationDamageMult = GetParameter<float>(Tags::IsolationDamageMult, 1);
    // Without the template both handles stay empty, and Strike then deals its damage at once with
    // no animation.
    if (!engine::Templates::Expect(IceCrush::TemplatePath)) return;
    engine::GameObject* crush = engine::Templates::Instantiate(IceCrush::TemplatePath);
    if (!crush) return;
    // One crush is made per skill and reused: hidden here, shown by Strike and hidden again by
    // Hit.
    crush->SetActive(false);
    iceCrushObject_ = engine::Handle<engine::GameObject>(crush);
    iceCrushScript_ = engine::Handle<IceCrush>(crush->GetComponent<IceCrush>());
}

void ActiveSkillAssassinate::OnDestroy() {
    // The crush lives outside the battle's tree, so it goes with the skill.
    if (engine::GameObject* crush = iceCrushObject_.Get()) engine::Destroy(crush);
    ActiveSkill::OnDestroy();
}

bool ActiveSkillAssassinate::IsValidTarget(ITarget* target) const {
    return Targeting::GetEnemyFromTarget(target, false, nullptr) != nullptr;
}

bool ActiveSkillAssassinate::CanUseActiveSkill() const {
    // There is no point in opening the pick when it would have nothing to offer, so one targetable
    // enemy is required.
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(nullptr, false, 1);
}

void ActiveSkillAssassinate::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies), .count = 1},
                                 [this](const TargetList& chosen) { Strike(chosen); });
}

// Looks at the ring of cells one step around the enemy and reports how many are open, whether all
// are, and which ones the animation should draw.
ActiveSkillAssassinate::Opening ActiveSkillAssassinate::ReadOpening(const EnemyScript& enemy) {
    const int width = enemy.Width(), height = enemy.Height();
    const ::BoardPosition anchor = enemy.BoardPosition();
    Opening opening;
    // The enlarged rectangle minus the enemy: a 1 by 1 enemy has 9 - 1 = 8 ring cells, a 2 by 1
    // enemy 12 - 2 = 10.
    opening.ringSize = (width + 2) * (height + 2) - width * height;
    opening.attackGrid.assign(size_t(height + 2), std::vector<bool>(size_t(width + 2), false));
    int empty = 0, found = 0;
    for (ITarget* target : Targeting::GetSurroundingTargets(BattleLink::Of(enemy), &enemy, 1, TargetGroup::StageCell, nullptr)) {
        const auto* cell = dynamic_cast<const StageCell*>(target);
        if (!cell) continue;
        // Counts the ring cells that exist on the board; near an edge these are fewer than
        // ringSize.
        ++found;
        if (!cell->IsEmpty(GridObject::BlockingLayers())) continue;
        ++empty;
        // Board rows count upward and grid rows downward. For height 1 at anchor row 4, the cell
        // above (row 5) lands in grid row 0, the enemy's own row in 1 and the cell below (row 3)
        // in 2. Columns shift by one so that the left neighbour is column 0.
        const int row = anchor.Row() + height - cell->BoardPosition().Row();
        const int column = cell->BoardPosition().Column() - anchor.Column() + 1;
        // Guards the grid's bounds; a cell outside it would still count as open but not be drawn.
        if (row >= 0 && row < height + 2 && column >= 0 && column < width + 2)
            opening.attackGrid[size_t(row)][size_t(column)] = true;
    }
    // Beyond the board's edge counts as open only while everything that is there is open.
    opening.open = empty == found ? opening.ringSize : empty;
    // A 1 by 1 enemy in a corner has 3 ring cells on the board. All 3 empty gives 8 open and
    // isolated; one of them blocked gives 2 open and not isolated. The grid marks only real cells,
    // so it can show fewer than the open count.
    opening.isolated = opening.open == opening.ringSize;
    return opening;
}

float ActiveSkillAssassinate::StrikeDamage(const Opening& opening) const {
    // The bonus is added once per open cell, and isolation then multiplies the whole sum. With a
    // main hit of 100, a bonus of 10 and an isolation multiplier of 1.5, 3 open cells give 130 and
    // an isolated enemy with 8 gives (100 + 80) * 1.5 = 270.
    const float hit = SkillDamage(*this, damageMult) + SkillDamage(*this, damageMult * damageMultBonus) * float(opening.open);
    return opening.isolated ? hit * isolationDamageMult : hit;
}

void ActiveSkillAssassinate::Strike(const TargetList& chosen) {
    // The start is fired before the target is checked, so every way out of this method has to lead
    // to the completion: directly, through Hit, or through the animation's callback.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    EnemyScript* enemy = StrikeSkills::ChosenEnemy(chosen);
    if (!enemy) {
        ZVDebug::Log(kNoEnemyTargeted, this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    // The ring and the damage are settled before the animation plays; whatever moves on the board
    // during it no longer changes the hit.
    const Opening opening = ReadOpening(*enemy);
    const float damage = StrikeDamage(opening);
    const engine::Handle<EnemyScript> target(enemy);
    engine::GameObject* crushObject = iceCrushObject_.Get();
    IceCrush* crush = iceCrushScript_.Get();
    // The picture is optional: without it the hit lands at once and completes the use.
    if (!crushObject || !crush) {
        Hit(target, damage);
        return;
    }
    crushObject->transform().SetPosition(enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset);
    crushObject->SetActive(true);
    const engine::Handle<ActiveSkillAssassinate> self(this);
    // The animation outlasts this call, so both the skill and the enemy are held by handle and the
    // damage is copied.
    crush->PlayIceCrush(opening.attackGrid, opening.isolated, [self, target, damage] {
        if (ActiveSkillAssassinate* skill = self.Get()) skill->Hit(target, damage);
    });
    AudioController::PlaySound(SoundEnum::ActiveSkillAssassinateSingleRing);
}

void ActiveSkillAssassinate::Hit(const engine::Handle<EnemyScript>& target, float damage) {
    // An enemy that died during the animation takes no damage, but everything below still runs and
    // the use completes.
    if (EnemyScript* enemy = target.Get()) SkillUtils::DealDamage(enemy, {.amount = damage, .skill = this});
    AudioController::PlaySound(SoundEnum::ActiveSkillAssassinateImpact);
    if (MainCameraScript* camera = Camera()) camera->ApplyCameraShakeTrauma(0.1f, 1);
    // Hidden, not destroyed, because the next use shows the same object again.
    if (engine::GameObject* crush = iceCrushObject_.Get()) crush->SetActive(false);
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillAssassinate::GetToolTipDesc() const {
    // The second number is the bonus for a single open cell, not the total of the ring.
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 StrikeSkills::ShortDamage(*this, damageMult),
                                                 StrikeSkills::ShortDamage(*this, damageMult * damageMultBonus));
}

std::string ActiveSkillAssassinate::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                           const HeroData* heroData, const HeroScript* heroScript) {
    const float mult = ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f);
    const float bonus = ZVTool::GetValueOrDefault("DamageMultBonus", parameters, 0.0f);
    // The text shows only the part above 1: a multiplier of 1.5 goes in as 0.5.
    const float isolation = ZVTool::GetValueOrDefault(Tags::IsolationDamageMult, parameters, 0.0f);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillAssassinate", StrikeSkills::DescDamage(parameters, mult, heroData, heroScript),
        StrikeSkills::DescDamage(parameters, mult * bonus, heroData, heroScript),
        FormatSkillValueAsPercentageForDisplay(isolation - 1, true, 10));
}

// ---------------------------------------------------------------------------------------
// Barrage

void ActiveSkillBarrage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Half the band's width, rounded down; Band uses it to centre the volley on the chosen column.
    halfDistance = columns / 2;
    if (const StageScript* board = StageScript::Of(CoreGameInstance))
        bottomCentreBoardPosition = ::BoardPosition(board, board->Columns / 2, 0);
}

// Gives a half-open range of columns, clipped at the edges and not shifted. With 3 columns on a
// board of 7, column 3 gives 2 to 5 (columns 2, 3, 4), column 0 gives 0 to 2 and column 6 gives 5
// to 7. Without a board the end is at most 0, so the range holds no column.
std::pair<int, int> ActiveSkillBarrage::Band(int column) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const int boardColumns = board ? board->Columns : 0;
    const int first = std::max(0, column - halfDistance);
    return {first, std::min(column - halfDistance + columns, boardColumns)};
}

std::vector<ITarget*> ActiveSkillBarrage::GetTargets(ITarget* target) const {
    const std::optional<::BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    // The preview uses the same Band as the volley, so the marked columns are the ones the arrows
    // fly up.
    const auto [first, end] = Band(position->Column());
    return Targeting::GetCellsInColumnUpToFirstEnemy(CoreGameInstance, first, end, 0, 1);
}

bool ActiveSkillBarrage::IsValidTarget(ITarget* target) const {
    // The band counts only if an enemy stands in it, so a chosen cell may itself be empty.
    return Targeting::TargetSetHasEnemy(GetTargets(target), false);
}

void ActiveSkillBarrage::Activate() {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // The player picks a cell, not an enemy, since the strike covers columns.
    ActiveSkill::ManualPick pick{.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::StageCell), .count = 1};
    if (board)
        pick.highlighted = Targeting::GetBottomTargetInColumns(CoreGameInstance, bottomCentreBoardPosition, board->Columns,
                                                               TargetGroup::Enemies, nullptr);
    OpenManualPick(std::move(pick), [this](const TargetList& chosen) { Strike(chosen); });
}

void ActiveSkillBarrage::Strike(const TargetList& chosen) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    const std::optional<::BoardPosition> position =
        chosen.empty() ? std::nullopt : Targeting::GetBoardPositionFromTarget(chosen.front());
    if (!position) {
        ZVDebug::Log(kNoCellTargeted, this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    AudioController::PlaySound(SoundEnum::ActiveSkillBarrageShoot);
    const auto [first, end] = Band(position->Column());
    // The counter is set to the whole volley before the first arrow flies; 3 waves over 3 columns
    // give 9. Counting arrows as they spawn could reach 0 while others are still to come. Both
    // factors are clamped, as two negative ones would multiply to a positive count.
    arrowsSpawned = std::max(waveCount, 0) * std::max(end - first, 0);
    // No volley or no column: nothing will fly, so nothing would end the use.
    if (arrowsSpawned == 0) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    StartRoutine(SpawnWaves(this, first, end));
}

// The wait comes before every arrow but the first, not only between waves: 2 waves over 3 columns
// make 6 arrows and 5 waits. Columns run left to right within each wave.
engine::Routine ActiveSkillBarrage::SpawnWaves(ActiveSkillBarrage* self, int first, int end) {
    bool spawnedAny = false;
    for (int wave = 0; wave < self->waveCount; ++wave)
        for (int column = first; column < end; ++column) {
            // Read again for each arrow, because the coroutine sleeps in between and the board may
            // be gone when it wakes.
            const StageScript* board = StageScript::Of(self->CoreGameInstance);
            if (!board || !board->GetCell(column, 0)) {
                self->EndArrow(nullptr);  // counted, yet never flies
                continue;
            }
            if (spawnedAny) co_await engine::WaitSeconds(TIME_BETWEEN_VOLLEYS);
            self->SpawnArrow(column);
            // Set only after a real arrow, so skipped columns at the start cause no wait.
            spawnedAny = true;
        }
}

void ActiveSkillBarrage::SpawnArrow(int column) {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* cell = board ? board->GetCell(column, 0) : nullptr;
    engine::GameObject* root = CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr;
    // An arrow that cannot be launched still has to be counted off, or the use would never
    // complete.
    if (!cell || !root) {
        EndArrow(nullptr);
        return;
    }
    // The sideways shift is for the eye only: hits are found by column index, so it never changes
    // what an arrow strikes.
    const float x = cell->Position().x + engine::Engine::Current().cosmeticRandom().Range(-ARROW_DEVIATION, ARROW_DEVIATION);
    const engine::Vec3 start{x, board->EndZonePosition().y, ZVConst::ParticleSystemZOffset.z};
    engine::GameObject* arrow = StrikeSkills::SpawnInBattle(CoreGameInstance, ArrowTemplatePath, start, 0);
    if (!arrow) {
        // Without its template (logged once), a bare object still carries the flight and its hits.
        arrow = engine::GameObject::Create("BarrageArrow", &root->transform());
        arrow->transform().SetPosition(start);
    }
    const engine::Handle<engine::GameObject> flying(arrow);
    const engine::Handle<ActiveSkillBarrage> self(this);
    // The first leg ends just below the cell of row 0, and ArrowStep takes over from there. Both
    // the arrow and the skill are held by handle, as either can go during the flight.
    ZVTool::MoveToY(arrow, cell->Position().y - CELL_COLLISION_OFFSET, ARROW_CELL_TRAVEL_DURATION,
                    engine::Ease::Linear, {}, [self, flying, column] {
                        if (ActiveSkillBarrage* skill = self.Get()) skill->ArrowStep(flying, column, 0);
                    });
}

// Handles one arrival: hit the enemy in this cell, or start the leg to the next row, whose end
// calls this method again. The cell is examined only on arrival, so enemies that moved or died
// during the flight are seen as they are now. Each path must either start one more leg or call
// EndArrow once.
void ActiveSkillBarrage::ArrowStep(const engine::Handle<engine::GameObject>& arrow, int column, int row) {
    engine::GameObject* object = arrow.Get();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(column, row) : nullptr;
    if (!object || !cell) {
        // A vanished arrow is quietly counted off; an error is logged only when the arrow is there
        // and its cell is not.
        if (object)
            ZVDebug::LogError(ZVTool::Format("Current stage cell (column: {0}, row: {1}) is somehow null.", column, row),
                              this);
        EndArrow(object);
        return;
    }
    EnemyScript* enemy = Targeting::GetEnemyFromTarget(cell, true, &intangibleFilter);
    // An empty cell gives a null enemy here, so this check has to come before the enemy is used.
    // When it fails the arrow flies on.
    if (SkillUtils::CanAffectEnemy(enemy)) {
        // The damage is worked out at the hit, so a change to the hero while the arrow is in the
        // air still counts.
        enemy->Damage(DamageRequest{.amount = SkillDamage(*this, damageMult), .source = Source, .playSound = false});
        EndArrow(object);
        return;
    }
    const engine::Handle<ActiveSkillBarrage> self(this);
    const int next = row + 1;
    // Past the last row there is nothing left to hit: the arrow flies on to the back wall and ends
    // there without damage.
    if (next >= board->Rows) {
        ZVTool::MoveToY(object, cell->Position().y + BACK_WALL_COLLISION_OFFSET, ARROW_CELL_TRAVEL_DURATION,
                        engine::Ease::Linear, {}, [self, arrow] {
                            if (ActiveSkillBarrage* skill = self.Get()) skill->EndArrow(arrow.Get());
                        });
        return;
    }
    const StageCell* nextCell = board->GetCell(column, next);
    if (!nextCell) {
        ZVDebug::LogError(ZVTool::Format("Next stage cell (column: {0}, row: {1}) is somehow null.", column, next),
                          this);
        EndArrow(object);
        return;
    }
    // Every leg takes the same time, so the arrow's pace follows from the distance between cells.
    ZVTool::MoveToY(object, nextCell->Position().y - CELL_COLLISION_OFFSET, ARROW_CELL_TRAVEL_DURATION,
                    engine::Ease::Linear, {}, [self, arrow, column, next] {
                        if (ActiveSkillBarrage* skill = self.Get()) skill->ArrowStep(arrow, column, next);
                    });
}

void ActiveSkillBarrage::EndArrow(engine::GameObject* arrow) {
    // The one place where arrowsSpawned goes down. Each counted arrow must pass here exactly once:
    // a missed one leaves the use open, a doubled one completes it too early.
    StrikeSkills::EndVolleyArrow(*this, CoreGameInstance, arrow, ArrowHitTemplatePath, arrowsSpawned);
}

std::string ActiveSkillBarrage::GetToolTipDesc() const {
    return StrikeSkills::VolleyTooltip(*this, waveCount, columns, damageMult);
}

std::string ActiveSkillBarrage::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                       const HeroData* heroData, const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillBarrage", StrikeSkills::DescValue(parameters, "WaveCount"),
        StrikeSkills::DescValue(parameters, "Columns"),
        StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), heroData,
                                 heroScript));
}

// ---------------------------------------------------------------------------------------
// Bounty

void ActiveSkillBounty::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    enemyFilter = Targeting::TargetableEnemiesFilter();
    // The filter serves both the player's pick and the choice of extra enemies, so pawns get no
    // mark through either.
    enemyFilter.ExcludeTags.insert(std::string(EnemyTags::Pawn));
}

std::vector<ITarget*> ActiveSkillBounty::GetTargets(ITarget* target) const {
    // A target without an enemy on it previews as itself alone.
    if (!Targeting::GetEnemyFromTarget(target, false, nullptr)) return {target};
    std::vector<ITarget*> targets;
    // The volley hits all marked enemies, so the preview shows those already marked as well as the
    // new target.
    for (EnemyScript* marked : Targeting::GetEnemiesWithEffect(CoreGameInstance,
                                                               EffectType::HuntersMark, nullptr, false))
        targets.push_back(marked);
    targets.push_back(target);
    return targets;
}

bool ActiveSkillBounty::IsValidTarget(ITarget* target) const {
    const EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr);
    // The same pawn rule as the filter's, checked here for a single target.
    return enemy && !enemy->Tags().contains(EnemyTags::Pawn);
}

bool ActiveSkillBounty::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(nullptr, false, 1);
}

void ActiveSkillBounty::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies, &enemyFilter), .count = 1},
                                 [this](const TargetList& chosen) { Strike(chosen); });
}

void ActiveSkillBounty::Strike(const TargetList& chosen) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    EnemyScript* enemy = StrikeSkills::ChosenEnemy(chosen);
    if (!enemy) {
        ZVDebug::Log(kNoEnemyTargeted, this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    // If the chosen enemy already carries a mark, that mark is handed over for replacement, so the
    // enemy does not collect a second one.
    const std::vector<Effect*> held = enemy->AttachedEffects().GetAllEffects(EffectType::HuntersMark);
    Mark(*enemy, held.empty() ? nullptr : held.front());
    // Asked after the chosen enemy got its mark, so that enemy cannot be picked again as one of
    // the extras.
    std::vector<EnemyScript*> unmarked = Targeting::GetEnemiesWithoutEffect(CoreGameInstance, EffectType::HuntersMark, &enemyFilter, false);
    // Highest current HP first; enemies with equal HP keep their order in the list.
    std::ranges::stable_sort(unmarked, std::greater<>{}, &EnemyScript::CurrentHP);
    // These come on top of the chosen enemy: targetCount 2 with 5 unmarked enemies marks 2 more, 3
    // in all. The clamp matters because a negative count turned into size_t would become huge.
    const size_t more = std::min(unmarked.size(), size_t(std::max(targetCount, 0)));
    for (size_t i = 0; i < more; ++i) Mark(*unmarked[i], nullptr);
    // The list is read afresh, so enemies still marked from before are shot as well as the newly
    // marked ones.
    ShootVolley(Targeting::GetEnemiesWithEffect(CoreGameInstance, EffectType::HuntersMark, nullptr, false));
}

void ActiveSkillBounty::Mark(EnemyScript& enemy, Effect* replaced) {
    // Each mark its own parameters: a mark's dictionary is the mark's alone.
    auto parameters = std::make_shared<engine::Dictionary>();
    // Both entries hold finished damage amounts for the current owner, not multipliers, although
    // the second key says Mult. The mark therefore keeps the strength the hero had when it was
    // placed.
    parameters->Set("DamageMax", SkillDamage(*this, damageMax));
    parameters->Set("DamageMultBonus", SkillDamage(*this, damageMultBonus));
    // A null replaced means that the enemy has no mark to give up and simply gets a new one.
    Effect::ReapplyEffect(replaced, HuntersMarkEffect::ClassName,
                          EffectRequest{.target = &enemy,
                                        .source = Source,
                                        .duration = duration,
                                        .removeOnSourceKilled = true,
                                        .parameters = std::move(parameters)});
}

// Builds two parallel lists, where position i and hit i belong to the same enemy, and gives them
// to the volley object, which calls the hits and reports the end.
void ActiveSkillBounty::ShootVolley(const std::vector<EnemyScript*>& marked) {
    const float damage = SkillDamage(*this, damageMult);
    const engine::Handle<ActiveSkillBounty> self(this);
    std::vector<engine::Vec3> positions;
    std::vector<HuntersMarkAttack::ArrowCallback> hits;
    for (EnemyScript* enemy : marked) {
        // The aim is fixed at launch, while the hit goes by handle: it finds the enemy wherever it
        // is by then and does nothing if it is gone.
        positions.push_back(enemy->EnemyViewCenter());
        hits.push_back([self, target = engine::Handle<EnemyScript>(enemy), damage] {
            ActiveSkillBounty* skill = self.Get();
            if (EnemyScript* hit = target.Get(); skill && hit)
                SkillUtils::DealDamage(hit, {.amount = damage, .skill = skill, .playHitSound = false});
        });
    }
    // The volley goes with the battle: it is made under the battle's root.
    engine::GameObject* volleyObject =
        marked.empty() ? nullptr : CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance,
                                                                            HuntersMarkAttackTemplatePath, {});
    HuntersMarkAttack* volley = volleyObject ? volleyObject->GetComponent<HuntersMarkAttack>() : nullptr;
    // Reached with nothing marked, or when the object or its component could not be had. The hits
    // are dealt at once and the use completes, so the result does not depend on the picture.
    if (!volley) {
        for (const auto& hit : hits) hit();
        FireActiveSkillCompleteDelegate();
        return;
    }
    // The lists are moved away here, so they must not be read after this call.
    volley->ShootArrows(std::move(positions), std::move(hits), [self] {
        if (ActiveSkillBounty* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
    });
}

std::string ActiveSkillBounty::GetToolTipDesc() const {
    // The chosen enemy is added to the extras: targetCount 2 shows as 3.
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(targetCount + 1), true),
                                                 StrikeSkills::ShortDamage(*this, damageMult));
}

std::string ActiveSkillBounty::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                      const HeroData* heroData, const HeroScript* heroScript) {
    // Reads a multiplier under the given key and formats it as damage; the three damage numbers of
    // the text differ only in that key.
    const auto damage = [&](std::string_view key) {
        return StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault(key, parameters, 0.0f), heroData,
                                        heroScript);
    };
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillBounty",
                                                 StrikeSkills::DescValue(parameters, "TargetCount"),
                                                 damage("DamageMult"), StrikeSkills::DescValue(parameters, "Duration"),
                                                 damage("DamageMax"), damage("DamageMultBonus"));
}
