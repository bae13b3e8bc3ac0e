#pragma once
// The panel that buys today's dungeon attempts again: tower attempt tokens are spent first,
// diamonds are the backup. It shows the dungeon's no-attempts text, the resets left today and
// the price; buying asks the server ("/dungeon/reset_attempts") under a dimming blocker, and
// the accepted reply applies what was spent and refills every dungeon open today. A refused
// reply restarts the game with its error, the model left unchanged.

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

class CostContainerScript;
class ServerResponse;

class DungeonAttemptResetPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/DungeonAttemptResetPanel";

    // ---- set by the template ----
    engine::Handle<ZVText> topDescription;
    engine::Handle<ZVText> bottomDescription;
    engine::Handle<engine::Clickable> buyButton;
    engine::Handle<CostContainerScript> costContainerScript;

    void InitPanel(const std::string& dungeonId, std::function<void()> onReset);
    /// The reply of a reset: hands back the blocker, then applies it or restarts the game.
    void ResetReplyHandler(const ServerResponse& response);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Buy();

    std::function<void()> onReset;
    int topBarDisplayToken = TopPlayerBarScript::kNoDisplayOptionId;
    int screenBlockerId = 0;
    engine::Subscription buyClick;
};

/// Registers the panel's template. Once at start-up.
void RegisterDungeonAttemptResetPanelTemplate();
