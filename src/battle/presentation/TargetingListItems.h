#pragma once
// The target boxes of the targeting overlay: one BoardTargetingListItem per board cell (and
// one for the whole board), one HeroTargetingListItem per hero slot (and one for the whole
// team). An open box pulses and can be tapped; the cell selector's release taps the box under
// its locator (CellSelectTouch); a first tap chooses the box, a second unchooses it.
//
// A box is tapped through its collider (`button`), which is enabled only while the box may be
// tapped: a highlighted box that only shows a target has its collider off. The board box's
// sprite grows up and to the right from the cell's lower-left corner, so a box stretched over
// a large enemy covers its footprint.
//
// Implementation: BoardTargetingListItem.cpp, HeroTargetingListItem.cpp.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/presentation/TargetHandle.h"

class ActiveSkill;
class HeroScript;
class StageCell;

/// The parts and the pulse both kinds of box share.
class TargetingListItem : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::GameObject> selectableTarget;  ///< the "selectable" marker
    engine::Handle<engine::SpriteRenderer> pulsateFadeSprite, pulsateBorderSprite;
    engine::Handle<engine::GameObject> mask;             ///< lights the target through the dark overlay
    engine::Handle<engine::BoxCollider2D> button;        ///< the tappable part
    engine::Color fullTransparent{1, 1, 1, 0};

    bool isTargetSelected = false;
    bool pulsateTargetAnimation = false;

    void SetMask(bool on);
    void SetButton(bool on);

protected:
    void Update() override;
    /// The mask at the item's x and y, just behind the dark overlay.
    void PlaceMask();
    void ShowPulse(bool on);
    /// Shows or hides the marker, and the pulse under it. A pulse that was on while its marker
    /// was hidden slept (Update); shown again, it takes up this frame's swing at once, as if it
    /// had run all along.
    void ShowMarker(bool on);
    /// What opening does to either box: marker, mask and collider on, the skill cancels
    /// followed (once per item), the mask placed, unchosen.
    void OpenBox(std::function<void(HeroScript*, ActiveSkill*)> onSkillCancelled);

    engine::Subscription selectorTouch_;

private:
    /// The pulse's alpha at this frame's game time.
    void ApplyPulse();

    engine::Subscription cancelSubscription_;
};

class BoardTargetingListItem : public TargetingListItem {
public:
    using Callback = std::function<void(BoardPosition, bool)>;
    using IsValidFunction = std::function<bool(ITarget*)>;

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> frameDimoutSprite;
    /// The box's object: its lower-left corner is the cell's; its sprite and collider sit up
    /// and to the right of it, one cell wide.
    engine::Handle<engine::GameObject> targetBoxSprite;

    BoardPosition boardPosition;
    engine::Handle<StageCell> stageCell;
    TargetHandle target;
    bool addToSelectedTargets = false;
    bool removeFromSelectedTargets = false;
    bool IsFullBoardTarget = false;
    Callback onBoardTargetSelected, onBoardTargetCancelled;
    IsValidFunction isValidTargetFunction;

    /// Binds the item to its cell and what stands there now, and follows the selector's releases.
    void Init(BoardPosition position);
    /// Opens the box (w by h cells) with its callbacks and validity test, unchosen.
    void EnableTargetBox(Callback onSelected, Callback onCancelled, IsValidFunction isValidFunction, int width,
                         int height);
    /// Closes the box: no callbacks, not tappable, no marker, no dim-out.
    void DisableTargetBox();
    /// Shows or stops the pulse; the box and pulse back to one cell.
    void SetPulse(bool on);
    void SetPulseDimensions(float width, float height);
    void StartTargetinSetup();
    void StopTargetingSetup();
    /// A tap: with no validity test, or one the target passes, the box flips and a large
    /// enemy's other boxes follow.
    void OnTargetBoxClicked();
    void OnTargetBoxClickedHelper();
    void HighlightTargetBoxesForLargerEnemies();
    void HandleSelectorTouch(engine::Vec2 position, engine::Transform* touchedTransform, BoardPosition touchedPosition);
    void OnSkillCancelled(HeroScript* hero, ActiveSkill* skill);
    void SetTargetBoxPosition(engine::Vec3 position);
    engine::Vec3 GetTargetBoxPosition() const;
};

class HeroTargetingListItem : public TargetingListItem {
public:
    using Callback = std::function<void(HeroScript*)>;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> targetSprite;      ///< the tappable box; its object holds `button`
    engine::Handle<engine::SpriteRenderer> targetBoxSprite;

    engine::Handle<HeroScript> heroScript;
    int heroPosition = -1;
    bool IsAllHeroTarget = false;
    Callback onHeroTargetSelected, onHeroTargetCancelled;

    /// Binds the hero and slot and follows the selector's releases.
    void Init(HeroScript* hero, int position);
    void ResetScript() { UpdateScript(nullptr, -1); }
    void UpdateScript(HeroScript* hero, int position);
    void EnableTargetBox(Callback onSelected, Callback onCancelled, float width, float height);
    void DisableTargetBox();
    /// Shows or stops the pulse (the size is left alone).
    void SetPulse(bool on) { ShowPulse(on); }
    void SetPulseDimensions(float width, float height);
    void SetMaskDimensions(float width, float height);
    void OnTargetBoxClicked();
    void OnSkillCancelled(HeroScript* hero, ActiveSkill* skill);
    void HandleSelectorTouch(engine::Vec2 position, engine::Transform* touchedTransform, BoardPosition touchedPosition);
    void SetTargetBoxPosition(engine::Vec3 position);
    engine::Vec3 GetTargetBoxPosition() const;
};
