/*
 * Redirects hero shots so that balls come in from the top of the board, and previews that path
 * with a second aimer. Init builds the visuals, and SetMimicAimerColumn then decides from the top
 * row whether the portal is open, leaving the answer in portalAvailable. OnBallsReady reads that
 * flag when it hooks Transport to each ball's shot, so the column must be chosen before the balls
 * are readied. The last ball switches the visuals off, and OnTurnEnd chooses a column again and
 * switches them on. Teardown is split: removal ends the hooks and the mimic, while destruction
 * also removes the portal and brings back the battle's aimer.
 */
#include "src/battle/effects/FeyPortalEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/AimerMimicScript.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

// The three numbers of the skill's damage formula, read the same way by the hero buff and the ball
// mark so that both describe the same damage.
struct PortalKeys {
    float growthRate, baseDamageMult, damageMult;
};

// A missing growth rate falls back to the server's skill growth rate, while missing multipliers
// become 0.
PortalKeys ReadKeys(const engine::Dictionary& parameters) {
    return {ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate),
            ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f),
            ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f)};
}

// Computes the damage for the text alone; nothing is dealt here. A null hero gives an empty
// string, which covers an effect whose hero is gone or was never found.
std::string PortalDescription(const HeroScript* hero, const PortalKeys& keys) {
    if (!hero) return {};
    const float damage = HeroSkill::GetSkillDamageAmount(keys.baseDamageMult, keys.damageMult, keys.growthRate, nullptr, hero);
    return LocalizationModel::GetFormattedString("EFFECT_DESC_FeyPortal", damage);
}

/// The y a ball leaves the portal at and the mimic aims from: under the board's top edge.
float PortalY(const engine::Rect& bounds) {
    // The rectangle's y is its lower edge, so y plus height is the top: with y = -5 and height 10
    // the result is 5 - 0.2 = 4.8.
    return bounds.y + bounds.height - FeyPortalHeroBuffEffect::BALL_RELEASE_OFFSET;
}

}  // namespace

// ---- the hero buff ----------------------------------------------------------------------------

std::string FeyPortalHeroBuffEffect::GetDescriptionString() const {
    return PortalDescription(heroOwner(), {growthRate, baseDamageMult, damageMult});
}

void FeyPortalHeroBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                   const engine::Dictionary& parameters, bool showInUI) {
    AimerEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    // The keys are read back through Parameters(), so the base Init has to run first.
    const PortalKeys keys = ReadKeys(Parameters());
    growthRate = keys.growthRate;
    baseDamageMult = keys.baseDamageMult;
    damageMult = keys.damageMult;
    FiringScript* firing = FiringScript::Of(*this);
    // The portal visual is art the game may lack: without it the portal shows nothing.
    if (firing && firing->aimerGO && engine::Templates::Expect(PortalTemplate))
        instantiatedAimerBuffGO_ = engine::Templates::Instantiate(PortalTemplate, &firing->aimerGO->transform());
    const CoreGameController* controller = BattleLink::Of(*this);
    // Under the battle's root, so that it goes with the battle whatever ends the buff.
    engine::GameObject* coreGame = controller ? controller->State().CoreGameGO.Get() : nullptr;
    engine::Transform* root = coreGame ? &coreGame->transform() : nullptr;
    // The mimic is optional too. Without its template aimerGO_ stays empty and Mimic() returns
    // null, which each use checks, and balls are still transported.
    engine::GameObject* mimic = engine::Templates::Expect(AimerMimicScript::TemplatePath)
                                    ? engine::Templates::Instantiate(AimerMimicScript::TemplatePath, root)
                                    : nullptr;
    if (mimic) {
        // Kept inactive until SetMimicAimerColumn has a place for it, so it does not show at a
        // wrong position when the top row is full.
        mimic->SetActive(false);
        aimerGO_ = mimic;
        if (AimerMimicScript* script = mimic->GetComponent<AimerMimicScript>()) script->Init();
    }
    isActive = true;
    if (controller) {
        // The side edges are stored once here. SetMimicAimerColumn derives the column width from
        // them, so they must be set before it is called below.
        const engine::Rect bounds = controller->State().CurrentStageBounds;
        stageMinX = bounds.x;
        stageMaxX = bounds.x + bounds.width;
    }
    SetMimicAimerColumn();
    if (firing) firing->SetActive(false);
    firing_ = firing;
}

