/*
 * Moves enemies across the board in two steps: the ability picks an anchor cell and claims it on
 * the board, then a timed effect plays while the enemy's view is hidden. Control runs from
 * Activate through GetBoardPosition and StartTeleport into the effect's BeginPS, and returns
 * through a finish callback that places and shows the owner and ends in Complete. The wait handle
 * taken in Activate is a member, released in Complete. The spawn variant shares everything from
 * StartTeleport on, and each ability keeps one effect instance for its later trips.
 */
#include "src/battle/abilities/TeleportAbilities.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr const char* kUntargetable = "Untargetable";

// Every random choice here draws from this one generator, so adding, removing or reordering a draw
// shifts the results of those after it.
engine::Random& Dice() { return engine::Engine::Current().gameplayRandom(); }

// Callers ask first because the next step hangs on the animation's callback; an enemy without the
// animation takes that step directly.
bool HasAnimationNamed(const EnemyScript& enemy, std::string_view name) {
    const auto& members = enemy.AnimationEnumType().Members();
    return std::any_of(members.begin(), members.end(), [name](const auto& member) { return member.name == name; });
}

/// The enemy on `cell`'s block layer that counts for the rating of `owner`'s places.
EnemyScript* RatedNeighbour(const StageCell* cell, const EnemyScript& owner) {
    // A null cell lies off the board. It counts as empty, so the rating can ask about places
    // beyond the edge without checking.
    if (!cell) return nullptr;
    auto* enemy = dynamic_cast<EnemyScript*>(cell->GetGridObject(GridLayer::Block));
    // The owner still stands on the board while places next to it are rated, so it must not count
    // as its own neighbour.
    if (!enemy || enemy == &owner || enemy->IsDead || enemy->HasAnyTag({kUntargetable})) return nullptr;
    return enemy;
}

/// The sprite shown at both ends of the trip, from the particles' pictures.
constexpr std::string_view kEffectSprites = "Particles";
constexpr std::string_view kEntitySprite = "ExitWisp";
constexpr BurstLook kTrailLook{"TeleportTrail", {0.75f, 0.6f, 1, 0.9f}, {0.4f, 0.3f, 1, 0}, 0.6f, 0.18f, 0.3f, 10};
constexpr BurstLook kArrivalLook{"TeleportArrival", {0.9f, 0.8f, 1, 1}, {0.5f, 0.4f, 1, 0}, 2.2f, 0.22f, 0.5f, 20};

}  // namespace

// ---- the effect -------------------------------------------------------------------------------

void EnemyTeleportationScript::BeginPS(engine::Vec3 start, engine::Vec3 end, EnemyScript* enemy,
                                       ::BoardPosition boardPosition, BeginAction beginAction,
                                       FinishedAction finishedAction) {
    // Everything the later stages need is stored, since they run from timers after this call has
    // returned.
    startPos_ = start;
    endPos_ = end;
    target_ = engine::Handle<EnemyScript>(enemy);
    newBoardPosition_ = boardPosition;
    beginAction_ = std::move(beginAction);
    finishedAction_ = std::move(finishedAction);
    transform().SetLocalScale(enemy ? engine::Vec3{float(enemy->Width()), float(enemy->Height()), 1}
                                    : engine::Vec3{1, 1, 1});
    if (engine::GameObject* shown = entity.Get()) {
        shown->transform().SetPosition(startPos_);
        shown->SetActive(true);
        ZVTool::Fade(shown, colorStart, engine::Color{1, 1, 1, 1}, FadeInTime);
    }
    // The instance is reused and SpawnNewPosition leaves the burst active, so it is switched off
    // here for the next activation to show it anew.
    if (engine::GameObject* line = trail.Get()) line->SetActive(false);
    if (engine::GameObject* burst = particle.Get()) burst->SetActive(false);
    // With the default times the trail starts after 0.1 s and arrives 0.25 s later, so
    // finishedAction runs about 0.35 s after BeginPS.
    ZVTool::ScheduleCallback(FadeInTime, [self = engine::Handle<EnemyTeleportationScript>(this)] {
        if (EnemyTeleportationScript* effect = self.Get()) effect->StartTeleportation();
    }, this);
}

