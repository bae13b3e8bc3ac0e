#pragma once
// One hero tip as a row of a list (the objectives panel's tips): the hero's portrait, the
// tip's title and what it asks, and a go button that opens the hero's panel. The row stays
// after its go.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TipInfo.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class TipPanelListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HUD/TipPanelListItem";

    // ---- parts (set by the template) ----
    engine::Handle<engine::SpriteRenderer> portraitSprite;
    engine::Handle<ZVText> tipTitleText;
    engine::Handle<ZVText> tipDescriptionText;
    engine::Handle<engine::Clickable> goButton;

    void Init(const TipInfo& tipInfo);
    /// "TIP_DESC_" + the kind's name, localized, with the hero's name as {0} and, for a star, a
    /// rank or training, the star count, rank or level the step reaches as {1}; an unknown
    /// kind is logged and leaves the text as it was.
    static std::optional<std::string> Description(const TipInfo& tipInfo);

private:
    std::optional<TipInfo> tip;
    engine::Subscription click_;
};

/// Registers the row's template.
void RegisterTipPanelListItemTemplate();
