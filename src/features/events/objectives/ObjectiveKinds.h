#pragma once
// The objective kinds, one per requirement word, and the registry that makes them.
//
// Most kinds differ only in constants (their word, icon, text form, Go action and what they
// count), so they are rows of one table read by TableObjectiveData. The kinds with rules of
// their own are classes: the stage kinds (an area's stages, a dungeon stage, "any stage"),
// the trait kinds (kills a skill or an effect makes against enemy kinds), the hero kinds
// (shown with the named hero's shard) and the currency kinds (an item word).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/features/events/objectives/ObjectiveData.h"

class HeroData;

namespace Objectives {

/// Where a Go button leads. The guild and the tournament have no screen in this game's menus,
/// so their objectives show no Go button (GoLeadsSomewhere).
ZV_ENUM(ObjectiveGo, int, None = 0, LatestStage, StarsStage, AutoBattle, HeroicStage, StoreDailyDeal, StoreChests, HeroTab,
        GuildTab, Gauntlet, Tournament, Account)

/// False for a Go whose screen the menus lack.
bool GoLeadsSomewhere(ObjectiveGo go);
/// What a table kind counts: the day's counter, or a total the player holds.
ZV_ENUM(ObjectiveCount, int, DailyCounter = 0, PlayerLevel, QuestPoints, CampaignStars, StageCompletions)
/// How a table kind words itself.
ZV_ENUM(ObjectiveText, int, WithCount = 0, Plain, CountAndArgument)
/// When a table kind shows.
ZV_ENUM(ObjectiveShow, int, Always = 0, FromShopLevel, UpToMaxPlayerLevel, UpToCampaignStars)

/// One table kind.
struct ObjectiveKindRow {
    std::string_view word;
    ObjectiveCount count;
    ObjectiveText text;
    ObjectiveDisplayCollection collection;
    std::string_view sprite;
    ObjectiveGo go;
    bool zeroIndexed = true;
    ObjectiveShow show = ObjectiveShow::Always;
};

/// The table kinds, by word.
const std::vector<ObjectiveKindRow>& ObjectiveKindRows();

class TableObjectiveData : public ObjectiveData {
public:
    TableObjectiveData(ObjectiveDefinition definition, const ObjectiveKindRow& row)
        : ObjectiveData(std::move(definition)), row_(row) {}

    bool HasGoFunctionality() const override { return GoLeadsSomewhere(row_.go); }
    bool IsZeroIndexed() const override { return row_.zeroIndexed; }
    bool ShowsTotal() const override { return row_.count != ObjectiveCount::DailyCounter; }
    bool HandleGoButton() override;
    std::string GetObjectiveDescription() const override;
    ObjectiveSprite GetObjectiveSprite() const override { return {row_.collection, std::string(row_.sprite)}; }
    double GetProgress() const override;
    bool CanShow() const override;

private:
    const ObjectiveKindRow& row_;
};

/// "CompleteStage" and "CompleteStageDungeon": RequirementId is "Campaign", "Dungeon",
/// "Gauntlet" (any stage of that mode), an area and stage index joined by "-" (with an
/// objective id containing "Area") or a dungeon id and stage index ("DungeonWorld...").
class CompleteStageObjectiveData : public ObjectiveData {
public:
    static constexpr std::string_view RequirementTypeTag = "CompleteStage";
    using ObjectiveData::ObjectiveData;

    void Init() override;
    double GetProgress() const override;
    std::string GetObjectiveDescription() const override;
    ObjectiveSprite GetObjectiveSprite() const override;
    bool HandleGoButton() override;
    bool CanShow() const override;

    int areaIndex = -1;
    int stageIndex = -1;

protected:
    bool IsAreaObjective() const;
    /// True for the dungeon kind, which pluralizes its "any stage" text and always shows.
    virtual bool IsDungeonKind() const { return false; }
};

class CompleteStageDungeonObjectiveData : public CompleteStageObjectiveData {
public:
    static constexpr std::string_view RequirementTypeTag = "CompleteStageDungeon";
    using CompleteStageObjectiveData::CompleteStageObjectiveData;
    double GetProgress() const override;

protected:
    bool IsDungeonKind() const override { return true; }
};

/// "SkillKillsEnemy" and "EffectKillsEnemy": RequirementId is a skill (or effect) name and
/// the enemy base types whose kills count, joined by ".".
class KillsEnemyObjectiveData : public ObjectiveData {
public:
    KillsEnemyObjectiveData(ObjectiveDefinition definition, bool byEffect)
        : ObjectiveData(std::move(definition)), byEffect_(byEffect) {}

    void Init() override;
    bool UseMultiLineDescription() const override { return true; }
    std::string GetObjectiveDescription() const override;
    std::string GetObjectiveDescriptionTop() const override;
    std::string GetObjectiveDescriptionBottom() const override;
    ObjectiveSprite GetObjectiveSprite() const override { return {ObjectiveDisplayCollection::Hud3, "iconQuestPoint"}; }
    double GetProgress() const override;
    bool CanShow() const override;
    bool HandleGoButton() override;

    /// The skill's (or effect's) name; empty when RequirementId is malformed.
    const std::string& Name() const { return name_; }
    const std::vector<std::string>& EnemyBaseTypes() const { return enemyBaseTypes_; }

private:
    std::string LocalizedSkillName() const;
    bool byEffect_;
    std::string name_;
    std::vector<std::string> enemyBaseTypes_;
};

/// The hero kinds ("LevelUpHero", "RankUpHero", "StarUpHero", "EquipRunes"): a named hero's
/// shard, or the hero icon for any hero.
class HeroObjectiveData : public ObjectiveData {
public:
    HeroObjectiveData(ObjectiveDefinition definition, bool alwaysIcon)
        : ObjectiveData(std::move(definition)), alwaysIcon_(alwaysIcon) {}

    ObjectiveDisplayType DisplayType() const override;
    std::string GetObjectiveDescription() const override;
    ObjectiveSprite GetObjectiveSprite() const override;
    double GetProgress() const override;
    /// Opens the hero tab and the information panel of the named hero (or of the hero the
    /// kind picks); a level-up objective opens the hero's potions as well.
    bool HandleGoButton() override;
    /// The hero a Go opens when no hero is named; null without unlocked heroes.
    HeroData* GetHeroBasedOnRequirementType() const;

private:
    bool alwaysIcon_;
};

/// "CollectCurrency" and "SpendCurrency": RequirementId is an item word.
class CurrencyObjectiveData : public ObjectiveData {
public:
    CurrencyObjectiveData(ObjectiveDefinition definition, bool spend)
        : ObjectiveData(std::move(definition)), spend_(spend) {}

    /// Spending leads to the store; collecting to where the item is won, when the menus have it.
    bool HasGoFunctionality() const override;
    std::string GetObjectiveDescription() const override;
    ObjectiveSprite GetObjectiveSprite() const override;
    bool HandleGoButton() override;

private:
    bool spend_;
};

/// Makes the kind of a requirement word; null for a word no kind registers.
class ObjectiveKindRegistry {
public:
    using Maker = std::function<std::unique_ptr<ObjectiveData>(ObjectiveDefinition)>;
    /// Every kind, each word once; a duplicate or empty word is logged and left out.
    ObjectiveKindRegistry();
    std::unique_ptr<ObjectiveData> Make(ObjectiveDefinition definition) const;
    bool Knows(std::string_view word) const { return makers_.find(word) != makers_.end(); }

private:
    void Add(std::string_view word, Maker maker);
    std::map<std::string, Maker, std::less<>> makers_;
};

}  // namespace Objectives
