/*
 * Static fillers write hero values into labels, bars, chips and badges that the caller passes in.
 * Nearly all text goes out through ShowId, for localization ids, or ShowPlain, for finished
 * strings; the two switch the label's localization mode, so one label can take either kind in
 * turn. Progress bars get a 0..1 fraction from Fill, which SetBarFill turns into a scale and an
 * offset. Widgets may be filled again for another hero, so the fillers write the off or empty
 * state as well as the on state. Game-wide values come from HeroModel and FormulasModel, and
 * several fillers carry on with fallbacks when no HeroModel instance exists.
 */
#include "src/features/heroes/HeroUISetters.h"

// Index: names, bars and level, stats, tags and badge, skill rows, helpers.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroBaseInfo.h"
#include "src/model/HeroModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroTagListItem.h"

namespace {

using SV = ServerVarsModel;

// Logs the filler's complaint about a missing argument; true when `present`.
bool Present(const void* present, std::string_view complaint) {
    // Callers chain these checks with ||, which stops at the first missing argument, so one call
    // logs at most one complaint even if several arguments are null.
    if (!present) engine::Log::Error(complaint);
    return present != nullptr;
}

std::string Short(std::string_view id) { return LocalizationModel::GetLocalizedString(id); }

// A statistics row is its header's parent.
void SetRowShown(ZVText* header, bool shown) {
    // A null header, or one without a parent, has no row to switch, so the call does nothing.
    // SetDisplayStats relies on this when its arrays hold null entries.
    engine::Transform* parent = header ? header->transform().Parent() : nullptr;
    if (parent) parent->gameObject().SetActive(shown);
}

}  // namespace

// Both maps are built during static initialization, whose order across source files is not fixed,
// so a static initializer elsewhere must not read them. Look colours up with find: operator[] does
// not compile on a const map, and at throws for a rarity without an entry.
const std::map<HeroUISetters::Rarity, engine::Color> HeroUISetters::RarityTintColors = {
    {Rarity::Common, {0.64f, 0.60f, 0.57f, 1}}, {Rarity::Uncommon, {0.54f, 0.62f, 0.55f, 1}},
    {Rarity::Rare, {0.53f, 0.72f, 0.78f, 1}},   {Rarity::Epic, {0.75f, 0.58f, 0.79f, 1}},
    {Rarity::Legendary, {0.97f, 0.70f, 0.27f, 1}},
};

const std::map<HeroUISetters::Rarity, engine::Color> HeroUISetters::RarityTextColors = {
    {Rarity::Common, {0.78f, 0.72f, 0.71f, 1}}, {Rarity::Uncommon, {0.45f, 0.78f, 0.44f, 1}},
    {Rarity::Rare, {0.38f, 0.63f, 0.80f, 1}},   {Rarity::Epic, {0.83f, 0.28f, 0.81f, 1}},
    {Rarity::Legendary, {1.00f, 0.79f, 0.00f, 1}},
};

// ---- names --------------------------------------------------------------------------------

std::string HeroUISetters::GetHeroLocalizedName(std::string_view heroSkinID) {
    // The skin id is copied into a std::string because a string literal cannot be joined to a
    // string_view with +. The temporary key lives until the lookup returns.
    return Short("HERO_NAME_" + std::string(heroSkinID));
}

std::string HeroUISetters::GetHeroLocalizedNameByHeroId(std::string_view heroID) {
    // A missing HeroModel and an unknown hero id take the same path: the error is logged and the
    // raw id comes back, so a label still has something to show.
    const HeroModel* heroes = HeroModel::instance();
    const HeroBaseInfo* info = heroes ? heroes->GetHeroBaseInfo(heroID) : nullptr;
    if (info) return GetHeroLocalizedName(info->SkinID());
    ZVDebug::LogError("No hero named " + std::string(heroID));
    return std::string(heroID);
}

std::string HeroUISetters::GetHeroLocalizedDescription(std::string_view heroSkinID) {
    return Short("HERO_SHORT_DESC_" + std::string(heroSkinID));
}

