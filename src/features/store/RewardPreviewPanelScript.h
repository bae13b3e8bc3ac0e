#pragma once
// A panel of reward tiles laid out in rows of at most five, each popping in as it is placed.
// Its owner makes the tiles (CreateEntry) and hands them over to be laid out (DisplayEntries).

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class GameObject;
}
class BaseItem;
class RewardItemScript;

class RewardPreviewPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "RewardPreviewPanelPrefab";
    static constexpr int kMaxPerRow = 5;

    engine::Handle<engine::GameObject> rewardOrigin;
    std::string rewardTileTemplate;

    /// Nothing beyond the panel's own set-up.
    void Init(const std::string& levelID, std::function<void()> onConfirm);
    /// A new tile under the origin, filled with `item`; null when the template is missing.
    RewardItemScript* CreateEntry(const BaseItem& item);
    /// Rows of ceil(n / 5), as many tiles per row as fill them evenly, centred on the origin.
    void DisplayEntries(const std::vector<RewardItemScript*>& tiles);
};

/// Registers the panel's template. Once at start-up.
void RegisterRewardPreviewPanelTemplate();
