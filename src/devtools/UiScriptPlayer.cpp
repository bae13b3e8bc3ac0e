#include "src/devtools/UiScriptPlayer.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/devtools/DeveloperStart.h"
#include "src/devtools/UiProbe.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"

namespace {

/// Whether a tap on `target` reaches `object`: the same, or one holds the other (a button's
/// label, a button on a named row).
bool Reaches(const engine::GameObject& target, const engine::GameObject& object) {
    return target.transform().IsChildOf(object.transform()) || object.transform().IsChildOf(target.transform());
}

}  // namespace

UiScriptPlayer* UiScriptPlayer::Create(Request request) {
    engine::GameObject* object = DeveloperStart::CreatePersistentObject("UiScriptPlayer");
    auto* player = object->AddComponent<UiScriptPlayer>();
    player->request = std::move(request);
    if (engine::Renderer::HasCurrent()) player->watch = engine::Renderer::Current().WatchVisibility();
    player->FollowSpine();
    return player;
}

void UiScriptPlayer::Update() {
    GameController* spine = GameController::instance();
    if (spine && spine != followedSpine.Get()) FollowSpine();
}

void UiScriptPlayer::FollowSpine() {
    followedSpine = engine::Handle<engine::Component>(GameController::instance());
    loaded = DeveloperStart::RunOnceGameLoaded("UiScriptPlayer", [this] { StartRoutine(Play()); });
}

engine::Routine UiScriptPlayer::Play() {
    if (stepInPlay && nextStep < request.steps.size()) {
        // The game restarted in the middle of this step, by its doing.
        std::printf("ok %s\n", request.steps[nextStep].text.c_str());
        std::fflush(stdout);
        stepInPlay = false;
        ++nextStep;
    }
    for (; nextStep < request.steps.size(); ++nextStep) {
        // Each step begins a frame after what came before it: what the loading or the last
        // step built is seen from the next visibility pass on, as a player first sees the menu
        // a frame after it was made, and a panel the last step opened takes taps from then.
        co_await engine::WaitFrames(1);
        const UiStep& step = request.steps[nextStep];
        stepInPlay = true;
        const std::string why = co_await PlayStep(step);
        stepInPlay = false;
        if (!why.empty()) {
            std::printf("failed %s: %s\n", step.text.c_str(), why.c_str());
            std::fflush(stdout);
            engine::Engine::Current().Quit(int(ExitStatus::UiStepFailed));
            co_return;
        }
        std::printf("ok %s\n", step.text.c_str());
        std::fflush(stdout);
    }
    // The run ends as done only once what the steps made is on disk (a restart panel saved it
    // before it switched saving off).
    (void)SaveModel::Save();
    if (!SaveModel::ProgressIsOnDisk()) {
        const std::string failure = SaveModel::LastSaveFailure();
        std::fprintf(stderr, "brackenfall: the ui script's progress could not be saved%s\n",
                     failure.empty() ? "" : (": " + failure).c_str());
        engine::Engine::Current().Quit(int(ExitStatus::DataFolderUnusable));
        co_return;
    }
    engine::Engine::Current().Quit(int(ExitStatus::Done));
}

engine::RoutineOf<std::string> UiScriptPlayer::PlayStep(const UiStep& step) {
    std::string why;
    switch (step.kind) {
        case UiStep::Kind::Tap:
            why = co_await Tap(step);
            break;
        case UiStep::Kind::TapHand: {
            // What the tutorial's hand points at, as the player it guides taps it; while the
            // guide's lines wait for a tap instead, the lines are read on.
            engine::GameObject* target = TutorialHandView::ShownTarget();
            if (!target || !UiProbe::IsShown(*target)) {
                engine::Clickable* guide = Tutorials::DialogSystemScript::ShownClickArea();
                if (!guide) {
                    why = "no tutorial hand points at anything shown, and no guide's line waits for a tap";
                    break;
                }
                target = &guide->gameObject();
            }
            co_await UiProbe::TapCentre(engine::Handle<engine::GameObject>(target));
            break;
        }
        case UiStep::Kind::Wait: {
            const std::string name = step.argument;
            const auto shown = [name] { return UiProbe::FindShown(name) != nullptr; };
            if (!co_await UiProbe::WaitUntilOrTimeout(shown, step.seconds))
                why = fmt::format("nothing named or showing \"{}\" was shown within {} s", name, step.seconds);
            // A frame's rest before the next step: what has just shown (the editor's panel)
            // does not yet take a tap in the frame after.
            co_await engine::WaitFrames(1);
            break;
        }
        case UiStep::Kind::Scroll: {
            // The scroll view that holds the object moves its content to bring it in view.
            engine::GameObject* object = UiProbe::FindShown(step.argument);
            engine::ScrollRect* scroll = object ? object->GetComponentInParent<engine::ScrollRect>() : nullptr;
            if (!object)
                why = "nothing shown is named or shows \"" + step.argument + "\"";
            else if (!scroll || !ZVTool::ScrollToObject(object, scroll, scroll->content.Get(), nullptr, {.forceRebuild = true}))
                why = "no scroll view holds it";
            co_await engine::WaitFrames(1);
            break;
        }
        case UiStep::Kind::Type:
            why = co_await Type(step);
            break;
        case UiStep::Kind::Expect:
            if (!UiProbe::TextShown(step.argument)) why = "no shown text contains \"" + step.argument + "\"";
            break;
        case UiStep::Kind::Autoplay:
            why = co_await Autoplay(step);
            break;
        case UiStep::Kind::Frames:
            co_await engine::WaitFrames(step.frames);
            break;
        case UiStep::Kind::Screenshot:
            if (engine::Result<void> shot = engine::Engine::Current().renderer().SaveScreenshot(step.argument); !shot)
                why = shot.Error();
            break;
    }
    co_return why;
}