void EnemyTeleportationScript::StartTeleportation() {
    if (engine::GameObject* shown = entity.Get()) shown->SetActive(false);
    const engine::Handle<EnemyTeleportationScript> self(this);
    auto arrive = [self] {
        if (EnemyTeleportationScript* effect = self.Get()) effect->SpawnNewPosition();
    };
    // Exactly one branch schedules the arrival, and both take travelTime, so an effect without a
    // trail keeps the same timing.
    if (engine::GameObject* line = trail.Get()) {
        line->SetActive(true);
        ZVTool::Move(line, startPos_, endPos_, travelTime, engine::Ease::Linear, {}, arrive);
    } else {
        ZVTool::ScheduleCallback(travelTime, arrive, this);
    }
    // The target comes through its handle and is null if the enemy has gone since BeginPS.
    if (beginAction_) beginAction_(this, &gameObject(), target_.Get());
}

void EnemyTeleportationScript::SpawnNewPosition() {
    if (engine::GameObject* line = trail.Get()) line->SetActive(false);
    if (engine::GameObject* shown = entity.Get()) {
        shown->transform().SetPosition(endPos_);
        shown->SetActive(true);
        ZVTool::Fade(shown, engine::Color{1, 1, 1, 1}, colorEnd, FadeOutTime);
        // Hidden only once the fade is over. The finished action below does not wait for this, so
        // the owner reappears while the sprite is still fading.
        ZVTool::ScheduleCallback(FadeOutTime, [shownLife = engine::Handle<engine::GameObject>(shown)] {
            if (engine::GameObject* faded = shownLife.Get()) faded->SetActive(false);
        }, this);
    }
    if (engine::GameObject* burst = particle.Get()) {
        burst->transform().SetPosition(endPos_);
        burst->SetActive(true);
    }
    // Moved out and cleared before the call: the action may start another trip through BeginPS,
    // and clearing afterwards would wipe the action that trip had just stored.
    FinishedAction finished = std::move(finishedAction_);
    finishedAction_ = {};
    if (finished) finished(this, &gameObject(), target_.Get(), newBoardPosition_);
}

void RegisterTeleportTemplates() {
    engine::Templates::Register(std::string(EnemyTeleportAbility::PS_PATH), [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Teleportation", parent);
        auto* effect = root->AddComponent<EnemyTeleportationScript>();
        engine::GameObject* entity = engine::GameObject::Create("Entity", &root->transform());
        entity->AddComponent<engine::SpriteRenderer>(std::string(kEffectSprites), std::string(kEntitySprite))->size = {1, 1};
        // The script finds its parts only through these three handles. The parts are children of
        // the root, so they go when it is destroyed.
        effect->entity = entity->handle();
        effect->trail = BuildParticleBurst(kTrailLook, true, &root->transform())->handle();
        effect->particle = BuildParticleBurst(kArrivalLook, true, &root->transform())->handle();
        return root;
    });
}

// ---- the turn teleport ------------------------------------------------------------------------

void EnemyTeleportAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    CoreGameController* battle = BattleLink::Of(*this);
    // Without a battle there is no stage: the window keeps its default values and GetBoardPosition
    // answers with the owner's present place.
    currentStage = battle ? battle->State().CurrentStage.Get() : nullptr;
    IsEnabled = GetValueOrDefault("Enabled", false);
    const int minRowParameter = GetValueOrDefault("MinRow", 0);
    const int maxRowParameter = GetValueOrDefault("MaxRow", 100);
    const int minColParameter = GetValueOrDefault("MinCol", 0);
    const int maxColParameter = GetValueOrDefault("MaxCol", 100);
    useOptimalPosition = GetValueOrDefault("UseOptimalPosition", false);
    // The weights fall back to the field's present value, so their defaults stand in the class.
    ratingBonusMaxHP = GetValueOrDefault("RatingBonusMaxHP", ratingBonusMaxHP);
    ratingBonusFront = GetValueOrDefault("RatingBonusFront", ratingBonusFront);
    ratingBonusAdjacent = GetValueOrDefault("RatingBonusAdjacent", ratingBonusAdjacent);
    ratingBonusSameFront = GetValueOrDefault("RatingBonusSameFront", ratingBonusSameFront);
    ratingBonusSame = GetValueOrDefault("RatingBonusSame", ratingBonusSame);
    ratingBonusDiagonal = GetValueOrDefault("RatingBonusDiagonal", ratingBonusDiagonal);
    ratingBonusRow = GetValueOrDefault("RatingBonusRow", ratingBonusRow);
    if (!currentStage || !owner) return;
    const int rows = currentStage->Rows, columns = currentStage->Columns;
    const int width = owner->Width(), height = owner->Height();
    // Tested on the raw parameter, because the clamp below would hide it: with 10 rows and a
    // height of 1, minRow never exceeds 8, so a "MinRow" of 9 could no longer be recognised.
    useOriginalPosition = minRowParameter >= rows - 1;
    // The upper bounds are exclusive. With 10 rows and a height of 2, the default keys give
    // anchors in rows 0 to 7, so the footprint reaches row 8 at most and the top row stays free.
    minRow = std::clamp(minRowParameter, 0, std::max(0, rows - height - 1));
    maxRow = std::max(std::min(maxRowParameter, rows - height), minRow + 1);
    // Columns use the full width, hence the extra 1: with 7 columns and a width of 2, anchors run
    // from 0 to 5 and the footprint may touch the last column. Both windows hold at least one
    // value.
    minCol = std::clamp(minColParameter, 0, std::max(0, columns - width));
    maxCol = std::max(std::min(maxColParameter, columns - width + 1), minCol + 1);
}

bool EnemyTeleportAbility::CanActivate() {
    return IsEnabled && Owner && !Owner->IsDead && Owner->CanUseAbilities() && Owner->CanMove() &&
           EnemyAbility::CanActivate();
}

void EnemyTeleportAbility::Refuse() {
    // Calls the two delegates directly instead of Complete(), so a refusal neither releases a wait
    // handle held by a trip under way nor resets the owner's animation.
    CallActivateDelegate();
    CallCompleteDelegate();
}

void EnemyTeleportAbility::Activate() {
    if (!CanActivate()) {
        Refuse();
        return;
    }
    // Kept in a member rather than in the callbacks, because the trip can end by several routes
    // and all of them meet in Complete().
    wait = Owner->Wait();
    CallActivateDelegate();
    const engine::Handle<EnemyTeleportAbility> self(this);
    ZVTool::ScheduleCallback(Dice().Range(0.0f, WAIT_MAX), [self] {
        EnemyTeleportAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        // Chosen when the delay ends, not before it, so cells taken by other enemies in the
        // meantime are seen as occupied.
        ability->boardPosition = ability->GetBoardPosition();
        if (ability->boardPosition != ability->Owner->BoardPosition())
            ability->SetPositionTeleport(ability->boardPosition);
        else
            ability->Complete();
    }, &Owner->gameObject());
}

void EnemyTeleportAbility::Complete() {
    if (wait) {
        // Emptied before the call, so a Complete() reached from inside the release finds no handle
        // and cannot release it twice.
        CoreGameController::WaitHandle release = std::move(wait);
        wait = {};
        release();
    }
    if (Owner) Owner->PlayDefaultAnimation();
    EnemyAbility::Complete();
}

std::vector<AbilityDisplayInfo> EnemyTeleportAbility::GetAbilityDisplayInfos() const {
    if (!IsEnabled) return {};
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMove",
                                     LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + GetClassName()),
                                     false, 0)};
}

bool EnemyTeleportAbility::IsFreeFor(::BoardPosition anchor) const {
    if (!currentStage || !Owner) return false;
    // The anchor is the corner with the lowest column and row: a 2 x 1 owner anchored at column 3,
    // row 4 needs columns 3 and 4 of that row.
    for (int column = anchor.Column(); column < anchor.Column() + Owner->Width(); ++column)
        for (int row = anchor.Row(); row < anchor.Row() + Owner->Height(); ++row) {
            const StageCell* cell = currentStage->GetCell(column, row);
            // A footprint that sticks out over the edge is not free.
            if (!cell) return false;
            for (GridLayer layer : GridObject::BlockingLayers())
                if (const GridObject* occupant = cell->GetGridObject(layer); occupant && occupant != Owner)
                    return false;
        }
    return true;
}

