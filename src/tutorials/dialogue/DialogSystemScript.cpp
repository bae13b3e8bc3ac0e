/*
 * Plays queued tutorial lines in a speech bubble beside a guide portrait, pausing after each line
 * in the way that line asks for. SetDialogueScript fills the queue, an enter method shows the
 * parts, and the routine in BeginRollingText takes the lines one at a time. That routine waits on
 * two flags: taps clear WaitForUserInput through OnClickArea, and Resume clears WaitForResume.
 * Compose places the bubble and portraits inside the camera's safe area, which Awake measures,
 * from the layout that chosen_ points to. StepAside and SetDialogSystemZ move the whole box and
 * share the remembered position placed_.
 */
#include "src/tutorials/dialogue/DialogSystemScript.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/PanelParts.h"

namespace Tutorials {

namespace {

constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kShown{1, 1, 1, 1};

engine::GameObject* BuildDialogSystem(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("TutorialDialogSystem");
    // Kept inactive while it is put together, because Awake needs the click areas, the bubble and
    // the layouts in place.
    root->SetActive(false);
    auto* box = root->AddComponent<DialogSystemScript>();

    engine::GameObject& click = panelparts::Element("ClickArea", *root, panelparts::kCoverSize).gameObject();
    box->clickArea = engine::Handle<engine::Clickable>(click.AddComponent<engine::Clickable>());
    engine::GameObject& spotlight = panelparts::Element("SpotlightMask", *root, {2.4f, 2.4f}).gameObject();
    panelparts::Sprite(engine::RectTransform::On(spotlight), "frameWhite");
    box->SpotlightMask = spotlight.handle();

    if (engine::GameObject* portrait = engine::Templates::Instantiate(DialogSystemCharacter::kTemplate)) {
        portrait->transform().SetParent(&root->transform(), false);
        portrait->SetName("GuidePortrait");
        auto* character = portrait->GetComponent<DialogSystemCharacter>();
        if (character) character->LoadSprite(DialogSystemScript::GuideSpriteID);
        // The guide has to be the first entry: Compose points the bubble's tail at the front of
        // this list.
        box->dialogSystemCharacterPortraits.emplace_back(character);
        // The guide stands where its portrait does, a little in front of it.
        engine::GameObject& guide = panelparts::Element("TutorialGrandpa", *portrait, {0, 0}, 0, 0).gameObject();
        guide.transform().SetLocalPosition({0, 0, -0.1f});
        box->tutorialGrandpa = guide.handle();
    }
    if (engine::GameObject* bubble = engine::Templates::Instantiate(DialogSpeechBubble::kTemplate)) {
        bubble->transform().SetParent(&root->transform(), false);
        box->speechBubble = engine::Handle<DialogSpeechBubble>(bubble->GetComponent<DialogSpeechBubble>());
        // The bubble's background gets a click area of its own, so a tap on the bubble does the
        // same as one on the area behind it.
        if (const DialogSpeechBubble* speech = box->speechBubble.Get(); speech && speech->backgroundTransform)
            box->bubbleTap = engine::Handle<engine::Clickable>(
                speech->backgroundTransform->gameObject().AddComponent<engine::Clickable>());
    }

    // The layouts: the bubble low, in the middle or high, the guide on its left and above it.
    box->grandpaCenterLeft = {.sBPosY = 0.3f, .sBHeight = 1.3f, .nPCPos = {0.18f, 0.43f}};
    box->grandpaCenterMiddle = box->grandpaCenterRight = box->grandpaCenterLeft;
    box->grandpaBottomLeft = {.sBPosY = 0.08f, .sBHeight = 1.3f, .nPCPos = {0.18f, 0.22f}};
    box->grandpaBottomRight = box->grandpaBottomLeft;
    box->grandpaTopLeft = {.sBPosY = 0.78f, .sBHeight = 1.3f, .nPCPos = {0.18f, 0.62f}};
    return root;
}

}  // namespace

void DialogSystemScript::RegisterTemplates() { engine::Templates::Register(kTemplate, BuildDialogSystem); }

DialogSystemScript* DialogSystemScript::CreateDialogueSystem() {
    engine::GameObject* root = engine::Templates::Instantiate(kTemplate);
    if (!root) return nullptr;
    const engine::Camera* camera = ZVTool::GetHUDCamera();
    const engine::Vec3 eye = camera ? camera->transform().Position() : engine::Vec3{};
    // In front of the tutorials' dark screens and of the panels they dim.
    root->transform().SetPosition({eye.x, eye.y, ZVDisplayConst::TUTORIAL_PANEL_Z});
    root->SetLayerRecursively(ZVConst::LAYER_HUD);
    // Activated last, so the box wakes already placed and on its layer.
    root->SetActive(true);
    return root->GetComponent<DialogSystemScript>();
}

void DialogSystemScript::Awake() {
    queue_.clear();
    const engine::Camera* camera = ZVTool::GetHUDCamera();
    const float pixelsPerUnit = camera ? camera->PixelsPerUnit() : 0;
    // Without a camera there is no scale to divide by, so the bounds keep the value they had.
    if (pixelsPerUnit > 0) {
        const engine::Rect safe = ZVTool::GetSafeArea(camera);
        const float width = safe.width / pixelsPerUnit, height = safe.height / pixelsPerUnit;
        // Turns the safe area from pixels into units measured from the screen's centre. On a
        // screen 1920 high at 100 pixels per unit, a safe area from 0 to 1800 has its centre at
        // (900 - 960) / 100 = -0.6 and a height of 18, so it runs from -9.6 to 8.4.
        const float cx = (safe.Center().x - float(engine::Screen::Width()) / 2) / pixelsPerUnit;
        const float cy = (safe.Center().y - float(engine::Screen::Height()) / 2) / pixelsPerUnit;
        currentHUDBounds_ = {cx - width / 2, cy - height / 2, width, height};
    }
    DisableSpotlight();
    // Compose reads through chosen_, so a layout must be chosen before the first call.
    chosen_ = &grandpaCenterLeft;
    Compose();
    if (clickArea) click_ = clickArea->onClick.Subscribe([this] { OnClickArea(); });
    if (bubbleTap) bubbleClick_ = bubbleTap->onClick.Subscribe([this] { OnClickArea(); });
    IsFinished = false;
    // The box wakes hidden and shows nothing until one of the enter methods runs.
    SetActive(false);
    SetClickAreaShown(false);
    SetPortraitsColour(kClear);
}

// Returns the first click area where a tap would have an effect now: its box is in place, not
// finished, and either still rolling text or waiting for a tap. Null when no box qualifies.
engine::Clickable* DialogSystemScript::ShownClickArea() {
    for (DialogSystemScript* box : engine::World::Current().FindObjectsOfType<DialogSystemScript>()) {
        engine::Clickable* area = box->clickArea.Get();
        if (area && area->gameObject().ActiveInHierarchy() && !box->aside_ && !box->IsFinished &&
            (box->IsRolling() || box->WaitForUserInput))
            return area;
    }
    return nullptr;
}

void DialogSystemScript::LoadDialogComposition(TutorialDialogComposition composition) {
    switch (composition) {
        // The three centre layouts share one set of values here, and so do the two bottom ones
        // below.
        case TutorialDialogComposition::GrandpaCenterMiddle:
        case TutorialDialogComposition::GrandpaCenterLeft:
        case TutorialDialogComposition::GrandpaCenterRight:
            chosen_ = &grandpaCenterLeft;
            break;
        case TutorialDialogComposition::GrandpaBottomRight:
        case TutorialDialogComposition::GrandpaBottomLeft:
            chosen_ = &grandpaBottomLeft;
            break;
        case TutorialDialogComposition::GrandpaTopLeft:
            chosen_ = &grandpaTopLeft;
            break;
    }
    Compose();
}

void DialogSystemScript::Compose() {
    DialogSpeechBubble* bubble = speechBubble.Get();
    if (!bubble) return;
    const DialogCompositionGrandpa& layout = *chosen_;
    bubble->SetHeight(layout.sBHeight);
    const engine::Rect size = bubble->GetSize();
    const float bottom = currentHUDBounds_.y, top = currentHUDBounds_.y + currentHUDBounds_.height;
    const float lowest = bottom + size.height / 2, highest = top - size.height / 2;
    // The range is cut by half the bubble's height at each end, so the bubble stays inside the
    // bounds. With bounds from -9.6 to 8.4 and a bubble 4 high, the centre can run from -7.6 to
    // 6.4, and sBPosY 0.3 gives -7.6 + 14 * 0.3 = -3.4.
    const float y = lowest + (highest - lowest) * std::clamp(layout.sBPosY, 0.0f, 1.0f);
    bubble->transform().SetLocalPosition({0, y, bubble->transform().LocalPosition().z});
    for (const auto& handle : dialogSystemCharacterPortraits) {
        DialogSystemCharacter* portrait = handle.Get();
        if (!portrait || !portrait->gameObject().ActiveSelf()) continue;
        // Measured from the bubble's left edge: with a bubble 10 wide, 0.18 gives 1.8 - 5 = -3.2.
        // The height is measured from the bottom of the safe area instead, so it does not follow
        // the bubble.
        const float x = layout.nPCPos.x * size.width - size.width / 2;
        const float py = layout.nPCPos.y * currentHUDBounds_.height + bottom;
        portrait->transform().SetLocalPosition({x, py, portrait->transform().LocalPosition().z});
    }
    if (!dialogSystemCharacterPortraits.empty())
        if (DialogSystemCharacter* guide = dialogSystemCharacterPortraits.front().Get())
            bubble->PositionTail(*guide, true);
}

void DialogSystemScript::SetDialogueScript(const std::vector<TutorialDialogueScript>& lines) {
    // Lines are added behind those still waiting. A running routine looks at the queue again after
    // each line and plays them too; once it has finished, BeginRollingText must be called again.
    queue_.insert(queue_.end(), lines.begin(), lines.end());
}

void DialogSystemScript::PlayDefaultEnterAnimationsAndStartRollingText() {
    // While this is false IsRolling answers true, which would hold the text routine on its first
    // line. It is set again below before the text starts, and the portraits' fade goes on
    // alongside the text.
    enterAnimationDone_ = false;
    FlyingItem::DestroyAll();
    for (const auto& handle : dialogSystemCharacterPortraits)
        if (DialogSystemCharacter* portrait = handle.Get(); portrait && portrait->gameObject().ActiveInHierarchy())
            ZVTool::Fade(&portrait->gameObject(), kClear, kShown, PORTRAIT_FADE_SECONDS);
    SetActive(true);
    SetClickAreaShown(true);
    enterAnimationDone_ = true;
    BeginRollingText();
}

// Shows everything at once without a fade and starts no text; the caller follows with
// BeginRollingText.
void DialogSystemScript::PlayDefaultEnterAnimations(const std::function<void()>& onComplete) {
    SetActive(true);
    SetClickAreaShown(true);
    SetPortraitsColour(kShown);
    enterAnimationDone_ = true;
    if (onComplete) onComplete();
}

void DialogSystemScript::PlayDefaultExitAnimations(const std::function<void()>& onComplete) {
    // Only the display is cleared here: the queue, the wait flags and a running text routine are
    // left as they are.
    if (DialogSpeechBubble* bubble = speechBubble.Get()) bubble->ClearText();
    SetActive(false);
    SetClickAreaShown(false);
    SetPortraitsColour(kClear);
    if (onComplete) onComplete();
}

void DialogSystemScript::BeginRollingText() {
    IsFinished = false;
    // The box is passed as a parameter and not captured: the routine keeps its parameters across
    // waits, while the captures of this temporary lambda would be gone after the first one.
    StartRoutine([](DialogSystemScript* self) -> engine::Routine {
        while (!self->queue_.empty()) {
            // The line is copied out before it leaves the queue, since UserAdvanceInput still
            // needs its pause option while the routine waits.
            self->current_ = self->queue_.front();
            self->queue_.pop_front();
            self->hasCurrentLine_ = true;
            if (DialogSpeechBubble* bubble = self->speechBubble.Get())
                bubble->BeginRollingText(
                    ZVTool::FormatColorTags(LocalizationModel::GetLocalizedString(std::string(self->current_.Text))));
            if (self->current_.SoundEffect != SoundEnum::None) AudioManager::PlayDialogVoiceSound(self->current_.SoundEffect);
            // Holds until the text is fully out, whether it rolled to its end or a tap finished it
            // early.
            co_await engine::WaitWhile([self] { return self->IsRolling(); });
            if (DialogSpeechBubble* bubble = self->speechBubble.Get()) bubble->BlinkPromptIcon();
            switch (self->current_.TutorialDialogPauseOption) {
                case TutorialDialogPauseOption::PauseForClick:
                    // The flag is raised before the guard time. A tap during the guard already
                    // clears it, but the line still stays up for CLICK_GUARD_SECONDS.
                    self->WaitForUserInput = true;
                    self->SetClickAreaShown(true);
                    co_await engine::WaitSeconds(CLICK_GUARD_SECONDS);
                    co_await engine::WaitWhile([self] { return self->WaitForUserInput; });
                    break;
                case TutorialDialogPauseOption::PauseForUserInput:
                    // Only Resume moves on from here. The click area is hidden, and a tap on the
                    // bubble is ignored by UserAdvanceInput.
                    self->WaitForResume = true;
                    self->SetClickAreaShown(false);
                    co_await engine::WaitWhile([self] { return self->WaitForResume; });
                    break;
                case TutorialDialogPauseOption::PauseForClickAndUserInput:
                    // A tap clears the first flag and hides the click area, but the routine waits
                    // on the second one, so the next line comes only with Resume.
                    self->WaitForUserInput = true;
                    self->WaitForResume = true;
                    self->SetClickAreaShown(true);
                    co_await engine::WaitWhile([self] { return self->WaitForResume; });
                    break;
            }
        }
        self->hasCurrentLine_ = false;
        // Set once the queue has run empty; ShownClickArea passes over a finished box.
        self->IsFinished = true;
    }(this));
}

bool DialogSystemScript::IsRolling() const {
    // An enter animation still under way counts as rolling, so a tap then cannot skip a line.
    if (!enterAnimationDone_) return true;
    const DialogSpeechBubble* bubble = speechBubble.Get();
    return bubble && bubble->IsRolling();
}

// While text rolls, a tap only completes it. It takes another tap, once the text is out, to answer
// the pause.
void DialogSystemScript::OnClickArea() {
    if (IsRolling())
        FinishRollEarly();
    else
        UserAdvanceInput();
}

void DialogSystemScript::UserAdvanceInput() {
    // Before the first line and after the last there is no pause option to follow, so the tap just
    // clears the flag.
    if (!hasCurrentLine_) {
        WaitForUserInput = false;
        return;
    }
    switch (current_.TutorialDialogPauseOption) {
        case TutorialDialogPauseOption::PauseForClick:
            WaitForUserInput = false;
            break;
        case TutorialDialogPauseOption::PauseForUserInput:
            break;
        case TutorialDialogPauseOption::PauseForClickAndUserInput:
            WaitForUserInput = false;
            SetClickAreaShown(false);
            break;
    }
}

// Ends both pauses that wait for the game, and shows the click area again because both may have
// left it hidden.
void DialogSystemScript::Resume() {
    WaitForResume = false;
    SetClickAreaShown(true);
}

void DialogSystemScript::FinishRollEarly() {
    if (DialogSpeechBubble* bubble = speechBubble.Get()) bubble->FinishRollEarly();
}

void DialogSystemScript::SetActive(bool value) {
    if (DialogSpeechBubble* bubble = speechBubble.Get()) bubble->gameObject().SetActive(value);
}

void DialogSystemScript::SetCharacterSprite(size_t index, const std::string& spriteID) {
    if (index >= dialogSystemCharacterPortraits.size()) {
        ZVDebug::LogError(ZVTool::Format("index {0} exceeds length of character sprite array: {1}", index,
                                         dialogSystemCharacterPortraits.size()));
        return;
    }
    if (DialogSystemCharacter* portrait = dialogSystemCharacterPortraits[index].Get()) portrait->LoadSprite(spriteID);
}

void DialogSystemScript::SetDialogSystemZ(float z) {
    // The depth is remembered as well as applied, so a box that is standing aside comes back at
    // the new depth.
    placed_.z = z;
    engine::Vec3 at = transform().Position();
    at.z = z;
    transform().SetPosition(at);
}

void DialogSystemScript::StepAside(bool aside) {
    // A repeated call must stop here: a second step aside would save the off-screen place as the
    // one to return to.
    if (aside == aside_) return;
    aside_ = aside;
    engine::Transform& root = transform();
    if (!aside) {
        root.SetPosition(placed_);
        return;
    }
    placed_ = root.Position();
    // The box is moved and not deactivated, so what is shown or hidden in it stays as it was. The
    // depth is kept.
    root.SetPosition({ZVConst::POS_OFF_SCREEN.x, ZVConst::POS_OFF_SCREEN.y, placed_.z});
}

void DialogSystemScript::EnableSpotlight(engine::Vec3 position, engine::Vec3 scale) {
    if (engine::GameObject* mask = SpotlightMask.Get()) {
        // The position is in world space while the scale is local to the box.
        mask->transform().SetPosition(position);
        mask->transform().SetLocalScale(scale);
        mask->SetActive(true);
    }
}

void DialogSystemScript::DisableSpotlight() {
    if (engine::GameObject* mask = SpotlightMask.Get()) mask->SetActive(false);
}

void DialogSystemScript::SetClickAreaShown(bool shown) {
    if (engine::Clickable* area = clickArea.Get()) area->gameObject().SetActive(shown);
}

// Sets the colour at once, without a tween. The clear colour hides a portrait while its object
// stays active, so Compose still places it.
void DialogSystemScript::SetPortraitsColour(engine::Color colour) {
    for (const auto& handle : dialogSystemCharacterPortraits)
        if (DialogSystemCharacter* portrait = handle.Get())
            if (engine::SpriteRenderer* sprite = portrait->characterSprite.Get()) sprite->color = colour;
}

}  // namespace Tutorials