engine::Color HeroUISetters::GetRarityColour(int rarity) {
    switch (rarity) {
        case 2: return {87 / 255.f, 56 / 255.f, 37 / 255.f, 1};
        case 3: return {1, 230 / 255.f, 22 / 255.f, 1};
        case 4: return {222 / 255.f, 179 / 255.f, 1, 1};
        case 5: return {1, 194 / 255.f, 38 / 255.f, 1};
        default: return engine::Color::Black();
    }
}

// ---- bars and level -----------------------------------------------------------------------

void HeroUISetters::DisplayShardProgress(const HeroData* heroData, engine::SpriteRenderer* shardProgress,
                                         ZVText* shardText) {
    if (!Present(heroData, "Hero Data is null") || !Present(shardProgress, "shard progress sprite is null") ||
        !Present(shardText, "Shard Text is null"))
        return;
    // Tested before the requirement is looked up, so a hero at the cap never reaches the shard
    // formula. The >= also covers a star count above the cap.
    if (heroData->stars() >= SV::HeroMaxStars) {
        ShowId(*shardText, "MAX_STARS_REACHED");
        SetBarFill(*shardProgress, 1);
        return;
    }
    // Without a HeroModel the requirement is 0: the bar then shows empty and the text ends in "/
    // 0".
    const int requirement = HeroModel::instance() ? HeroModel::instance()->GetShardsRequirementForHero(*heroData) : 0;
    // The bar is clamped but the text is not. With 30 shards of 40 the bar is at 0.75; with 50 of
    // 40 it is full while the text still gives both numbers.
    SetBarFill(*shardProgress, Fill(heroData->shards(), requirement));
    ShowPlain(*shardText, ZVTool::FormatLargeNumber(heroData->shards()) + " / " +
                              ZVTool::FormatLargeNumber(requirement));
}

void HeroUISetters::DisplayLevelProgress(const HeroData* heroData, engine::SpriteRenderer* XPProgress,
                                         ZVText* XPProgressText, ZVText* levelText, const LevelDisplay& how) {
    // Only the hero is checked here, because it is dereferenced on the next line. The overload
    // taking plain numbers checks the widgets.
    if (!Present(heroData, "Hero Data is null")) return;
    DisplayLevelProgress(heroData->level(), heroData->xp(), XPProgress, XPProgressText, levelText, how);
}

void HeroUISetters::DisplayLevelProgress(int level, int xp, engine::SpriteRenderer* XPProgress, ZVText* XPProgressText,
                                         ZVText* levelText, const LevelDisplay& how) {
    if (!Present(XPProgress, "Sprite is null") || !Present(XPProgressText, "Progress Text is null") ||
        !Present(levelText, "Level text is null"))
        return;
    const std::string number = std::to_string(level);
    // Both forms are already localized and contain the number, so they go through ShowPlain;
    // ShowId would treat the finished text as an id to look up.
    ShowPlain(*levelText, how.newLineLevelText ? Short("LEVEL_SHORT_NEWLINE") + "\n" + number
                                               : ZVTool::Format(Short("LEVEL_SHORT"), number));
    // The text renderer draws no colour tags: the label itself turns white.
    if (how.colourLevelText) levelText->SetColour(engine::Color::White());
    const HeroModel* heroes = HeroModel::instance();
    const int need = heroes ? heroes->GetXPReqToLevelUp(level) : 0;
    const int cap = FormulasModel::GetCurrentMaxHeroLevelPossible();
    // The cap is tested with >=, so a level above the current cap is also shown as capped. Take a
    // hero at level 20 with a cap of 20: if the data's top level is 50, the text is the capped one
    // with 20 filled in; if the top level is also 20, it is the max level text. Without a
    // HeroModel the top level is unknown and the max level text is used.
    if (level >= cap) {
        // Below the data's top level the player's level (or the floor under it) holds the hero
        // back: the player reads what caps it and what raises it, not that the hero is done.
        if (heroes && cap < heroes->MaxHeroLevel())
            ShowPlain(*XPProgressText, LocalizationModel::GetFormattedString(
                                           how.isSmallBar ? "HERO_LEVEL_CAPPED_SMALL" : "HERO_LEVEL_CAPPED", cap));
        else
            ShowId(*XPProgressText, how.isSmallBar ? "MAX_LEVEL_REACHED_SMALL" : "MAX_LEVEL_REACHED");
        XPProgress->color = xpBarMaxedColour;
        SetBarFill(*XPProgress, 1);
        return;
    }
    ShowPlain(*XPProgressText, how.displayNotMaxedProgressText
                                   ? ZVTool::FormatLargeNumber(xp) + " / " +
                                         ZVTool::FormatLargeNumber(need) + " " + Short("EXP")
                                   : " ");
    // The colour is written on this path too, because an earlier call may have left the same bar
    // in the maxed colour.
    XPProgress->color = xpBarColour;
    SetBarFill(*XPProgress, Fill(xp, need));
}

