// The squeeze: the band, the visiting order, the slides and the settling of the pulled views.

#include "src/battle/skills/active/SqueezeSkill.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/MagnetBot.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/ServerVarsModel.h"

namespace {

/// The pulled view's sway: growing from nothing, 25 degrees at its widest.
float SqueezeTilt(float elapsed) { return 25 * (0.5f - 0.5f * std::cos(elapsed)); }

// The strength is fixed, so callers choose only the length: 2.5 when a pulled object starts to
// settle, 2 for a pull that found nothing.
void ShakeCamera(float duration) {
    MainCameraScript::ShakeMainFor(0.1f, duration, 1, CameraShakeType::GrowThenShrink);
}

}  // namespace

void ActiveSkillSqueeze::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Integer division: 3 rows give 1 and 2 rows also give 1, so with an even count the band
    // around a target reaches one row further down than up.
    halfDistance = rows / 2;
    damageTakenParams = BoardMoves::DebuffParams(BonusType::DamageTakenMult, damageTakenMult);
}

std::vector<int> ActiveSkillSqueeze::VisitOrder(int column, int columns) {
    std::vector<int> order;
    bool pastLeft = false, pastRight = false;
    for (int i = 0; i < columns; ++i) {
        // For a column on the board each column comes out once. Column 1 of 5 gives 1, 0, 2; then
        // -1 is off the board, so i itself is used: 3, 4. Column 3 of 5 gives 3, 2, 4, 1; then 5
        // is off the board, so 5 - 1 - 4 gives 0.
        const int candidate = i % 2 == 0 ? column + i / 2 : column - i / 2 - 1;
        pastLeft = pastLeft || candidate < 0;
        pastRight = pastRight || candidate >= columns;
        order.push_back(pastRight ? columns - 1 - i : pastLeft ? i : candidate);
    }
    return order;
}

std::vector<ITarget*> ActiveSkillSqueeze::GetTargets(ITarget* target) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!board || !position) return {};
    const TargetFilter none;
    std::vector<ITarget*> band;
    const int first = std::max(position->Row() - halfDistance, 0);
    // Counted from the unclamped start, so a band cut at the bottom does not grow at the top: 3
    // rows around row 0 give rows 0 and 1, not 0 to 2.
    const int end = std::min(position->Row() - halfDistance + rows, board->Rows);
    for (int row = first; row < end; ++row)
        for (ITarget* each : Targeting::GetTargetsInRow(CoreGameInstance, row, {TargetGroup::Enemies, TargetGroup::PowerUps, TargetGroup::StageCell},
                                                        &none, 0, -1, true))
            if (std::find(band.begin(), band.end(), each) == band.end()) band.push_back(each);
    return band;
}

bool ActiveSkillSqueeze::IsValidTarget(ITarget* target) const {
    return Targeting::TargetSetHasGridObject(GetTargets(target), true);
}

void ActiveSkillSqueeze::Activate() {
    const engine::Handle<ActiveSkillSqueeze> self(this);
    // The pull hangs on the start's callback, which may come later than this call; the handle lets
    // it do nothing if the skill is gone by then.
    FireActiveSkillStartDelegate(SkillAnimation::Summon, [self] {
        if (ActiveSkillSqueeze* skill = self.Get()) skill->BeginSqueeze();
    });
    StrikeSkills::PlayActivatePs(*this);
    FadeInDarkScreen(DarkScreenFadeTime);
}

int ActiveSkillSqueeze::SlideColumn(const GridObject& object, int x, int column) const {
    const BoardPosition anchor = object.BoardPosition();
    const int step = x > column ? -1 : 1;
    // From the right the object moves until column x lies on the target column. From the left its
    // right edge has to arrive there: width 2 at anchor 0 toward column 3 takes 3 + 1 - 2 - 0 = 2
    // steps and ends covering 2 and 3. An object that already covers the column gets 0 or fewer
    // steps and stays.
    const int steps = x > column ? x - column : column + 1 - object.Width() - anchor.Column();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    int reached = anchor.Column();
    for (int taken = 1; taken <= steps; ++taken) {
        const int next = anchor.Column() + step * taken;
        // The slide ends at the first blocked cell and never jumps over it, so the result is the
        // last free anchor, or the old one when nothing could move.
        if (!board || !board->IsBoardPositionOnBoard(next, anchor.Row()) ||
            !object.CanMoveTo(BoardPosition(board, next, anchor.Row()), &GridObject::BlockingLayers()))
            break;
        reached = next;
    }
    return reached;
}

