// The generated data folder against the data set and the code: every hero and enemy kind
// has an animation file the loader accepts, a flags file naming every animation the code
// plays on it, and a sheet as large as the file says; every sprite the documents name exists.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "src/features/heroes/IconModel.h"
#include "src/foundation/GameType.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"
#include "src/battle/enemies/kinds/ClumsyEnemies.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/enemies/kinds/NinjaEnemies.h"
#include "src/battle/enemies/kinds/OgreEnemies.h"
#include "src/battle/enemies/kinds/PusherBossEnemies.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/enemies/kinds/SceneryEnemyScript.h"
#include "src/battle/enemies/kinds/SpawnerEnemies.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"
#include "src/battle/enemies/kinds/WalkingMeleeEnemies.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/battle/presentation/MovraData.h"

namespace {

// Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. A
// document that does not load fails the calling test and yields an empty object, so the caller's
// loop runs zero times instead of reading a null result.
nlohmann::json Document(const char* name) {
    auto text = engine::Resources::LoadText(std::string("Documents/") + name);
    EXPECT_TRUE(text) << name;
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

// The fold over the comma operator runs the lambda once for each enumeration in the pack.
// Enumerations share names, and the set keeps each name once.
template <class... E>
std::set<std::string> NamesOf() {
    std::set<std::string> names;
    (
        [&] {
            for (const EnumTable::Member& m : EnumTableOf<E>().Members()) names.insert(std::string(m.name));
        }(),
        ...);
    return names;
}

/// Every animation the enemy kinds play, by their enumerations.
const std::set<std::string>& EnemyAnimationNames() {
    // Built on the first call and reused, since the enemy test asks for the set once per enemy. A
    // new enemy enumeration has to be added to this list, or its names go unchecked.
    static const std::set<std::string> names =
        NamesOf<EnemyAnimation, ShapedEnemyAnim, PawnEnemyAnim, SkeletonEnemyAnim, SkeletonKnightEnemyAnim,
                SculptorEnemyAnim, TombstoneEnemyAnim, CrateEnemyAnim, SceneryEnemyAnim, LinkEnemyAnim, AuraEnemyAnim,
                HealingAuraEnemyAnim, SpeedAuraEnemyAnim, StrongerHealerEnemyAnim, AbsorberEnemyAnim,
                SwordsmanEnemyAnim, KnightEnemyAnim, PikemanEnemyAnim, FrontBlockerEnemyAnim,
                FrontBlockerWalkerEnemyAnim, ArcherEnemyAnim, GenericEnemyAnim, BullKnightEnemyAnim,
                CloakedDemonEnemyAnim, ExecutionerEnemyAnim, SkullDeathEnemyAnim, OgreAngryEnemyAnimation,
                ClumsySwordfighterEnemyAnim, NinjaEnemyAnim, EggEnemyAnimation, BonePileEnemyAnim,
                SpawnerEnemyAnimation>();
    // The lambda can read `names` without a capture because that set is static; it must therefore
    // stay declared above this one.
    static const std::set<std::string> withCracked = [] {
        std::set<std::string> all = names;
        // A cracked egg plays each of its clips under the name with "Cracked" after it.
        for (const std::string& clip : NamesOf<EggEnemyAnimation>())
            all.insert(clip + std::string(EggEnemyScript::HATCHED_APPEND));
        return all;
    }();
    return withCracked;
}

/// What a boss kind plays: the common names and every boss's own.
const std::set<std::string>& BossAnimationNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all = EnemyAnimationNames();
        // merge moves over the names not yet in `all`; those already there stay in the temporary
        // and vanish with it. `all` is a copy, so ordinary enemies are not asked for boss
        // animations.
        all.merge(NamesOf<TurtleBossAnim, ChargingBullEnemyScript::ChargingBullAnim, OgreBossEnemyAnim,
                          NinjaBossEnemyAnim, MagicCasterBossEnemyAnim, SpawnerBossEnemyAnim, PusherBossEnemyAnim,
                          PusherBossBasicEnemyAnim>());
        return all;
    }();
    return names;
}

