#pragma once
// What the gauntlet map is drawn with: terrain decorations, one object per node and a path
// from every node to each of its children. Map documents give positions and sizes in
// hundredths of a layout unit; an object is placed at (X, Y) / 100 on the map picture, Z
// nearer the camera, and scaled so that it covers (XSize, YSize) / 100.
//
// A node object shows one of three markers (locked, unlocked, completed) and follows every
// update of its node; its sprites are chosen once, when it is made, so a later change of a
// stage's effect moves only the markers. A path is drawn in the active colours once the node it
// leads to is unlocked or completed.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/GauntletInfoDocs.h"

namespace engine {
class Clickable;
class GameObject;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine
class GauntletNodeInfo;
class GauntletStageNodeInfo;

/// The sprites' collection of the gauntlet's art.
inline constexpr const char* kGauntletSpriteCollection = "Gauntlet";

class GauntletMapObject : public engine::Component {
public:
    /// Places and scales the object on the map picture.
    virtual void Init(const GauntletMapObjectsInfo& gauntletMapObjectInfo);
    const GauntletMapObjectsInfo& Info() const { return mapObjectInfo; }

protected:
    GauntletMapObjectsInfo mapObjectInfo;
};

class GauntletMapTerrainObject : public GauntletMapObject {
public:
    engine::Handle<engine::SpriteRenderer> terrainSprite;

    /// Places it and shows the sprite its ID names.
    void Init(const GauntletMapObjectsInfo& gauntletMapObjectInfo) override;
};

class GauntletMapNodeObject : public GauntletMapObject {
public:
    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> tapItem;
    engine::Handle<engine::GameObject> lockedMarker;
    engine::Handle<engine::GameObject> completedMarker;
    engine::Handle<engine::GameObject> unlockedMarker;
    engine::Handle<engine::SpriteRenderer> completedIconSprite;
    engine::Handle<engine::SpriteRenderer> nodeSprite;
    engine::Handle<engine::GameObject> selectionBackground;

    using GauntletMapObject::Init;
    /// Places the object, takes its node's sprites and markers and follows its updates.
    virtual void Init(const GauntletMapObjectsInfo& gauntletMapObjectInfo, std::shared_ptr<GauntletNodeInfo> node);
    /// Shows the completed, else the unlocked, else the locked marker.
    void SetActiveVisuals();
    /// The completed icon over the node once it is done.
    void SetCompletedVisuals();
    void OnGauntletNodeInfoUpdated(const std::string& nodeID);
    /// Tells the model the player tapped this node.
    void FireGauntletNodeOnClickDelegate();
    /// Shows the selection background exactly when `nodeID` is this node's.
    virtual void OnGauntletNodeClickedHandler(const std::string& nodeID);
    const std::shared_ptr<GauntletNodeInfo>& NodeInfo() const { return gauntletNodeInfo; }
    bool IsSelected() const;

protected:
    /// Chooses the node's sprites; the base keeps the template's.
    virtual void SetNodeSprites() {}

    std::shared_ptr<GauntletNodeInfo> gauntletNodeInfo;

private:
    engine::Subscription nodeUpdated;
    engine::Subscription nodeClicked;
    engine::Subscription tapped;
};

class GauntletStageNodeObject : public GauntletMapNodeObject {
public:
    static constexpr std::string_view GAUNTLET_STAGE_NODE_BASE_STRING = "gauntlet_node_stage_";
    static constexpr std::string_view GAUNTLET_STAGE_ICON_COMPLETED_BASE_STRING = "gauntlet_stageIcon_off_";
    static constexpr std::string_view GAUNTLET_STAGE_NODE_BOSS_STRING = "Boss";

    engine::Handle<engine::GameObject> bossSelectionBackground;

    void OnGauntletNodeClickedHandler(const std::string& nodeID) override;
    /// "Boss" for a boss stage, else the name of the stage's effect ("None" without one).
    static std::string SpriteSuffix(const GauntletStageNodeInfo& node);

protected:
    void SetNodeSprites() override;
};

class GauntletMerchantNodeObject : public GauntletMapNodeObject {
public:
    static constexpr std::string_view GAUNTLET_NODE_BASE_STRING = "gauntlet_node_";
    static constexpr std::string_view GAUNTLET_NODE_ICON_COMPLETED_BASE_STRING = "gauntlet_nodeIcon_off_";

protected:
    void SetNodeSprites() override;
};

class GauntletPath : public engine::Component {
public:
    static constexpr float FRONT_LINE_WIDTH_MULT = 0.15f;
    static constexpr float BACK_LINE_WIDTH_MULT = 0.25f;
    static constexpr float Z_POSITION_OFFSET = 0.2f;
    static constexpr engine::Color FRONT_LINE_ACTIVE_COLOR{0.9f, 0.825f, 0.6f, 1};
    static constexpr engine::Color BACK_LINE_ACTIVE_COLOR{0.165f, 0.1f, 0.05f, 1};
    static constexpr engine::Color FRONT_LINE_INACTIVE_COLOR{0.04f, 0.01f, 0, 1};
    static constexpr engine::Color BACK_LINE_INACTIVE_COLOR{0.39f, 0.3f, 0.18f, 1};

    // ---- parts (set by the template) ----
    engine::Handle<engine::LineRenderer> frontLine;
    engine::Handle<engine::LineRenderer> backLine;

    /// Draws the path from its origin to `endPosition` (in map units) and follows the node it
    /// leads to.
    void Init(std::shared_ptr<GauntletNodeInfo> endNodeInfo, engine::Vec3 endPosition);
    void SetLineColours();
    void OnGauntletNodeInfoUpdated(const std::string& nodeID);
    bool IsActive() const;

private:
    static void SetInitialLinePosition(engine::LineRenderer& lineRenderer, engine::Vec3 endPosition);

    std::shared_ptr<GauntletNodeInfo> endNodeInfo;
    engine::Subscription nodeUpdated;
};
