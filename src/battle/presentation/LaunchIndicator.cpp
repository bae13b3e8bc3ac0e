/*
 * Runs the launch-point display off battle events. Each change of game state first drops the
 * previous battle's subscriptions, and the battle state then wires the current battle and
 * refreshes the counter. In a turn, OnBallsReady takes the ball total and hooks the live balls,
 * shots shrink the launch ball, and destroyed balls grow the landing ball. Both scales are shares
 * of numBallsPreLaunch, so that total has to be taken before the first shot. Tutorial battles
 * split off in OnBallDestroyed and move the display themselves when the last ball goes; other
 * battles move it through OnFiringPositionChanged.
 */
#include "src/battle/presentation/LaunchIndicator.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/EffectType.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/TweenHelpers.h"
#include "src/ui/ObjectPooler.h"

// ---- the landing marker --------------------------------------------------------------------

void LandingIndicatorScript::Awake() {
    HideIndicator();
    if (engine::SpriteRenderer* circle = circleIndicator.Get()) circle->transform().SetLocalRotation(90);
}

// The animation is stopped before the colour is set, so that a fade still in progress cannot write
// its own colour over the transparent one.
void LandingIndicatorScript::HideIndicator() {
    for (engine::SpriteRenderer* part : {circleIndicator.Get(), line.Get()}) {
        if (!part) continue;
        ZVTool::StopAnimation(&part->gameObject());
        part->color = whiteClear;
    }
}

// The circle plays in two stages: half a second of fading in while it shrinks to half size, then a
// one-second fade out started by the end of the shrink. The line has a single stage; it reaches
// full length after half a second and goes on fading for another half.
void LandingIndicatorScript::InitiateIndicator() {
    using engine::Color;
    if (engine::SpriteRenderer* circle = circleIndicator.Get()) {
        engine::GameObject* object = &circle->gameObject();
        ZVTool::StopAnimation(object);
        ZVTool::Fade(object, whiteSemiClear, Color::White(), 0.5f);
        // The callback runs half a second later, when the circle may be gone, so it keeps a handle
        // and looks the object up again instead of holding the pointer.
        const engine::Handle<engine::GameObject> self = object->handle();
        ZVTool::Scale(object, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.5f, engine::Ease::InQuad, {}, [self] {
            if (engine::GameObject* shrunk = self.Get()) ZVTool::Fade(shrunk, Color::White(), whiteClear, 1);
        });
    }
    if (engine::SpriteRenderer* stroke = line.Get()) {
        engine::GameObject* object = &stroke->gameObject();
        ZVTool::StopAnimation(object);
        ZVTool::Fade(object, Color::White(), whiteClear, 1);
        ZVTool::Scale(object, {1, 1, 1}, lineMaxScale, 0.5f, engine::Ease::InOutQuint);
    }
}

// ---- the launch display --------------------------------------------------------------------

int LaunchIndicator::GetTotalBallCount(const CoreGameController* battle) {
    int total = 0;
    if (battle)
        for (const HeroScript* hero : battle->AllHeroes()) total += hero->BallCount();
    return total;
}

// Zero becomes an empty string, so SetCounter(0) blanks the counter while its object stays active.
std::string LaunchIndicator::CounterText(int count) { return count == 0 ? std::string() : std::to_string(count); }

// Leaves both balls centred and hidden, then calls OnGameStateChanged by hand with the present
// state, so a display that wakes during a battle is wired without waiting for the next change.
void LaunchIndicator::Awake() {
    for (engine::GameObject* ball : {launchIndicatorBall.Get(), landingIndicatorBall.Get()}) {
        if (!ball) continue;
        ball->transform().SetLocalPosition({});
        ball->SetActive(false);
    }
    // The marker becomes a sibling of the display, so moving the display no longer carries it
    // along. That is why the code that moves the display to a new point also sets the marker's
    // position.
    if (LandingIndicatorScript* marker = landingIndicatorScript.Get())
        if (engine::Transform* parent = transform().Parent()) marker->transform().SetParent(parent, true);
    // Taken from the launch ball but used by ScaleBall for both balls, so a share of 1 means this
    // size for either of them.
    if (const engine::GameObject* ball = launchIndicatorBall.Get()) baseScale = ball->transform().LocalScale();
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
    OnGameStateChanged(GameController::gameState());
}

