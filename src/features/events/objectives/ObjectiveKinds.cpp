/*
 * Builds objectives from their definitions and answers, per kind, how far the player is, whether
 * and how the objective shows, and where Go leads. ObjectiveKindRegistry maps a requirement word
 * to a maker; Make runs the maker and then starts the object. Kinds that differ in data alone
 * share TableObjectiveData, driven by a static row, while stage, trait, hero and currency kinds
 * have classes that read meaning out of RequirementId. Progress and visibility come from the model
 * singletons at the time of the call, with a neutral answer when a model is absent. Go handlers
 * pass on to the Go actions or open the dungeon menu themselves.
 */
#include "src/features/events/objectives/ObjectiveKinds.h"

#include <charconv>

#include "src/app/LocalizationModel.h"
#include "src/features/campaign/DungeonActions.h"
#include "src/features/campaign/DungeonMenu.h"
#include "src/features/events/objectives/ObjectiveGoActions.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/AchievementModel.h"
#include "src/model/BaseItem.h"
#include "src/model/DungeonModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/features/heroes/HeroPanels.h"

namespace Objectives {

namespace {

using Count = ObjectiveCount;
using Text = ObjectiveText;
using Coll = ObjectiveDisplayCollection;
using Go = ObjectiveGo;

constexpr std::string_view kCampaign = "Campaign";
// Compared as a whole word, because the longer dungeon prefix below begins with the same letters.
constexpr std::string_view kDungeon = "Dungeon";
constexpr std::string_view kGauntlet = "Gauntlet";
constexpr std::string_view kDungeonPrefix = "DungeonWorld";
// Searched for in ObjectiveId, unlike the words above, which are matched against RequirementId.
constexpr std::string_view kArea = "Area";

// The whole text must be a number: "12" gives 12, while "", "12a", "+3" and a value too large for
// int give nothing. "-3" is accepted as -3.
std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// `text` split at the first "-" into two parts, or nothing when it is not two parts.
std::vector<std::string> Split(std::string_view text, char separator) {
    // Empty parts are kept, so n separators always give n + 1 parts: "a..b" gives "a", "", "b",
    // and an empty text gives one empty part.
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        parts.emplace_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    parts.emplace_back(text.substr(begin));
    return parts;
}

std::optional<std::pair<std::string, std::string>> SplitHyphen(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '-');
    // Exactly one hyphen is required: "3-12" gives ("3", "12"), while "3" and "1-2-3" give
    // nothing. A side may be empty; callers that need a number catch that through ToInt.
    if (parts.size() != 2) return std::nullopt;
    return std::make_pair(parts[0], parts[1]);
}

// Without a player the level is 0, which keeps any gate with a positive unlock level closed.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

}  // namespace

// ---- the table kinds ---------------------------------------------------------------------------

