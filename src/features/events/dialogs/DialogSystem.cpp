/*
 * Builds the dialogue box from code, lays it out inside the safe area and plays its lines in one
 * coroutine. The template builder fills the handles while the root is inactive, and Awake then
 * measures the screen, wires the taps and hides the bubble and click area. SetDialogueScript must
 * come before the entrance, because the routine consumes the queue it fills. Tap handlers and
 * Resume only lower flags that the routine polls; they never move the queue themselves. The finish
 * and exit actions are each emptied before they are called, so a skip, the last line and
 * destruction cannot run the same one twice.
 */
#include "src/features/events/dialogs/DialogSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/foundation/ZVText.h"

namespace Dialog {

namespace {

using panelparts::Element;

// Shared by the builder and Awake, which needs half of it to place the button by its corner.
constexpr engine::Vec2 kSkipSize{2.2f, 0.9f};
constexpr int kDarkOrder = 50;

// The root stays inactive until CreateDialogueSystem has placed it, so Awake finds the handles
// below already filled.
engine::GameObject* BuildDialogSystem(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("DialogSystem");
    root->SetActive(false);
    auto* box = root->AddComponent<DialogSystem>();

    // The dark screen takes every tap the click area and the skip button leave.
    engine::RectTransform& dark = Element("DarkScreen", *root, panelparts::kCoverSize);
    // Starts fully clear; Awake fades it in to 0.8 alpha.
    auto* darkSprite = panelparts::Sprite(dark, "blockerDim");
    darkSprite->color = DialogSystem::clearBlack;
    darkSprite->sortingOrder = kDarkOrder;
    dark.gameObject().AddComponent<engine::Clickable>();
    box->darkScreen = engine::Handle<engine::SpriteRenderer>(darkSprite);

    engine::GameObject& components = Element("DialogUIComponents", *root, {0, 0}).gameObject();
    box->dialogUIComponents = components.handle();
    engine::GameObject& click = Element("ClickArea", components, panelparts::kCoverSize).gameObject();
    box->clickArea = engine::Handle<engine::Clickable>(click.AddComponent<engine::Clickable>());

    // Built visible like the rest, then hidden by DisableSpotlight in Awake until a caller asks
    // for it.
    engine::GameObject& spotlight = Element("SpotlightMask", components, {2.4f, 2.4f}).gameObject();
    panelparts::Sprite(engine::RectTransform::On(spotlight), "frameWhite");
    box->spotlightMask = spotlight.handle();

    // A portrait whose template cannot be made leaves its handle empty, and every later loop skips
    // empty handles, so the dialog still plays without it.
    for (size_t i = 0; i < box->dialogSystemCharacterPortraits.size(); ++i) {
        engine::GameObject* portrait = engine::Templates::Instantiate(DialogSystemCharacter::kTemplate);
        if (!portrait) continue;
        portrait->transform().SetParent(&components.transform(), false);
        portrait->SetName("Portrait" + std::to_string(i));
        box->dialogSystemCharacterPortraits[i] =
            engine::Handle<DialogSystemCharacter>(portrait->GetComponent<DialogSystemCharacter>());
    }
    if (engine::GameObject* bubble = engine::Templates::Instantiate(DialogSpeechBubble::kTemplate)) {
        bubble->transform().SetParent(&components.transform(), false);
        box->speechBubble = engine::Handle<DialogSpeechBubble>(bubble->GetComponent<DialogSpeechBubble>());
    }

    // The button hangs on the root, not on the components node. Its sprite sorts at 70 and its
    // caption at 71, both above the dark screen's 50.
    const panelparts::Button skip = panelparts::MakeButton("SkipButton", *root, kSkipSize, 0, 0, "buttonBeige");
    skip.caption->SetText("DIALOG_SKIP");
    skip.caption->SetColour({0.36f, 0.2f, 0.1f, 1});
    skip.sprite->sortingOrder = kDarkOrder + 20;
    if (engine::TextRenderer* words = skip.caption->textComponent()) words->sortingOrder = kDarkOrder + 21;
    box->skipButton = engine::Handle<engine::Clickable>(skip.clickable);

    // Two speakers: one at the bubble's left under it, one at its right.
    box->middleDialogComposition.characterPositions = {{0.22f, 0.5f}, {0.78f, 0.5f}};
    return root;
}

// Changes alpha alone and keeps the sprite's colour; a null portrait or an empty sprite handle is
// ignored.
void SetSpriteAlpha(DialogSystemCharacter* portrait, float alpha) {
    engine::SpriteRenderer* sprite = portrait ? portrait->characterSprite.Get() : nullptr;
    if (sprite) sprite->color.a = alpha;
}

// Moves only z, so the x and y from SetUIComponentPositions survive. That method in turn keeps z,
// which lets layout and speaker depth change independently.
void SetZ(engine::GameObject& object, float z) {
    engine::Vec3 p = object.transform().LocalPosition();
    p.z = z;
    object.transform().SetLocalPosition(p);
}

}  // namespace

// Makes kTemplate known to Templates, which CreateDialogueSystem instantiates by that name.
void DialogSystem::RegisterTemplates() { engine::Templates::Register(kTemplate, BuildDialogSystem); }

// Position and layer are set before activation. The finish action is stored last, so nothing that
// runs during Awake can call it.
DialogSystem* DialogSystem::CreateDialogueSystem(std::function<void()> onFinished) {
    engine::GameObject* root = engine::Templates::Instantiate(kTemplate);
    if (!root) return nullptr;
    const engine::Camera* camera = ZVTool::GetHUDCamera();
    const engine::Vec3 eye = camera ? camera->transform().Position() : engine::Vec3{};
    const PanelModel* panels = PanelModel::instance();
    // Without a PanelModel the box falls back to the camera's own z, and without a camera to the
    // origin.
    root->transform().SetPosition({eye.x, eye.y, panels ? panels->GetCurrentPanelZ() : eye.z});
    root->SetLayerRecursively(ZVConst::LAYER_HUD);
    root->SetActive(true);  // Awake measures the screen and wires the taps
    auto* box = root->GetComponent<DialogSystem>();
    if (box) box->onDialogFinished = std::move(onFinished);
    return box;
}

void DialogSystem::Awake() {
    // The safe area in the box's units: the HUD camera's pixels converted through its scale.
    const engine::Camera* camera = ZVTool::GetHUDCamera();
    // Without a camera the scale is 0, so the division is skipped and currentHUDBounds keeps its
    // default.
    const float pixelsPerUnit = camera ? camera->PixelsPerUnit() : 0;
    if (pixelsPerUnit > 0) {
        const engine::Rect safe = ZVTool::GetSafeArea(camera);
        // Measured from the screen's middle. With a 1920 pixel high screen, a safe area centred at
        // y 900 and 100 pixels per unit, the centre is (900 - 960) / 100 = -0.6.
        const engine::Vec2 centre{(safe.Center().x - float(engine::Screen::Width()) / 2) / pixelsPerUnit,
                                  (safe.Center().y - float(engine::Screen::Height()) / 2) / pixelsPerUnit};
        const engine::Vec2 size{safe.width / pixelsPerUnit, safe.height / pixelsPerUnit};
        // Stored as the lower corner plus the size. A centre of -0.6 and a height of 18 give y =
        // -9.6 and a top edge of 8.4, so readers must add half the height to get the centre back.
        currentHUDBounds = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }
    if (engine::GameObject* skip = skipButton ? &skipButton->gameObject() : nullptr) {
        // The skip button sits in the safe area's top right corner, under the battle's top bar.
        engine::RectTransform::On(*skip).SetAnchoredPosition(
            {currentHUDBounds.x + currentHUDBounds.width - kSkipSize.x / 2 - 0.3f,
             currentHUDBounds.y + currentHUDBounds.height - kSkipSize.y / 2 - 2.2f});
    }
    // From here on the box shows only its dark screen and skip button, until the routine brings in
    // the rest.
    DisableSpotlight();
    if (clickArea) clicks.push_back(clickArea->onClick.Subscribe([this] { OnClickArea(); }));
    if (skipButton) clicks.push_back(skipButton->onClick.Subscribe([this] { SkipDialogButtonPressed(); }));
    SetActive(false);
    if (darkScreen)
        ZVTool::Fade(&darkScreen->gameObject(), clearBlack, faded, DARKSCREEN_FADE_DURATION);
    // Clear portraits keep their sprites from showing during the entrance delay.
    for (const auto& portrait : dialogSystemCharacterPortraits) SetSpriteAlpha(portrait.Get(), 0);
}

void DialogSystem::OnDestroy() {
    // An owner waiting on the exit hears of it even when the box goes first.
    if (onExitComplete) std::exchange(onExitComplete, nullptr)();
}

// Replaces whatever was queued. The first line is laid out here but stays in the queue, because
// the routine reads it for the entrance and then plays it. An empty list is allowed: the routine
// then goes straight to the finish action.
void DialogSystem::SetDialogueScript(const std::vector<DialogScript>& lines) {
    dialogScriptsQueue.assign(lines.begin(), lines.end());
    if (!dialogScriptsQueue.empty()) SetUIComponentPositions(dialogScriptsQueue.front());
}

// Places the bubble first, since the portraits and the tail are positioned from its size and
// height. Without a bubble nothing is laid out.
void DialogSystem::SetUIComponentPositions(const DialogScript& line) {
    DialogSpeechBubble* bubble = speechBubble.Get();
    if (!bubble) return;
    // Set before GetSize, so that the measured size belongs to this composition.
    bubble->SetHeight(middleDialogComposition.sBHeight);
    const float c = currentHUDBounds.y + currentHUDBounds.height / 2;
    const float H = currentHUDBounds.height;
    const engine::Rect size = bubble->GetSize();
    // Half the bubble's height is kept off both ends so it never leaves the safe area. For an area
    // from -5 to 5 and a bubble 2 high, the range is -4 to 4, and sBPosY 0.3 gives y = -4 + 8 *
    // 0.3 = -1.6.
    const float lowest = c - H / 2 + size.height / 2;
    const float highest = c + H / 2 - size.height / 2;
    const float y = lowest + (highest - lowest) * std::clamp(middleDialogComposition.sBPosY, 0.0f, 1.0f);
    bubble->transform().SetLocalPosition({0, y, bubble->transform().LocalPosition().z});

    const std::vector<engine::Vec2>& positions = middleDialogComposition.characterPositions;
    for (size_t i = 0; i < dialogSystemCharacterPortraits.size(); ++i) {
        DialogSystemCharacter* portrait = dialogSystemCharacterPortraits[i].Get();
        if (!portrait) continue;
        if (i >= line.DialogCharacterSprites.size()) {
            // A line names its portraits in order: none after the first it leaves out.
            for (size_t rest = i; rest < dialogSystemCharacterPortraits.size(); ++rest)
                if (DialogSystemCharacter* hidden = dialogSystemCharacterPortraits[rest].Get())
                    hidden->gameObject().SetActive(false);
            break;
        }
        // Shown again here, because an earlier line with fewer sprites may have hidden it.
        portrait->gameObject().SetActive(true);
        portrait->LoadSprite(line.DialogCharacterSprites[i]);
        // A portrait without a composition entry goes to the middle. With a bubble 6 wide, x
        // fractions 0.22 and 0.78 become -1.68 and 1.68.
        const engine::Vec2 at = i < positions.size() ? positions[i] : engine::Vec2{0.5f, 0.5f};
        // Portraits stand below the bubble, their feet on its lower edge.
        const float x = size.width * at.x - size.width / 2;
        const float py = y - size.height / 2 - 1.2f + (at.y - 0.5f) * 0.2f * H;
        portrait->transform().SetLocalPosition({x, py, portrait->transform().LocalPosition().z});
    }
    // A negative index counts as 0, so the conversion to size_t cannot wrap. An index past the
    // portraits leaves the tail as it is.
    const size_t speaker = size_t(std::max(0, line.ActiveCharacterIndex));
    if (speaker < dialogSystemCharacterPortraits.size())
        if (DialogSystemCharacter* speaking = dialogSystemCharacterPortraits[speaker].Get())
            bubble->PositionTail(*speaking, speaker == 0);
}

// Grows the speaker to full size and shrinks the others to 0.85. Only portraits the line names are
// touched.
void DialogSystem::AnimateCharacters(const DialogScript& line) {
    for (size_t i = 0; i < dialogSystemCharacterPortraits.size() && i < line.DialogCharacterSprites.size(); ++i) {
        DialogSystemCharacter* portrait = dialogSystemCharacterPortraits[i].Get();
        if (!portrait) continue;
        const bool speaking = int(i) == line.ActiveCharacterIndex;
        // The tween ends later, when the portrait may be gone, so its callback holds a handle and
        // checks it instead of keeping a raw pointer.
        engine::Handle<engine::GameObject> object = portrait->gameObject().handle();
        ZVTool::ScaleTo(&portrait->gameObject(), speaking ? engine::Vec3{1, 1, 1} : NON_ACTIVE_SPEAKER_SCALE_VECTOR,
                        SPEAKER_SCALE_DURATION, engine::Ease::OutQuad, {}, [object, speaking] {
                            if (engine::GameObject* o = object.Get())
                                SetZ(*o, speaking ? ACTIVE_SPEAKER_CHARACTER_Z : NON_ACTIVE_SPEAKER_Z);
                        });
    }
}

void DialogSystem::PlayDefaultEnterAnimationsAndStartRollingText() {
    FlyingItem::DestroyAll();
    // The lambda captures nothing and takes the box as a parameter. A coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the first
    // suspension.
    StartRoutine([](DialogSystem* self) -> engine::Routine {
        co_await engine::WaitSeconds(ENTER_ANIMATION_DELAY);
        for (const auto& handle : self->dialogSystemCharacterPortraits) {
            DialogSystemCharacter* portrait = handle.Get();
            if (!portrait) continue;
            SetZ(portrait->gameObject(), NON_ACTIVE_SPEAKER_Z);
            SetSpriteAlpha(portrait, 0);
            ZVTool::Scale(&portrait->gameObject(), ENTER_ANIMATION_START_SCALE_VECTOR, NON_ACTIVE_SPEAKER_SCALE_VECTOR,
                          ENTER_ANIMATION_TIME, engine::Ease::OutBack);
        }
        co_await engine::WaitSeconds(ENTER_ANIMATION_TIME);
        // Peeks at the first line without removing it; the loop below plays it from the start.
        if (!self->dialogScriptsQueue.empty()) {
            const DialogScript& first = self->dialogScriptsQueue.front();
            for (size_t i = 0; i < self->dialogSystemCharacterPortraits.size() && i < first.DialogCharacterSprites.size(); ++i)
                if (DialogSystemCharacter* portrait = self->dialogSystemCharacterPortraits[i].Get())
                    ZVTool::Fade(&portrait->gameObject(), {1, 1, 1, 0}, {1, 1, 1, 1}, SPRITE_FADE_DURATION);
            self->AnimateCharacters(first);
        }
        // Shows the bubble and turns the click area on, so taps can cut the typing short from the
        // first line.
        self->SetActive(true);
        if (DialogSpeechBubble* bubble = self->speechBubble.Get())
            ZVTool::Scale(&bubble->gameObject(), ENTER_ANIMATION_START_SCALE_VECTOR, {1, 1, 1},
                          ENTER_ANIMATION_SPEECH_BUBBLE_SCALE_TIME, engine::Ease::OutBack);
        co_await engine::WaitSeconds(ENTER_ANIMATION_SPEECH_BUBBLE_SCALE_TIME);

        // The lines, one after another.
        while (!self->dialogScriptsQueue.empty()) {
            // Moved into a member because the tap handlers read its pause type, and because the
            // line must outlive its place in the queue across the waits below.
            self->currentDialogScript = std::move(self->dialogScriptsQueue.front());
            self->dialogScriptsQueue.pop_front();
            self->hasCurrentLine = true;
            self->SetUIComponentPositions(self->currentDialogScript);
            self->AnimateCharacters(self->currentDialogScript);
            // Lets the change of speaker finish before the text begins.
            co_await engine::WaitSeconds(SPEAKER_SCALE_DURATION);
            DialogSpeechBubble* bubble = self->speechBubble.Get();
            if (bubble)
                bubble->BeginRollingText(
                    ZVTool::FormatColorTags(LocalizationModel::GetLocalizedString(self->currentDialogScript.LocalizationKey)));
            co_await engine::WaitFrames(1);
            AudioManager::PlayDialogVoiceSound(self->currentDialogScript.SoundEnum);
            // A bubble that has gone counts as not rolling, so this wait cannot hang on it.
            co_await engine::WaitWhile([self] { return self->IsRolling(); });
            // Fetched again, since the bubble may have been destroyed while the routine was
            // suspended.
            if ((bubble = self->speechBubble.Get())) bubble->BlinkPromptIcon();
            switch (self->currentDialogScript.DialogPauseType) {
                case DialogScriptPauseType::PauseForClick:
                    // The flag goes up before the guard, so a tap during the guard is kept: one at
                    // 0.1 seconds ends the line once the 0.25 seconds are over.
                    self->WaitForUserInput = true;
                    self->SetClickAreaShown(true);
                    co_await engine::WaitSeconds(CLICK_GUARD_SECONDS);
                    co_await engine::WaitWhile([self] { return self->WaitForUserInput; });
                    break;
                case DialogScriptPauseType::PauseForUserInput:
                    self->WaitForResume = true;
                    // With the click area hidden, only Resume can end this line, and it shows the
                    // area again for the next one.
                    self->SetClickAreaShown(false);
                    co_await engine::WaitWhile([self] { return self->WaitForResume; });
                    break;
                case DialogScriptPauseType::PauseForClickAndUserInput:
                    self->WaitForUserInput = true;
                    self->WaitForResume = true;
                    self->SetClickAreaShown(true);
                    co_await engine::WaitWhile([self] { return self->WaitForResume; });
                    break;
            }
        }
        // Must stay the last step: the owner's finish action starts the exit, which stops this
        // routine.
        self->RunFinished();
    }(this));
}

// Reached from both the last line and the skip button. The action is taken out before it is
// called, so the second arrival finds nothing.
void DialogSystem::RunFinished() {
    if (onDialogFinished) std::exchange(onDialogFinished, nullptr)();
}

void DialogSystem::PlayDefaultExitAnimations(std::function<void()> onComplete, bool battleEnded) {
    onExitComplete = std::move(onComplete);
    // Stops the line routine so no more text is typed under the exit. It must come before
    // StartRoutine, or it would stop the exit as well.
    StopAllRoutines();
    StartRoutine([](DialogSystem* self, bool battleEnded) -> engine::Routine {
        if (DialogSpeechBubble* bubble = self->speechBubble.Get()) {
            bubble->ClearText();
            ZVTool::Scale(&bubble->gameObject(), {1, 1, 1}, ENTER_ANIMATION_START_SCALE_VECTOR,
                          ENTER_ANIMATION_SPEECH_BUBBLE_SCALE_TIME, engine::Ease::OutBack);
        }
        self->SetClickAreaShown(false);
        for (const auto& handle : self->dialogSystemCharacterPortraits)
            if (DialogSystemCharacter* portrait = handle.Get()) {
                ZVTool::Fade(&portrait->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, SPRITE_FADE_DURATION);
                ZVTool::Scale(&portrait->gameObject(), {1, 1, 1}, EXIT_ANIMATION_END_SCALE_VECTOR, EXIT_ANIMATION_TIME,
                              engine::Ease::InBack);
            }
        // The bubble needs 0.1 seconds to shrink, the same as this delay, so it is hidden just as
        // it ends. The whole exit takes 0.1 + 0.3 = 0.4 seconds, or 0.1 + 0.6 = 0.7 after a
        // battle's end.
        co_await engine::WaitSeconds(DARKSCREEN_FADEOUT_DELAY);
        if (DialogSpeechBubble* bubble = self->speechBubble.Get()) bubble->gameObject().SetActive(false);
        // Once the battle has ended the board behind stays still, and the screen clears slower.
        const float fade = battleEnded ? 2 * DARKSCREEN_FADE_DURATION : DARKSCREEN_FADE_DURATION;
        if (self->darkScreen) ZVTool::Fade(&self->darkScreen->gameObject(), faded, clearBlack, fade);
        co_await engine::WaitSeconds(fade);
        // Emptied before the call because the owner destroys the box in it, and OnDestroy would
        // otherwise run the action again.
        if (self->onExitComplete) std::exchange(self->onExitComplete, nullptr)();
    }(this, battleEnded));
}

// While text is typing, a tap only completes it; it takes another tap to move on.
void DialogSystem::OnClickArea() {
    if (IsRolling()) {
        FinishRollEarly();
        return;
    }
    UserAdvanceNextTextScreen();
}

// Lowers the flag that the routine polls. Lines that wait for Resume alone ignore the tap.
void DialogSystem::UserAdvanceNextTextScreen() {
    if (!hasCurrentLine || currentDialogScript.DialogPauseType == DialogScriptPauseType::PauseForClick) {
        WaitForUserInput = false;
    } else if (currentDialogScript.DialogPauseType == DialogScriptPauseType::PauseForClickAndUserInput) {
        // Hiding the area leaves further taps nothing to hit until Resume shows it.
        WaitForUserInput = false;
        SetClickAreaShown(false);
    }
}

// The routine notices the lowered flag at its next poll. The click area returns so that the next
// line's typing can be cut short.
void DialogSystem::Resume() {
    WaitForResume = false;
    SetClickAreaShown(true);
}

// Lines still queued are dropped, since the exit that follows stops the routine.
void DialogSystem::SkipDialogButtonPressed() { RunFinished(); }

void DialogSystem::FinishRollEarly() {
    if (DialogSpeechBubble* bubble = speechBubble.Get()) bubble->FinishRollEarly();
}

bool DialogSystem::IsRolling() const {
    const DialogSpeechBubble* bubble = speechBubble.Get();
    return bubble && bubble->IsRolling();
}

void DialogSystem::EnableSpotlight(engine::Vec3 position) {
    if (engine::GameObject* mask = spotlightMask.Get()) {
        mask->transform().SetPosition(position);
        mask->SetActive(true);
    }
}

void DialogSystem::DisableSpotlight() {
    if (engine::GameObject* mask = spotlightMask.Get()) mask->SetActive(false);
}

// Portraits, dark screen and skip button are not affected, and the box itself stays active so its
// routines can run.
void DialogSystem::SetActive(bool active) {
    if (DialogSpeechBubble* bubble = speechBubble.Get()) bubble->gameObject().SetActive(active);
    SetClickAreaShown(active);
}

void DialogSystem::SetClickAreaShown(bool shown) {
    if (engine::Clickable* area = clickArea.Get()) area->gameObject().SetActive(shown);
}

}  // namespace Dialog