void HeroUISetters::DisplayStar(const HeroData* heroData, std::span<engine::GameObject* const> starHighlights) {
    // The hero is only tested for null and its star count is not read. With a null hero the
    // highlights keep whatever state they had.
    if (!Present(heroData, "Hero Data is null")) return;
    for (engine::GameObject* highlight : starHighlights)
        if (highlight) highlight->SetActive(false);
}

void HeroUISetters::SetLevelText(const HeroData* heroData, ZVText* levelText) {
    if (!Present(heroData, "Hero Data is null") || !Present(levelText, "Level Text is null")) return;
    ShowPlain(*levelText, LevelShort(heroData->level()));
}

// ---- stats --------------------------------------------------------------------------------

void HeroUISetters::DisplayDamage(const HeroData* heroData, ZVText* damageText) {
    if (!Present(heroData, "Hero Data is null") || !Present(damageText, "Damage Text is null")) return;
    // The empty string is written rather than skipped, so a label that showed another hero's
    // damage is cleared. DisplayHp and DisplayPowerLevel do the same for a hero with 0 stars.
    ShowPlain(*damageText, heroData->stars() == 0 ? std::string()
                                                  : ZVTool::GetShortStringHeroDamage(heroData->GetHeroDamage(), 100));
}

void HeroUISetters::DisplayHp(const HeroData* heroData, ZVText* hpText) {
    if (!Present(heroData, "Hero Data is null") || !Present(hpText, "HP Text is null")) return;
    ShowPlain(*hpText, heroData->stars() == 0 ? std::string() : ZVTool::GetShortStringHeroHP(heroData->GetMaxHP(), 100));
}

void HeroUISetters::DisplayPowerLevel(const HeroData* heroData, ZVText* powerText) {
    if (!Present(heroData, "Hero Data is null") || !Present(powerText, "Power Level Text is null")) return;
    // The conditional evaluates only the chosen side, so the power formula does not run for a hero
    // with 0 stars.
    ShowPlain(*powerText, heroData->stars() == 0
                              ? std::string()
                              : ZVTool::GetShortStringHeroPowerLevel(FormulasModel::GetPowerLevel(*heroData)));
}

// Designated initializers must follow the declaration order of StatValues, so a new field has to
// go in the same place in both. The damage here comes from GetBallDamage, whereas DisplayDamage
// shows GetHeroDamage; the two numbers are not interchangeable.
HeroUISetters::StatValues HeroUISetters::StatValuesOf(const HeroData& hero) {
    return {.ballCount = hero.GetBallCount(),
            .damage = hero.GetBallDamage(),
            .maxHp = hero.GetMaxHP(),
            .skillDamage = hero.GetSkillDamageMult(),
            .blockChance = hero.GetBlockChance(),
            .blockRate = hero.GetBlockRate(),
            .critChance = hero.GetCritChance(),
            .critRate = hero.GetCritRate(),
            .armour = hero.GetArmour(),
            .evasion = hero.GetEvasion(),
            .aimerLength = hero.GetAimerLength(),
            .aimerDispersion = hero.GetAimerDispersion(),
            .launchWidth = hero.GetLaunchWidth(),
            .durability = hero.GetDurability()};
}

