/*
 * Connects the numbered sprite tags that texts contain to icons of the interface's sprite
 * collection. A constant table pairs tag constants with icon names, IndexOf extracts the number
 * from a tag, and InstallInlineTextSprites stores the icon under that number in the table it is
 * given. The tag constants thus stay the one source of the numbers: changing one moves its icon
 * along with it.
 */
#include "src/ui/InlineTextSprites.h"

#include <cassert>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/render/InlineSprites.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/PanelParts.h"

namespace {

// One row of the table below. Two tags may share an icon: the greyed-out gold uses the same coin
// as gold and differs only in the greyscale flag.
struct TextSprite {
    std::string_view tag;  // a ZVConst TEXT_SPRITE_ constant, "<sprite=N>"
    const char* icon;      // in the interface's collection
    bool greyscale = false;
};

// Currencies show the icons their counters show; the stats the hero panel's stat icons.
constexpr TextSprite kTextSprites[] = {
    {ZVConst::TEXT_SPRITE_DIAMOND, "iconDiamond"},
    {ZVConst::TEXT_SPRITE_GOLD, "iconCoin"},
    {ZVConst::TEXT_SPRITE_EDITPENCIL, "iconPencil"},
    {ZVConst::TEXT_SPRITE_PLAYERSCORE, "iconStar"},
    {ZVConst::TEXT_SPRITE_GUILDSCORE, "iconStageStarFill"},
    {ZVConst::TEXT_SPRITE_GUILDTOKEN, "iconGuildToken"},
    {ZVConst::TEXT_SPRITE_GUILDLEADER, "iconLeaderCrown"},
    {ZVConst::TEXT_SPRITE_SHARD, "iconShard"},
    {ZVConst::TEXT_SPRITE_ENERGY, "iconEnergy"},
    {ZVConst::TEXT_SPRITE_CHECKMARK, "iconCheckmarkGreen"},
    {ZVConst::TEXT_SPRITE_CAMPAIGN_TOKEN, "iconEnergyToken"},
    {ZVConst::TEXT_SPRITE_DAILY_CHALLENGE_TOKEN, "iconDungeonToken"},
    {ZVConst::TEXT_SPRITE_GOLD_GREY_OUT, "iconCoin", true},
    {ZVConst::TEXT_SPRITE_HEART, "iconHeroStatsHp"},
    {ZVConst::TEXT_SPRITE_SWORD, "iconHeroStatsDamage"},
    {ZVConst::TEXT_SPRITE_EVENT_ENERGY, "iconGeneralizedEnergy"},
    {ZVConst::TEXT_SPRITE_TIME_STONE, "iconTimeStone"},
    {ZVConst::TEXT_SPRITE_ATTEMPTS, "iconTowerAttemptToken"},
    {ZVConst::TEXT_SPRITE_POWER, "iconBattleSwords"},
    {ZVConst::TEXT_SPRITE_BASE_HEALING, "iconBaseHealing"},
    {ZVConst::TEXT_SPRITE_BASE_DAMAGE, "iconBaseDamage"},
    {ZVConst::TEXT_SPRITE_TOURNAMENT_TOKEN, "iconTournamentToken"},
    {ZVConst::TEXT_SPRITE_TOURNAMENT_POINTS, "iconTournamentPoints"},
    {ZVConst::TEXT_SPRITE_SHARD_DUST, "iconShardDust"},
    {ZVConst::TEXT_SPRITE_GAUNTLET_STAMINA, "iconTopGauntletEnergy"},
    {ZVConst::TEXT_SPRITE_GAUNTLET_TOKEN, "iconGauntletToken"},
    {ZVConst::TEXT_SPRITE_HOLIDAY_EVENT_ENERGY, "iconGeneralizedEnergy"},
    {ZVConst::TEXT_SPRITE_LEGENDARY_HERO_EVENT_ENERGY, "iconLegendaryEnergy"},
    {ZVConst::TEXT_SPRITE_SHIELD, "iconSpellShield"},
};

// N of "<sprite=N>"; -1 for another text.
int IndexOf(std::string_view tag) {
    constexpr std::string_view kOpen = "<sprite=";
    // The length test demands at least one character between "=" and ">": the opening has 8, so
    // "<sprite=0>" with 10 passes and "<sprite=>" with 9 fails.
    if (tag.substr(0, kOpen.size()) != kOpen || tag.size() < kOpen.size() + 2 || tag.back() != '>') return -1;
    // The length leaves out the opening and the closing ">": "<sprite=12>" has 11 characters, so
    // 11 - 8 - 1 = 2 are taken, "12".
    const std::string_view digits = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The parse must also use up the whole text; "1x" parses as 1 but stops before the x, and so
    // gives -1.
    return error == std::errc() && end == digits.data() + digits.size() ? index : -1;
}

}  // namespace

void InstallInlineTextSprites(engine::InlineSpriteTable& table) {
    for (const TextSprite& sprite : kTextSprites) {
        const int index = IndexOf(sprite.tag);
        // Catches a constant in another format in builds with assertions, before its index is used
        // as a key.
        assert(index >= 0 && "a text sprite constant is not \"<sprite=N>\"");
        table.Set(index, panelparts::kSpriteCollection, sprite.icon, sprite.greyscale);
    }
}
