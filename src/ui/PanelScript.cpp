/*
 * Runs a panel from opening to destruction: it hooks up the buttons, shrinks the panel to the safe
 * area, plays the opening animation and reports the panel to the battle and the top bar. The parts
 * are handles that may be empty, so they are tested before use. A tap goes from a Clickable to a
 * handler, then to the actions of a PanelDelegate and, where the flags allow it, to DestroyPanel.
 * Subscriptions are kept in held_ until OnDestroy, and Awake wires the buttons that are set by
 * then. The closability methods change the same flags that the handlers read at each tap.
 */
#include "src/ui/PanelScript.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Guard.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/ui/BattleHooks.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

constexpr const char* k2DBlockerName = "2D Blocker";

/// A panel opened during a battle is the battle's: the battle closes it when it needs the
/// screen.
void ToggleRegisterInBattle(PanelScript* panel, bool opened) {
    // The game state is read at each call, so a panel opened before a battle and destroyed during
    // it reports just its closing.
    if (GameController::gameState() != GameState::CoreGame) return;
    if (BattleHooks::Current().panelOpened) BattleHooks::Current().panelOpened(*panel, opened);
}

// A part laid out by its rectangle moves through it, so that the next layout keeps it there.
void MoveToLocalX(engine::GameObject& object, float x) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        return;
    }
    // Without a rectangle the transform is moved directly, keeping y and the depth in z.
    engine::Vec3 p = object.transform().LocalPosition();
    object.transform().SetLocalPosition({x, p.y, p.z});
}

}  // namespace

// ---- PanelDelegate ---------------------------------------------------------------------------

void PanelDelegate::Add(PanelAction action) {
    // Empty actions are dropped here, so Invoke can call what it finds without testing it.
    if (action) actions_.push_back(std::move(action));
}

void PanelDelegate::Invoke(PanelScript* panel) const {
    // Iterating over a copy keeps the loop valid when an action adds to this delegate; the added
    // action first runs at the next Invoke.
    const auto snapshot = actions_;
    for (const PanelAction& action : snapshot) engine::Guarded("panel action", [&] { action(panel); });
}

// ---- creation and destruction ----------------------------------------------------------------

void PanelScript::Awake() {
    WireButtons();
    // Asked, never made: the localization model is one of the start-up's singletons.
    if (LocalizationModel* localization =
            InstanceManager::IsRegistered(typeid(LocalizationModel)) ? LocalizationModel::instance() : nullptr)
        held_.push_back(localization->LanguageChangedDelegate.Subscribe([this](Language l) { UpdateLanguage(l); }));
    // The blocker takes its size from the dark screen's world rectangle, so it is made before
    // AutoResizePanel scales the root. As a child of the screen it then shrinks with it; made
    // afterwards, it would have the factor applied twice.
    if (add2DBlockerToDarkScreen) Add2DBlocker();
    // Measured before the opening animation starts to change the content's scale, so the fit is
    // worked out from the full size.
    AutoResizePanel();
    if (playAwakeAnimation) PlayAwakeAnimation();
    // The id is kept for OnDestroy, which tests isFullscreen again to remove the option; the flag
    // must therefore not change in between.
    if (isFullscreen) 
        baseTopBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions::NoDisplay());
    ToggleRegisterInBattle(this, true);
}

void PanelScript::WireButtons() {
    auto wire = [this](engine::Clickable* button, void (PanelScript::*handler)()) {
        // The callback captures this, so its subscription goes into held_, which OnDestroy clears.
        // A panel without a given button just skips it.
        if (button) held_.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    wire(yesButton.Get(), &PanelScript::YesButtonHandler);
    wire(noButton.Get(), &PanelScript::NoButtonHandler);
    wire(smallCloseButton.Get(), &PanelScript::SmallCloseButtonHandler);
    wire(bigCloseButton.Get(), &PanelScript::BigCloseButtonHandler);
    // These items share the dark screen's handler, and with it the
    // bigCloseButtonNeedToDestroyPanel flag.
    for (const auto& item : closePanelUiItems) wire(item.Get(), &PanelScript::BigCloseButtonHandler);
}

void PanelScript::Add2DBlocker() {
    engine::SpriteRenderer* screen = darkScreen.Get();
    engine::RectTransform* area = screen ? screen->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!area) return;
    engine::GameObject* blocker = engine::GameObject::Create(k2DBlockerName, &area->transform());
    blocker->transform().SetLocalPosition({0, 0, 0});
    blocker->SetLayer(area->gameObject().Layer());
    const engine::Rect bounds = area->WorldRect();
    auto* collider = blocker->AddComponent<engine::BoxCollider2D>(engine::Vec2{bounds.width, bounds.height});
    // The blocker sits at the rectangle's pivot, so the offset moves the collider to the centre. A
    // rectangle 50 wide with its pivot at the left edge needs an x offset of 25.
    collider->SetOffset(area->LocalRect().Center());
}