/// The hero view's animations.
const std::set<std::string> kHeroAnimationNames = {
    "Attack", "AttackToIdle", "ChargeUpLoop", "ChargeUpStart", "Death", "Hit", "Idle", "PostAttackLoop", "Spawn",
    "SummonStart", "SummonLoop", "SummonToIdle", "Walk", "WindUp", "WindUpToIdle", "WindUpLoop"};

/// Width and height from a PNG's header; zeros when the file is not one.
std::pair<int, int> PngSize(const std::string& key) {
    // Reads only the start of the PNG: 8 bytes of signature, 4 of chunk length and 4 of chunk type
    // put the width at byte 16 and the height at byte 20. Both need 24 bytes, hence the length
    // test before any index is used.
    auto bytes = engine::Resources::LoadBytes("Sprites/" + key + ".png");
    if (!bytes || bytes->size() < 24) return {0, 0};
    // PNG stores its numbers with the highest byte first. The bytes 0, 0, 1, 0 give 1 << 8 = 256.
    auto be = [&](size_t at) { return int((*bytes)[at]) << 24 | int((*bytes)[at + 1]) << 16 | int((*bytes)[at + 2]) << 8 | int((*bytes)[at + 3]); };
    return {be(16), be(20)};
}

/// Checks one character's animation file, flags and sheet under `folder` ("Animations/Enemy/X").
void ExpectCharacter(const std::string& folder, const std::string& id, const std::string& skin,
                     const std::set<std::string>& animations) {
    // The tests call this in a loop, so every message carries the folder and the skin to tell
    // which character failed.
    const std::string what = folder + " (" + skin + ")";
    auto bytes = engine::Resources::LoadBytes(folder + "/" + id);
    // ASSERT leaves only this function. The data below cannot be read without the bytes, but the
    // caller's loop still goes on to the next character.
    ASSERT_TRUE(bytes) << what << ": no animation file";
    engine::Result<MovraData> data = MovraData::Parse(*bytes);
    ASSERT_TRUE(data) << what << ": " << data.Error();
    const int frames = data.Value().FrameCount();

    auto flags = engine::Resources::LoadText(folder + "/" + id + "_flags");
    ASSERT_TRUE(flags) << what << ": no flags file";
    std::set<std::string> named;
    size_t begin = 0;
    while (begin < flags->size()) {
        // min turns the npos of a last line without a newline into the text's size. In
        // "Idle,0,10\nWalk,10,8" the first line ends at 9 and the second starts at 10; the second
        // ends at 19, begin becomes 20 and the loop stops. A trailing newline therefore adds no
        // empty line.
        const size_t end = std::min(flags->find('\n', begin), flags->size());
        const std::string line = flags->substr(begin, end - begin);
        begin = end + 1;
        // Testing b alone covers both bad cases. With one comma the second search finds nothing;
        // with none, a is npos, a + 1 wraps to 0, and the search from the start again finds
        // nothing. An empty line in the middle of the file fails here too.
        const size_t a = line.find(','), b = line.find(',', a + 1);
        ASSERT_NE(b, std::string::npos) << what << ": flags line '" << line << "'";
        // stoi stops at the first character that is not a digit, so the start can be read from
        // "0,10" without cutting off the length. It throws when no number stands there.
        const int start = std::stoi(line.substr(a + 1)), length = std::stoi(line.substr(b + 1));
        // The range must lie inside the parsed frames: of 30 frames, start 20 with length 10 is
        // accepted, and start 21 with length 10 is not.
        EXPECT_TRUE(start >= 0 && length > 0 && start + length <= frames) << what << ": '" << line << "' of " << frames;
        named.insert(line.substr(0, a));
    }
    // The check runs one way: a name in the flags file that the code does not play is no failure.
    for (const std::string& name : animations) EXPECT_TRUE(named.count(name)) << what << ": no animation " << name;

    // The sheet is named by the skin, while the animation and flags files are named by the id.
    // Skins that share one animation must thus all have sheets of the size that animation file
    // states.
    const std::string sheet = folder + "/Sheets/" + skin + "_sheet";
    EXPECT_TRUE(engine::SpriteLibrary::Exists(sheet)) << what << ": no sheet";
    const auto [w, h] = PngSize(sheet);
    EXPECT_EQ(w, data.Value().sheetWidth) << what;
    EXPECT_EQ(h, data.Value().sheetHeight) << what;
}

