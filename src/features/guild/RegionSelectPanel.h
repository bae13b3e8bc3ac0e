/*
 * Declares the chooser panel and its row type. A row knows nothing of the panel: it holds a code
 * and an action, and the panel supplies the action when it makes the row.
 */
#pragma once
// The chooser of a guild region: one row per code of GuildRegions, striped; a tap hands the
// row's code to the action and closes the chooser.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class RegionItem : public engine::Component {
public:
    static constexpr engine::Color evenColour{0.97f, 0.95f, 0.91f, 1};
    static constexpr engine::Color oddColour{0.92f, 0.88f, 0.81f, 1};

    engine::Handle<engine::SpriteRenderer> flag, background;
    engine::Handle<ZVText> nameText;
    engine::Handle<engine::Clickable> button;

    // Until this has run the row has no action, and a tap only plays the sound.
    void Init(bool isEvenRow, std::string region, std::function<void(RegionItem&, const std::string&)> selectedAction);
    const std::string& Region() const { return region; }

protected:
    void Awake() override;

private:
    std::string region;
    std::function<void(RegionItem&, const std::string&)> selectedAction;
    engine::Subscription click;
};

class RegionSelectPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/RegionSelectPanel";
    static constexpr const char* kRowTemplate = "Prefabs/Guild/RegionItem";

    engine::Handle<engine::GameObject> content;

    void Init(std::function<void(const std::string&)> onClickedAction);
    const std::vector<engine::Handle<RegionItem>>& Rows() const { return rows; }

private:
    // Empty is allowed: a tap then just closes the chooser.
    std::function<void(const std::string&)> onClickedAction;
    // In the order of the region codes, without those whose row could not be made, so an index
    // here need not match an index into the codes.
    std::vector<engine::Handle<RegionItem>> rows;
};
