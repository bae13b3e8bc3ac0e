/*
 * Ties two shot passives to the battle and registers four skill classes, two of which are
 * implemented elsewhere. The grasp lays one aimer bonus on the team and, at each shot, a
 * root-chance effect on its owner's balls. The kickbacks stand walls with bumpers on the bottom
 * row and then answer those walls' questions about balls that touch them. Both read their setup in
 * Init, try to come into force at game start, and keep what they laid in a member collection.
 * Leaving force empties that collection, and coming back relies on finding it empty.
 */
#include "src/battle/skills/passive/PassiveSkillShotPassives.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/ReversePolaritySkill.h"
#include "src/battle/skills/objects/ReversePolarityBumperScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillFieryFallout.h"
#include "src/battle/skills/passive/PassiveSkillMovementPenalty.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace {

/// A value in the default number format, green.
std::string GreenValue(float value) {
    return PassiveSkillKit::Green(HeroSkill::FormatSkillValueForDisplay(value, false));
}

// A missing key reads as 0, so a description shows 0 instead of failing.
float ValueOf(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillGrasp

void PassiveSkillGrasp::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Keys missing from the skill data fall back to an aimer length of 1 and a 0.05 chance to root
    // for one turn.
    aimerLength = GetParameter(PassiveSkillGraspTags::AimerLength, PassiveSkillGraspDefaultValues::AimerLength);
    rootChance = GetParameter(PassiveSkillGraspTags::RootChance, PassiveSkillGraspDefaultValues::RootChance);
    rootDuration = GetParameter(PassiveSkillGraspTags::RootDuration, PassiveSkillGraspDefaultValues::RootDuration);
    // Built once and reused by every AttachAimerBonus. Changing aimerLength later would not reach
    // the bonus unless these parameters are rebuilt too.
    aimerLengthEffectParams = PassiveSkillKit::StatBuffParams(BonusType::AimerLengthBase, float(aimerLength));
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

void PassiveSkillGrasp::OnGameStart() { TryEnablePassiveSkill(); }

void PassiveSkillGrasp::PutEffectInForce() { AttachAimerBonus(); }

// Emptying aimerLengthEffect also brings its live count to 0, which is what lets AttachAimerBonus
// lay the bonus again later. The root effects are taken off balls still in play, so the current
// shot loses them at once.
void PassiveSkillGrasp::TakeEffectOutOfForce() {
    aimerLengthEffect.RemoveAll();
    rootBallEffects.RemoveAll();
}

void PassiveSkillGrasp::AttachAimerBonus() {
    // This runs when the skill comes into force and again at every shot. The live count keeps it
    // to one bonus; without it each shot would lay another.
    if (aimerLengthEffect.LiveCount() > 0 || !CoreGameInstance) return;
    ::Player* team = CoreGameInstance->State().Player.Get();
    // The target is the team's Player, not the owner, because the aimer is shared by the team.
    aimerLengthEffect.Add(PassiveSkillKit::LayStanding(BuffEffectScript::ClassName, team,
                                                       std::make_shared<HeroSkillSource>(this),
                                                       aimerLengthEffectParams, {.showInUI = false}));
}

void PassiveSkillGrasp::OnBallsReady() {
    if (!IsPassiveActive() || !CoreGameInstance || !Owner) return;
    // Lays the bonus again if it has gone since the skill came into force; otherwise it does
    // nothing.
    AttachAimerBonus();
    // The ball effect reads "Chance" and "Duration": it is handed the values the skill shows.
    engine::Dictionary parameters = Parameters;
    parameters.Set("Chance", rootChance);
    // Needed although the key has the same name: when the skill data lacks "Duration", the
    // fallback of 1 exists only in the field.
    parameters.Set("Duration", rootDuration);
    for (BallScript* ball : CoreGameInstance->State().AllBalls.Live()) {
        // AllBalls is not limited to this hero, so balls of other owners are passed over.
        if (ball->Owner() != Owner) continue;
        // Each ball gets its own effect with its own copy of the parameters. The effects are
        // collected so that TakeEffectOutOfForce can strip them in the middle of a shot.
        rootBallEffects.Add(Effect::CreateEffect(RootChanceBallEffect::ClassName,
                                                 {.target = ball,
                                                  .source = std::make_shared<HeroSkillSource>(this),
                                                  .removeOnSourceKilled = true,
                                                  .showInUI = false,
                                                  .parameters = PassiveSkillKit::CopyOf(parameters)}));
    }
}

std::string PassiveSkillGrasp::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                      const HeroScript*) {
    if (!parameters.Contains(PassiveSkillGraspTags::AimerLength)) return {};
    // The values fill the text by position: chance, turns, aimer length. The chance is stored as a
    // fraction, so 0.05 is shown as 5.
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillGrasp",
                                                 GreenValue(ValueOf(parameters, PassiveSkillGraspTags::RootChance) * 100),
                                                 GreenValue(ValueOf(parameters, PassiveSkillGraspTags::RootDuration)),
                                                 GreenValue(ValueOf(parameters, PassiveSkillGraspTags::AimerLength)));
}

