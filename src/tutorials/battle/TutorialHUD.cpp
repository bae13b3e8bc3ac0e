#include "src/tutorials/battle/TutorialHUD.h"

#include <algorithm>
#include <string>
#include <vector>

#include "src/foundation/GameSpine.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/battle/TutorialGameController.h"
#include "src/ui/PanelParts.h"

namespace Tutorials {

namespace {

// In the battle's world, clear of the board: the skip of the tutorial at the bottom bar's right
// end (the one hero's skill button takes the left end), the developers' skip-all at the top
// bar's left end, and the intro skip at the top bar's right end, which the cutscene leaves empty
// (the battle's bars are hidden while it plays) and no hero of the cutscene stands under.
constexpr engine::Vec2 kSkipSize{2.9f, 0.75f};
constexpr float kSkipTutorialX = 3.3f, kSkipTutorialY = -8.35f;
constexpr float kSkipAllX = -3.55f, kSkipAllY = 7.3f;
constexpr engine::Vec2 kSkipIntroSize{2.6f, 0.9f};
constexpr float kSkipIntroX = 3.3f, kSkipIntroY = 8.35f;
/// In front of the board, its HUD and the cutscene.
constexpr int kSortingOrder = 900;
constexpr float kFrontZ = -5.0f;

engine::Clickable* SkipButton(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                              const char* sprite, const char* caption) {
    panelparts::Button button = panelparts::MakeButton(name, parent, size, x, y, sprite);
    if (button.sprite) button.sprite->sortingOrder = kSortingOrder;
    if (button.caption) {
        button.caption->SetText(std::string(caption));
        if (engine::TextRenderer* text = button.caption->textComponent()) text->sortingOrder = kSortingOrder + 1;
    }
    return button.clickable;
}

}  // namespace

TutorialHUD* TutorialHUD::Create(engine::GameObject& root, TutorialGameController& steps) {
    engine::GameObject* object = engine::GameObject::Create(ObjectName, &root.transform());
    // Nearer the camera than the cutscene's tap area, which covers the whole screen.
    object->transform().SetLocalPosition({0, 0, kFrontZ});
    auto* hud = object->AddComponent<TutorialHUD>();
    hud->steps_ = engine::Handle<TutorialGameController>(&steps);
    hud->Build();
    return hud;
}

void TutorialHUD::Build() {
    engine::GameObject& root = gameObject();
    // The opening's first battle teaches what the later ones would: skipping it skips them all.
    const bool opening = steps_ && steps_->Battle() == 1;
    skipTutorial_ = engine::Handle<engine::Clickable>(SkipButton(root, SkipTutorialButtonName, kSkipSize, kSkipTutorialX,
                                                                 kSkipTutorialY, "buttonBlue",
                                                                 opening ? "SKIP TUTORIAL" : "SKIP THIS LESSON"));
    if (skipTutorial_) clicks_.push_back(skipTutorial_->onClick.Subscribe([this] { SkipTutorialOnClick(); }));
    if (OffersSkipAll) {
        skipAll_ = engine::Handle<engine::Clickable>(
            SkipButton(root, SkipAllButtonName, kSkipSize, kSkipAllX, kSkipAllY, "buttonRed", "DEV: SKIP ALL TUTORIALS"));
        if (skipAll_) clicks_.push_back(skipAll_->onClick.Subscribe([this] { SkipAllTutorialsOnClick(); }));
    }
    skipIntro_ = engine::Handle<engine::Clickable>(SkipButton(root, SkipIntroButtonName, kSkipIntroSize, kSkipIntroX,
                                                              kSkipIntroY, "buttonGreen", "SKIP INTRO"));
    if (skipIntro_) {
        clicks_.push_back(skipIntro_->onClick.Subscribe([this] { SkipIntro(); }));
        skipIntro_->gameObject().SetActive(false);
    }
}

// ---- the intro skip -------------------------------------------------------------------------

void TutorialHUD::IntroStarted() {
    engine::Clickable* button = skipIntro_.Get();
    if (!button || skipping_) return;
    button->gameObject().SetActive(true);
    ZVTool::Scale(&button->gameObject(), {0, 0, 0}, {1, 1, 1}, kSkipIntroPop, engine::Ease::OutQuart);
}

void TutorialHUD::IntroEnded() {
    if (engine::Clickable* button = skipIntro_.Get()) button->gameObject().SetActive(false);
}

void TutorialHUD::IntroAnimationClicked() {
    engine::Clickable* button = skipIntro_.Get();
    if (!button || !button->gameObject().ActiveSelf() || skipping_) return;
    const float k = kSkipIntroNudge;
    ZVTool::Scale(&button->gameObject(), {k, k, k}, {1, 1, 1}, kSkipIntroNudgeSeconds, engine::Ease::OutQuart);
}

void TutorialHUD::SkipIntro() {
    IntroEnded();
    if (TutorialGameController* steps = steps_.Get()) steps->SkipIntroAnimation();
}

// ---- the skips ------------------------------------------------------------------------------

void TutorialHUD::HideSkipControls() {
    skipping_ = true;  // a tap already on its way does nothing either
    for (const auto* button : {&skipIntro_, &skipTutorial_, &skipAll_})
        if (engine::Clickable* shown = button->Get()) shown->gameObject().SetActive(false);
}

void TutorialHUD::SkipTutorialOnClick() {
    if (skipping_) return;
    skipping_ = true;
    if (TutorialGameController* steps = steps_.Get()) steps->SkipTutorial();
}

void TutorialHUD::SkipAllTutorialsOnClick() {
    if (skipping_) return;
    skipping_ = true;
    // Every registered tutorial, in the order of their ids.
    TutorialModel& registry = TutorialModel::OfRun();
    std::vector<TutorialID> ids;
    for (const auto& tutorial : registry.AllTutorials()) ids.push_back(tutorial->ID());
    std::sort(ids.begin(), ids.end());
    for (TutorialID id : ids) registry.SkipTutorial(id);
    StartRoutine(ReportSkippedTutorials());
}

engine::Routine TutorialHUD::ReportSkippedTutorials() {
    for (TutorialID id : kReportedOnSkipAll) {
        SkipTutorialServer(id, kReportedDuration);
        // A failed reply restarts the game: the wait ends with this object.
        while (waitingForServerCall_) co_await engine::WaitFrames(1);
    }
    if (TutorialGameController* steps = steps_.Get()) steps->SkipTutorial();
}

void TutorialHUD::SkipTutorialServer(TutorialID id, int duration) {
    waitingForServerCall_ = true;
    engine::Handle<TutorialHUD> self(this);
    ServerAPI::CompleteTutorial(ZVTool::GetEnumString(id), duration, [self](const ServerResponse& response) {
        if (!response.IsSuccess()) {
            GameSpine::RestartGameWithPanel(response.ErrorCode().errorVal, true);
            return;
        }
        if (TutorialHUD* hud = self.Get()) hud->waitingForServerCall_ = false;
    });
}

}  // namespace Tutorials