void ActiveSkillSqueeze::BeginSqueeze() {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) {
        // Even without a board the use has to complete, so the end goes through the same timer.
        RestartEndTimer(0);
        return;
    }
    const int column = SkillUtils::GetClosestColumn(CoreGameInstance, Owner ? Owner->Position().x : 0);
    // The centre row equals halfDistance, which puts the band at the hero's end of the board: 3
    // rows give centre 1 and rows 0 to 2.
    const BoardPosition centre(board, column, halfDistance);
    const int a = centre.Row();
    const engine::Vec2 middle = centre.ToVector2(board);
    // One unit per row plus half a cell at each end. With centre row 1, halfDistance 1 and at
    // least 4 board rows, the device spans from 1.5 above the middle to 1.5 below it.
    const float top = middle.y + 0.5f + float(std::min(a + halfDistance, board->Rows - 2) - a);
    const float bottom = middle.y - float(a - std::max(a - halfDistance, 0)) - 0.5f;
    // The handle is about to be overwritten, and a device still standing from an earlier use could
    // not be reached after that.
    if (engine::GameObject* old = magnetBot_.Get()) engine::Destroy(old);
    magnetBot_ = engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnObjectInCoreGame(
        CoreGameInstance, MagnetBot::TemplatePath, {middle.x, (top + bottom) / 2, -10}));
    if (engine::GameObject* device = magnetBot_.Get())
        if (auto* bot = device->GetComponent<MagnetBot>()) {
            const engine::Transform* root = device->transform().Parent();
            // The two ends are in the space of the device's parent, while the animation is handed
            // world points; without a parent they are taken as they are.
            auto world = [root](engine::Vec3 p) { return root ? root->TransformPoint(p) : p; };
            bot->PlayEnterAnim(world({middle.x, top, 0}), world({middle.x, bottom, 0}));
        }
    Invoke([] { AudioController::PlaySound(SoundEnum::ActiveSkillSqueeze); }, 0.01);

    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    // A large object fills several cells of the band and must be pulled, debuffed and settled only
    // once.
    std::unordered_set<const GridObject*> handled;
    // Near columns go first because every slide changes the board at once and so makes room for
    // the next. With the hero at column 3 and single cells at 4 and 5 in one row, the first moves
    // to 3 and the second to 4; the other way round the second would be stuck at 5.
    for (const int x : VisitOrder(column, board->Columns))
        for (int k = 0; k < rows; ++k) {
            StageCell* cell = board->GetCell(x, a + halfDistance - k);
            GridObject* object = cell ? cell->GetAnyGridObject(GridObject::BlockingLayers()) : nullptr;
            if (!object || !handled.insert(object).second) continue;
            const int anchorColumn = object->BoardPosition().Column();
            const int newColumn = SlideColumn(*object, x, column);
            EnemyScript* enemy = cell->Enemy();
            // An enemy that was blocked, or already stood in the hero's column, gets no debuff,
            // and a multiplier of 1 would change nothing.
            if (enemy && !engine::Approximately(damageTakenMult, 1) && newColumn != anchorColumn)
                BoardMoves::Debuff(*this, enemy, duration, damageTakenParams);
            object->SetBoardPosition(BoardPosition(board, newColumn, object->BoardPosition().Row()), false);
            Settle(*object, enemy == object, damage);
        }
    // Every pulled object restarts the end when it settles; this guard ends a use whose
    // pulled objects all went before settling, so the battle never waits for them.
    const float settled = SettleDelay + InTime + OutTime + EndAfterSettle;
    // The guard is 0.8 + 1.044 + 0.84 + 0.01 + 0.5 = 3.194 s, half a second behind the regular
    // end, so a normal settle replaces it before it fires.
    RestartEndTimer(handled.empty() ? EmptyCheckDelay + SettleDelay + EmptyEndDelay : settled + 0.5f);
    if (handled.empty()) Invoke([] { ShakeCamera(2); }, EmptyCheckDelay + SettleDelay);
}

