#pragma once
// The enemy info panel: the tapped enemy's name, one row per ability row it shows (short rows
// in a two-column grid, long rows below) and one row per visible effect, in a frame with an
// arrow that points at the enemy. It changes nothing in the battle.
//
// The panel lays itself out from its row counts: a section without rows takes no room, the
// effect list fits up to three rows and holds more at a fixed height that scrolls (rows
// outside the window are hidden, as a mask would). Its origin is the top centre of its frame,
// so placement above the enemy lifts it by its height and placement below hangs it from the
// enemy. The controller (EnemyInfoPanelController) decides when it opens and closes.

#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVText.h"

namespace engine {
class SpriteRenderer;
}

class BuffListItem;
class EnemyAbilityInfoItemScript;
class EnemyInfoShortItemScript;
class EnemyScript;

namespace Core {

class EnemyInfoPanelScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/EnemyInfoPanel";
    static constexpr float PanelWidth = 5.6f;
    /// Above the board's views, below the banners.
    static constexpr int SortingLayer = 4;
    /// The effect list's height when it holds more than MaxFittedBuffs rows.
    static constexpr float ScrollingBuffListHeight = 2.8f;
    static constexpr int MaxFittedBuffs = 3;
    static constexpr float BuffRowHeight = 0.8f;
    static constexpr float LongRowHeight = 0.7f;
    static constexpr float ShortRowHeight = 0.6f;
    static constexpr float NameHeight = 0.7f;
    static constexpr float Padding = 0.2f;
    /// The open animation's start scale and length.
    static constexpr float OpenScale = 0.5f, OpenSeconds = 0.2f;
    /// Seconds after OpenAndScalePanel that RefreshText runs.
    static constexpr double RefreshDelay = 0.1;

    // ---- parts, set by the template ----
    /// The frame, sized to FullSize() at each layout.
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::GameObject> topArrow, bottomArrow;
    engine::Handle<ZVText> enemyNameText;
    engine::Handle<engine::GameObject> abilityInfoGroup;
    engine::Handle<engine::GameObject> shortAbilityParent;
    engine::Handle<engine::GameObject> buffParent;
    engine::Handle<engine::GameObject> buffListItemContainer;
    engine::Handle<engine::GameObject> bottomSpacer;

    /// Fills the panel for `enemy` and parks it off screen; the layout follows on the next
    /// frames. O(rows).
    void Init(EnemyScript* enemy);
    /// Waits three frames, places the panel and springs it from half size; RefreshText
    /// 0.1 s after the call.
    void OpenAndScalePanel();
    /// The effect rows' texts, then the name's.
    void RefreshText();

    /// A drag on the effect list begins: the aimer stops and the hide timer with it.
    void BeginScroll();
    /// The drag ends: the aimer comes back (if the drag took it) and the hide timer restarts.
    void EndScroll();
    bool scrolling() const { return scrolling_; }

    /// Places the panel above the enemy (bottom arrow) or, when that would leave the stage's
    /// top, below it (top arrow); then the horizontal clamp.
    void SetPosition();
    /// Shows one arrow, clamps the panel to the stage's sides and points both arrows at the enemy.
    void SetArrowPosition(bool useTopArrow);
    void SetArrowsPosition(float x);

    // ---- read-only state ----
    EnemyScript* ShownEnemy() const;
    const std::vector<EnemyAbilityInfoItemScript*>& LongRows() const { return longAbilityInfoItemScripts; }
    std::vector<EnemyInfoShortItemScript*> ShortRows() const;
    const std::vector<BuffListItem*>& BuffRows() const { return buffs; }
    /// The frame's size once laid out.
    engine::Vec2 FullSize() const { return fullSize; }
    /// The effect list's height, and whether it scrolls (more than MaxFittedBuffs rows).
    float BuffListHeight() const { return buffListHeight; }
    bool BuffListScrolls() const { return buffListScrolls; }
    /// 1 at the top, 0 at the bottom.
    float BuffListScrollPosition() const { return buffScroll; }
    /// Moves the effect list by `delta` world units of drag (up shows later rows). O(rows).
    void ScrollBuffList(float delta);
    /// True when the world point lies on the effect list.
    bool IsOnBuffList(engine::Vec2 point) const;

    /// Puts every renderer of the panel on SortingLayer (rows are made with the default).
    void LiftRenderers();

    float arrowHeight = 0.26f;
    float panelHeight = 0;
    float yOffset = 0;


private:
    void ClearContent();
    /// The layout, one step a frame, on the routine scheduler.
    void StartLayout();
    void LayoutAbilities();
    void LayoutBuffs();
    void LayoutFull();
    void ApplyBuffScroll();

    engine::Handle<EnemyScript> enemyScript;
    engine::Handle<engine::GameObject> shortAbilityContainer;
    std::vector<EnemyAbilityInfoItemScript*> longAbilityInfoItemScripts;
    std::vector<BuffListItem*> buffs;
    std::vector<engine::Handle<engine::GameObject>> buffGOs;
    /// The content fitter: the list sizes itself to its rows.
    bool buffListFitsRows = true;
    bool buffListScrolls = false;
    float buffListHeight = 0;
    float buffScroll = 1;
    float abilitiesHeight = 0;
    engine::Vec2 fullSize{PanelWidth, 0};
    bool scrolling_ = false;
    bool aimerTakenByScroll = false;
    engine::RoutineHandle layoutRoutine, openRoutine, refreshRoutine;
};

}  // namespace Core