engine::RoutineOf<std::string> UiScriptPlayer::Tap(const UiStep& step) {
    engine::GameObject* object = UiProbe::FindShown(step.argument);
    if (!object) co_return "nothing shown is named or shows \"" + step.argument + "\"";
    engine::Clickable* target = UiProbe::ClickableAtCentre(*object);
    // Two shown objects of one name (a panel's button over the one of the panel behind it):
    // the one in front is what the player taps.
    if (target && !Reaches(target->gameObject(), *object) && target->gameObject().Name() == step.argument)
        object = &target->gameObject();
    if (target && !Reaches(target->gameObject(), *object))
        co_return "its centre is covered by \"" + target->gameObject().Name() + "\"";
    // A button whose centre takes no tap (clipped by a mask, off the screen) would miss.
    if (!target && object->GetComponentInParent<engine::Clickable>())
        co_return "its centre takes no tap (outside its mask or the screen)";
    co_await UiProbe::TapCentre(engine::Handle<engine::GameObject>(object));
    co_return "";
}

engine::RoutineOf<std::string> UiScriptPlayer::Type(const UiStep& step) {
    engine::GameObject* object = UiProbe::FindShown(step.argument);
    engine::InputField* field = object ? object->GetComponentInChildren<engine::InputField>() : nullptr;
    if (!field && object) field = object->GetComponentInParent<engine::InputField>();
    if (!field) co_return object ? "it holds no input field" : "nothing shown is named or shows \"" + step.argument + "\"";
    // Focused by a tap as a player would, then the text arrives as the window's text events.
    const engine::Handle<engine::InputField> held(field);
    if (!field->IsFocused()) {
        std::string why = co_await Tap(step);
        if (!why.empty()) co_return why;
    }
    if (!held || !held->IsFocused()) co_return "the tap did not focus it";
    engine::Engine::Current().input().InjectText(step.typed);
    co_await engine::WaitFrames(2);
    co_return "";
}

engine::RoutineOf<std::string> UiScriptPlayer::Autoplay(const UiStep& step) {
    CoreGameController* battle = CoreGameController::instance();
    if (!battle || GameController::gameState() != GameState::CoreGame || battle->State().gameEnded)
        co_return "no battle is running";
    // A shooter of its own for each autoplay step: it shoots only in this battle, from the
    // battle's seed, so the same script with the same --seed shoots the same.
    auto* shooter = gameObject().AddComponent<AutoplayShooter>();
    const auto ended = [held = engine::Handle<CoreGameController>(battle)] {
        const CoreGameController* running = held.Get();
        return !running || running->State().gameEnded;
    };
    // Until a named object shows: the shooter stops as soon as it does, the battle as it is.
    const std::string name = step.argument;
    bool seen = false;
    const auto over = [&] { return (!name.empty() && (seen = UiProbe::FindShown(name) != nullptr)) || ended(); };
    const double limit = step.seconds > 0 ? step.seconds : kBattleTimeout;
    const bool done = co_await UiProbe::WaitUntilOrTimeout(over, limit);
    engine::Destroy(shooter);
    if (!done)
        co_return name.empty() ? fmt::format("the battle did not end within {} s", limit)
                               : fmt::format("nothing named or showing \"{}\" was shown within {} s", name, limit);
    if (!name.empty() && !seen)
        co_return fmt::format("the battle ended before anything named or showing \"{}\" was shown", name);
    co_return "";
}