void PanelScript::PlayAwakeAnimation() {
    if (engine::GameObject* content = panelGO.Get()) {
        // The current scale is the animation's target, not 1, so a content with a scale of its own
        // ends where it began.
        const engine::Vec3 scale = content->transform().LocalScale();
        ZVTool::Scale(content, scale * 0.5f, scale, kAwakeAnimationSeconds, engine::Ease::Spring);
    }
    if (engine::SpriteRenderer* screen = darkScreen.Get())
        ZVTool::Fade(&screen->gameObject(), engine::Color{0, 0, 0, 0}, screen->color, kAwakeAnimationSeconds);
}

void PanelScript::OnDestroy() {
    // While the game quits, the battle, the top bar and the OnPanelDestroyed listeners are not
    // called.
    if (GameController::isGameQuitting()) return;
    ToggleRegisterInBattle(this, false);
    if (isFullscreen) TopPlayerBarScript::RemoveHUDDisplayOption(baseTopBarDisplayOptionsId);
    OnPanelDestroyed.Invoke(this);
    // The language hook, the buttons and the registry's hold, which the event above used.
    held_.clear();
}

void PanelScript::DestroyPanel() { engine::Destroy(&gameObject()); }

// ---- fitting the screen ----------------------------------------------------------------------

void PanelScript::AutoResizePanel() {
    engine::RectTransform* size = panelSizeCollider.Get();
    engine::Camera* camera = ZVTool::GetHUDCamera();
    if (!size || !camera) return;
    const engine::Rect safe = ZVTool::GetSafeArea(camera);
    const engine::Rect bounds = size->WorldRect();
    const float ex = bounds.width / 2, ey = bounds.height / 2;
    // An empty rectangle has no size to fit and would divide by zero below.
    if (ex <= 0 || ey <= 0) return;
    const float s = camera->orthographicSize;
    // Both ratios compare half extents: orthographicSize is half the view's height, reduced by the
    // top bar's offset and by the safe area's share of the pixels, and ey is half the panel's
    // height.
    const float vertical = (s - TOP_BAR_OFFSET) * (safe.height / float(camera->PixelHeight())) / ey;
    const float horizontal = s * camera->Aspect() * (safe.width / float(camera->PixelWidth())) / ex;
    // The tighter direction decides. With s = 10, an aspect of 0.5, a full-width safe area and a
    // panel 12.5 wide, horizontal is 5 / 6.25 = 0.8; if vertical is 1.1, the panel is scaled to
    // 0.8.
    const float factor = vertical < horizontal ? vertical : horizontal;
    // A panel that already fits is neither enlarged nor moved.
    if (factor >= 1) return;
    transform().SetLocalScale({factor, factor, factor});
    // The rectangle is read again because scaling about the root's origin shifts the centre of an
    // off-centre body. The root then moves by the distance from that centre to the camera.
    const engine::Vec2 centre = size->WorldRect().Center();
    const engine::Vec3 eye = camera->transform().Position();
    const engine::Vec3 p = transform().LocalPosition();
    transform().SetLocalPosition({p.x + eye.x - centre.x, p.y + eye.y - centre.y, p.z});
}

// ---- buttons -----------------------------------------------------------------------------------

void PanelScript::PlayTapSound() { AudioManager::PlayOneSound(SoundEnum::TapButton1); }

// Needs the part as well as the flag, whereas BigCloseButtonHandler tests just the flag because
// closePanelUiItems use it too.
bool PanelScript::DarkScreenCanClose() const { return bigCloseButton && bigCloseButtonNeedToDestroyPanel; }

void PanelScript::YesButtonHandler() {
    if (playClickSound) PlayTapSound();
    // Destruction is requested before the actions run, the reverse of the close buttons, so this
    // relies on Destroy leaving the panel usable until the handler returns. The actions run even
    // when the press does not close the panel.
    if (pressButtonDestroyPanel) DestroyPanel();
    yesButtonDelegate.Invoke(this);
}

void PanelScript::NoButtonHandler() {
    if (playClickSound) PlayTapSound();
    if (pressButtonDestroyPanel) DestroyPanel();
    noButtonDelegate.Invoke(this);
}

void PanelScript::SmallCloseButtonHandler() {
    if (playClickSound) PlayTapSound();
    // The tap sound has already played here, so a small close button that may not close is still
    // heard, unlike the dark screen.
    if (!smallCloseButtonNeedToDestroypanel) return;
    closeButtonDelegate.Invoke(this);
    DestroyPanel();
}

void PanelScript::BigCloseButtonHandler() {
    if (!bigCloseButtonNeedToDestroyPanel) return;  // a dark screen that cannot close is silent
    if (playClickSound) PlayTapSound();
    closeButtonDelegate.Invoke(this);
    DestroyPanel();
}