const std::vector<ObjectiveKindRow>& ObjectiveKindRows() {
    // The registry's makers keep references to these rows, so the vector must stay static and
    // unchanged after it is built. A new table kind needs a row here with a word no other kind
    // uses.
    static const std::vector<ObjectiveKindRow> rows = {
        {"CompleteAutoBattle", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconMainBattle", Go::AutoBattle},
        {"CollectAdChest", Count::DailyCounter, Text::Plain, Coll::Objective, "iconMainShop", Go::StoreChests},
        {"CollectPowerUps", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectivePowerUp", Go::LatestStage},
        {"CompleteObjectives", Count::DailyCounter, Text::Plain, Coll::Objective, "iconMainBattle", Go::None},
        {"CompleteHeroicStage", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconMainBattle", Go::HeroicStage},
        {"CompleteStages", Count::StageCompletions, Text::WithCount, Coll::Objective, "iconMainGuild", Go::StarsStage},
        {"DailyRewards", Count::DailyCounter, Text::WithCount, Coll::Hud3, "iconMainShop", Go::None},
        {"DestroyEnemies", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveEnemies", Go::LatestStage},
        {"GauntletTavern", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveGauntlet", Go::Gauntlet},
        {"GauntletTier", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveGauntlet", Go::Gauntlet, false},
        {"JoinClan", Count::DailyCounter, Text::Plain, Coll::Objective, "iconMainGuild", Go::GuildTab},
        {"ClanRuneDonate", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconMainGuild", Go::GuildTab},
        {"ClanRuneRequest", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconMainGuild", Go::GuildTab},
        {"LevelUpPlayer", Count::PlayerLevel, Text::WithCount, Coll::Objective, "iconPlayerEXP", Go::LatestStage, true,
         ObjectiveShow::UpToMaxPlayerLevel},
        {"NumFactionHeroesAtStars", Count::DailyCounter, Text::CountAndArgument, Coll::Objective, "iconMainHero", Go::HeroTab},
        {"NumHeroesAtLevel", Count::DailyCounter, Text::CountAndArgument, Coll::Hud3, "iconPotion2", Go::HeroTab},
        {"NumHeroesAtStars", Count::DailyCounter, Text::CountAndArgument, Coll::Objective, "iconObjectiveCollectStars", Go::HeroTab},
        {"NumHeroesUnlocked", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconMainHero", Go::HeroTab},
        {"PurchaseStoreItem", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconMainShop", Go::StoreDailyDeal, true,
         ObjectiveShow::FromShopLevel},
        {"QuestPoints", Count::QuestPoints, Text::WithCount, Coll::Hud3, "iconQuestPoint", Go::StarsStage},
        {"RegisterAccount", Count::DailyCounter, Text::Plain, Coll::Objective, "iconObjectiveRegisterAccount", Go::Account},
        {"SingleTurnDamage", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveDamage", Go::LatestStage},
        {"StarCount", Count::CampaignStars, Text::WithCount, Coll::Objective, "iconObjectiveCollectStars",
         Go::StarsStage, true, ObjectiveShow::UpToCampaignStars},
        {"CompleteTournamentAttempt", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveTournament", Go::Tournament},
        {"TournamentFirstPlace", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveTournament", Go::Tournament},
        {"TournamentParticipation", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveTournament", Go::Tournament},
        {"TournamentTier", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveTournament", Go::Tournament, false},
        {"UseActiveSkills", Count::DailyCounter, Text::WithCount, Coll::Objective, "iconObjectiveActiveSkill", Go::LatestStage},
    };
    return rows;
}

bool TableObjectiveData::HandleGoButton() { return RunGo(row_.go); }

// The row's text mode decides which values the localized string receives. CountAndArgument fills
// {0} with the count and {1} with RequirementId as it stands: a displayed requirement of 3 with
// the id "5" passes "3" and "5".
std::string TableObjectiveData::GetObjectiveDescription() const {
    switch (row_.text) {
        case Text::WithCount: return GetObjectiveDescriptionWithRequirementCount();
        case Text::Plain: return GetObjectiveDescriptionWithoutRequirementCount();
        case Text::CountAndArgument:
            return ZVTool::Format(LocalizationModel::GetLocalizedString(DescriptionKey()),
                                  ZVTool::FormatLargeNumber(DisplayRequirements()), RequirementId);
    }
    return {};
}

// DailyCounter uses the base class's progress. The other sources are absolute totals, so what the
// player reached earlier counts: at level 12, a goal of level 15 starts at 12.
double TableObjectiveData::GetProgress() const {
    switch (row_.count) {
        case Count::DailyCounter: return ObjectiveData::GetProgress();
        case Count::PlayerLevel: return PlayerLevel();
        case Count::QuestPoints: {
            const PlayerModel* player = PlayerModel::instance();
            return player ? player->QuestPoints() : 0;
        }
        case Count::CampaignStars: {
            const MainCampaignModel* campaign = MainCampaignModel::instance();
            return campaign ? campaign->GetTotalStarsReceivedInMainCampaign() : 0;
        }
        case Count::StageCompletions: {
            const AchievementModel* achievements = AchievementModel::instance();
            return achievements ? achievements->GetStageCompletionCount() : 0;
        }
    }
    return 0;
}

// FromShopLevel compares the player with a gate, while the two UpTo rules compare the goal with a
// cap. With a level cap of 50, a goal of 50 shows and one of 51 stays hidden.
bool TableObjectiveData::CanShow() const {
    switch (row_.show) {
        case ObjectiveShow::Always: return true;
        case ObjectiveShow::FromShopLevel: return PlayerLevel() >= ServerVarsModel::ShopUnlockPlayerLevel;
        case ObjectiveShow::UpToMaxPlayerLevel: return RequirementAmount <= ServerVarsModel::MaxPlayerLevel;
        case ObjectiveShow::UpToCampaignStars: {
            // As the player levels above: a goal above every star the campaign has could never be met.
            const MainCampaignModel* campaign = MainCampaignModel::instance();
            // Without a campaign the cap is unknown and the objective is shown.
            return !campaign || RequirementAmount <= campaign->GetTotalMaxStarsInMainCampaign();
        }
    }
    return true;
}

// ---- the stage kinds ---------------------------------------------------------------------------

bool CompleteStageObjectiveData::IsAreaObjective() const {
    // A daily objective is not an area objective even when its id contains the word; its progress
    // comes from the base class instead.
    return !IsDaily() && ObjectiveId.find(kArea) != std::string::npos;
}

// Reads "3-12" as area 3, stage 12. Both numbers are parsed before either field is set, so a bad
// id never leaves just one of them filled; the other methods take a negative areaIndex as no area.
void CompleteStageObjectiveData::Init() {
    if (!IsAreaObjective()) return;
    const auto parts = SplitHyphen(RequirementId);
    const std::optional<int> area = parts ? ToInt(parts->first) : std::nullopt;
    const std::optional<int> stage = parts ? ToInt(parts->second) : std::nullopt;
    if (!parts || !area || !stage) {
        ZVDebug::LogError(ObjectiveId + " did not have an expected hyphen in its requirementId: " + RequirementId + ".");
        ZVDebug::LogError("RequirementId " + RequirementId + " is not valid.");
        return;
    }
    areaIndex = *area;
    stageIndex = *stage;
}

double CompleteStageObjectiveData::GetProgress() const {
    if (IsDaily()) return ObjectiveData::GetProgress();
    // An area objective whose id could not be parsed stays at 0 rather than asking the campaign
    // for a negative area.
    if (!IsAreaObjective() || areaIndex < 0) return 0;
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    // Progress is the number of stages completed in the area; stageIndex plays no part here and
    // matters in CanShow.
    return campaign ? campaign->GetStagesCompletedInArea(areaIndex, 0) : 0;
}

// Parses RequirementId on each call instead of reading areaIndex. Just the part before the hyphen
// has to be a number, as the stage is not used for the count.
double CompleteStageDungeonObjectiveData::GetProgress() const {
    if (IsDaily()) return ObjectiveData::GetProgress();
    if (!IsAreaObjective()) return 0;
    const auto parts = SplitHyphen(RequirementId);
    const std::optional<int> area = parts ? ToInt(parts->first) : std::nullopt;
    if (!area) {
        ZVDebug::LogError(ObjectiveId + " did not have an expected hyphen in its requirementId: " + RequirementId + ".");
        return 0;
    }
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    return campaign ? campaign->GetStagesCompletedInArea(*area, 0) : 0;
}

std::string CompleteStageObjectiveData::GetObjectiveDescription() const {
    const double shown = DisplayRequirements();
    // The dungeon kind picks a plural form by the count, the other kind uses one fixed string;
    // both then get the formatted number put in.
    auto any = [&](std::string_view key) {
        const std::string text = IsDungeonKind() ? LocalizationModel::GetPluralizedString(key, int(shown))
                                                 : LocalizationModel::GetLocalizedString(key);
        return ZVTool::Format(text, ZVTool::FormatLargeNumber(shown));
    };
    // Whole-word ids are tested first, then area objectives by ObjectiveId, then ids with the
    // dungeon prefix, so the first match decides the text.
    if (RequirementId == kCampaign) return any("OBJECTIVES_CompleteCampaignStageAny_DESC");
    if (RequirementId == kDungeon) return any("OBJECTIVES_CompleteDungeonStageAny_DESC");
    if (RequirementId == kGauntlet) return any("OBJECTIVES_CompleteGauntletStageAny_DESC");
    if (IsAreaObjective()) {
        // Without a parsed area there is no text for the campaign kind. The dungeon kind goes on,
        // since it takes the area from RequirementId below.
        if (areaIndex < 0 && !IsDungeonKind()) return {};
        const auto parts = SplitHyphen(RequirementId);
        if (!parts) return {};
        // For "3-12" the area name comes from the key "AREA_3"; the stage number is not passed to
        // the text.
        return LocalizationModel::GetFormattedString("OBJECTIVES_CompleteCampaignStage_DESC",
                                                     LocalizationModel::GetLocalizedString("AREA_" + parts->first));
    }
    if (RequirementId.starts_with(kDungeonPrefix)) {
        const auto parts = SplitHyphen(RequirementId);
        const std::optional<int> stage = parts ? ToInt(parts->second) : std::nullopt;
        if (!stage) return {};
        // Stage indices count from 0 and the text counts from 1: "DungeonWorld2-4" names the
        // dungeon "DungeonWorld2" and stage 5.
        return LocalizationModel::GetFormattedString("OBJECTIVES_CompleteDungeonStage_DESC",
                                                     DungeonModel::GetLocalizedDungeonName(parts->first), *stage + 1);
    }
    ZVDebug::LogError("RequirementId {RequirementId} for CompleteStage objective does not match any description.");
    return {};
}

ObjectiveSprite CompleteStageObjectiveData::GetObjectiveSprite() const {
    return {ObjectiveDisplayCollection::Objective, RequirementId == kDungeon ? "iconMainEvents" : "iconMainBattle"};
}

bool CompleteStageObjectiveData::HandleGoButton() {
    // Looks at the id directly rather than through IsAreaObjective, so a daily objective with the
    // word in its id leads to the campaign too.
    if (RequirementId == kCampaign || ObjectiveId.find(kArea) != std::string::npos) return OpenLatestCampaignStage();
    DungeonModel* dungeons = DungeonModel::instance();
    if (RequirementId == kDungeon) {
        // Locked dungeons show the locked panel and return false; with no model there is nothing
        // to show and the result is just false.
        if (!dungeons || !dungeons->AreDungeonsUnlocked) {
            if (dungeons) DungeonActions::CreateDungeonLockedPanel();
            return false;
        }
        DungeonMenu* menu = DungeonActions::TryGoToDungeonMenu();
        if (!menu) return false;
        // No particular dungeon is named here, so the menu goes to the least progressed one.
        menu->OpenLeastProgressedDungeon();
        return true;
    }
    if (RequirementId == kGauntlet) return RunGo(Go::Gauntlet);
    if (RequirementId.starts_with(kDungeonPrefix)) {
        const auto parts = SplitHyphen(RequirementId);
        if (!parts) {
            ZVDebug::LogError(ObjectiveId + " did not have an expected hyphen in its requirementId " + RequirementId + ".");
            return false;
        }
        if (!dungeons || !dungeons->AreDungeonsUnlocked) {
            if (dungeons) DungeonActions::CreateDungeonLockedPanel();
            return false;
        }
        // Asked after the unlock test, so a player below the dungeon level sees the locked panel
        // and not the closed one. Both checks come before navigation, so a refusal leaves the
        // player on the current screen.
        if (!dungeons->IsDungeonOpen(parts->first)) {
            DungeonActions::CreateDungeonClosedPanel(*dungeons, parts->first);
            return false;
        }
        DungeonMenu* menu = DungeonActions::TryGoToDungeonMenu();
        if (!menu) return false;
        // Selects the dungeon named before the hyphen; the stage part does not affect where Go
        // leads.
        menu->SetActiveDungeon(parts->first);
        return true;
    }
    // An empty id matches none of the tests above, so it gets here and is logged apart from an
    // unknown one.
    if (RequirementId.empty()) {
        ZVDebug::LogError("RequirementId is null or empty.");
        return false;
    }
    ZVDebug::LogError("RequirementId " + RequirementId + " for CompleteStage objective does not match any description.");
    return false;
}

// The plain dungeon objective waits for the dungeon level. Dungeon kinds and objectives without a
// parsed area have no further gate, and the remaining area objectives depend on campaign progress.
bool CompleteStageObjectiveData::CanShow() const {
    if (RequirementId == kDungeon) return PlayerLevel() >= ServerVarsModel::DungeonUnlockLevel;
    if (IsDungeonKind() || areaIndex == -1) return true;
    // An area's later stages show once the stage nine before them is open.
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return true;
    // The objectives' list may name areas a campaign does not have: those could never be done.
    if (!campaign->GetAreaInfo(areaIndex)) return false;
    // A stageIndex of 12 waits for stage 3 of the same area. A stageIndex of 5 gives -4, and the
    // next test shows an objective whose gate stage does not exist.
    const int gate = stageIndex - 9;
    // Must come after the area check: an area the campaign lacks has no gate stage either, and
    // would be shown by this line.
    if (!campaign->GetStageInfo(areaIndex, 0, gate)) return true;
    return campaign->IsStageUnlocked(areaIndex, 0, gate);
}

// ---- the trait kinds ---------------------------------------------------------------------------

void KillsEnemyObjectiveData::Init() {
    // The first part is the trait, the rest are enemy types: "Burn.A.B" gives the name "Burn" and
    // the types "A" and "B".
    const std::vector<std::string> parts = Split(RequirementId, '.');
    // At least one enemy type is needed. On failure name_ stays empty, which hides the objective,
    // makes its progress -1 and empties its texts.
    if (parts.size() < 2) {
        ZVDebug::LogError("RequirementId not specified correctly (separator \".\" expected): " + RequirementId);
        return;
    }
    name_ = parts[0];
    enemyBaseTypes_.assign(parts.begin() + 1, parts.end());
    const HeroModel* heroes = HeroModel::instance();
    // Effects are stored under a prefixed skill name: "Burn" is looked up as "PassiveSkillBurn".
    // LocalizedSkillName adds the same prefix, so the two must change together. A failed lookup is
    // logged but does not disable the objective.
    const std::string skill = byEffect_ ? "PassiveSkill" + name_ : name_;
    if (!heroes || !heroes->GetHeroSkillBaseInfo(skill)) ZVDebug::LogError("Unable to get SkillBaseInfo for skill " + name_);
}

bool KillsEnemyObjectiveData::CanShow() const {
    const std::vector<int>& levels = ServerVarsModel::AssignablePassiveSkillUnlockLevels;
    // The first entry of the list is the gate. An empty list sets it to 0, which any level from 0
    // up passes.
    return !name_.empty() && PlayerLevel() >= (levels.empty() ? 0 : levels.front());
}

double KillsEnemyObjectiveData::GetProgress() const {
    // -1 marks an objective that cannot be shown, from a bad id or a level below the gate, and
    // keeps it apart from 0, which means no kills yet.
    if (!CanShow()) return -1;
    const AchievementModel* achievements = AchievementModel::instance();
    if (!achievements) return 0;
    // Kills are summed over the listed enemy types: 4 against "A" and 3 against "B" give 7.
    // byEffect_ selects which of the two achievement counters is read.
    double kills = 0;
    for (const std::string& baseType : enemyBaseTypes_)
        kills += byEffect_ ? achievements->GetEffectKills(baseType, name_) : achievements->GetSkillKills(baseType, name_);
    return kills;
}

std::string KillsEnemyObjectiveData::LocalizedSkillName() const {
    return LocalizationModel::GetLocalizedString(byEffect_ ? "SKILL_NAME_PassiveSkill" + name_ : "SKILL_NAME_" + name_);
}

std::string KillsEnemyObjectiveData::GetObjectiveDescription() const {
    if (name_.empty()) return {};
    // The requirement count picks the plural form and is also the first argument; the localized
    // trait name is the second.
    return ZVTool::Format(LocalizationModel::GetPluralizedString(DescriptionKey(), int(DisplayRequirements())),
                          ZVTool::FormatLargeNumber(DisplayRequirements()), LocalizedSkillName());
}

std::string KillsEnemyObjectiveData::GetObjectiveDescriptionTop() const {
    if (name_.empty()) return {};
    return LocalizationModel::GetFormattedString("NAMED_TRAIT", LocalizedSkillName());
}

std::string KillsEnemyObjectiveData::GetObjectiveDescriptionBottom() const {
    if (name_.empty()) return {};
    // The key contains the requirement word and the trait, as in "SkillKillsEnemy_Burn" between
    // the prefix and the suffix, so each trait needs a string of its own for each of the two
    // words.
    const std::string key = std::string(OBJECTIVES_PREFIX) + RequirementType + "_" + name_ + DESCRIPTION_SUFFIX;
    return ZVTool::Format(LocalizationModel::GetPluralizedString(key, int(DisplayRequirements())),
                          ZVTool::FormatLargeNumber(DisplayRequirements()));
}

// No enemy type or trait is passed on: Go leads to a stage that can still earn stars.
bool KillsEnemyObjectiveData::HandleGoButton() { return OpenStarsStage(); }

// ---- the hero kinds ----------------------------------------------------------------------------

ObjectiveDisplayType HeroObjectiveData::DisplayType() const {
    // A shard is shown for an objective that names a hero, unless the icon is forced; without a
    // hero id it is always the icon.
    return !alwaysIcon_ && !RequirementId.empty() ? ObjectiveDisplayType::Shard : ObjectiveDisplayType::Icon;
}

std::string HeroObjectiveData::GetObjectiveDescription() const {
    // Tested before the hero id, so a rune objective shows its count text even when it names a
    // hero.
    if (RequirementType == "EquipRunes") return GetObjectiveDescriptionWithRequirementCount();
    if (!RequirementId.empty()) {
        const HeroModel* heroes = HeroModel::instance();
        const HeroData* hero = heroes ? heroes->GetHeroData(RequirementId) : nullptr;
        // An unknown hero, or a missing hero model, shows the raw id in place of the name.
        return LocalizationModel::GetFormattedString(DescriptionKey(), hero ? hero->LocalizedName() : RequirementId,
                                                     ZVTool::FormatLargeNumber(DisplayRequirements()));
    }
    if (RequirementType == "LevelUpHero")
        return RequirementAmount > 1 ? LocalizationModel::GetFormattedString("OBJECTIVES_LevelUpAnyHeroTo_DESC",
                                                                             ZVTool::FormatLargeNumber(DisplayRequirements()))
                                     : LocalizationModel::GetLocalizedString("OBJECTIVES_LevelUpAnyHero_DESC");
    const std::string any = RequirementType == "RankUpHero" ? "OBJECTIVES_RankUpAnyHero_DESC" : "OBJECTIVES_StarUpAnyHero_DESC";
    return LocalizationModel::GetFormattedString(any, ZVTool::FormatLargeNumber(DisplayRequirements()));
}

ObjectiveSprite HeroObjectiveData::GetObjectiveSprite() const {
    return {ObjectiveDisplayCollection::Objective, RequirementType == "EquipRunes" ? "iconGenericRune" : "iconMainHero"};
}

double HeroObjectiveData::GetProgress() const {
    // Every hero at the top level can level no more: the day's level-up objective is done.
    if (RequirementType == "LevelUpHero" && IsDaily()) {
        HeroModel* heroes = HeroModel::instance();
        // Returning the requirement itself makes progress equal to the goal, so a daily objective
        // that no hero could advance counts as met.
        if (heroes && heroes->AreAllHeroesMaxLevel(false)) return RequirementAmount;
    }
    return ObjectiveData::GetProgress();
}

// Scans the unlocked heroes once and keeps the best by key. Null comes back when there is no hero
// model or no unlocked hero, and callers must handle it.
HeroData* HeroObjectiveData::GetHeroBasedOnRequirementType() const {
    HeroModel* heroes = HeroModel::instance();
    if (!heroes) return nullptr;
    // The hero nearest the goal: ranks and stars climb the best hero, levels the best one when
    // a level is named and the weakest otherwise; ties go to the lowest power.
    auto key = [this](const HeroData& hero) -> std::pair<int, int> {
        // Pairs compare by the first value, then the second: 3 stars with 40 shards beats 3 stars
        // with 10, and both lose to 4 stars. The final return serves rank and rune objectives.
        if (RequirementType == "StarUpHero") return {hero.stars(), hero.shards()};
        if (RequirementType == "LevelUpHero")
            return {!RequirementId.empty() || RequirementAmount > 1 ? hero.level() : -hero.level(), 0};
        return {hero.rank(), hero.GetNumberOfEquippedRunes()};
    };
    HeroData* best = nullptr;
    for (HeroData* hero : heroes->GetAllUnlockedHeroes()) {
        if (!hero) continue;
        // The highest key wins. Negated levels turn that into the weakest hero: of levels 5 and
        // 30, -5 is greater than -30, so level 5 is taken. On equal key and power the earlier hero
        // in the list stays.
        if (!best || key(*hero) > key(*best) || (key(*hero) == key(*best) && hero->GetPowerLevel() < best->GetPowerLevel()))
            best = hero;
    }
    return best;
}

bool HeroObjectiveData::HandleGoButton() {
    HeroData* hero = nullptr;
    if (RequirementId.empty()) {
        hero = GetHeroBasedOnRequirementType();
    } else if (HeroModel* heroes = HeroModel::instance()) {
        // Just the unlocked heroes are searched, so a named hero the player has not unlocked
        // leaves the pointer null and OpenHeroPanel answers false.
        for (HeroData* unlocked : heroes->GetAllUnlockedHeroes())
            if (unlocked && unlocked->id() == RequirementId) {
                hero = unlocked;
                break;
            }
    }
    // Also the null check for the potions panel below: OpenHeroPanel returns true for a non-null
    // hero alone. The panel opens after the hero's own, so that one must come first.
    if (!OpenHeroPanel(hero)) return false;
    if (RequirementType == "LevelUpHero")
        HeroPanels::CreatePotionsPanel(*hero);
    return true;
}

// ---- the currency kinds ------------------------------------------------------------------------

std::string CurrencyObjectiveData::GetObjectiveDescription() const {
    const ItemType type = BaseItem::ServerStringToItemType(RequirementId);
    if (type == ItemType::None)
        ZVDebug::LogError("Requirement ID " + RequirementId + " is not valid for requirement type " + RequirementType + ".");
    // The whole number picks the plural form of the item name; the number in the text is formatted
    // separately.
    const int shown = int(DisplayRequirements());
    const std::string item = LocalizationModel::GetPluralizedString(BaseItem::TypeToLocalizationString(type), shown);
    return LocalizationModel::GetFormattedString(spend_ ? "SPEND_N_ITEMS" : "COLLECT_N_ITEMS",
                                                 ZVTool::FormatLargeNumber(DisplayRequirements()), item);
}

ObjectiveSprite CurrencyObjectiveData::GetObjectiveSprite() const {
    // The icon goes by currency while the texts go by item type; both are converted from the same
    // RequirementId.
    return {ObjectiveDisplayCollection::Hud3, StoreModel::GetCurrencyIconName(StoreModel::ServerStringToCurrency(RequirementId))};
}

// Must agree with HandleGoButton: the item types listed here are the ones its switch gives a
// destination. A type added there needs adding here as well.
bool CurrencyObjectiveData::HasGoFunctionality() const {
    if (spend_) return true;
    const ItemType type = BaseItem::ServerStringToItemType(RequirementId);
    return type == ItemType::Gold || type == ItemType::DungeonToken || type == ItemType::GauntletToken;
}

bool CurrencyObjectiveData::HandleGoButton() {
    // Spending leads to the store's daily deal in that currency whatever the item type, so the
    // switch below is for collecting alone.
    if (spend_) return OpenStoreDailyDeal(StoreModel::ServerStringToCurrency(RequirementId));
    switch (BaseItem::ServerStringToItemType(RequirementId)) {
        case ItemType::None:
            ZVDebug::LogError("Requirement ID " + RequirementId + " is not valid for requirement type " + RequirementType + ".");
            return false;
        case ItemType::Gold: return OpenLatestCampaignStage();
        case ItemType::DungeonToken: return OpenDungeonNextStage();
        case ItemType::GauntletToken: return RunGo(Go::Gauntlet);
        case ItemType::GuildToken:
        case ItemType::TournamentToken: return false;  // no screen of these modes in the menus
        // Covers item types that are recognised but have no Go destination as a currency to
        // collect; the message names the type, unlike the None case, which has just the raw id to
        // report.
        default:
            ZVDebug::LogError(ZVTool::Format("Item type {0} is not valid for requirement type {1}.",
                                             ZVTool::GetEnumString(BaseItem::ServerStringToItemType(RequirementId)),
                                             RequirementType));
            return false;
    }
}

// ---- the registry ------------------------------------------------------------------------------

ObjectiveKindRegistry::ObjectiveKindRegistry() {
    // The maker captures the row by reference and not the loop's local state; this holds because
    // the rows live in a function-local static vector that outlasts the registry's use of them.
    for (const ObjectiveKindRow& row : ObjectiveKindRows())
        Add(row.word, [&row](ObjectiveDefinition d) { return std::make_unique<TableObjectiveData>(std::move(d), row); });
    Add(CompleteStageObjectiveData::RequirementTypeTag,
        [](ObjectiveDefinition d) { return std::make_unique<CompleteStageObjectiveData>(std::move(d)); });
    Add(CompleteStageDungeonObjectiveData::RequirementTypeTag,
        [](ObjectiveDefinition d) { return std::make_unique<CompleteStageDungeonObjectiveData>(std::move(d)); });
    Add("SkillKillsEnemy", [](ObjectiveDefinition d) { return std::make_unique<KillsEnemyObjectiveData>(std::move(d), false); });
    Add("EffectKillsEnemy", [](ObjectiveDefinition d) { return std::make_unique<KillsEnemyObjectiveData>(std::move(d), true); });
    // These three words share one class, which tells them apart at run time by RequirementType; a
    // new hero word also needs a branch in its key, text and icon choices.
    for (std::string_view word : {"LevelUpHero", "RankUpHero", "StarUpHero"})
        Add(word, [](ObjectiveDefinition d) { return std::make_unique<HeroObjectiveData>(std::move(d), false); });
    Add("EquipRunes", [](ObjectiveDefinition d) { return std::make_unique<HeroObjectiveData>(std::move(d), true); });
    Add("CollectCurrency", [](ObjectiveDefinition d) { return std::make_unique<CurrencyObjectiveData>(std::move(d), false); });
    Add("SpendCurrency", [](ObjectiveDefinition d) { return std::make_unique<CurrencyObjectiveData>(std::move(d), true); });
}

void ObjectiveKindRegistry::Add(std::string_view word, Maker maker) {
    // The first registration of a word wins: an empty or repeated word is logged and dropped, and
    // the maker already stored stays in place.
    if (word.empty() || makers_.find(word) != makers_.end()) {
        ZVDebug::LogError("RequirementTypeTag must be unique and defined for type which is a subclass of ObjectiveData.");
        return;
    }
    // The word is copied into an owned string, so the view passed in need not outlive the call.
    makers_.emplace(std::string(word), std::move(maker));
}

std::unique_ptr<ObjectiveData> ObjectiveKindRegistry::Make(ObjectiveDefinition definition) const {
    auto it = makers_.find(definition.requirementType);
    // An unknown requirement word gives null without a log entry, so the caller has to check the
    // result.
    if (it == makers_.end()) return nullptr;
    // The word was read for the lookup above, before the definition is moved into the maker; it
    // must not be used after this line.
    std::unique_ptr<ObjectiveData> objective = it->second(std::move(definition));
    // The object is fully constructed here, so virtual calls made from Start reach the overrides
    // of its kind, which they would not do from a base constructor. An objective built without
    // Make does not get this step.
    objective->Start();
    return objective;
}

}  // namespace Objectives
