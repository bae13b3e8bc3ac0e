// The skill button's binding, its subscriptions and its state machine. The look is in
// HeroActiveSkillButtonView.cpp.

#include "src/battle/presentation/HeroActiveSkillButtonScript.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/SkillButtonMarks.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/tutorial/TutorialModel.h"

using States = HeroActiveSkillButtonScript::ButtonStates;
using Events = HeroActiveSkillButtonScript::ButtonEvents;

namespace {

bool IsCoreGameTutorialActive() { return TutorialModel::OfRun().IsCoreGameTutorialActive(); }

// The states from which a change to Usable counts as the skill becoming available, so that
// AfterEvent plays the burst.
bool IsGreyedOut(States state) { return state == States::Disabled || state == States::Unusable; }

}  // namespace

// Empty while no skill is bound.
std::string HeroActiveSkillButtonScript::SkillID() const {
    const ActiveSkill* skill = Skill();
    return skill ? skill->SkillID : std::string();
}

// ---------------------------------------------------------------------------------------
// Binding

void HeroActiveSkillButtonScript::ShowSkillIcon(engine::SpriteRenderer* icon, std::string_view skillId) {
    if (!icon) return;
    // A skill id "Heal" asks for the sprite "iconHeal"; when the collection has none of that name,
    // DefaultIcon is shown instead.
    const std::string name = "icon" + std::string(skillId);
    const bool exists = engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(IconCollection, name));
    icon->SetSprite(IconCollection, exists ? name : DefaultIcon);
}

