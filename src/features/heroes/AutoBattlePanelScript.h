#pragma once
// The auto-battle panel: offered in place of the stage panel for a campaign or timed-event stage
// the player has mastered (won with full stars), and for a completed tower stage. A row of options ("OFF" and three counts) picks how many
// wins the server should simulate; the main button then opens the stage panel (OFF) or asks
// for that many battles, each paid with the stage's energy and, until the infinity stone is
// owned, a time stone (a heroic stage also counts them against its daily cap). The counts shown
// are capped by what the player can pay; with nothing payable the button leads to what lacks.
//
// A tower's battles cost one of its attempts each (and the time stone) and are limited by the
// attempts left; an event stage's cost its event's energy, and its panel closes itself at the
// event's end. The chosen option is remembered per mode in the options. A campaign panel
// keeps the stage's key and looks the record up on use; a tower panel keeps a copy of the
// stage (ladders never change); an event panel shares the event model's record, whose limited
// reward shrinks as it is collected.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/foundation/ScheduledCallback.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/CampaignStageKey.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CampaignStageInfo;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}
class Item;
class ServerResponse;
class ItemDisplayScript;
class ZVText;

class AutoBattlePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/AutoBattlePanel";
    static constexpr int kOptionCount = 4;
    /// The counts of each option; option 0 is "OFF".
    static constexpr int campaignAutoBattleAttemptsDefine[kOptionCount] = {0, 1, 3, 10};
    static constexpr int campaignHeroicAutoBattleAttemptsDefine[kOptionCount] = {0, 1, 2, 3};
    static constexpr int dungeonAutoBattleAttemptsDefine[kOptionCount] = {0, 1, 2, 4};
    static constexpr int generalizedEventAutoBattleAttemptsDefine[kOptionCount] = {0, 1, 2, 3};
    using EventStagePtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>;

    // ---- set by the template ----
    engine::Handle<ZVText> rewardsLabel;
    engine::Handle<engine::Clickable> autoBattleButton;
    engine::Handle<engine::SpriteRenderer> autoBattleButtonSprite;
    engine::Handle<ZVText> autoBattleButtonText;
    engine::Handle<ZVText> autoBattleButtonCostText;
    std::vector<engine::Handle<engine::Clickable>> autoBattleAttemptsButtons;
    std::vector<engine::Handle<engine::GameObject>> autoBattleAttemptsSelectedSprite;
    std::vector<engine::Handle<ZVText>> autoBattleAttemptsTexts;
    engine::Handle<engine::GameObject> rewardsParentTransform;

    /// The panel of a campaign stage; once, by the factory.
    void Init(const CampaignStageKey& stageKey);
    /// The panel of a tower stage; once, by the factory.
    void Init(const DungeonStageInfo& stage);
    /// The panel of a timed event's stage; once, by the factory. Nothing for a null stage.
    void Init(EventStagePtr stage);
    /// Recomputes the option labels, the count and the main button.
    void RefreshAutoBattle();
    /// Selects option `buttonIndex`, remembers it and refreshes.
    void AutoBattleAttemptsButtonClicked(int buttonIndex);
    /// The main button.
    void AutoButtonClicked();
    /// Asks the server for `attempts` battles under a dimming blocker.
    void DoAutoBattle(int attempts);
    /// One tile per first-time reward (when given), one per limited reward, then one per farm reward.
    void SetUpRewards(const std::vector<Item>& rewards, const std::vector<Item>& farmRewards,
                      bool giveFirstTimeRewards, const std::vector<Item>& limitedRewards = {});
    /// The event stage's tiles: first clears while it is not completed, its limited reward
    /// while some is left, its farm rewards.
    void SetUpGeneralizedEventRewards(const GeneralizedEvents::GeneralizedEventStageInfo& stage);
    engine::Clickable* GetAutoBattleButton() const;

    /// The battles a request would ask for at this moment, and the count of the selected option.
    int AutoBattleAttempts() const { return autoBattleAttempts; }
    int TargetAutoBattleAttempts() const { return targetAutoBattleAttempts; }
    int SelectedIndex() const { return autoBattleAttemptsIndex; }
    /// The battles the player can pay now, at most the largest option (MaxBattles).
    int MaxBattles() const;
    /// The tower's: at most its attempts left and, without the infinity stone, the time stones.
    int MaxDungeonBattles() const;
    /// The event stage's: at most what the event's energy pays for and, without the infinity
    /// stone, the time stones.
    int MaxGeneralizedEventBattles() const;
    GameType Mode() const { return gameType; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CampaignStageInfo* Stage() const;
    /// The option labels, the count and the main button of the mode, from its limit, its
    /// energy text sprite and its energy per battle.
    void RefreshWith(int max, const char* energySprite, int energyPerBattle, std::string buttonSuffix);
    /// The set-up every mode shares once its stage is known.
    void CommonSetUp();
    const int* OptionTable() const;
    void CreateEntry(const Item& item);
    void OpenWhatIsLacking();
    void OnAutoBattleReply(const ServerResponse& response, const std::vector<Item>& rewards,
                           const std::vector<Item>& levelUpRewards);

    GameType gameType = GameType::MainGame;
    std::optional<CampaignStageKey> stageKey;
    std::optional<DungeonStageInfo> dungeonStageInfo;
    EventStagePtr generalizedEventStageInfo;
    /// Closes an event's panel at the event's end.
    ScheduledCallback eventEndCallback;
    int autoBattleAttempts = 0;
    int targetAutoBattleAttempts = 0;
    int autoBattleAttemptsIndex = 0;
    std::vector<engine::Handle<ItemDisplayScript>> itemScripts;
    int barDisplayID = TopPlayerBarScript::kNoDisplayOptionId;
    int screenBlockerId = 0;
    std::vector<engine::Subscription> subscriptions;
};

/// Registers the panel's template. Once at start-up.
void RegisterAutoBattlePanelTemplate();
