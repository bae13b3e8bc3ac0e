#pragma once
// The value key of one campaign stage: area, difficulty and stage index, each 0-based as the
// layout, the saves and the server count them (texts for the player count from 1).
//
// A plain value rather than a subclass of the modes' polymorphic StageKey base: keys are
// compared by value everywhere, two keys built apart for the same stage are equal, and a
// literal key (a tutorial's stage) can be a constant.

#include <cstdint>
#include <functional>
#include <string>

struct CampaignStageKey {
    int AreaIndex = 0;
    int DifficultyIndex = 0;
    int StageIndex = 0;

    friend bool operator==(const CampaignStageKey&, const CampaignStageKey&) = default;

    /// ((17 x 23 + area) x 23 + difficulty) x 23 + stage in wrapping 32-bit arithmetic, that is
    /// 206839 + 529 x area + 23 x difficulty + stage.
    constexpr int32_t GetHashCode() const {
        uint32_t hash = 17u * 23u + uint32_t(AreaIndex);
        hash = hash * 23u + uint32_t(DifficultyIndex);
        hash = hash * 23u + uint32_t(StageIndex);
        return int32_t(hash);
    }
    /// "[area-difficulty-stage]" with the 0-based indices; for log lines only.
    std::string ToString() const {
        return "[" + std::to_string(AreaIndex) + "-" + std::to_string(DifficultyIndex) + "-" +
               std::to_string(StageIndex) + "]";
    }
};

template <>
struct std::hash<CampaignStageKey> {
    size_t operator()(const CampaignStageKey& key) const noexcept { return size_t(uint32_t(key.GetHashCode())); }
};