// Binds the button to one skill of one hero, or unbinds and hides it when either is null. It may
// run again on a bound button: the old subscriptions go first, so no event of the last binding
// reaches the new one.
void HeroActiveSkillButtonScript::Init(HeroScript* heroScript, ActiveSkill* activeSkill) {
    subscriptions_.clear();
    SetState(States::Uninitialized);
    if (!heroScript || !activeSkill) {
        hero_ = {};
        skill_ = {};
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    hero_ = engine::Handle<HeroScript>(heroScript);
    skill_ = engine::Handle<ActiveSkill>(activeSkill);
    ShowSkillIcon(skillIconSprite.Get(), activeSkill->SkillID);
    if (ZVText* mana = manaCostText.Get()) mana->SetText(std::to_string(ShownManaCost()));
    // Written once by hand, because the cooldown delegate subscribed below reports only later
    // changes.
    if (ZVText* turns = cooldownText.Get()) turns->SetText(std::to_string(activeSkill->CurrentCooldown()));
    // The badge is the label's parent, so switching it off hides the label with it.
    if (ZVText* uses = maxUsesText.Get())
        if (engine::Transform* badge = uses->transform().Parent()) badge->gameObject().SetActive(false);
    // Needs hero_ and skill_ already set, since Subscribe reads both and gives up without them.
    Subscribe();
    // Uninitialized ignores every event, so the button must leave it to react at all. It starts
    // out held, and an event such as TurnStart then lets Reevaluate pick the real state.
    SetState(States::InteractionPrevented);
    // So that the first change to Usable plays the enabled burst.
    previousButtonState_ = States::Disabled;
    // Comes before the container is hidden, as a repaint shows the container again.
    Refresh();
    // The container shows again when the spawn flourish ends or at the next repaint.
    if (engine::GameObject* container = skillButtonContainerGo.Get()) container->SetActive(false);
    if (CancelButtonScript* cancel = cancelButtonScript.Get()) cancel->gameObject().SetActive(false);
    if (engine::SpriteRenderer* empty = maxUsesEmptySpriteLarge.Get()) empty->gameObject().SetActive(false);
}

// A marked button passes the tutorial check in IsInteractionAllowed. The mark is kept even without
// a bound skill, and Init leaves it alone, so it can be set before the binding; GameEndInitiated
// clears it. The state is set without HandleEvent, so this path never plays the enabled burst.
void HeroActiveSkillButtonScript::SetButtonAvailableForTutorial(bool isAvailable) {
    isMarkedForTutorialUse = isAvailable;
    if (!Skill()) return;
    Reevaluate();
    Refresh();
}

// ---------------------------------------------------------------------------------------
// Subscriptions

void HeroActiveSkillButtonScript::Subscribe() {
    CoreGameController* cgc = BattleLink::Of(*this);
    HeroScript* hero = Hero();
    ActiveSkill* skill = Skill();
    if (!cgc || !hero || !skill) return;
    // Makes a handler that drops whatever arguments the delegate passes, so one form fits
    // delegates of different signatures.
    auto on = [this](Events e) { return [this, e](auto&&...) { HandleEvent(e); }; };
    // Both the hero and the skill must match: another skill of the same hero counts as somebody
    // else's. The pointer is compared as a plain address, whatever skill type the event carries.
    auto mine = [this](HeroScript* from, const void* which) { return from == Hero() && which == Skill(); };
    // Turns one battle event into two button events. When targeting starts for this hero and
    // skill, the button gets TargetingStartSelf and goes to Targeting; for any other pair it gets
    // TargetingStartOther and is held.
    auto pick = [this, mine](Events self, Events other) {
        return
            [this, mine, self, other](HeroScript* from, auto* which) { HandleEvent(mine(from, which) ? self : other); };
    };
    auto& s = subscriptions_;
    // Only this skill's own start is passed on, while the completion below is taken from any hero,
    // because the end of another's skill may free a held button.
    s.push_back(cgc->Events().OnActiveSkillUsed.Subscribe([this, mine](HeroScript* from, ActiveSkill* which) {
        if (mine(from, which)) HandleEvent(Events::ActiveSkillStart);
    }));
    s.push_back(cgc->Events().OnActiveSkillComplete.Subscribe(on(Events::ActiveSkillEnd)));
    s.push_back(cgc->Events().OnHeroSkillPersistentEffectStart.Subscribe(
        pick(Events::HeroSkillPersistentEffectStartSelf, Events::HeroSkillPersistentEffectStartOther)));
    s.push_back(cgc->Events().OnHeroSkillPersistentEffectComplete.Subscribe(on(Events::HeroSkillPersistentEffectEnd)));
    s.push_back(cgc->Events().OnTargetingStarted.Subscribe(pick(Events::TargetingStartSelf, Events::TargetingStartOther)));
    s.push_back(cgc->Events().OnActiveSkillCancelled.Subscribe(on(Events::TargetingCancel)));
    s.push_back(cgc->Events().OnHeroResurrected.Subscribe([this](HeroScript* from) {
        if (from == Hero()) HandleEvent(Events::Resurrection);
    }));
    s.push_back(cgc->Events().OnTurnStartPlayer.Subscribe(on(Events::TurnStart)));
    s.push_back(cgc->Events().OnTurnEndPlayer.Subscribe(on(Events::TurnEnd)));
    // The enemy's turn start also counts as TurnEnd. A button that is already held ignores the
    // second one, since InteractionPrevented does not answer TurnEnd.
    s.push_back(cgc->Events().OnTurnStartEnemy.Subscribe(on(Events::TurnEnd)));
    s.push_back(cgc->Events().OnFirstTurnPlayer.Subscribe([this] {
        playerHadFirstTurn = true;
        RequestRefresh();
    }));
    s.push_back(cgc->Events().OnGameEndInitiated.Subscribe([this] { GameEndInitiated(); }));
    s.push_back(skill->CooldownChangedDelegate.Subscribe([this](int cooldown) {
        if (ZVText* turns = cooldownText.Get()) turns->SetText(std::to_string(cooldown));
        HandleEvent(Events::CooldownChanged);
    }));
    s.push_back(hero->HeroDiedDelegate.Subscribe(on(Events::Death)));
    // A tutorial that starts or ends in the battle may free or hold the button.
    TutorialModel& tutorials = TutorialModel::OfRun();
    s.push_back(tutorials.TutorialStartedDelegate.Subscribe(on(Events::TutorialStart)));
    s.push_back(tutorials.TutorialCompleteDelegate.Subscribe(on(Events::TutorialEnd)));
    s.push_back(hero->HeroHPChangedDelegate.Subscribe(on(Events::HealthChanged)));
    s.push_back(hero->EffectAddedDelegate().Subscribe([this](Effect* e) { EffectChanged(e, Events::EffectAdded); }));
    s.push_back(
        hero->EffectRemovedDelegate().Subscribe([this](Effect* e) { EffectChanged(e, Events::EffectRemoved); }));
    // Spending and gaining both arrive as ManaChanged, which re-evaluates only a Usable or
    // Unusable button but asks for a repaint in every state.
    if (::Player* team = cgc->State().Player.Get()) {
        s.push_back(team->PlayerSpentChargeDelegate.Subscribe(on(Events::ManaChanged)));
        s.push_back(team->PlayerGainedChargeDelegate.Subscribe(on(Events::ManaChanged)));
    }
    if (FiringScript* firing = cgc->Machinery().Firing())
        s.push_back(firing->FiringAimerStatusDelegate.Subscribe([this](FiringScript::FiringStatus to, auto) {
            using F = FiringScript::FiringStatus;
            // An aimer that is ready to fire or released holds the button; a change to any other
            // status lets a held button be evaluated again.
            HandleEvent(to == F::AimerReadyToFire || to == F::AimerReleased ? Events::AimerEngaged
                                                                            : Events::AimerDisengaged);
        }));
    if (CoreTouchManager* touches = cgc->Machinery().Touches())
        s.push_back(touches->CoreTouchEvent.Subscribe([this](int, TouchType type, engine::Vec2, engine::Transform* hud,
                                                             engine::Transform* game,
                                                             engine::Transform*) { TouchHandler(type, hud, game); }));
}

// Lets through only stuns and silences owned by the bound hero, the effects that Reevaluate asks
// about. Others, and a null effect, never reach the state machine.
void HeroActiveSkillButtonScript::EffectChanged(const Effect* effect, Events buttonEvent) {
    if (effect && effect->Owner() == Hero() && StatusEffects::IsStunOrSilenceEffect(effect->EffectType()))
        HandleEvent(buttonEvent);
}

void HeroActiveSkillButtonScript::TouchHandler(TouchType touchType, engine::Transform* hudElement,
                                               engine::Transform* gameElement) {
    // The HUD camera draws the bar, so only its pick says what the finger is on: the board's
    // camera may be zoomed away from it. Without a HUD camera the bar shares the board's.
    engine::Transform* touched = ZVTool::GetHUDCamera() ? hudElement : gameElement;
    // Only the button's own transform counts as a hit; a pick of a child object, or of nothing, is
    // off the button.
    const bool on = touched == &transform();
    switch (touchType) {
        case TouchType::Began:
            return HandleEvent(on ? Events::TouchStartOn : Events::TouchStartOff);
        case TouchType::Moved:
            return HandleEvent(on ? Events::TouchMoveOn : Events::TouchMoveOff);
        case TouchType::Ended:
            return HandleEvent(on ? Events::TouchEndOn : Events::TouchEndOff);
        default:
            ZVDebug::LogError(ZVTool::Format("TouchType {0} not handled by {1} in {2}.",
                                             ZVTool::GetEnumString(touchType), "TouchHandler",
                                             "HeroActiveSkillButtonScript"));
    }
}

// The order matters: the subscriptions go first so that no further event arrives, the Disabled
// look is painted while the hero and skill are still bound, and only then are the handles dropped.
// Ending in Uninitialized makes the state machine ignore events until the next Init.
void HeroActiveSkillButtonScript::GameEndInitiated() {
    subscriptions_.clear();
    SetState(States::Disabled);
    Refresh();
    hero_ = {};
    skill_ = {};
    isMarkedForTutorialUse = false;
    playerHadFirstTurn = false;
    SetState(States::Uninitialized);
}

// ---------------------------------------------------------------------------------------
// The state machine

void HeroActiveSkillButtonScript::SetState(ButtonStates state) {
    if (state == currentButtonState_) return;
    previousButtonState_ = currentButtonState_;
    currentButtonState_ = state;
}

// Both states are copied first because SetState overwrites them, and AfterEvent needs the pair
// from before the event to tell whether the button came out of grey.
void HeroActiveSkillButtonScript::HandleEvent(ButtonEvents buttonEvent) {
    const States before = currentButtonState_;
    const States beforePrevious = previousButtonState_;
    StateMachine(buttonEvent);
    AfterEvent(buttonEvent, before, beforePrevious);
}

// Each state answers only the events listed for it and ignores the rest. Where the answer is
// Reevaluate, the event merely prompts a new look: the hero and the battle decide the next state.
void HeroActiveSkillButtonScript::StateMachine(ButtonEvents e) {
    const auto is = [e](std::initializer_list<Events> events) {
        for (Events each : events)
            if (each == e) return true;
        return false;
    };
    switch (currentButtonState_) {
        case States::Uninitialized:
            return;
        case States::InteractionPrevented:
            // These events may end the hold or grey the button, but need not do either. A
            // TurnStart during a battle tutorial, on an unmarked button, evaluates to
            // InteractionPrevented again and changes nothing.
            if (is({Events::ActiveSkillEnd, Events::HeroSkillPersistentEffectEnd, Events::AimerDisengaged,
                    Events::Death, Events::EffectAdded, Events::TargetingCancel, Events::TurnStart,
                    Events::TutorialEnd}))
                return Reevaluate();
            if (e == Events::HeroSkillPersistentEffectStartSelf) SetState(States::InUse);
            return;
        case States::Disabled:
            // A new turn does not free a disabled button. If a stun goes while the hero is still
            // silenced, Reevaluate settles on Disabled again.
            if (is({Events::Resurrection, Events::EffectRemoved})) Reevaluate();
            return;
        case States::Unusable:
        case States::Usable:
            // Someone else's action or the end of the turn holds the button at once, without
            // asking Reevaluate.
            if (is({Events::ActiveSkillStart, Events::HeroSkillPersistentEffectStartOther, Events::AimerEngaged,
                    Events::TargetingStartOther, Events::TurnEnd}))
                return SetState(States::InteractionPrevented);
            if (is({Events::ActiveSkillEnd, Events::CooldownChanged, Events::Death, Events::EffectAdded,
                    Events::ManaChanged, Events::TurnStart, Events::TutorialStart}))
                return Reevaluate();
            if (e == Events::HeroSkillPersistentEffectStartSelf) return SetState(States::InUse);
            if (e == Events::TargetingStartSelf) return SetState(States::Targeting);
            // Unusable shares the other answers, but a touch on it does nothing.
            if (e == Events::TouchStartOn && currentButtonState_ == States::Usable) SetState(States::Engaged);
            return;
        case States::Engaged:
            // Here the finger went down on a usable button. Lifting it there or dragging it off
            // both use the skill; moving within the button does not.
            if (e == Events::TargetingStartOther) return SetState(States::InteractionPrevented);
            if (e == Events::TargetingStartSelf) return SetState(States::Targeting);
            // The state stays until the skill's own events move it.
            if (is({Events::TouchEndOn, Events::TouchMoveOff})) UseSkill();
            return;
        case States::Targeting:
            if (e == Events::ActiveSkillStart) return SetState(States::InUse);
            if (e == Events::TargetingCancel) return Reevaluate();
            // The state is not changed here: it leaves Targeting when the cancel comes back as
            // TargetingCancel.
            if (is({Events::TouchEndOn, Events::TurnEnd})) return CancelSkill();
            // The cancel mark is active just while the finger is over the button, where lifting it
            // would cancel.
            if (e == Events::TouchMoveOn || e == Events::TouchMoveOff)
                if (CancelButtonScript* cancel = cancelButtonScript.Get())
                    cancel->SetActiveState(e == Events::TouchMoveOn);
            return;
        // Cooldown and mana changes during the use only repaint the button; they cannot end this
        // state.
        case States::InUse:
            // A use cancelled after its start ends the use as a completion does.
            if (is({Events::ActiveSkillEnd, Events::HeroSkillPersistentEffectEnd, Events::Death, Events::EffectAdded,
                    Events::TargetingCancel}))
                Reevaluate();
            return;
    }
    // Every case above returns, so only a state value without a case gets here.
    ZVDebug::LogError(ZVTool::Format("ButtonState {0} not handled by {1} in {2}.  Handle this state please.",
                                     int(currentButtonState_), "StateMachine", "HeroActiveSkillButtonScript"));
}

void HeroActiveSkillButtonScript::AfterEvent(ButtonEvents buttonEvent, ButtonStates before,
                                             ButtonStates beforePrevious) {
    const bool changed = currentButtonState_ != before;
    // Cooldown and mana can change what the button shows while its state stays the same, so they
    // always ask for a repaint.
    if (changed || buttonEvent == Events::CooldownChanged || buttonEvent == Events::ManaChanged) RequestRefresh();
    if (!changed || currentButtonState_ != States::Usable) return;
    // A hold is looked through to the state before it. After Init the pair is InteractionPrevented
    // and Disabled, so the first change to Usable plays the burst; Usable, held over the enemy's
    // turn and Usable again does not.
    const bool fromGrey =
        IsGreyedOut(before) || (before == States::InteractionPrevented && IsGreyedOut(beforePrevious));
    if (!fromGrey) return;
    if (engine::ParticleSystem* burst = activeSkillEnabledPs.Get()) burst->Play();
}

// The hero's condition is checked before the battle's, so a dead, stunned or silenced hero shows
// Disabled even in the enemy's turn. Only when interaction is allowed does the skill itself decide
// between Usable and Unusable.
void HeroActiveSkillButtonScript::Reevaluate() {
    const HeroScript* hero = Hero();
    if (!hero || hero->IsDead() || hero->IsStunned() || hero->IsSilenced()) return SetState(States::Disabled);
    if (!IsInteractionAllowed()) return SetState(States::InteractionPrevented);
    SetState(hero->CanUseActiveSkill(Skill()) ? States::Usable : States::Unusable);
}

bool HeroActiveSkillButtonScript::IsInteractionAllowed() const {
    const CoreGameController* cgc = BattleLink::Of(*this);
    if (!cgc || cgc->State().CurrentTurnType != CoreGameController::TurnType::PlayerTurn ||
        cgc->IsActiveSkillSecondaryEffectActive())
        return false;
    // A battle tutorial blocks every button it has not marked.
    if (!isMarkedForTutorialUse && IsCoreGameTutorialActive()) return false;
    const std::vector<std::string> nonEssential{std::string(EnemyTags::NonEssential)};
    // At least one living enemy without the NonEssential tag must remain. With one dead enemy and
    // one living non-essential one, or with no enemies, the button is held.
    for (const EnemyScript* enemy : cgc->AllEnemies())
        if (enemy && !enemy->IsDead && !enemy->HasAnyTag(nonEssential)) return true;
    return false;
}

// The click is announced before the skill is used, and even when the hero is gone.
void HeroActiveSkillButtonScript::UseSkill() {
    OnButtonClicked.Invoke();
    if (HeroScript* hero = Hero()) hero->UseActiveSkill(Skill());
}

void HeroActiveSkillButtonScript::CancelSkill() {
    if (HeroScript* hero = Hero()) hero->CancelActiveSkill(Skill());
}