::BoardPosition EnemyTeleportAbility::GetBoardPosition() {
    // The rated choice takes precedence, even when "MinRow" asks the owner to stay.
    if (useOptimalPosition) return GetOptimalTeleportationPosition();
    const ::BoardPosition here = Owner->BoardPosition();
    if (useOriginalPosition || !currentStage) return here;
    struct Choice {
        ::BoardPosition anchor;
        float distance;
    };
    std::vector<Choice> choices;
    const engine::Vec3 centre = Owner->EnemyViewCenter();
    for (int column = minCol; column < maxCol; ++column)
        for (int row = minRow; row < maxRow; ++row) {
            const ::BoardPosition anchor(StageScript::Of(*this), column, row);
            // The present place is left out, so any choice is a real move. IsFreeFor has also
            // proved that the anchor's cell exists, which the next line relies on.
            if (anchor == here || !IsFreeFor(anchor)) continue;
            const engine::Vec3 at = currentStage->GetCell(anchor)->Position();
            choices.push_back({anchor, engine::Vec3::Distance(at, centre)});
        }
    if (choices.empty()) return here;
    // Farthest first. Equal distances keep the scan order, so the same draw gives the same place.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Choice& a, const Choice& b) { return a.distance > b.distance; });
    // Seven choices give 3, so one of the three farthest is drawn; a single choice gives 0, raised
    // to 1 so that it can be taken. The upper bound of the integer draw is exclusive.
    const int farther = std::max(1, int(choices.size()) / 2);
    return choices[size_t(Dice().Range(0, farther))].anchor;
}

::BoardPosition EnemyTeleportAbility::GetOptimalTeleportationPosition() {
    const ::BoardPosition here = Owner->BoardPosition();
    CoreGameController* battle = BattleLink::Of(*this);
    if (!currentStage || !battle) return here;
    const int width = Owner->Width(), height = Owner->Height();
    const GridObject::LayerList& layers = GridObject::BlockingLayers();
    // A lone enemy has no neighbours, so every place would rate 0. If the list stays empty, the
    // rated search below still runs.
    if (battle->AllEnemies().size() == 1) {
        // Alone: any free place of the row band, in any column.
        std::vector<::BoardPosition> free;
        for (int row = maxRow - height; row >= minRow; --row)
            for (int column = 0; column < currentStage->Columns; ++column)
                if (currentStage->IsBoardEmpty(layers, column, row, width, height)) free.emplace_back(currentStage, column, row);
        if (!free.empty()) return free[size_t(Dice().Range(0, int(free.size())))];
    }
    std::vector<::BoardPosition> candidates;
    for (StageCell* cell : currentStage->GetEmptyCells(layers, minRow, maxRow, minCol, maxCol)) {
        const ::BoardPosition at = cell->BoardPosition();
        // GetEmptyCells vouches for single cells only; this tests the whole footprint with the
        // cell as its anchor.
        if (currentStage->IsBoardEmpty(layers, at.Column(), at.Row(), width, height)) candidates.push_back(at);
    }
    // Shuffled because of the coin flip below: with three tied candidates the flip alone gives the
    // last one 1/2 and the others 1/4 each, and a random order evens that out.
    for (size_t i = candidates.size(); i > 1; --i) std::swap(candidates[i - 1], candidates[size_t(Dice().Range(0, int(i)))]);
    ::BoardPosition best = here;
    float bestRating = -FLT_MAX;
    for (const ::BoardPosition& candidate : candidates) {
        const float rating = RateTeleportationPosition(candidate);
        // The first candidate always beats the starting value, and the present place is never
        // rated, so `here` is returned only when there are no candidates.
        if (rating > bestRating || (rating == bestRating && Dice().Value() > 0.5f)) {
            best = candidate;
            bestRating = rating;
        }
    }
    return best;
}