// ---- texts -------------------------------------------------------------------------------------

void PanelScript::UpdateLanguage(Language) {}

// Like the other text setters, does nothing on a panel that lacks the label.
void PanelScript::SetTitle(std::string_view text) {
    if (title) title->SetText(std::string(text));
}

void PanelScript::SetDescription(std::string_view text) {
    if (description) description->SetText(std::string(text));
}

void PanelScript::SetYesButtonText(std::string_view text) {
    if (yesButtonText) yesButtonText->SetText(std::string(text));
}

void PanelScript::SetNoButtonText(std::string_view text) {
    if (noButtonText) noButtonText->SetText(std::string(text));
}

void PanelScript::SetTitleAlignCenter(engine::TextAlign) {
    if (!title) return;
    title->SetTextAlignmentOptions(engine::TextAlign::Center);
    MoveToLocalX(title->gameObject(), 0);
}

void PanelScript::SetDescriptionAlignment(engine::TextAlign alignment) {
    if (!description) return;
    description->SetTextAlignmentOptions(alignment);
    // The box is centred whatever the alignment, so left-aligned text starts at the left edge of a
    // centred box.
    MoveToLocalX(description->gameObject(), 0);
}

// ---- button visibility and sprites ---------------------------------------------------------

void PanelScript::ShowSmallCloseButton(bool iShow) {
    if (smallCloseButton) smallCloseButton->gameObject().SetActive(iShow);
}

void PanelScript::HideYesButton(bool repositionNoButton) {
    if (!yesButton) return;
    yesButton->gameObject().SetActive(false);
    // The remaining button takes the middle of the row: in the standard dialog the no button moves
    // from x = -2.1 to 0. If there is no yes button, the early return leaves the no button where
    // it is.
    if (repositionNoButton && noButton) MoveToLocalX(noButton->gameObject(), 0);
}

void PanelScript::HideNoButton(bool repositionYesButton) {
    if (!noButton) return;
    noButton->gameObject().SetActive(false);
    if (repositionYesButton && yesButton) MoveToLocalX(yesButton->gameObject(), 0);
}

void PanelScript::SetYesButtonSprite(std::string_view spriteName) {
    // The sprite's collection is kept, so the name has to belong to the collection the button
    // already uses.
    if (engine::SpriteRenderer* sprite = yesButtonSprite.Get())
        sprite->SetSprite(sprite->Collection(), std::string(spriteName));
}

void PanelScript::SetNoButtonSprite(std::string_view spriteName) {
    if (engine::SpriteRenderer* sprite = noButtonSprite.Get())
        sprite->SetSprite(sprite->Collection(), std::string(spriteName));
}

// ---- closability -------------------------------------------------------------------------------

PanelScript::Closability PanelScript::CurrentClosability() const {
    // A missing small close button counts as hidden, and restoring that state does nothing to it.
    return {smallCloseButton && smallCloseButton->gameObject().ActiveSelf(), bigCloseButtonNeedToDestroyPanel,
            pressButtonDestroyPanel};
}

void PanelScript::RestoreClosability(const Closability& state) {
    ShowSmallCloseButton(state.showSmallCloseButton);
    bigCloseButtonNeedToDestroyPanel = state.bigCloseButton;
    pressButtonDestroyPanel = state.pressButton;
}

void PanelScript::MakePanelNotClosable() {
    // The state is saved on the first call alone. A second call would otherwise save the already
    // locked state, and undoing it would leave the panel locked.
    if (!areVariablesCached) {
        cached_ = CurrentClosability();
        areVariablesCached = true;
    }
    ShowSmallCloseButton(false);
    bigCloseButtonNeedToDestroyPanel = false;
    pressButtonDestroyPanel = false;
}

void PanelScript::UndoMakePanelNotClosable() {
    // Without an earlier MakePanelNotClosable there is no saved state, and the panel stays as it
    // is.
    if (areVariablesCached) RestoreClosability(cached_);
}

// Leaves pressButtonDestroyPanel alone, so the yes and no buttons can still close the panel. It
// saves nothing for UndoMakePanelNotClosable.
void PanelScript::MakePanelNotExitable() {
    ShowSmallCloseButton(false);
    bigCloseButtonNeedToDestroyPanel = false;
}

void PanelScript::SetNotClosableForDuration(float seconds) {
    // Taken before the lock, so the routine restores the state at this call, which may differ from
    // the one in cached_.
    const Closability before = CurrentClosability();
    MakePanelNotClosable();
    // The lambda captures nothing and gets its values as parameters, because a coroutine copies
    // its parameters into its frame, while captures would die with the temporary lambda before the
    // wait ends.
    StartRoutine([](PanelScript* panel, Closability state, float wait) -> engine::Routine {
        co_await engine::WaitSeconds(wait);
        panel->RestoreClosability(state);
    }(this, before, seconds));
}