std::string PassiveSkillGrasp::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    // The scale turns a stored value into the shown one: 100 for a fraction (0.05 becomes 5), 1
    // for turns and lengths.
    const auto line = [&parameters](const char* key, std::string_view parameter, float scale) {
        return LocalizationModel::GetFormattedString(key, GreenValue(ValueOf(parameters, parameter) * scale));
    };
    const std::string chance = line("SKILL_LVL_ROOT_CHANCE", PassiveSkillGraspTags::RootChance, 100);
    const std::string aimer = line("SKILL_LVL_AIMER_LENGTH", PassiveSkillGraspTags::AimerLength, 1);
    switch (skillLevel) {
        case 1: return chance + "\n" + line("SKILL_LVL_TURN", PassiveSkillGraspTags::RootDuration, 1) + "\n" + aimer;
        case 2: case 4: case 6: case 8: return chance;
        case 3: case 5: case 7: case 9: return aimer;
        case 10: return chance + "\n" + aimer;
        default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillKickbacks

void PassiveSkillKickbacks::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    // Must be filled before any wall is laid, since PlaceWall hands this list to each wall's Init.
    allowedNormals = {engine::Vec2{0, -1}};
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* corner = board ? board->GetCell(0, 0) : nullptr;
    // The corner cell stands for all cells, and PlaceWall uses only the width. Without a board,
    // cell or collider, cellSize stays {1, 1}.
    if (const engine::BoxCollider2D* box = corner ? corner->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true)
                                                  : nullptr)
        cellSize = box->Size();
}

void PassiveSkillKickbacks::OnGameStart() { TryEnablePassiveSkill(); }

void PassiveSkillKickbacks::PutEffectInForce() {
    // Clears earlier walls first, so coming into force twice does not double them. It also
    // switches the badge off, which is why the badge is lit only afterwards.
    RemoveTriggeredPassiveEffect();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board || board->Columns <= 0) return;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(true);
    // With 6 columns this visits 0 and 5. The order matters: Walls() promises the left wall first.
    for (int column : {0, board->Columns - 1}) {
        if (const StageCell* cell = board->GetCell(column, 0)) PlaceWall(*cell);
        if (board->Columns == 1) break;  // one column: one wall, not two on top of each other
    }
}

void PassiveSkillKickbacks::PlaceWall(const StageCell& cell) {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return;
    Kickback kickback;
    // A fallback taken from the board alone. If the bumper spawns, the ends returned by its
    // StartBumper replace these, so the wall lies on the same line as the bumper.
    std::pair<engine::Vec3, engine::Vec3> ends = ReversePolarityBumperScript::LineEnds(*board, cell, cell, OffsetAboveLauncher);
    if (engine::GameObject* bumperObject =
            CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance, ReversePolarityBumperScript::TemplatePath, {}))
        if (auto* bumper = bumperObject->GetComponent<ReversePolarityBumperScript>()) {
            kickback.bumper = engine::Handle<ReversePolarityBumperScript>(bumper);
            ends = bumper->StartBumper(*board, cell, cell, OffsetAboveLauncher);
        }
    // The wall is centred between the two ends: ends at x = 1 and x = 2 put it at x = 1.5.
    engine::GameObject* wallObject = CoreGameUtilities::SpawnObjectInCoreGame(
        CoreGameInstance, ActiveSkillReversePolarity::WallPath, (ends.first + ends.second) / 2);
    if (auto* wall = wallObject ? wallObject->GetComponent<OneWayWallScript>() : nullptr) {
        // Passing this skill makes it the wall's listener, so OnBallHit and OnAimerEnter are asked
        // here for as long as the wall stands.
        wall->Init(this, allowedNormals, KICKBACKS_DURABILITY_FACTOR, true);
        if (auto* box = wallObject->GetComponent<engine::BoxCollider2D>()) box->SetSize({cellSize.x, WALL_THICKNESS});
        kickback.wall = engine::Handle<OneWayWallScript>(wall);
    }
    // Stored even if the wall or the bumper could not be spawned, so every reader has to test each
    // handle before using it.
    wallBumperTable.push_back(kickback);
}