float EnemyTeleportAbility::RateTeleportationPosition(::BoardPosition p) const {
    if (!currentStage || !Owner) return 0;
    // "In front" is measured from the row the owner stands in now, not from the candidate's row.
    const int ownRow = Owner->BoardPosition().Row();
    const float baseLevel = float(std::max(1, currentStage->BaseLevel()));
    auto hp = [&](const EnemyScript& enemy) {
        // HP is scaled by level and capped: at base level 20, 100 HP counts as 5 and 600 HP as 10
        // with the default cap. A cap of 0 or less makes every enemy count as 1.
        return ratingBonusMaxHP > 0 ? std::min(enemy.CurrentHP() / baseLevel, ratingBonusMaxHP) : 1.0f;
    };
    // Two enemies are of one kind when they share the same animation type object; the addresses
    // are compared, not the contents.
    auto same = [&](const EnemyScript& enemy) { return &enemy.AnimationEnumType() == &Owner->AnimationEnumType(); };
    const int width = Owner->Width(), height = Owner->Height();
    float sum = 0;
    auto orthogonal = [&](int column, int row) {
        const EnemyScript* enemy = RatedNeighbour(currentStage->GetCell(column, row), *Owner);
        if (!enemy) return;
        // With default weights and an HP value of 5, a neighbour in front adds 50 if it is of
        // another kind and -500 if it is of the owner's.
        if (enemy->BoardPosition().Row() < ownRow)
            sum += ratingBonusFront * hp(*enemy) * (same(*enemy) ? ratingBonusSameFront : 1);
        else
            sum += ratingBonusAdjacent * hp(*enemy) * (same(*enemy) ? ratingBonusSame : 1);
    };
    // Walks the cells along all four sides of the footprint. A large neighbour is added once for
    // every cell that finds it, so a longer shared edge weighs more.
    for (int column = p.Column(); column < p.Column() + width; ++column) {
        orthogonal(column, p.Row() - 1);
        orthogonal(column, p.Row() + height);
    }
    for (int row = p.Row(); row < p.Row() + height; ++row) {
        orthogonal(p.Column() - 1, row);
        orthogonal(p.Column() + width, row);
    }
    const int corners[4][2] = {{p.Column() - 1, p.Row() - 1},
                               {p.Column() + width, p.Row() - 1},
                               {p.Column() - 1, p.Row() + height},
                               {p.Column() + width, p.Row() + height}};
    // Corners have one weight whether in front or behind: an HP value of 5 adds 25, or -250 for
    // the owner's kind.
    for (const auto& corner : corners) {
        if (corner[1] >= currentStage->Rows - 1) continue;  // the top row is left out
        if (const EnemyScript* enemy = RatedNeighbour(currentStage->GetCell(corner[0], corner[1]), *Owner))
            sum += ratingBonusDiagonal * hp(*enemy) * (same(*enemy) ? ratingBonusSame : 1);
    }
    // A sum of 50 in row 4 of 10 gives 50 x 2.2 / 10 = 11. A negative sum is multiplied as well,
    // so a bad place rates worse the higher its row. The division is the same for every candidate
    // and does not affect the ranking.
    return sum * (ratingBonusRow * float(p.Row()) + 1) / float(currentStage->Rows);
}

void EnemyTeleportAbility::SetPositionTeleport(::BoardPosition target) {
    // Comes first because StartTeleport reads its destination from the owner's board position;
    // false leaves the view where it is, as the start of the trip.
    Owner->SetBoardPosition(target, false);
    if (!HasAnimationNamed(*Owner, "TeleportOut")) {
        StartTeleport();
        return;
    }
    const engine::Handle<EnemyTeleportAbility> self(this);
    Owner->PlayAnimation("TeleportOut", EnemyScript::PlayType::PlayOnce, 0, -1, false, 1, [self] {
        if (EnemyTeleportAbility* ability = self.Get()) ability->StartTeleport();
    });
}

void EnemyTeleportAbility::ShowOwner(bool shown) {
    // Both places that hide the owner lead into StartTeleport, whose finish callback shows it
    // again.
    if (Owner && Owner->view) Owner->view->gameObject().SetActive(shown);
}

