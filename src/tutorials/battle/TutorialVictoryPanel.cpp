/*
 * Opens a panel that cannot be left until its banner has played. TutorialVictoryPanel::Open
 * creates the panel, and Init hides the continue controls and starts the TutorialVictoryScript on
 * the panel's content. The script's routine shows the stars one by one, then calls back into
 * DoneBannerAnim, which brings the controls out. The caller's own callback is kept apart from this
 * and runs when the panel is destroyed. BuildPanel makes the parts and fills the handles that both
 * classes work through.
 */
#include "src/tutorials/battle/TutorialVictoryPanel.h"

#include <string>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

namespace Tutorials {

// ---- the banner -----------------------------------------------------------------------------

void TutorialVictoryScript::Init(std::function<void()> initialAnimationComplete) {
    // Stored before the routine starts, since InitialAnimationComplete takes it from here at the
    // end.
    initialAnimationComplete_ = std::move(initialAnimationComplete);
    AudioManager::StopMusic(1.0f);
    AudioController::PlaySound(SoundEnum::VictoryTheme, AudioGroup::SFX, 1.0f);
    if (ZVText* text = victoryBannerText.Get()) text->SetText(std::string("VICTORY"));
    if (engine::GameObject* banner = victoryBanner.Get()) banner->SetActive(true);
    StartRoutine(PlayBanner());
}

engine::Routine TutorialVictoryScript::PlayBanner() {
    for (int star = 0; star < MaxStars; ++star) {
        co_await engine::WaitSeconds(kStarStep);
        ShowStarAndPlaySound(star);
    }
    co_await engine::WaitSeconds(kStarStep);
    InitialAnimationComplete();
}

void TutorialVictoryScript::ShowStarAndPlaySound(int starIndex) {
    // The index reads both the star handles and the sound table, so it must lie from 0 to MaxStars
    // - 1.
    if (starIndex < 0 || starIndex >= MaxStars) return;
    if (engine::GameObject* star = stars[size_t(starIndex)].Get()) star->SetActive(true);
    static constexpr SoundEnum kStarSounds[MaxStars] = {SoundEnum::Star1, SoundEnum::Star2, SoundEnum::Star3};
    AudioController::PlaySound(kStarSounds[starIndex], AudioGroup::SFX, 1.0f);
}

void TutorialVictoryScript::InitialAnimationComplete() {
    // Invoke runs on this component: a banner gone by then calls nothing.
    Invoke(
        [this] {
            // The callback is taken out before it is called, so a second end of the animation
            // finds it empty and does nothing.
            if (auto done = std::exchange(initialAnimationComplete_, {})) done();
        },
        kAfterAnimation);
}

// ---- the panel ------------------------------------------------------------------------------

TutorialVictoryPanel* TutorialVictoryPanel::Open(std::function<void()> onDestroy) {
    auto* panel = PanelModel::Open<TutorialVictoryPanel>(kTemplate);
    // Without a panel the callback is dropped and never runs, so a caller that waits on it has to
    // check for null.
    if (panel) panel->Init(std::move(onDestroy));
    return panel;
}

void TutorialVictoryPanel::Init(std::function<void()> onDestroy) {
    onDestroy_ = std::move(onDestroy);
    // Only its continue button closes it: the banner is not cut short by a stray tap.
    MakePanelNotExitable();
    // Both stay hidden until DoneBannerAnim. ContinueShown relies on this: the button being active
    // is its only sign that the banner has ended.
    if (yesButton) yesButton->gameObject().SetActive(false);
    if (engine::GameObject* tap = tapToContinue.Get()) tap->SetActive(false);
    if (TutorialVictoryScript* banner = victoryScreenScript.Get()) banner->Init([this] { DoneBannerAnim(); });
}

void TutorialVictoryPanel::DoneBannerAnim() {
    if (yesButton) yesButton->gameObject().SetActive(true);
    if (engine::GameObject* tap = tapToContinue.Get()) tap->SetActive(true);
}

bool TutorialVictoryPanel::ContinueShown() const { return yesButton && yesButton->gameObject().ActiveSelf(); }

void TutorialVictoryPanel::OnDestroy() {
    // The caller's callback runs before the base class cleans up, and at most once, because it is
    // emptied as it is taken.
    if (auto done = std::exchange(onDestroy_, {})) done();
    PanelScript::OnDestroy();
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kBodySize{8.4f, 7.2f};
constexpr float kStarSize = 1.5f, kStarY = 0.6f, kBannerY = 2.3f;

engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("TutorialVictoryPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<TutorialVictoryPanel>();
    engine::RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kBodySize);
    engine::GameObject& content = body.gameObject();
    if (panel->smallCloseButton) panel->smallCloseButton->gameObject().SetActive(false);

    engine::RectTransform& bannerRect = panelparts::Element("VictoryBanner", content, {7.4f, 1.6f}, 0, kBannerY);
    auto* ribbon = bannerRect.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "bannerVictoryGold");
    ribbon->size = bannerRect.Size();
    auto* banner = content.AddComponent<TutorialVictoryScript>();
    banner->victoryBanner = bannerRect.gameObject().handle();
    ZVText* bannerText = panelparts::Label(bannerRect, 3.0f, 5.0f);
    banner->victoryBannerText = engine::Handle<ZVText>(bannerText);
    bannerRect.gameObject().SetActive(false);
    for (int i = 0; i < TutorialVictoryScript::MaxStars; ++i) {
        // The stars stand 1.5 + 0.3 = 1.8 apart around the middle: i = 0, 1, 2 gives x = -1.8, 0
        // and 1.8.
        engine::RectTransform& star = panelparts::Element(("Star" + std::to_string(i)).c_str(), content,
                                                          {kStarSize, kStarSize}, float(i - 1) * (kStarSize + 0.3f), kStarY);
        panelparts::Sprite(star, "iconStar");
        // Each star starts hidden, and its place in the array is the index ShowStarAndPlaySound
        // gets, so they come in from left to right.
        star.gameObject().SetActive(false);
        banner->stars[size_t(i)] = star.gameObject().handle();
    }
    panel->victoryScreenScript = engine::Handle<TutorialVictoryScript>(banner);

    const panelparts::Button next = panelparts::MakeButton(TutorialVictoryPanel::ContinueButtonName, content,
                                                           {panelparts::kButtonWidth, panelparts::kButtonHeight}, 0,
                                                           -1.6f, "buttonGreen");
    next.caption->SetText(std::string("CONTINUE"));
    // Init, DoneBannerAnim and ContinueShown all reach the continue button through this handle.
    panel->yesButton = engine::Handle<engine::Clickable>(next.clickable);
    engine::RectTransform& tap = panelparts::Element("TapToContinue", content, {6, 0.7f}, 0, -2.9f);
    panelparts::Label(tap, 1.6f, 2.2f)->SetText(std::string("TAP TO CONTINUE"));
    panel->tapToContinue = tap.gameObject().handle();
    return root;
}

}  // namespace

void RegisterTutorialVictoryPanelTemplate() { engine::Templates::Register(TutorialVictoryPanel::kTemplate, BuildPanel); }

}  // namespace Tutorials