// The three lists are cleared before the state is looked at, so entering the battle state again
// cannot leave a second set of callbacks that would count each shot twice.
void LaunchIndicator::OnGameStateChanged(GameState state) {
    battleEvents.clear();
    shotHooks.clear();
    destroyedHooks.clear();
    if (state != GameState::CoreGame) {
        HideAll();
        return;
    }
    if (engine::GameObject* ball = launchIndicatorBall.Get()) ball->SetActive(true);
    if (engine::TextRenderer* counter = ballCounterText.Get()) counter->gameObject().SetActive(true);
    if (LandingIndicatorScript* marker = landingIndicatorScript.Get()) marker->HideIndicator();
    WireBattle();
    SetCounter(GetTotalBallCount(BattleLink::Of(*this)));
}

void LaunchIndicator::WireBattle() {
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // Read once for each wiring; the handlers below go by this flag and do not ask the session
    // again.
    tutorialBattle = controller->Session() && controller->Session()->TutorialMode();
    battleEvents.push_back(controller->Events().OnFiringPositionChanged.Subscribe([this](engine::Vec2 p) { OnFiringPositionChanged(p); }));
    battleEvents.push_back(controller->Events().OnGameEndInitiated.Subscribe([this] { HideAll(); }));
    battleEvents.push_back(controller->Events().OnBallsReturned.Subscribe([this] { OnBallsReturned(); }));
    battleEvents.push_back(controller->Events().OnBallsReady.Subscribe([this] { OnBallsReady(); }));
    battleEvents.push_back(controller->Events().OnAdditionalBallsReady.Subscribe([this] { OnAdditionalBallsReady(); }));
    // A change in one hero's count makes the total be summed again over all heroes, and the count
    // passed by the event is ignored.
    for (HeroScript* hero : controller->AllHeroes())
        battleEvents.push_back(hero->HeroBallCountUpdatedDelegate.Subscribe(
            [this](int) { SetCounter(GetTotalBallCount(BattleLink::Of(*this))); }));
}

// Turns off the parts only. The battle subscriptions stay, so a later event of the same battle can
// show the parts again.
void LaunchIndicator::HideAll() {
    if (LandingIndicatorScript* marker = landingIndicatorScript.Get()) marker->HideIndicator();
    for (engine::GameObject* ball : {launchIndicatorBall.Get(), landingIndicatorBall.Get()})
        if (ball) ball->SetActive(false);
    if (engine::TextRenderer* counter = ballCounterText.Get()) counter->gameObject().SetActive(false);
}

void LaunchIndicator::SetCounter(int count) {
    if (engine::TextRenderer* counter = ballCounterText.Get()) counter->text = CounterText(count);
}

// The running tween is killed first because balls can follow each other faster than SCALE_TIME,
// and two tweens would then fight over one scale. Jumping to `from` skips whatever was left of the
// old tween, which keeps the size in step with the count.
void LaunchIndicator::ScaleBall(engine::GameObject* ball, float from, float to) {
    if (!ball) return;
    engine::TweenEngine::Current().KillTarget(ball);
    ball->transform().SetLocalScale(baseScale * from);
    ZVTool::ScaleTo(ball, baseScale * to, SCALE_TIME);
}