// EXPECT lets the loop go on, so one run reports every missing sprite and not just the first.
void ExpectSprite(std::string_view collection, const std::string& name) {
    EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(collection, name)))
        << collection << "/" << name;
}

}  // namespace

TEST(GeneratedArt, EveryHeroHasItsAnimationSheetAndIcon) {
    int checked = 0;
    // Kept in a named variable because items() only refers to the object; iterating over the items
    // of a temporary would leave the loop with a dead one.
    const nlohmann::json heroes = Document("Heroes.json");
    for (const auto& [id, hero] : heroes.items()) {
        if (!hero.contains("AnimationID")) continue;  // the skill holders are no heroes
        const std::string animation = hero.value("AnimationID", ""), skin = hero.value("SkinID", "");
        ExpectCharacter("Animations/Heroes/" + animation, animation, skin, kHeroAnimationNames);
        ExpectSprite("Heroes", "iconHero" + skin);
        ++checked;
    }
    // Guards against an empty pass: if no entry had an AnimationID, the loop would check nothing
    // and still succeed.
    EXPECT_GT(checked, 0);
}

TEST(GeneratedArt, EveryEnemyKindHasItsAnimationSheetAndPicture) {
    int checked = 0;
    const nlohmann::json enemies = Document("Enemies.json");
    for (const auto& [id, enemy] : enemies.items()) {
        const std::string base = enemy.value("BaseType", ""), skin = enemy.value("Skin", "");
        // An enemy without a Tags field gets an empty list and so counts as no boss.
        const auto tags = enemy.value("Tags", std::vector<std::string>{});
        const bool boss = std::find(tags.begin(), tags.end(), "Boss") != tags.end();
        ExpectCharacter("Animations/Enemy/" + base, base, skin, boss ? BossAnimationNames() : EnemyAnimationNames());
        // The picture goes by the enemy's own id, unlike the animation (base type) and the sheet
        // (skin), so enemies sharing both still need a picture each.
        ExpectSprite("Enemies", id);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(GeneratedArt, EveryPowerUpIconAndSceneryExists) {
    const nlohmann::json powerUps = Document("PowerUps.json");
    for (const auto& [id, powerUp] : powerUps.items()) ExpectSprite("PowerUps", powerUp.value("Icon", ""));
    // Each palette needs two pictures, one per prefix, so a new member of the enumeration fails
    // here until both exist.
    for (const EnumTable::Member& palette : EnumTableOf<SceneryPalette>().Members())
        for (const char* prefix : {"theme", "topBar"}) ExpectSprite("Board", prefix + std::string(palette.name));
}

TEST(GeneratedArt, EveryGuildAndPlayerIconTheDocumentsNameHasItsPicture) {
    // A guild or player icon without a picture would show its name in its place.
    for (const auto& [document, collection] : {std::pair{"IconsGuild.json", IconModel::kGuildIconCollection},
                                               std::pair{"IconsPlayer.json", IconModel::kPlayerIconCollection}}) {
        // ExpectSprite's message holds the collection and the icon only; the trace adds which
        // document named it.
        SCOPED_TRACE(document);
        const nlohmann::json icons = Document(document);
        // Without this an empty document would pass, as the loop below would have nothing to
        // check.
        EXPECT_FALSE(icons.empty());
        for (const auto& [id, icon] : icons.items()) ExpectSprite(collection, id);
    }
    // A guild that chose no icon shows the server's default one, which the document names.
    EXPECT_TRUE(Document("IconsGuild.json").contains(ServerVarsModel::GuildDefaultIconID))
        << ServerVarsModel::GuildDefaultIconID;
}
