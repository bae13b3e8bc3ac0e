#pragma once
// The pieces panel templates are built from: rectangles, sprites, labels and buttons, laid
// out in world units under the panel's root. A template builds its tree with these and sets
// the panel's references to the parts; the art is the "UI" collection's sprites, a missing one
// drawn as a labelled placeholder.
//
// Depth: each part lies kFrontZ nearer the camera than its parent, so a button's caption is
// drawn over the button and the button over the panel's background.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class ZVText;

namespace panelparts {

inline constexpr float kFrontZ = -0.1f;
inline constexpr const char* kSpriteCollection = "UI";
/// Larger than any screen the cameras fit, in world units: the dark screen and backdrops.
inline constexpr engine::Vec2 kCoverSize{50, 50};
inline constexpr engine::Color kDarkScreenColour{0, 0, 0, 0.6f};

/// A child of `parent` with a rectangle of `size`, at (x, y) and kFrontZ in front of it.
engine::RectTransform& Element(const char* name, engine::GameObject& parent, engine::Vec2 size, float x = 0,
                               float y = 0);
/// A sprite of the UI collection filling `rect`.
engine::SpriteRenderer* Sprite(engine::RectTransform& rect, std::string_view spriteName);
/// A label on `object` in a box of `box` (world units), auto-sized between the two font
/// sizes (points); every UI label is made here, its owner sets what else it needs.
ZVText* Label(engine::GameObject& object, engine::Vec2 box, float minPoints, float maxPoints);
/// A label filling `rect`, auto-sized between the two font sizes (points).
ZVText* Label(engine::RectTransform& rect, float minPoints, float maxPoints);
/// A full-screen dimming sprite that takes every tap behind what lies in front of it.
engine::Clickable* DarkScreen(engine::GameObject& parent, engine::Handle<engine::SpriteRenderer>& sprite);

/// The ticking clock beside a countdown, `size` square at (x, y): the clock's face with its hand
/// over it, which an AnimatedClockIcon turns a quarter clockwise each second while it shows.
/// The clock's root, for the countdown's TimerDisplay::animatedClockIcon.
engine::GameObject& TimerClock(engine::GameObject& parent, float size, float x, float y);

/// A hidden count badge of the menus' chrome's art, `size` square at (x, y) in front of
/// `parent` and its caption: the badge shows itself once one of its counters is set, red for
/// high priority, orange, gray and blue for the others.
NotificationBadgeScript* CountBadge(engine::GameObject& parent, float size, float x, float y);

/// A button: its sprite, its caption and the clickable item.
struct Button {
    engine::Clickable* clickable;
    engine::SpriteRenderer* sprite;
    ZVText* caption;
};
/// A button of `size` at (x, y) with the named background sprite and a caption label.
Button MakeButton(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y,
                  std::string_view spriteName);

/// The ink of a menu page button's caption on its pale face.
inline constexpr engine::Color kMenuButtonInk{0.24f, 0.16f, 0.1f, 1};
/// The face of a square menu page button `button` of `size`: the icon on top and under it the
/// caption (a localization id) in ink, both on the face above its rim; a long caption takes a
/// second line inside the face. The caption.
ZVText* MenuButtonFace(engine::GameObject& button, engine::Vec2 size, std::string_view icon, std::string_view caption);

}  // namespace panelparts

class ExpandingTextListItem;
class PanelScript;
namespace engine {
class ScrollRect;
}

namespace panelparts {

/// The dialog's measures in world units: a body narrower than the narrowest screen the
/// cameras fit (10.8 units), the title on top, the description's region, the button row.
inline constexpr float kDialogWidth = 9;
inline constexpr float kDialogPadding = 0.5f;
inline constexpr float kDialogSpacing = 0.4f;
inline constexpr float kTitleHeight = 1.2f;
inline constexpr float kDescriptionHeight = 4.5f;
inline constexpr float kButtonHeight = 1.4f;
inline constexpr float kButtonWidth = 3.8f;
inline constexpr float kDialogHeight =
    2 * kDialogPadding + kTitleHeight + kDescriptionHeight + kButtonHeight + 2 * kDialogSpacing;
inline constexpr float kDialogInnerWidth = kDialogWidth - 2 * kDialogPadding;
/// The centre of the description's region and of the button row, from the body's centre.
inline constexpr float kDescriptionY =
    kDialogHeight / 2 - kDialogPadding - kTitleHeight - kDialogSpacing - kDescriptionHeight / 2;
inline constexpr float kButtonRowY = -kDialogHeight / 2 + kDialogPadding + kButtonHeight / 2;

/// Builds a panel's frame under `root`: a dark screen and a body of `size` with its title and
/// small close button, and sets `panel`'s references to them. Returns the body, to which
/// templates add their own parts.
engine::RectTransform& BuildPanelFrame(engine::GameObject& root, PanelScript& panel, engine::Vec2 size);
/// Builds the standard dialog under `root` (a dark screen, the body with its title,
/// description, small close button and the no and yes buttons) and sets `panel`'s
/// references to them. Returns the body, to which templates add their own parts.
engine::RectTransform& BuildDialog(engine::GameObject& root, PanelScript& panel);

/// A menu's scrolling list: `view` becomes a vertical scroll view that clips its content and
/// takes the drags that begin on its rows, over a column named `contentName` that hangs from
/// the view's top and grows with its rows (centred, each at its own width and height,
/// `spacing` apart, `padTop` and `padBottom` inside its ends).
struct ScrollColumn {
    engine::ScrollRect* scroll;
    engine::RectTransform* content;
};
ScrollColumn BuildScrollColumn(engine::RectTransform& view, const char* contentName, float spacing, float padTop,
                               float padBottom);
/// A scrolling grid: `view` becomes the same vertical scroll view, over a grid named
/// `contentName` of `columns` cells of `cell`, `spacing` apart, that grows with its cells.
ScrollColumn BuildScrollGrid(engine::RectTransform& view, const char* contentName, engine::Vec2 cell, float spacing,
                             int columns);

/// The description's region of a scrolling dialog: a vertical scroll view that clips its
/// content and takes the drags that begin on it, over a column at least as tall as the view
/// (a short text stands in its middle) whose one row is the text, grown to its height
/// through the row's ExpandingTextListItem.
struct ScrollingText {
    engine::ScrollRect* scroll;
    ExpandingTextListItem* row;
    ZVText* label;  ///< wraps at the region's width, never shrinks to fit a height
};
/// BuildDialog with the description in a scroll view; `panel`'s description is the row's
/// label. Returns the region's parts.
ScrollingText BuildScrollingDialog(engine::GameObject& root, PanelScript& panel);

}  // namespace panelparts