// Starts a turn by resetting the counts and both tutorial flags. With no battle, or with every
// enemy spawned and dead, the display is hidden and the counts keep their old values.
void LaunchIndicator::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!controller || controller->AllEnemiesSpawnedAndDead()) {
        HideAll();
        return;
    }
    if (engine::GameObject* ball = launchIndicatorBall.Get()) ball->SetActive(true);
    // numBallsPreLaunch stays fixed for the whole turn as the divisor of the shares, while
    // numBallsToFire counts down from the same number.
    numBallsPreLaunch = numBallsToFire = GetTotalBallCount(BattleLink::Of(*this));
    numBallsDestroyed = 0;
    firstBallHasBeenDestroyed = waveCleared = false;
    if (engine::GameObject* ball = launchIndicatorBall.Get()) {
        // The ball is centred on the display before its world position is saved, since shotStart
        // is the point a tutorial battle later pins it to. Its own z is kept.
        ball->transform().SetLocalPosition({0, 0, ball->transform().LocalPosition().z});
        shotStart = ball->transform().Position();
    }
    shotHooks.clear();
    destroyedHooks.clear();
    for (BallScript* ball : controller->State().AllBalls.Live()) {
        shotHooks.push_back(ball->BallShotDelegate.Subscribe([this](BallScript*) { OnBallShot(); }));
        HookDestroyed(*ball);
    }
}

// Balls added during a turn get only the destroyed hook. They have no shot hook here, so their
// launch does not lower numBallsToFire.
void LaunchIndicator::OnAdditionalBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    for (BallScript* ball : controller->State().AllBalls.Live()) HookDestroyed(*ball);
}

// Keeps one hook for each ball by erasing an existing one before adding the new one.
// OnAdditionalBallsReady passes through all live balls, including those hooked at the start of the
// turn, and without the erase these would be counted twice when destroyed.
void LaunchIndicator::HookDestroyed(BallScript& ball) {
    const engine::Handle<BallScript> handle(&ball);
    std::erase_if(destroyedHooks, [&](const auto& hook) { return hook.first == handle; });
    destroyedHooks.emplace_back(handle, ball.BallDestroyedDelegate.Subscribe([this](BallScript* b) { OnBallDestroyed(b); }));
}

// With 4 balls, the first shot scales the launch ball from 1 to 0.75 and shows 3; the last scales
// it from 0.25 to 0 and blanks the counter. Should more shots arrive than were counted,
// numBallsToFire goes below zero, but the shares and the counter stop at 0. A total of 0 gives a
// share of 0 and avoids the division.
void LaunchIndicator::OnBallShot() {
    const int before = std::max(numBallsToFire, 0);
    --numBallsToFire;
    const float n = float(numBallsPreLaunch);
    const auto share = [n](int count) { return n > 0 ? std::max(float(count), 0.0f) / n : 0.0f; };
    ScaleBall(launchIndicatorBall.Get(), share(before), share(numBallsToFire));
    SetCounter(std::max(numBallsToFire, 0));
}

void LaunchIndicator::OnBallDestroyed(BallScript* ball) {
    const CoreGameController* controller = BattleLink::Of(*this);
    // Tested before the check for dead enemies, because the tutorial handler must also run after
    // the last enemy has died: it places the landing and finishes the turn.
    if (controller && ball && tutorialBattle) {
        OnTutorialBallDestroyed(*controller, *ball);
        return;
    }
    if (!controller || controller->AllEnemiesSpawnedAndDead()) {
        HideAll();
        return;
    }
    // Balls with SkipLaunch or the SplitShotBall effect do not raise the returned count.
    const bool counts = ball && !ball->SkipLaunch && !ball->AttachedEffects().ContainsEffect(EffectType::SplitShotBall);
    if (counts) ++numBallsDestroyed;
    // Until the last ball has been fired the counter still shows the balls left to fire; only then
    // does it switch to the balls that came back.
    if (numBallsToFire <= 0) SetCounter(numBallsDestroyed);
    const float n = float(numBallsPreLaunch);
    // With 4 balls, the second one back grows the landing ball from 0.25 to 0.5. The clamp covers
    // a count of 0, whose previous step would be -1, and a count above the total.
    const auto share = [n](int count) { return n > 0 ? std::clamp(float(count) / n, 0.0f, 1.0f) : 0.0f; };
    ScaleBall(landingIndicatorBall.Get(), share(numBallsDestroyed - 1), share(numBallsDestroyed));
}