void PassiveSkillKickbacks::RemoveTriggeredPassiveEffect() {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(false);
    // The table is emptied before the loop starts, so a call made while bumpers and walls are
    // going finds nothing left to end, and a second call is harmless.
    for (const Kickback& kickback : std::exchange(wallBumperTable, {})) {
        if (ReversePolarityBumperScript* bumper = kickback.bumper.Get()) bumper->EndBumper();
        if (OneWayWallScript* wall = kickback.wall.Get()) engine::Destroy(&wall->gameObject());
    }
}

void PassiveSkillKickbacks::OnDestroy() {
    // Runs before the base teardown, while this skill can still be reached by its walls. If the
    // skill already left force, the table is empty and nothing happens.
    for (const Kickback& kickback : std::exchange(wallBumperTable, {}))
        if (OneWayWallScript* wall = kickback.wall.Get()) engine::Destroy(&wall->gameObject());
    PassiveSkill::OnDestroy();
}

bool PassiveSkillKickbacks::OnBallHit(WallScript* wallScript, BallScript* ballScript) {
    // Tested before the draw, so a rising ball uses up no gameplay random number and does not
    // shift later draws. A velocity of exactly 0 counts as falling.
    if (ballScript && ballScript->Velocity().y > 0) return false;
    // With a chance of 0.3, a draw of 0.25 or 0.3 bounces the ball and 0.31 lets it through.
    if (engine::Engine::Current().gameplayRandom().Value() > activationChance) return false;
    // Only the bumper paired with the struck wall flashes. The ball bounces even if that bumper is
    // gone.
    for (const Kickback& kickback : wallBumperTable)
        if (kickback.wall.Get() == wallScript)
            if (ReversePolarityBumperScript* bumper = kickback.bumper.Get()) bumper->FlashBumperLine();
    return true;
}

bool PassiveSkillKickbacks::OnAimerEnter(const engine::CastHit2D&) { return false; }

std::vector<OneWayWallScript*> PassiveSkillKickbacks::Walls() const {
    std::vector<OneWayWallScript*> walls;
    // Walls destroyed in the meantime are left out, so the result can be shorter than the table.
    for (const Kickback& kickback : wallBumperTable)
        if (OneWayWallScript* wall = kickback.wall.Get()) walls.push_back(wall);
    return walls;
}

std::string PassiveSkillKickbacks::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    // The chance is a fraction in the data: 0.25 is shown as 25.
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillKickbacks",
                                                 FormatSkillValueForDisplay(ValueOf(parameters, "ActivationChance") * 100, true));
}

// ---------------------------------------------------------------------------------------

void RegisterShotPassiveSkillClasses() {
    RegisterFieryFalloutTemplates();  // only the fallout makes these looks
    // Each class is registered under its own Id constant, so renaming an Id changes the name the
    // skill is registered by.
    RegisterSkill<PassiveSkillGrasp>(PassiveSkillGrasp::Id);
    RegisterSkill<PassiveSkillKickbacks>(PassiveSkillKickbacks::Id);
    RegisterSkill<PassiveSkillEnemyMovementPenalty>(PassiveSkillEnemyMovementPenalty::Id);
    RegisterSkill<PassiveSkillFieryFallout>(PassiveSkillFieryFallout::Id);
}