// Rows are filled from the top with no gaps, so a skipped statistic moves the later ones up. With
// 7 rows, the five fixed statistics leave 2. If aimer dispersion is set it takes the sixth, the
// crit pair no longer fits and is left out whole, and evasion can still take the seventh.
void HeroUISetters::SetDisplayStats(const StatValues& s, std::span<ZVText* const> headerText,
                                    std::span<ZVText* const> statsText) {
    // One row index addresses both spans, so a shorter one would be read past its end.
    if (headerText.size() != statsText.size()) {
        engine::Log::Error("Unequal header and stats text lengths");
        return;
    }
    size_t row = 0;
    // The subtraction is unsigned and would wrap if row passed the size. Each put is therefore
    // guarded by a check on the remaining rows, and a pair needs 2 because it calls put twice.
    auto remaining = [&] { return headerText.size() - row; };
    auto put = [&](std::string_view header, const std::string& value) {
        // A row left over for an earlier hero was switched off: a filled row shows again.
        SetRowShown(headerText[row], true);
        // A null header or value label is skipped but still uses up its row, which keeps the two
        // arrays in step.
        if (headerText[row]) ShowId(*headerText[row], header);
        if (statsText[row]) ShowPlain(*statsText[row], value);
        ++row;
    };
    const std::pair<const char*, std::string> always[] = {
        {"HP", ZVTool::GetShortStringHeroHP(s.maxHp, 100)},
        {"SKILL_DAMAGE", ZVTool::GetShortStringHeroDamage(s.skillDamage, 100)},
        {"BALL_DAMAGE", ZVTool::GetShortStringHeroDamage(s.damage, 100)},
        {"BALL_COUNT", ZVTool::FormatNumber(s.ballCount, "n0")},
        {"BALL_DURABILITY", ZVTool::FormatNumber(s.durability, "n0")},
    };
    for (const auto& [header, value] : always)
        if (remaining() > 0) put(header, value);
    if (remaining() > 0 && s.aimerDispersion > 0)
        put("AIMER_DISPERSION", ZVTool::GetStringFromValue(s.aimerDispersion, false, 10));
    if (remaining() > 0 && s.launchWidth > 0) put("LAUNCH_WIDTH", ZVTool::GetStringFromValue(s.launchWidth, false, 10));
    // Either value can bring the pair in: a crit rate above 1 shows both rows even when the chance
    // is 0. The block pair below depends on its chance alone.
    if (remaining() >= 2 && (s.critChance > 0 || s.critRate > 1)) {
        put("CRIT_CHANCE", ZVTool::GetStringFromPercentage(s.critChance, false, 10));
        put("CRIT_AMOUNT", ZVTool::GetStringFromValue(s.critRate, false, 10));
    }
    if (remaining() >= 2 && s.blockChance > 0) {
        put("BLOCK_CHANCE", ZVTool::GetStringFromPercentage(s.blockChance, false, 10));
        put("BLOCK_AMOUNT", ZVTool::GetStringFromValue(s.blockRate, false, 10));
    }
    if (remaining() > 0 && s.evasion > 0) put("EVASION", ZVTool::GetStringFromPercentage(s.evasion, false, 10));
    // Continues from the first unfilled row, so rows used for a previous hero with more statistics
    // disappear instead of keeping old values.
    for (; row < headerText.size(); ++row) SetRowShown(headerText[row], false);
}