// The first ball to go places the landing, each ball advances the landing ball's scale, and the
// last one moves the whole display there. A shot whose first destroyed ball is also the last skips
// the placing step and goes straight to the final move.
void LaunchIndicator::OnTutorialBallDestroyed(const CoreGameController& controller, BallScript& ball) {
    // The battle's own handler ran first: the ball has left AllBalls.
    const bool ballsLeft = !controller.State().AllBalls.Live().empty();
    engine::GameObject* next = landingIndicatorBall.Get();
    LandingIndicatorScript* marker = landingIndicatorScript.Get();
    if (!firstBallHasBeenDestroyed && ballsLeft) {
        firstBallHasBeenDestroyed = true;
        // The firing input has moved the display to the next launch point: the launch ball
        // stays where this shot left until the last ball is gone.
        if (engine::GameObject* launch = launchIndicatorBall.Get()) launch->transform().SetPosition(shotStart);
        // Where the next shot starts: the point the returning ball set, snapped as the battle
        // snaps it; with no enemy left, the shot stays where it is.
        const float x = controller.AllEnemiesSpawnedAndDead() ? shotStart.x
                        : ball.HasReturned                    ? controller.State().nextLaunchPos.x
                                                              : ball.transform().Position().x;
        // On the launch row: the shots of a turn all start at one height.
        const float y = shotStart.y;
        for (engine::Transform* placed : {marker ? &marker->transform() : nullptr, next ? &next->transform() : nullptr}) {
            if (!placed) continue;
            // Only x and y come from the landing point; each object keeps its own depth.
            placed->SetPosition({x, y, placed->Position().z});
        }
        if (marker) marker->InitiateIndicator();
        if (next) next->SetActive(true);
    }
    if (!ball.SkipLaunch && !ball.AttachedEffects().ContainsEffect(EffectType::SplitShotBall)) ++numBallsDestroyed;
    const float n = float(numBallsPreLaunch);
    const auto share = [n](int count) { return n > 0 ? std::clamp(float(count) / n, 0.0f, 1.0f) : 0.0f; };
    ScaleBall(next, share(numBallsDestroyed - 1), share(numBallsDestroyed));
    // A ball that wore out or was cleared puffed as it went; a returning one puffs here.
    if (ball.HasReturned)
        if (ObjectPooler* pooler = ObjectPooler::instance())
            pooler->Generate(ObjectPooler::ObjectType::BallDestroyed, ball.transform().Position());
    // waveCleared lets the closing steps run once in a turn, even if another destroyed event
    // arrives while no ball is live. OnBallsReady clears it.
    if (ballsLeft || waveCleared) return;
    waveCleared = true;
    // Read before the display moves: the landing ball is built as the display's child, so its
    // world position would shift along with the display.
    const engine::Vec3 landing = next ? next->transform().Position() : transform().Position();
    if (next) next->SetActive(false);
    if (marker) marker->HideIndicator();
    for (engine::Transform* moved : {&transform(), marker ? &marker->transform() : nullptr}) {
        if (!moved) continue;
        const engine::Vec3 at = moved->Position();
        moved->SetPosition({landing.x, landing.y, at.z});
    }
    // The launch ball was pinned at shotStart while balls were returning, so it has to be centred
    // again now that the display stands at the landing point.
    for (engine::GameObject* ball : {next, launchIndicatorBall.Get()})
        if (ball) ball->transform().SetLocalPosition({0, 0, ball->transform().LocalPosition().z});
    ScaleBall(launchIndicatorBall.Get(), 1, 1);
}