AimerMimicScript* FeyPortalHeroBuffEffect::Mimic() const {
    engine::GameObject* mimic = aimerGO_.Get();
    return mimic ? mimic->GetComponent<AimerMimicScript>() : nullptr;
}

// Also called at each turn end while the buff is active, because blocks may have moved into or out
// of the top row. It updates portalAvailable and mimicX_ even when there is no mimic to move.
void FeyPortalHeroBuffEffect::SetMimicAimerColumn() {
    portalAvailable = true;
    const CoreGameController* controller = BattleLink::Of(*this);
    const StageScript* stage = controller ? controller->State().CurrentStage.Get() : nullptr;
    std::vector<int> free;
    if (stage)
        for (int column = 0; column < stage->Columns; ++column)
            if (const StageCell* cell = stage->GetCell(column, stage->Rows - 1); cell && cell->IsEmpty(GridLayer::Block))
                free.push_back(column);
    AimerMimicScript* mimic = Mimic();
    if (free.empty()) {
        portalAvailable = false;
        if (mimic) mimic->ShowMimicAimer(false);
        return;
    }
    const float width = (stageMaxX - stageMinX) / float(stage->Columns);  // Columns > 0: a free cell exists
    const FiringScript* firing = FiringScript::Of(*this);
    // The controller needs no null check here: a free column was found, so there was a stage, and
    // the stage came from the controller.
    const float aimX = firing && firing->Aimer ? firing->Aimer->transform().Position().x : controller->LaunchPos().x;
    // Dropping the fraction turns the distance from the left edge into a column: with stageMinX =
    // -3.5, width 1 and aimX = 0.2, 3.7 becomes column 3.
    const int aimColumn = width > 0 ? int((aimX - stageMinX) / width) : 0;
    // When the aimed column is free the mimic keeps the exact aim x rather than snapping to the
    // column's centre.
    mimicX_ = aimX;
    if (std::find(free.begin(), free.end(), aimColumn) == free.end()) {
        // The strict comparison keeps the earlier column on a tie. With column 3 blocked and 1 and
        // 5 free, both are 2 away, so 1 stays and, with the numbers above, x is -3.5 + 1 + 0.5 =
        // -2.
        int best = free.front();
        for (int column : free)
            if (std::abs(column - aimColumn) < std::abs(best - aimColumn)) best = column;
        mimicX_ = stageMinX + width * float(best) + width / 2;
    }
    engine::GameObject* object = aimerGO_.Get();
    if (!object || !mimic) return;
    object->SetActive(true);
    object->transform().SetPosition({mimicX_, PortalY(controller->State().CurrentStageBounds), AIMER_Z_POS});
    mimic->UpdateMimicAimerPos(mimicX_);
    mimic->ShowMimicAimer(true);
}

void FeyPortalHeroBuffEffect::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    const std::vector<BallScript*> balls = controller->State().AllBalls.Live();
    // Drops the hooks of the previous shot, so that a ball is not transported twice, which would
    // reverse its vertical speed back.
    ballHooks_.clear();
    if (balls.empty()) {
        SetVisuals(false);
        return;
    }
    for (BallScript* ball : balls) {
        // The flag is read now, not when the ball is shot, so a change to the top row in between
        // does not alter this shot.
        if (portalAvailable) ballHooks_.push_back(ball->BallShotDelegate.Subscribe(&FeyPortalHeroBuffEffect::Transport));
        Effect::CreateEffect<FeyPortalBallBuffEffect>({.target = ball,
                                                       .source = GetSource(),
                                                       .duration = 1,
                                                       .removeOnSourceKilled = true,
                                                       .parameters = SharedParameters()});
    }
    // Either event of the last ball in the list ends the display; listening for its destruction
    // covers a ball that goes without being shot.
    BallScript* last = balls.back();
    ballHooks_.push_back(last->BallShotDelegate.Subscribe([this](BallScript*) { SetVisuals(false); }));
    ballHooks_.push_back(last->BallDestroyedDelegate.Subscribe([this](BallScript*) { SetVisuals(false); }));
}

