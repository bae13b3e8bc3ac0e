#pragma once
// The reward finder's rows of the stages that give the sought item, made by the modes that own
// them: the campaign's stage rows, the towers' and the timed events'. Those features build on the
// store, so the finder includes none of them: the composition installs the rows at start-up
// (RegisterGameHooks). A mode whose row is not installed lists no row.

#include <memory>

namespace engine {
class GameObject;
}  // namespace engine
class CampaignStageInfo;
struct DungeonStageInfo;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}  // namespace GeneralizedEvents

struct RewardFindRows {
    using EventStage = std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>;

    /// The templates of the campaign's, the towers' and the timed events' stage rows.
    const char* campaignTemplate = nullptr;
    const char* dungeonTemplate = nullptr;
    const char* eventTemplate = nullptr;
    /// Each shows its stage on a row made from its template, in find mode (the row's own
    /// button leads to the stage); false when the row is not the mode's.
    bool (*showCampaign)(engine::GameObject& row, const CampaignStageInfo& stage) = nullptr;
    bool (*showDungeon)(engine::GameObject& row, const DungeonStageInfo& stage) = nullptr;
    bool (*showEvent)(engine::GameObject& row, const EventStage& stage) = nullptr;
    /// A campaign row plays its stars' animation again (on the return from a battle).
    void (*animateCampaignStars)(engine::GameObject& row) = nullptr;

    /// The installed rows: wiring the composition sets once at start-up, the same for every run.
    static RewardFindRows& Installed() {
        static RewardFindRows rows;
        return rows;
    }
};