void HeroUISetters::SetDisplayMainStats(std::string_view classType, float power, float hp, float damage, int ballCount,
                                        std::span<ZVText* const> headerText, std::span<ZVText* const> statsText) {
    // Both arrays are checked before anything is written, so a short one leaves every label
    // unchanged. Entries beyond the fifth are not touched.
    if (headerText.size() < 5 || statsText.size() < 5) {
        engine::Log::Error("Unassigned hero main stats info in array elements");
        return;
    }
    const std::pair<const char*, std::string> rows[] = {
        {"CLASS", "CLASS_TYPE_" + std::string(classType)},
        {"HERO_POWER", ZVTool::GetShortStringHeroPowerLevel(power)},
        {"HERO_HP", ZVTool::GetShortStringHeroHP(hp, 10)},
        {"DAMAGE", ZVTool::GetShortStringHeroDamage(damage, 10)},
        {"HERO_BALL_COUNT", std::to_string(ballCount)},
    };
    for (size_t i = 0; i < 5; ++i) {
        if (headerText[i]) ShowId(*headerText[i], rows[i].first);
        if (!statsText[i]) continue;
        // The class value is a localization id built from classType, while the other four are
        // finished numbers. Inserting a row before the class row would break this test on the
        // index.
        if (i == 0)
            ShowId(*statsText[i], rows[i].second);
        else
            ShowPlain(*statsText[i], rows[i].second);
    }
}

// ---- tags and badge -----------------------------------------------------------------------

void HeroUISetters::SetTagDisplay(const HeroData* heroData, std::span<HeroTagListItem* const> heroTagListUI) {
    if (!Present(heroData, "Hero Data is null")) return;
    const std::vector<std::string>& tags = heroData->GetTags();
    for (size_t i = 0; i < heroTagListUI.size(); ++i) {
        HeroTagListItem* chip = heroTagListUI[i];
        if (!chip) continue;
        // The index test comes first and guards tags[i]. With 3 chips and 2 tags, the third chip
        // is switched off without calling Init. A chip whose Init returns false is also switched
        // off, and later tags keep their own positions instead of moving up.
        const bool shown = i < tags.size() && chip->Init(tags[i], false, std::nullopt, std::nullopt);
        chip->gameObject().SetActive(shown);
    }
}

void HeroUISetters::SetNotificationBadgeInfo(NotificationBadgeScript* badge, const HeroData* heroData,
                                             engine::SpriteRenderer* upgradeButtonSprite) {
    const HeroModel* model = HeroModel::instance();
    // The model is checked along with the arguments, since both paths below ask it what the hero
    // can do. The button sprite is optional and is not part of this check.
    if (!badge || !heroData || !model) {
        ZVDebug::LogError("Null inputs provided for setting notification badge info");
        return;
    }
    if (!heroData->IsUnlocked()) {
        // Both flags are written on either path, so a badge reused for another hero does not keep
        // the earlier priority. A locked hero returns here and leaves the button sprite as it was.
        badge->SetLowPriorityNotification(false);
        badge->SetHighPriorityNotification(model->CanBeUnlocked(*heroData));
        return;
    }
    const bool upgradable = model->CanUpgradeAnything(*heroData, true);
    badge->SetLowPriorityNotification(upgradable);
    badge->SetHighPriorityNotification(false);
    // Only the sprite name changes; the renderer's current collection is passed back in, so that
    // collection must contain both button names.
    if (upgradeButtonSprite)
        upgradeButtonSprite->SetSprite(upgradeButtonSprite->Collection(), upgradable ? "buttonOrange" : "buttonDisabled");
}

// ---- skill rows ---------------------------------------------------------------------------

std::vector<HeroSkillInfoListItem*> HeroUISetters::GenerateSkillInfoListItems(engine::Transform& parent,
                                                                             const std::string& rowTemplate,
                                                                             const HeroData& heroData,
                                                                             bool shouldShowLeaderSkills) {
    // The list is a local vector of pointers, so filtering and sorting it leaves the hero's own
    // skills in their order.
    std::vector<const HeroSkillData*> skills = heroData.GetAllHeroSkills();
    std::erase_if(skills, [&](const HeroSkillData* skill) {
        return !shouldShowLeaderSkills && skill->SkillType() == HeroSkillType::Leader;
    });
    // The numeric order of HeroSkillType decides the display order, so renumbering the enum
    // reorders the list. The stable sort keeps skills of one type in the order GetAllHeroSkills
    // gave them, which std::sort would not guarantee.
    std::stable_sort(skills.begin(), skills.end(), [](const HeroSkillData* a, const HeroSkillData* b) {
        return int(a->SkillType()) < int(b->SkillType());
    });
    std::vector<HeroSkillInfoListItem*> rows;
    // Rows are created in sorted order. A skill whose row could not be made is left out, so the
    // result can be shorter than the skill list but holds no null pointers.
    for (const HeroSkillData* skill : skills)
        if (HeroSkillInfoListItem* row = AddHeroSkillInfoListItem(parent, rowTemplate, heroData, *skill))
            rows.push_back(row);
    return rows;
}