// Moves the display and the marker separately, since they are siblings, and leaves each at its own
// depth. The marker plays only after the move, so it flashes at the new point.
void LaunchIndicator::OnFiringPositionChanged(engine::Vec2 position) {
    // A tutorial battle marks its landing as the first ball goes.
    if (tutorialBattle) return;
    for (engine::Transform* moved : {&transform(), landingIndicatorScript ? &landingIndicatorScript->transform() : nullptr}) {
        if (!moved) continue;
        const engine::Vec3 at = moved->Position();
        moved->SetPosition({position.x, position.y, at.z});
    }
    if (LandingIndicatorScript* marker = landingIndicatorScript.Get()) marker->InitiateIndicator();
    for (engine::GameObject* ball : {landingIndicatorBall.Get(), launchIndicatorBall.Get()})
        if (ball) ball->SetActive(true);
    if (engine::TextRenderer* counter = ballCounterText.Get()) counter->gameObject().SetActive(true);
}

// Ends the return phase: the total is summed afresh, so balls gained or lost during the turn show
// at once, and the launch ball goes back to full size.
void LaunchIndicator::OnBallsReturned() {
    numBallsToFire = GetTotalBallCount(BattleLink::Of(*this));
    SetCounter(numBallsToFire);
    if (LandingIndicatorScript* marker = landingIndicatorScript.Get()) marker->HideIndicator();
    if (engine::GameObject* ball = landingIndicatorBall.Get()) ball->SetActive(false);
    ScaleBall(launchIndicatorBall.Get(), 1, 1);
}

// ---- the parts -----------------------------------------------------------------------------

namespace {
/// The launch point's pictures belong with the aimer's.
constexpr const char* kSprites = "Aimer";
constexpr engine::Vec2 kBallSize{0.5f, 0.5f}, kCircleSize{0.9f, 0.9f}, kLineSize{0.04f, 0.2f};
constexpr float kCounterFontSize = 0.3f;
constexpr engine::Vec3 kCounterPosition{0, -0.45f, -0.02f};
// The orders place the marker one step below the balls and the counter one step above them.
constexpr int kBallOrder = 15, kMarkerOrder = 14, kCounterOrder = 16;
}  // namespace

// Builds the parts first and the component that refers to them last. The handles are filled in
// after AddComponent, which works only because the root is inactive and Awake has not run yet.
void BuildLaunchIndicatorDisplay(engine::GameObject& root) {
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false);  // the components read their parts as they wake
    engine::Transform& t = root.transform();
    engine::SpriteRenderer* launch = viewparts::SpritePart(t, kSprites, "launchIndicator", kBallSize, kBallOrder);
    engine::SpriteRenderer* landing = viewparts::SpritePart(t, kSprites, "landingIndicatorBall", kBallSize, kBallOrder);
    landing->transform().SetLocalPosition({0, 0, -0.01f});
    const barparts::ShadowedText counter = barparts::Number(t, "BallCounter", kCounterPosition, kCounterFontSize, kCounterOrder);
    counter.shadow->transform().SetParent(&counter.text->transform(), true);  // shown and hidden with it

    engine::GameObject* marker = engine::GameObject::Create("LandingIndicator", &t);
    engine::SpriteRenderer* circle = viewparts::SpritePart(marker->transform(), kSprites, "landingIndicatorCircle", kCircleSize, kMarkerOrder);
    engine::SpriteRenderer* stroke = viewparts::SpritePart(marker->transform(), kSprites, "landingIndicatorLine", kLineSize, kMarkerOrder);
    auto* markerScript = marker->AddComponent<LandingIndicatorScript>();
    markerScript->circleIndicator = engine::Handle<engine::SpriteRenderer>(circle);
    markerScript->line = engine::Handle<engine::SpriteRenderer>(stroke);

    auto* display = root.AddComponent<LaunchIndicator>();
    display->launchIndicatorBall = launch->gameObject().handle();
    display->landingIndicatorBall = landing->gameObject().handle();
    display->ballCounterText = engine::Handle<engine::TextRenderer>(counter.text);
    display->landingIndicatorScript = engine::Handle<LandingIndicatorScript>(markerScript);
    // Puts back the state found at the start. A root that was active wakes its components here,
    // with the handles set; one that was inactive stays so until its owner activates it.
    root.SetActive(wasActive);
}