// Static, and it finds the battle through the ball, so this hook holds no pointer to the effect. A
// velocity of (3, 4) becomes (3, -4), keeping speed and sideways direction.
void FeyPortalHeroBuffEffect::Transport(BallScript* ball) {
    const CoreGameController* controller = ball ? BattleLink::Of(*ball) : nullptr;
    BallPhysics* physics = ball ? ball->Physics() : nullptr;
    if (!controller || !physics) return;
    physics->SetVelocity({physics->Velocity().x, -physics->Velocity().y});
    physics->SetBallPosition({ball->transform().Position().x, PortalY(controller->State().CurrentStageBounds)});
}

void FeyPortalHeroBuffEffect::SetVisuals(bool on) {
    if (engine::GameObject* portal = instantiatedAimerBuffGO_.Get()) portal->SetActive(on);
    if (AimerMimicScript* mimic = Mimic()) mimic->SetMimicAimerGlow(on);
}

void FeyPortalHeroBuffEffect::OnTurnEnd() {
    AimerEffect::OnTurnEnd();
    // The base's count-down may just have ended the buff, and OnEffectRemoved then cleared
    // isActive; going on would set up visuals for a finished portal.
    if (!isActive) return;
    SetMimicAimerColumn();
    SetVisuals(true);
}

void FeyPortalHeroBuffEffect::OnEffectRemoved() {
    AimerEffect::OnEffectRemoved();
    isActive = false;
    // The hooks on the last ball capture this effect, so they must not outlast it.
    ballHooks_.clear();
    if (engine::GameObject* mimic = aimerGO_.Get()) engine::Destroy(mimic);
}

void FeyPortalHeroBuffEffect::OnDestroy() {
    AimerEffect::OnDestroy();
    if (GameController::isGameQuitting()) return;
    // Repeats the removal steps for an effect destroyed without being removed first; a handle that
    // is already empty is skipped.
    ballHooks_.clear();
    if (engine::GameObject* mimic = aimerGO_.Get()) engine::Destroy(mimic);
    // The portal hangs under the battle's aimer, which stays in use after the buff, so it has to
    // be destroyed separately.
    if (engine::GameObject* portal = instantiatedAimerBuffGO_.Get()) engine::Destroy(portal);
    // The aimer this buff hid, never a new one made while the battle is torn down.
    if (FiringScript* firing = firing_.Get()) firing->SetActive(true);
}

// ---- the ball mark ----------------------------------------------------------------------------

std::string FeyPortalBallBuffEffect::GetDescriptionString() const {
    return PortalDescription(heroOwner.Get(), {growthRate, baseDamageMult, damageMult});
}

void FeyPortalBallBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                   const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // The source was moved into the base Init, so it is fetched again through GetSource(). Without
    // a hero the method stops early: the mark stays on the ball with default numbers and an empty
    // description.
    const auto* skillSource = dynamic_cast<const HeroSkillSource*>(GetSource().get());
    if (!skillSource || !skillSource->HeroScript.Get()) {
        ZVDebug::LogError("Did not find owner for PortalBallBuffEffect");
        return;
    }
    heroOwner = skillSource->HeroScript;
    const PortalKeys keys = ReadKeys(Parameters());
    growthRate = keys.growthRate;
    baseDamageMult = keys.baseDamageMult;
    damageMult = keys.damageMult;
}
