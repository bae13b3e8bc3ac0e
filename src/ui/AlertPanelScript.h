#pragma once
// The game's generic dialog: a title, a text, one or two buttons and optionally a picture
// above the text. Alerts, error panels, confirmations, the pre-battle warning, the
// unrecoverable error and the restart prompt are all this panel, opened by PanelModel's
// alert factories with their own texts and closability.
//
// The picture shows a sprite of a collection (the alert's own when none is given) fitted to
// the picture rectangle's width with its aspect kept; the text below it gives up the height
// the picture takes.
//
// The scrollable alert has no picture: its description is the one row of a scroll view
// (panelparts::BuildScrollingDialog), which takes the text's height whenever the text or
// its font sizes change, so the view scrolls over the whole text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Canvas;
}

ZV_ENUM(AlertPanelType, int, None = 0, InfinityStone = 1)

class AlertPanelScript : public PanelScript {
public:
    static constexpr float kPictureSpacing = 0.3f;

    engine::Handle<engine::SpriteRenderer> panelBG;
    engine::Handle<engine::SpriteRenderer> panelBGHighlight;
    /// Drawn by the HUD camera when set.
    engine::Handle<engine::Canvas> canvas;
    /// Further items that act as the big close button.
    std::vector<engine::Handle<engine::Clickable>> allCloseButtons;
    /// Let the description's layout grow the panel.
    bool resizePanel = true;
    engine::Handle<engine::SpriteRenderer> topAtlasSprite;
    engine::Handle<engine::RectTransform> topAtlasSpriteRectTransform;
    /// The collection of the picture when InitSprite names none.
    std::string hud3CollectionData = "UI";
    /// Tags the panel so that others can find it among the open panels.
    AlertPanelType PanelType = AlertPanelType::None;

    void SetDescription(std::string_view text) override;
    /// The description's smallest and largest automatic font size, in points; a scrolled
    /// description takes its new height.
    void SetFontSizes(float minSize, float maxSize);
    /// Shows `spriteName` of `spriteCollection` (hud3CollectionData when empty) above the
    /// text at width x height, fitted to the picture rectangle; bad arguments are logged and
    /// leave the alert without a picture.
    void InitSprite(float width, float height, std::string_view spriteName, std::string_view spriteCollection);
    /// (width, height) when it fits `rectTransform`'s width, else scaled down to that width.
    static engine::Vec2 GetSpriteSize(const engine::RectTransform& rectTransform, float width, float height);

protected:
    void Awake() override;

private:
    /// With autoExpandPanelForDescript, a background and resizePanel: a description that is
    /// a scroll view's row takes the text's height, and its layout is rebuilt this frame.
    void GrowWithDescription();
    /// Moves the description below a picture of `size`.
    void MakeRoomForPicture(engine::Vec2 size);
};

/// Registers the templates of the alert family ("Moulds/AlertPanel" and its kin, the
/// scrollable alert and the scrolling text among them). Once at start-up, before the first
/// scene loads.
void RegisterAlertPanelTemplates();
