#pragma once
// The shard dust panel: a hero at the star cap can use no more shards, so the panel offers to
// turn all of them into shard dust on the game server. It shows the shard count (one shard
// gives one dust in what it shows), sends one request keyed by the hero's uuid and closes at
// once; the reply alone moves shards and dust (its "transaction"), so a refused request
// leaves the models as they were and tells the player with the error panel.
//
// The dimmed input blocker taken for the request outlives the panel: the reply hands it back.
// The reply handler therefore captures nothing of the panel.

#include <string>

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

class HeroData;
class HeroShardVisualsScript;
class ServerResponse;

class DustShardPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/DustShardPanel";

    // ---- set by the template ----
    engine::Handle<ZVText> heroShardAmountText;
    engine::Handle<HeroShardVisualsScript> heroShardSprite;
    engine::Handle<ZVText> shardDustAmountText;
    engine::Handle<ZVText> confirmationText;
    engine::Handle<ZVText> dustShardButtonText;
    engine::Handle<engine::Clickable> dustShardButton;
    engine::Handle<engine::SpriteRenderer> dustShardButtonSprite;

    /// Fills the panel for the hero and binds the dust button (disabled below one shard).
    void InitPanel(const HeroData& heroData);
    /// The reply of a dust request: hands back the blocker, then applies the granted
    /// transaction, or shows the error panel when the request failed.
    static void DustShardsReplyHandler(const ServerResponse& response, int screenBlockerId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DustShards();

    std::string heroID;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    int screenBlockerId = 0;
    engine::Subscription dustClick_;
};

/// Registers the panel's template. Once at start-up.
void RegisterDustShardPanelTemplate();
