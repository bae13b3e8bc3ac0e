#pragma once
// The progress section at the top of the reward finder: what is sought (a hero's shards or a
// rune) and how far the player is toward the amount needed, as "owned/required" and a bar.
// The finder calls Init and then RefreshData on the section that fits the item's kind; each
// section follows its model's events while it lives, so the count moves as items arrive.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class HeroShardVisualsScript;
class RuneBaseUISetter;
class ZVText;

class RewardInfoSection : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::GameObject> barContainerGo;
    /// The bar's fill: its x scale is the share owned.
    engine::Handle<engine::SpriteRenderer> barProgressSprite;
    engine::Handle<ZVText> countText;

    /// Keeps the amount needed; the bar shows unless `shouldHideProgress`. The id is the
    /// derived sections' business.
    virtual void Init(const std::string& id, int numRequired, bool shouldHideProgress);
    /// Redraws the progress from the model.
    virtual void RefreshData() = 0;
    /// "{owned}/{required}" and the bar, full once the amount is reached (0 of 0 too).
    /// Nothing while the progress is hidden.
    void SetFindProgressBar(int numPossessed);

    int NumRequired() const { return numRequired; }
    bool ShouldHideProgress() const { return shouldHideProgress; }

protected:
    int numRequired = 0;
    bool shouldHideProgress = false;
};

/// A hero's shards: the shard icon, the hero's name and stars; the amount needed is the
/// hero's next star requirement, read anew on every refresh.
class ShardInfoSection : public RewardInfoSection {
public:
    engine::Handle<HeroShardVisualsScript> shardIcon;
    engine::Handle<ZVText> heroNameText;
    std::vector<engine::Handle<engine::GameObject>> stars;

    void Init(const std::string& id, int numRequired, bool shouldHideProgress) override;
    void RefreshData() override;
    const std::string& HeroId() const { return heroId; }

private:
    void HandleHeroDataChanged(const HeroData& hero);

    std::string heroId;
    std::vector<engine::Subscription> heroEvents_;
};

/// A rune: its badge, name and rarity, against the owned count of the rune model.
class RuneInfoSection : public RewardInfoSection {
public:
    engine::Handle<RuneBaseUISetter> runeBaseUISetter;
    engine::Handle<ZVText> runeNameText;
    engine::Handle<ZVText> runeRarityText;

    void Init(const std::string& id, int numRequired, bool shouldHideProgress) override;
    void RefreshData() override;
    const std::string& RuneId() const { return runeId; }

private:
    void RuneChangeHandler(const std::string& changedRuneId);

    std::string runeId;
    engine::Subscription runeChanged_;
};
