#pragma once
// The fillers that write a hero's data into the widgets of the hero screens, so that every
// screen shows names, bars, stats, tags, badges and skill lists the same way, and the colours
// of hero texts and rarities. The fillers take the widgets as arguments and keep no state.
//
// A filler given a null widget or hero logs which one as an error and changes nothing. Bars
// are sprites whose object's horizontal scale is the fill (0..1); a fill whose maximum is 0
// (no requirement, a level that needs no xp) shows empty rather than dividing by it.
// Texts set by id show localized; texts formatted here (numbers, levels) show as they are.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "src/model/HeroData.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class HeroSkillInfoListItem;
class HeroTagListItem;
class NotificationBadgeScript;
class ZVText;

class HeroUISetters {
public:
    using Rarity = HeroData::RarityEnum;

    static constexpr engine::Color heroTextGreen{91 / 255.f, 229 / 255.f, 0, 1};
    static constexpr engine::Color heroTextBlue{0, 188 / 255.f, 245 / 255.f, 1};
    static constexpr engine::Color heroTextRed{1, 25 / 255.f, 45 / 255.f, 1};
    static constexpr engine::Color heroTextPurple{199 / 255.f, 75 / 255.f, 249 / 255.f, 1};
    static constexpr engine::Color heroTextYellow{250 / 255.f, 227 / 255.f, 0, 1};
    /// The xp bar below the level cap (its blue above 1 brightens the sprite) and at it.
    static constexpr engine::Color xpBarColour{0.3764706f, 0.72156864f, 1.1333333f, 1};
    static constexpr engine::Color xpBarMaxedColour{0.36078432f, 0.36078432f, 0.36078432f, 1};

    /// Sprite tints and label colours of the five rarities.
    static const std::map<Rarity, engine::Color> RarityTintColors;
    static const std::map<Rarity, engine::Color> RarityTextColors;

    // ---- names and sprites ----
    /// The localized "HERO_NAME_" + skin id.
    static std::string GetHeroLocalizedName(std::string_view heroSkinID);
    static std::string GetHeroLocalizedName(const HeroData& heroData) { return GetHeroLocalizedName(heroData.SkinID()); }
    /// The name of the hero with that id, by its base skin; the id itself (logged) for an
    /// unknown hero.
    static std::string GetHeroLocalizedNameByHeroId(std::string_view heroID);
    /// The localized "HERO_SHORT_DESC_" + skin id.
    static std::string GetHeroLocalizedDescription(std::string_view heroSkinID);
    /// "iconHero" + skin id.
    static std::string GetHeroIconSpriteName(std::string_view heroSkinID) { return "iconHero" + std::string(heroSkinID); }
    /// The third palette: 2, 3, 4 and 5 have colours, every other value is black.
    static engine::Color GetRarityColour(int rarity);

    // ---- bars and level ----
    /// Below the star cap: the bar at shards / requirement and "<shards> / <requirement>";
    /// at it "MAX_STARS_REACHED" and a full bar.
    static void DisplayShardProgress(const HeroData* heroData, engine::SpriteRenderer* shardProgress, ZVText* shardText);

    /// How DisplayLevelProgress writes the level and the xp.
    struct LevelDisplay {
        bool displayNotMaxedProgressText = true;  ///< "<xp> / <need> EXP" below the cap, else a blank
        bool isSmallBar = false;                  ///< the "_SMALL" texts at the cap
        bool colourLevelText = false;             ///< the level text in white
        bool newLineLevelText = false;            ///< "LEVEL_SHORT_NEWLINE", a line break, the level
    };
    /// The hero's level text, xp text and xp bar (the bar full and grey at the level cap). At
    /// a cap below the data's top level (the player's level, or the floor below it), the text
    /// names that cap and that the player's level passing it raises it ("HERO_LEVEL_CAPPED"); at the
    /// data's top level it is "MAX_LEVEL_REACHED".
    static void DisplayLevelProgress(const HeroData* heroData, engine::SpriteRenderer* XPProgress,
                                     ZVText* XPProgressText, ZVText* levelText, const LevelDisplay& how);
    /// The same for a level and xp of no record.
    static void DisplayLevelProgress(int level, int xp, engine::SpriteRenderer* XPProgress, ZVText* XPProgressText,
                                     ZVText* levelText, const LevelDisplay& how);
    /// Stars are not shown: switches every given highlight off.
    static void DisplayStar(const HeroData* heroData, std::span<engine::GameObject* const> starHighlights);
    /// The localized "LEVEL_SHORT" with the level.
    static void SetLevelText(const HeroData* heroData, ZVText* levelText);

