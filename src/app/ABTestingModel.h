#pragma once
// The player's groups in the server's running experiments, and the one question the battle
// asks of them: whether the aiming hint is on for this battle.
//
// The groups come only from the server's "sync_data" ("ab_testing"); nothing is saved, so
// until the first sync of a run every group is its first value and the hint is off. The
// hint ends for good once the player has unlocked the first stage of the fifth campaign
// area: the check runs when the game has loaded, and then at each campaign stage's unlock.

#include <string_view>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/GameType.h"
#include "src/model/CampaignStageKey.h"
#include "src/model/StageRef.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

class ABTestingModel : public MonoSingleton<ABTestingModel>, public ISavableGame {
public:
    ZV_NESTED_ENUM(UpgradeFlowAbTestGroups, int, Control = 0, UpgradePanel = 1, UpgradeFlow = 2)
    ZV_NESTED_ENUM(HintAimerTestGroups, int, Control = 0, Enabled = 1)
    ZV_NESTED_ENUM(OpeningSequenceAbTestGroups, int, Control = 0, NoOpeningSequence = 1)

    /// Keys of the "ab_testing" object in the server's sync data.
    struct SyncTags {
        static constexpr std::string_view AB_TESTING = "ab_testing";
        static constexpr std::string_view UPGRADE_PANEL_AB = "UpgradeButton";
        static constexpr std::string_view HINT_AIMER = "HintAimer";
        static constexpr std::string_view OPENING_SEQUENCE = "OpeningSequence";
    };

    /// The first campaign stage's id.
    static constexpr std::string_view HINT_AIMER_FIRST_STAGE_KEY = "Area00Stage00";
    static constexpr bool HINT_AIMER_ALWAYS_ON = false;
    static constexpr CampaignStageKey HINT_AIMER_FIRST_STAGE{0, 0, 0};
    /// Once this stage is unlocked the aiming hint is off for good.
    static constexpr CampaignStageKey HINT_AIMER_DISABLE_STAGE{4, 0, 0};

    UpgradeFlowAbTestGroups UpgradeFlowAbTestGroup = UpgradeFlowAbTestGroups::Control;
    bool IsFirstUpgradeWithFlow = false;
    HintAimerTestGroups HintAimerTestGroup = HintAimerTestGroups::Control;
    OpeningSequenceAbTestGroups OpeningSequenceAbTestGroup = OpeningSequenceAbTestGroups::Control;

    // ---- ISavableGame ----
    /// Reads the groups from the "ab_testing" object, each defaulting as the server's
    /// absent key means; without the object nothing changes.
    void Sync(const engine::Dictionary& serverData) override;
    /// The groups are not saved: both do nothing.
    void Save(SaveDict<ISavableGame>&) override {}
    void Load(const SaveDict<ISavableGame>&) override {}
    std::string_view SaveName() const override { return "ABTestingModel"; }

    /// True in a campaign battle (of this game type and stage) of a player in the hint group,
    /// except in the first stage for a player without the opening sequence until that stage has
    /// been completed once.
    bool ShouldTurnHintAimerOn(GameType gameType, const StageRef& stage) const;
    /// The hero upgrade screens call this after an upgrade through the upgrade flow.
    void SignalUpgradingHeroThroughFlow() { IsFirstUpgradeWithFlow = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameLoaded();

    engine::Subscription gameLoadedSubscription_;
    /// Held until the stage that ends the hint unlocks.
    engine::Subscription stageUnlockSubscription_;
};