HeroSkillInfoListItem* HeroUISetters::AddHeroSkillInfoListItem(engine::Transform& parent,
                                                               const std::string& rowTemplate,
                                                               const HeroData& heroData, const HeroSkillData& skill) {
    HeroSkillInfoListItem* row = CommonAddHeroSkillInfoListItem(parent, rowTemplate);
    if (!row) return nullptr;
    row->gameObject().SetName("Skill" + skill.ServerSkillID());
    // Init runs after the row has been placed under its parent and named.
    row->Init(heroData, skill, true);
    return row;
}

HeroSkillInfoListItem* HeroUISetters::CommonAddHeroSkillInfoListItem(engine::Transform& parent,
                                                                     const std::string& rowTemplate) {
    engine::GameObject* object = engine::Templates::Instantiate(rowTemplate, &parent);
    if (!object) return nullptr;
    // Position and scale are set after instantiation, so whatever the template carried is replaced
    // and the row starts from its parent's origin at normal size.
    object->transform().SetLocalPosition({0, 0, 0});
    object->transform().SetLocalScale({1, 1, 1});
    // Drawn and tapped through the camera of the list it joins.
    object->SetLayerRecursively(parent.gameObject().Layer());
    return object->GetComponent<HeroSkillInfoListItem>();
}

// ---- helpers ------------------------------------------------------------------------------

std::string HeroUISetters::LevelShort(int level) { return LocalizationModel::GetFormattedString("LEVEL_SHORT", level); }

// Taking doubles keeps the division fractional for the int arguments passed above: 30 of 40 gives
// 0.75, where integer division would give 0. Negative values clamp to 0 and surpluses to 1.
float HeroUISetters::Fill(double value, double maximum) {
    // Written as a negated comparison so that a NaN maximum also returns 0; maximum <= 0 would let
    // it through.
    if (!(maximum > 0)) return 0;
    return float(std::clamp(value / maximum, 0.0, 1.0));
}

// For a bar 4 wide at fill 0.25, the drawn width is 1 and x becomes -4 * 0.75 / 2 = -1.5, so the
// left edge is at -1.5 - 0.5 = -2, the same as for the full bar. The local x is overwritten on
// each call, so an offset must be put on the parent. The fill is not clamped here; callers pass 1
// or a result of Fill.
void HeroUISetters::SetBarFill(engine::SpriteRenderer& bar, float fill) {
    engine::Transform& t = bar.transform();
    const engine::Vec3 scale = t.LocalScale(), at = t.LocalPosition();
    t.SetLocalScale({fill, scale.y, scale.z});
    // The sprite is drawn about its centre, which sits on its parent's: its left edge stays.
    t.SetLocalPosition({-bar.size.x * (1 - fill) / 2, at.y, at.z});
}

void HeroUISetters::ShowId(ZVText& label, std::string_view id) {
    // The cached text is dropped only when the mode changes, because it belongs to the other mode
    // and the same string can read differently as an id and as plain text. The flag is set before
    // SetText so that the new text is handled in the right mode.
    if (label.skipLocalization) {
        label.skipLocalization = false;
        label.cachedText.reset();
    }
    label.SetText(std::string(id));
}

void HeroUISetters::ShowPlain(ZVText& label, std::string_view text) {
    // Mirror of ShowId: a label that last showed an id is switched over first, so names and
    // numbers are not looked up as ids.
    if (!label.skipLocalization) {
        label.skipLocalization = true;
        label.cachedText.reset();
    }
    label.SetText(std::string(text));
}