void ActiveSkillSqueeze::Settle(GridObject& object, bool isEnemy, float damage) {
    const engine::Handle<ActiveSkillSqueeze> self(this);
    const engine::Handle<GridObject> pulled(&object);
    // Three chained stages: the wait, the move in, the bounce to rest. The object can be destroyed
    // between any two of them, so each stage looks its handle up again.
    Invoke([self, pulled, isEnemy, damage] {
        ActiveSkillSqueeze* skill = self.Get();
        GridObject* moved = pulled.Get();
        if (!skill || !moved) return;
        ShakeCamera(2.5f);
        engine::GameObject* view = &moved->gameObject();
        BoardMoves::Wobble(*skill, *view, ShakeTime, SqueezeTilt, false);
        const engine::Vec3 local = view->transform().LocalPosition();
        // Dividing by 1.25 leaves 80 percent of the offset: a view 2 units away first creeps to
        // 1.6, and the bounce covers the rest.
        ZVTool::MoveToLocal(view, local / 1.25f, InTime, engine::Ease::InExpo, {}, [self, pulled, isEnemy, damage] {
            GridObject* landed = pulled.Get();
            if (!landed) return;
            ZVTool::MoveToLocal(&landed->gameObject(), {0, 0, 0}, OutTime, engine::Ease::OutBounce, {},
                                [self, pulled, isEnemy, damage] {
                                    ActiveSkillSqueeze* owner = self.Get();
                                    if (!owner) return;
                                    // The cast of a null pointer gives null, so an enemy that died
                                    // on the way takes no damage, yet the end below is still
                                    // restarted.
                                    auto* enemy = isEnemy ? dynamic_cast<EnemyScript*>(pulled.Get()) : nullptr;
                                    const HeroScript* hero = owner->Owner;
                                    if (enemy && hero) {
                                        const int anchor = enemy->BoardPosition().Column();
                                        // The column is read at landing, not at the pull. An enemy
                                        // at anchor 2 with width 2 covers 2 and 3, so a hero in
                                        // column 3 hits it.
                                        if (anchor <= hero->HeroColumn && hero->HeroColumn <= anchor + enemy->Width() - 1)
                                            SkillUtils::DealDamage(enemy, {.amount = damage, .skill = owner, .playHitSound = false});
                                    }
                                    owner->RestartEndTimer(EndAfterSettle);
                                });
        });
    }, SettleDelay);
}

void ActiveSkillSqueeze::RestartEndTimer(float delay) {
    // At most one end may be pending, otherwise the use would complete more than once. Each
    // settling object pushes the end back, and the last one decides it.
    StopRoutine(endRoutine_);
    endRoutine_ = Invoke([this] {
        // The machine removes itself once its devices have lifted away.
        if (engine::GameObject* device = magnetBot_.Get()) {
            if (auto* bot = device->GetComponent<MagnetBot>())
                bot->PlayExitAnim();
            else
                engine::Destroy(device);
        }
        // Completion follows directly on the start of the exit animation and does not wait for the
        // device to leave.
        FireActiveSkillCompleteDelegate();
    }, delay);
}

std::string ActiveSkillSqueeze::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(rows), true));
}

std::string ActiveSkillSqueeze::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                       const HeroData* heroData, const HeroScript* heroScript) {
    // Static, so the numbers come from the record's parameters and not from a skill in battle.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillSqueeze", BoardMoves::Value(parameters, "Rows"),
        StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), heroData, heroScript));
}
