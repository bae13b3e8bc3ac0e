/*
 * Intangibility changes its carrier's layer, tags and look in Init and reverses them in
 * OnEffectRemoved, using the state saved in between. Submerging builds on it: it creates a silence
 * and an intangible effect on the same carrier and keeps handles to them. Those handles tell its
 * own effects from ones already there, so its removal leaves the others alone. Removing an
 * intangible effect can raise the cell's enter event, so code listening there may run in the
 * middle of a removal.
 */
#include "src/battle/effects/IntangibleEffects.h"

#include <utility>

#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

std::string Localized(std::string_view id) { return LocalizationModel::GetLocalizedString(id); }

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

// ---------------------------------------------------------------------------------------
// Intangible

std::string IntangibleEffect::GetIconString() const { return Localized("Intangible"); }

std::string IntangibleEffect::GetName() const { return Localized("Intangible"); }

std::string IntangibleEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Intangible"); }

// The owner is cast afresh on each call, and null means the carrier is no enemy; the callers then
// skip the tags and the fade.
EnemyScript* IntangibleEffect::Enemy() const { return dynamic_cast<EnemyScript*>(Owner()); }

GridObject* IntangibleEffect::Grid() const { return dynamic_cast<GridObject*>(Owner()); }

void IntangibleEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    IsCooldownDisabledOnFirstTurn = ZVTool::GetValueOrDefault(CooldownDisabledOnFirstTurnKey, Parameters(), true);
    playPhasedOutAnimation = ZVTool::GetValueOrDefault(PlayPhasedOutAnimationKey, Parameters(), true);
    phaseOutTime = ZVTool::GetValueOrDefault(PhaseOutTimeKey, Parameters(), DefaultPhaseTime);
    phaseInTime = ZVTool::GetValueOrDefault(PhaseInTimeKey, Parameters(), DefaultPhaseTime);

    const bool carrier = dynamic_cast<HeroScript*>(owner) || dynamic_cast<EnemyScript*>(owner);
    if (GridObject* grid = Grid()) {
        // The layer must be saved before the change, since this is the value OnEffectRemoved puts
        // back.
        originalLayer = grid->Layer();
        grid->ChangeLayer(intangibleLayer);
    }
    // The tags are added under the effect's source, and the removal names the same source to take
    // them off.
    if (EnemyScript* enemy = Enemy())
        for (std::string_view tag : PhasedOutTags) enemy->AddTag(std::string(tag), GetSource());
    if (!carrier) {
        ZVDebug::LogError("No IEffectable owner! Removing!", this);
        engine::Destroy(this);
        // Returning here keeps an effect that is about to be destroyed from starting a fade.
        return;
    }
    if (playPhasedOutAnimation) SetPhasedOut(true);
}

void IntangibleEffect::SetPhasedOut(bool phasedOut, std::function<void()> onComplete) {
    // Asking for the present state does not restart the fade or the default animation, but the
    // caller still gets its completion.
    if (isPhasedOut_ == phasedOut) {
        if (onComplete) onComplete();
        return;
    }
    // The state is set before the completion runs, so a completion that asks for the same state
    // again ends at the check above instead of looping.
    isPhasedOut_ = phasedOut;
    EnemyScript* enemy = Enemy();
    // Only the way out has a delay. With the default times the shadow starts after 0.3 seconds,
    // while the return starts at once. A hero carrier changes state without any fade.
    if (enemy) {
        // The fade belongs to the enemy: it ends with the enemy's object, and a later fade replaces it.
        if (phasedOut)
            enemy->Fade(kWhite, fadedBlack, phaseOutTime, phaseOutTime, false);
        else
            enemy->Fade(fadedBlack, kWhite, phaseInTime, 0, false);
    }
    // The completion does not wait for the fade.
    if (onComplete) onComplete();
    if (enemy) enemy->PlayDefaultAnimation();
}

void IntangibleEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    if (EnemyScript* enemy = Enemy()) {
        for (std::string_view tag : PhasedOutTags) enemy->RemoveTag(std::string(tag), GetSource());
        // The same flag guards the fade in Init, so an effect laid without visuals does not fade
        // its enemy back from a shadow it never had.
        if (playPhasedOutAnimation) SetPhasedOut(false);
    }
    GridObject* grid = Grid();
    // An object already due for destruction keeps its intangible layer and does not enter its cell
    // again, so a floor does not act on something that is leaving.
    if (!grid || grid->gameObject().IsDestroyRequested()) return;
    // The layer goes back before the cell is told, so listeners find the object on its own layer.
    grid->ChangeLayer(originalLayer);
    // The cell sees the object arrive again, so its floor (lava, water) takes it as a newcomer.
    if (StageCell* cell = grid->ParentCell(); cell && cell->OnGridObjectEnter.Count() > 0)
        cell->OnGridObjectEnter.Invoke(cell, grid);
}

// ---------------------------------------------------------------------------------------
// Submerge

std::string SubmergeEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Submerged"); }

void SubmergeEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    AddEffects();
}

// This can be called again at any time, as each effect is laid only when the carrier holds none of
// its type. If another source's silence is present, enemySilence_ stays as it was; once that
// silence has gone, the next player turn's end lays one of our own.
void SubmergeEffect::AddEffects() {
    IEffectable* owner = Owner();
    if (!owner) return;
    Effects& held = owner->AttachedEffects();
    // Laid straight, not as statuses: the carrier is "ImmuneAll" once it is intangible.
    if (!held.ContainsEffect(::EffectType::Silence))
        enemySilence_ = engine::Handle<Effect>(CreateEffect<EnemySilenceEffect>(
            {.target = owner, .source = GetSource(), .removeOnSourceKilled = true}));
    if (!held.ContainsEffect(::EffectType::Intangible)) {
        auto parameters = std::make_shared<engine::Dictionary>();
        // Turning the animation off here also spares the fade back, because the intangible effect
        // reads its stored flag again on removal.
        parameters->Set(IntangibleEffect::PlayPhasedOutAnimationKey, false);
        intangibleEffect_ = engine::Handle<Effect>(CreateEffect<IntangibleEffect>(
            {.target = owner, .source = GetSource(), .removeOnSourceKilled = true, .parameters = std::move(parameters)}));
    }
}

void SubmergeEffect::OnTurnEndPlayer() { AddEffects(); }

void SubmergeEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    IEffectable* owner = Owner();
    if (!owner) return;
    // An empty handle means the effect was not laid here or has gone since, and there is nothing
    // to take off.
    if (Effect* silence = enemySilence_.Get()) owner->RemoveEffect(silence, false);
    // The intangibility goes last. Its removal can make the cell see the carrier enter again, and
    // a new submerge laid at that moment must find the old silence gone, or it would not lay its
    // own.
    if (Effect* intangible = intangibleEffect_.Get()) owner->RemoveEffect(intangible, false);
    // Clearing the handles makes SilenceEffect() and Intangible() return null from here on.
    enemySilence_ = {};
    intangibleEffect_ = {};
}
