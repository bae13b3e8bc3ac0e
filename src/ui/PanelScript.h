#pragma once
// Base component of every popup and full-screen panel. It gives each panel the same
// skeleton: up to four buttons (yes, no, small close, big close: the dark screen behind the
// panel), a title and a description, the opening animation, shrinking to fit the screen,
// switches that make a panel impossible to close for a while or for good, the language
// hook, a claim on the top bar for full-screen panels and a destruction notification.
//
// A panel is built from a template, which sets the references and switches below; the code
// here never makes the visual parts, apart from the "2D Blocker" that stops the physics
// touch ray at the dark screen. Panels are opened only through their folders' factories.
//
// The creation hook is Awake, which runs when the template's root is woken, before the
// registry lists the panel; the destruction hook is OnDestroy, at the end of the frame in
// which DestroyPanel was called, so code after DestroyPanel still sees a live panel. A
// subclass that overrides either calls the base: the creation hook first thing, the
// destruction hook as its last step.
//
// Every reference may be absent; each operation skips what is missing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/LocalizationLanguages.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class ZVText;
class PanelScript;

/// An action taking the panel it came from.
using PanelAction = std::function<void(PanelScript*)>;

/// A multicast action of a panel: the panel keeps the actions for its life and calls them
/// in the order they were added.
class PanelDelegate {
public:
    /// Appends `action`; an empty one is skipped.
    void Add(PanelAction action);
    bool Empty() const { return actions_.empty(); }
    /// Calls every action added before the call; one that throws is logged and the rest run.
    void Invoke(PanelScript* panel) const;

private:
    std::vector<PanelAction> actions_;
};

class PanelScript : public engine::Component {
public:
    /// World units kept free above a panel for the top bar when it is shrunk to fit.
    static constexpr float TOP_BAR_OFFSET = 1.0f;
    static constexpr float kAwakeAnimationSeconds = 0.2f;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> panelGO;  ///< the content root the opening animation scales
    engine::Handle<engine::Clickable> yesButton;
    engine::Handle<engine::Clickable> noButton;
    engine::Handle<engine::Clickable> smallCloseButton;
    /// The dark screen's button: tapping beside the panel.
    engine::Handle<engine::Clickable> bigCloseButton;
    engine::Handle<ZVText> title;
    engine::Handle<ZVText> description;
    engine::Handle<ZVText> yesButtonText;
    engine::Handle<ZVText> noButtonText;
    /// The dimming sprite behind the panel; its rectangle, when it has one, is its touch area.
    engine::Handle<engine::SpriteRenderer> darkScreen;
    engine::Handle<engine::SpriteRenderer> yesButtonSprite;
    engine::Handle<engine::SpriteRenderer> noButtonSprite;
    /// The panel's extent, which AutoResizePanel fits to the screen.
    engine::Handle<engine::RectTransform> panelSizeCollider;
    /// Further items that act exactly like the big close button.
    std::vector<engine::Handle<engine::Clickable>> closePanelUiItems;

    bool playAwakeAnimation = true;
    bool autoExpandPanelForDescript = false;  ///< lets subclasses grow the panel to the description
    bool playClickSound = true;
    bool pressButtonDestroyPanel = true;  ///< the yes and no buttons close the panel
    bool smallCloseButtonNeedToDestroypanel = true;
    bool bigCloseButtonNeedToDestroyPanel = true;
    bool add2DBlockerToDarkScreen = true;
    bool isFullscreen = false;
    /// Keeps the depth its factory gave it when the registry restacks the panels.
    bool keepsOwnDepth = false;

    // ---- the panel's actions ----
    PanelDelegate yesButtonDelegate;
    PanelDelegate noButtonDelegate;
    PanelDelegate closeButtonDelegate;  ///< both close buttons
    /// Raised by the destruction hook (not while the game quits).
    engine::Event<PanelScript*> OnPanelDestroyed;

    /// Plays the buttons' tap sound (TapButton1 on SFX at volume 1, once at a time).
    static void PlayTapSound();

    bool IsFullscreen() const { return isFullscreen; }
    /// True when a big close button exists and closes the panel: the back key may close it.
    bool DarkScreenCanClose() const;

    virtual void YesButtonHandler();
    virtual void NoButtonHandler();
    virtual void SmallCloseButtonHandler();
    virtual void BigCloseButtonHandler();
    /// Empty here; panels that build texts themselves refresh them.
    virtual void UpdateLanguage(Language language);
    /// Shrinks the panel to fit the HUD camera's safe area below the top bar and centres it
    /// on the camera; nothing without a size rectangle or when it fits.
    virtual void AutoResizePanel();
    /// Texts are localization ids, shown localized.
    virtual void SetTitle(std::string_view text);
    virtual void SetDescription(std::string_view text);
    virtual void SetYesButtonText(std::string_view text);
    virtual void SetNoButtonText(std::string_view text);
    /// Centres the title (whatever `alignment` says) and moves it to local x = 0.
    virtual void SetTitleAlignCenter(engine::TextAlign alignment);
    /// Aligns the description and moves it to local x = 0.
    virtual void SetDescriptionAlignment(engine::TextAlign alignment);
    virtual void ShowSmallCloseButton(bool iShow);
    /// Hides the yes button; with `repositionNoButton` the no button moves to local x = 0.
    virtual void HideYesButton(bool repositionNoButton);
    virtual void HideNoButton(bool repositionYesButton);
    /// The buttons still run their actions but close nothing, and neither the dark screen nor
    /// the back key closes the panel. The state before the first call is kept for the undo.
    virtual void MakePanelNotClosable();
    /// Back to the state before the first MakePanelNotClosable; nothing without one.
    virtual void UndoMakePanelNotClosable();
    /// Only the yes and no buttons close the panel.
    virtual void MakePanelNotExitable();
    /// MakePanelNotClosable for `seconds` of game time, then the state from before.
    virtual void SetNotClosableForDuration(float seconds);
    /// Destroys the panel's object at the end of the frame.
    virtual void DestroyPanel();
    /// Switches the button background to the named sprite of its own collection.
    virtual void SetYesButtonSprite(std::string_view spriteName);
    virtual void SetNoButtonSprite(std::string_view spriteName);

    /// The registry's hold on the panel: a subscription that lives as long as the panel.
    void HoldSubscription(engine::Subscription subscription) { held_.push_back(std::move(subscription)); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Closability {
        bool showSmallCloseButton;
        bool bigCloseButton;
        bool pressButton;
    };
    void WireButtons();
    void Add2DBlocker();
    void PlayAwakeAnimation();
    Closability CurrentClosability() const;
    void RestoreClosability(const Closability& state);

    bool areVariablesCached = false;
    Closability cached_{};
    int baseTopBarDisplayOptionsId = -1;  ///< no claim (TopPlayerBarScript::kNoDisplayOptionId)
    std::vector<engine::Subscription> held_;
};