EnemyTeleportationScript* EnemyTeleportAbility::TeleportScript() {
    // Made once and kept for later trips. The result is null if no instance could be made, and
    // StartTeleport then finishes without the effect.
    if (!teleportationGO) {
        CoreGameController* battle = BattleLink::Of(*this);
        engine::Transform* root =
            battle && battle->State().CoreGameGO ? &battle->State().CoreGameGO->transform() : nullptr;
        if (engine::GameObject* made = engine::Templates::Instantiate(std::string(PS_PATH), root))
            teleportationGO = made->handle();
    }
    engine::GameObject* effect = teleportationGO.Get();
    return effect ? effect->GetComponent<EnemyTeleportationScript>() : nullptr;
}

void EnemyTeleportAbility::StartTeleport() {
    AudioManager::PlayOneSound(SoundEnum::Teleport);
    ShowOwner(false);
    const ::BoardPosition at = Owner->BoardPosition();
    StageCell* cell = currentStage ? currentStage->GetCell(at) : nullptr;
    const engine::Vec3 cellPosition = cell ? cell->Position() : Owner->transform().Position();
    // The cell is the anchor's, while the effect aims at the middle of the footprint: a 3 x 1
    // owner shifts it by 1 in x, a 1 x 1 owner not at all.
    engine::Vec3 end = cellPosition + engine::Vec3{float(Owner->Width() - 1) * 0.5f, float(Owner->Height() - 1) * 0.5f, 0};
    end.z = 0;
    const engine::Handle<EnemyTeleportAbility> self(this);
    auto finish = [self, cellPosition](EnemyTeleportationScript*, engine::GameObject*, EnemyScript*, ::BoardPosition) {
        EnemyTeleportAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        EnemyScript* owner = ability->Owner;
        // The owner goes to the anchor cell, not to the effect's centre, and is moved before it is
        // shown so that no jump is seen.
        owner->transform().SetPosition({cellPosition.x, cellPosition.y, 0});
        ability->ShowOwner(true);
        if (HasAnimationNamed(*owner, "TeleportIn")) {
            owner->PlayAnimation("TeleportIn", EnemyScript::PlayType::PlayOnce, 0, -1, false, 1, [self] {
                if (EnemyTeleportAbility* landed = self.Get()) landed->Complete();
            });
            return;
        }
        ability->Complete();
    };
    // On a turn teleport the view centre is still at the old place. A spawned enemy's view has
    // already moved, so its effect starts and ends at the destination.
    if (EnemyTeleportationScript* effect = TeleportScript())
        effect->BeginPS(Owner->EnemyViewCenter(), end, Owner, at, {}, finish);
    else
        finish(nullptr, nullptr, Owner, at);
}

void EnemyTeleportAbility::OnDestroy() {
    // The effect hangs under the battle's object, not under the owner, so it would otherwise
    // outlive this ability.
    if (engine::GameObject* effect = teleportationGO.Get()) engine::Destroy(effect);
    EnemyAbility::OnDestroy();
}

// ---- the spawn teleport -----------------------------------------------------------------------

bool EnemySpawnTeleportAbility::CanActivate() {
    CoreGameController* battle = BattleLink::Of(*this);
    // Without a battle this counts as not being the enemy turn, and the activation is refused.
    const bool enemyTurn = battle && battle->State().CurrentTurnType == BattleState::TurnType::EnemyTurn;
    return IsEnabled && enemyTurn && Owner && !Owner->IsDead && EnemyAbility::CanActivate();
}

void EnemySpawnTeleportAbility::Activate() {
    if (!CanActivate()) {
        Refuse();
        return;
    }
    wait = Owner->Wait();
    CallActivateDelegate();
    // Hidden before the move, since the next step takes the view along.
    ShowOwner(false);
    boardPosition = GetBoardPosition();
    // Chosen and claimed within this call, with no random delay and no "TeleportOut", so an enemy
    // spawned next already finds the cells taken.
    Owner->SetBoardPosition(boardPosition, true);
    StartTeleport();
}