    // ---- stats ----
    /// Empty for a hero without stars, else the short damage (ball damage x balls).
    static void DisplayDamage(const HeroData* heroData, ZVText* damageText);
    /// Empty without stars, else the short maximum HP.
    static void DisplayHp(const HeroData* heroData, ZVText* hpText);
    /// Empty without stars, else the short power level.
    static void DisplayPowerLevel(const HeroData* heroData, ZVText* powerText);

    /// The values of the statistics table; armour and aimerLength are not shown.
    struct StatValues {
        int ballCount = 0;
        float damage = 0, maxHp = 0, skillDamage = 0;
        float blockChance = 0, blockRate = 0, critChance = 0, critRate = 0;
        float armour = 0, evasion = 0, aimerLength = 0, aimerDispersion = 0, launchWidth = 0;
        int durability = 0;
    };
    /// The hero's own values of the table.
    static StatValues StatValuesOf(const HeroData& heroData);
    /// Fills header and value rows in the table's order while rows remain (optional rows only
    /// when their value is set, the crit and block pairs only when two rows remain), shows
    /// the rows it fills and switches off the rows left over (a row is its header's parent).
    /// Unequal arrays: logged, nothing changes.
    static void SetDisplayStats(const StatValues& stats, std::span<ZVText* const> headerText,
                                std::span<ZVText* const> statsText);
    /// The five main stats: class, power, HP, damage, balls; needs five rows in each array.
    static void SetDisplayMainStats(std::string_view classType, float power, float hp, float damage, int ballCount,
                                    std::span<ZVText* const> headerText, std::span<ZVText* const> statsText);

    // ---- tags, badge, skills ----
    /// One chip per tag while chips remain, shown when its icon exists; further chips off.
    static void SetTagDisplay(const HeroData* heroData, std::span<HeroTagListItem* const> heroTagListUI);
    /// A hero not owned: high priority when it can be unlocked. An owned one: low priority
    /// when anything can be upgraded (gold ignored), the button sprite to match when given.
    static void SetNotificationBadgeInfo(NotificationBadgeScript* notificationBadgeScript, const HeroData* heroData,
                                         engine::SpriteRenderer* upgradeButtonSprite);
    /// One row per skill of the hero (leader skills only when asked), ordered Leader, Active,
    /// Passive and by id within a type, each made from `rowTemplate` under `parent`.
    static std::vector<HeroSkillInfoListItem*> GenerateSkillInfoListItems(engine::Transform& parent,
                                                                         const std::string& rowTemplate,
                                                                         const HeroData& heroData,
                                                                         bool shouldShowLeaderSkills);
    /// One row of the hero's skill, named "Skill" + its server id, initialized and clickable;
    /// null when the template makes none.
    static HeroSkillInfoListItem* AddHeroSkillInfoListItem(engine::Transform& parent, const std::string& rowTemplate,
                                                           const HeroData& heroData, const HeroSkillData& skill);
    /// Makes the row template under `parent` at local position 0 and scale 1, on the parent's
    /// layer; its row or null.
    static HeroSkillInfoListItem* CommonAddHeroSkillInfoListItem(engine::Transform& parent,
                                                                 const std::string& rowTemplate);

    /// The localized "LEVEL_SHORT" with the level.
    static std::string LevelShort(int level);
    /// `value` / `maximum` clamped to 0..1; 0 when the maximum is not above 0.
    static float Fill(double value, double maximum);
    /// Sets the bar's horizontal scale, keeping the other axes, and moves it so that its left
    /// edge stays where a full bar's is (the bar's object is centred on its parent's).
    static void SetBarFill(engine::SpriteRenderer& bar, float fill);
    /// Shows a localization id in the label.
    static void ShowId(ZVText& label, std::string_view id);
    /// Shows a text as it is in the label.
    static void ShowPlain(ZVText& label, std::string_view text);
};
