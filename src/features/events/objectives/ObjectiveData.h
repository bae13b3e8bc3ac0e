#pragma once
// One objective of the player: a definition from a built-in document (target, start, argument,
// rewards) joined with the player's state (claimed or not), as an instance of the kind its
// requirement word names. The kind decides how progress is measured, the text and icon that
// describe it, whether it shows yet and where its Go button leads.
//
// Progress is computed by the kind when it is made and at every refresh; only IsClaimed,
// Progress and OldProgress change after creation. The shown numbers count from the start:
// an objective from 10 to 20 at progress 15 reads "5 of 10".

#include <string>
#include <utility>
#include <vector>

#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"

namespace Objectives {

ZV_ENUM(ObjectiveDisplayType, int, Icon = 0, Shard = 1)
ZV_ENUM(ObjectiveDisplayCollection, int, Hud3 = 0, Objective = 1, HeroTags = 2)

/// A sprite: the collection it lies in and its name.
using ObjectiveSprite = std::pair<ObjectiveDisplayCollection, std::string>;

/// What a kind is made with.
struct ObjectiveDefinition {
    std::string objectiveId;
    double requirementStart = 0;
    double requirementAmount = 0;
    std::vector<Item> rewards;
    std::string requirementType;
    std::string requirementId;
    std::string prerequisiteId;
    std::string objectiveType;
    bool claimed = false;
};

class ObjectiveData {
public:
    static constexpr const char* OBJECTIVES_PREFIX = "OBJECTIVES_";
    static constexpr const char* DESCRIPTION_SUFFIX = "_DESC";
    static constexpr const char* HERO_TAG_PREFIX = "HERO_TAG_";
    /// The least a bar shows, so an objective never reads as empty.
    static constexpr double MIN_BAR_FRACTION = 0.017;
    static constexpr const char* DAILY = "daily_objectives";
    static constexpr const char* PROGRESSION = "progression_objectives";
    static constexpr const char* TRAIT = "trait_objectives";

    explicit ObjectiveData(ObjectiveDefinition definition);
    virtual ~ObjectiveData() = default;
    ObjectiveData(const ObjectiveData&) = delete;
    ObjectiveData& operator=(const ObjectiveData&) = delete;

    /// Runs Init and computes the first progress; the factory calls it right after making the kind.
    void Start();

    std::string RequirementType;
    std::string RequirementId;
    std::string PrerequisiteId;
    std::string ObjectiveId;
    std::string ObjectiveType;
    double RequirementStart = 0;
    double RequirementAmount = 0;
    double Progress = 0;
    double OldProgress = 0;
    bool IsClaimed = false;
    const std::vector<Item>& Rewards() const { return rewards; }

    // ---- what a kind decides ----
    virtual ObjectiveDisplayType DisplayType() const { return ObjectiveDisplayType::Icon; }
    virtual bool HasGoFunctionality() const { return true; }
    virtual bool IsZeroIndexed() const { return true; }
    /// True for a kind whose progress is a total another screen shows (the campaign's stars,
    /// the player's level): its row reads that total and the goal itself, as the map and the
    /// profile do, never the stretch from the link's start.
    virtual bool ShowsTotal() const { return false; }
    virtual void Init() {}
    /// Leads the player where the objective advances; true when it navigated.
    virtual bool HandleGoButton() { return true; }
    virtual bool UseMultiLineDescription() const { return false; }
    virtual std::string GetObjectiveDescription() const = 0;
    virtual std::string GetObjectiveDescriptionTop() const { return {}; }
    virtual std::string GetObjectiveDescriptionBottom() const { return {}; }
    virtual ObjectiveSprite GetObjectiveSprite() const;
    /// The day's counter of the word for a daily objective, 0 for any other.
    virtual double GetProgress() const;
    virtual bool CanShow() const { return true; }

    // ---- shared rules ----
    bool IsDaily() const { return ObjectiveType == DAILY; }
    /// The amount less the start, plus 1 for a kind that counts from 1; the amount itself for
    /// a kind that shows a total. DisplayProgress likewise.
    double DisplayRequirements() const;
    double DisplayProgress() const;
    bool CanClaim() const { return !IsClaimed && RequirementAmount <= Progress; }
    /// 1 when claimed; else (Progress - start) / max(amount, 1), within [MIN_BAR_FRACTION, 1],
    /// the start 0 for a kind that shows a total.
    double GetProgressPercentage() const;
    /// OldProgress takes Progress, then Progress the kind's new value (or `progress`).
    void UpdateProgress();
    void UpdateProgress(double progress);
    /// Takes `other`'s progress; with `alsoUpdateNewData` hands the resulting pair back to it.
    void UpdateProgress(ObjectiveData& other, bool alsoUpdateNewData);
    void SetClaimed(bool claimed) { IsClaimed = claimed; }

    /// "OBJECTIVES_<word>_DESC", pluralized by the shown requirement, with it as {0}.
    std::string GetObjectiveDescriptionWithRequirementCount() const;
    /// The same key without arguments.
    std::string GetObjectiveDescriptionWithoutRequirementCount() const;
    /// "OBJECTIVES_<word>_DESC".
    std::string DescriptionKey() const;

private:
    std::vector<Item> rewards;
};

}  // namespace Objectives
