// Passive and leader skills on heroes of the built-in data set, in a battle held at its
// set-up: the passive rule switching buffs off and on, the leader skill's tagged heroes, and
// a battle refused on a bonus table that lacks a row.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/resources/Resources.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/heroes/Player.h"
#include "src/model/Bonuses.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/battle/presentation/effects/BitwiseAnimationScript.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/board/StageScript.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace {

// Runs passives and leader skills in a real battle that is held at its set-up, so effects can be
// laid, removed and counted without turns going by. HeroWithSkills builds the hero records,
// StartWith hands them to the battle and raises OnGameStart, and the tests then look heroes up by
// id. Tests that look at the HUD call WithHud before StartWith.
class PassiveSkillBattle : public controllertest::ControllerFixture {
protected:
    /// A record of the built-in hero `id` with the given skills (server id -> level) unlocked.
    static Team::HeroPtr HeroWithSkills(const std::string& id, const std::map<std::string, int>& skillLevels) {
        // `id` has to name a hero the model knows, since its base info is dereferenced to build
        // the record. Skills are looked up by server id, such as "Leader_Human", which differs
        // from the class id "LeaderSkillHuman".
        HeroModel* model = HeroModel::instance();
        HeroData::SkillMap skills;
        for (const auto& [serverID, level] : skillLevels)
            skills.emplace(serverID, HeroSkillData(model->GetHeroSkillBaseInfoByServerID(serverID), level));
        return std::make_shared<HeroData>(id, "", 1, 0, 0, 0, 1, std::vector<bool>{}, &skills,
                                          *model->GetHeroBaseInfo(id));
    }

    /// Holds a battle of the given team at its set-up and raises its start.
    void StartWith(const std::vector<Team::HeroPtr>& team) {
        // Content and skill classes are registered before the battle is created, because heroes
        // are built from records that refer to those classes.
        RegisterBattleContent();
        skilltest::RegisterSkillClassesAndTexts();
        engine::List heroes;
        for (const Team::HeroPtr& hero : team) heroes.push_back(engine::Value::FromObject(hero));
        engine::Dictionary parameters = Parameters("Test_Stage");
        // Puts the given team under the "heroes" key of the stage's parameters.
        parameters.Set("heroes", std::move(heroes));
        StartHeldBattle(parameters);
        // The heroes stand on the board at once, without waiting for their cards.
        for (HeroScript* member : controller->AllHeroes()) member->gameObject().SetActive(true);
        // A mismatch returns from StartWith before the start event is raised, but the calling test
        // goes on; the null checks after HeroById then stop it.
        ASSERT_EQ(controller->AllHeroes().size(), team.size());
        // Raised by hand because the battle is held. It comes after the heroes are made active, so
        // that skills answering it find them on the board.
        CoreGameController::FireEvent(controller->Events().OnGameStart);
    }

    // An unknown id records a failure and returns null, so callers check the pointer before they
    // use it.
    HeroScript* HeroById(const std::string& id) const {
        for (HeroScript* hero : controller->AllHeroes())
            if (hero->HeroId() == id) return hero;
        ADD_FAILURE() << "no hero " << id;
        return nullptr;
    }

    // Joins the error messages logged so far, one per line, mainly to be printed beside a failed
    // assertion.
    std::string Errors() const {
        std::string all;
        for (const engine::LogMessage& m : log.messages)
            if (m.level == engine::LogLevel::Error) all += m.text + "\n";
        return all;
    }

    /// A main camera, the battle HUD and the battle's effect templates, as the game has them.
    static void WithHud() {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        // The tag is what marks this camera as the main one for code that looks it up.
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>();
        RegisterCoreGameHUDTemplates();
        RegisterBattleViewTemplates();
        ASSERT_NE(CoreGameController::instance()->Machinery().Hud(), nullptr);
    }

    // Lays a status of three turns from a new source and returns it, so that the test can end that
    // one effect with RemoveEffect.
    static Effect* Status(HeroScript* hero, EffectType type) {
        return hero->StatusEffects().AddStatusEffect(std::make_shared<CoreGameSource>(), 3, type, {.refreshEffect = false},
                                                     std::make_shared<engine::Dictionary>());
    }
    // Matches the exact class name, so an effect of a derived class with its own name is not
    // counted.
    static int CountOf(HeroScript* hero, std::string_view className) {
        int count = 0;
        for (Effect* effect : hero->AttachedEffects().GetAllEffects())
            if (effect->ClassName() == className) ++count;
        return count;
    }
};

// The passive is on only while no disabling effect remains. It has to watch the whole set of
// effects, not just the one that ended, and must lay its buff once however often it is told to
// switch on.
TEST_F(PassiveSkillBattle, AStatBuffPassiveGoesOffWhileAnyDisablingEffectHoldsAndComesBackOnce) {
    // Hero01's passive raises its HPMult to 1.1 at level 1.
    StartWith({HeroWithSkills("Hero01", {{"Hero01_Passive", 1}})});
    HeroScript* hero = HeroById("Hero01");
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->PassiveSkills().size(), 1u) << Errors();
    const PassiveSkill* passive = hero->PassiveSkills().front();
    EXPECT_TRUE(passive->IsPassiveActive());
    // HPMult starts at 1 and multiplies, so one buff of 1.1 gives 1.1; a second copy would give
    // 1.21.
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPMult), 1.1f);

    // Two disabling effects: off at the first, still off when the first ends, on at the last.
    Effect* stun = Status(hero, EffectType::Stun);
    // Laid while the stun still holds, so the two overlap and end one after the other.
    Effect* silence = Status(hero, EffectType::Silence);
    ASSERT_NE(stun, nullptr);
    ASSERT_NE(silence, nullptr);
    EXPECT_FALSE(passive->IsPassiveActive());
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPMult), 1.0f);
    hero->RemoveEffect(stun, true);
    // The stun has ended but the silence has not, so the passive must stay off.
    EXPECT_FALSE(passive->IsPassiveActive());
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPMult), 1.0f);
    hero->RemoveEffect(silence, true);
    EXPECT_TRUE(passive->IsPassiveActive());
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPMult), 1.1f);

    // Switched off and on again, and told to switch on twice: the buff is there once.
    hero->RemoveEffect(Status(hero, EffectType::Sleep), true);
    // The start event comes a second time while the passive is already on.
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    // Effects and bonuses are counted apart, because a doubled effect and a leftover bonus are
    // different mistakes and the total alone would not tell them apart.
    EXPECT_EQ(CountOf(hero, PassiveHeroBuffEffect::ClassName), 1);
    EXPECT_EQ(hero->GetAllBonuses().GetAllBonuses(BonusType::HPMult).size(), 1u);
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPMult), 1.1f);

    // A root does not switch a passive off.
    ASSERT_NE(Status(hero, EffectType::Root), nullptr);
    EXPECT_TRUE(passive->IsPassiveActive());
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPMult), 1.1f);
}

// Goes through off and on once more for a passive that lays a plain BuffEffectScript and an added
// amount, where the test above had a PassiveHeroBuffEffect and a factor.
TEST_F(PassiveSkillBattle, ASingleStatPassiveLaysItsNamedStatFromTheData) {
    // Hero04's passive names HPBase with 10 at level 1 and 5 more at level 2.
    StartWith({HeroWithSkills("Hero04", {{"Hero04_Passive", 2}})});
    HeroScript* hero = HeroById("Hero04");
    ASSERT_NE(hero, nullptr);
    // Level 2 sums both steps: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPBase), 15.0f);
    EXPECT_EQ(CountOf(hero, BuffEffectScript::ClassName), 1);
    Effect* stun = Status(hero, EffectType::Stun);
    // With the buff gone the total returns to HPBase's default of 0.
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPBase), 0.0f);
    hero->RemoveEffect(stun, true);
    EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::HPBase), 15.0f);
    EXPECT_EQ(CountOf(hero, BuffEffectScript::ClassName), 1);
}

// Shows that tags alone decide who gains: the leader Hero02 is an elf and gets nothing from its
// own skill, while Hero03 qualifies by its tags.
TEST_F(PassiveSkillBattle, TheLeaderSkillBuffsOnlyItsTaggedHeroesByTheTeamsCharge) {
    // Hero02 (an elf) leads; Hero01 is human, Hero03 human and magic, Hero04 a dwarf. At
    // level 1: DamageMultAdd 0.05 plus 0.01 per charge.
    StartWith({HeroWithSkills("Hero01", {}), HeroWithSkills("Hero02", {{"Leader_Human", 1}}),
               HeroWithSkills("Hero03", {}), HeroWithSkills("Hero04", {})});
    ::Player* team = controller->State().Player.Get();
    ASSERT_NE(team, nullptr);
    // Worked out from the charge the team really has, so the test does not rely on a starting
    // amount. A charge of 5, for example, gives 0.05 + 0.05 = 0.10.
    const float atStart = 0.05f + 0.01f * float(team->CurrentCharge());
    struct Case {
        const char* hero;
        bool tagged;
    };
    const std::vector<Case> cases = {{"Hero01", true}, {"Hero02", false}, {"Hero03", true}, {"Hero04", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        HeroScript* hero = HeroById(c.hero);
        ASSERT_NE(hero, nullptr);
        EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::DamageMultAdd), c.tagged ? atStart : 0.0f);
        EXPECT_EQ(CountOf(hero, "RefundManaEffect"), c.tagged ? 1 : 0);
    }

    // Every change of the charge rebuilds the buffs at the new amount, one of each per hero.
    team->SpendCharge(team->CurrentCharge());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        HeroScript* hero = HeroById(c.hero);
        // All charge is spent, so only the base 0.05 is left. Had the old buff stayed beside the
        // new one, its amount would be added to this.
        EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::DamageMultAdd), c.tagged ? 0.05f : 0.0f);
        EXPECT_EQ(CountOf(hero, BuffEffectScript::ClassName), c.tagged ? 1 : 0);
        EXPECT_EQ(CountOf(hero, "RefundManaEffect"), c.tagged ? 1 : 0);
    }
    // The tags can be asked for by class id without a hero or a battle object. A skill that is not
    // a leader skill gives no value, which differs from an empty list.
    EXPECT_EQ(LeaderSkill::GetApplicableTagsForSkillById("LeaderSkillHuman"),
              (std::vector<std::string>{"Human", "Magic"}));
    EXPECT_FALSE(LeaderSkill::GetApplicableTagsForSkillById("PassiveSkillHPMult").has_value());
}

// Follows one glow object through its life: lit at the start, kept through later passes, hidden at
// the owner's death and shown again at its return.
TEST_F(PassiveSkillBattle, TheHumanLeaderLightsTheSkillButtonsOfItsTaggedHeroesOnceAndHidesTheOwnersAtDeath) {
    // Comes before StartWith so that the HUD and its buttons exist when the leader skill looks for
    // them.
    WithHud();
    // Hero01 (human) leads; Hero04 (a dwarf) is not tagged. Both have a skill button.
    StartWith({HeroWithSkills("Hero01", {{"Leader_Human", 1}, {"Hero01_Active", 1}}),
               HeroWithSkills("Hero04", {{"Hero04_Active", 1}})});
    HeroScript* leader = HeroById("Hero01");
    HeroScript* dwarf = HeroById("Hero04");
    ASSERT_TRUE(leader && dwarf);
    LeaderSkillHuman* skill = nullptr;
    for (LeaderSkill* each : leader->LeaderSkills())
        if (auto* human = dynamic_cast<LeaderSkillHuman*>(each)) skill = human;
    ASSERT_NE(skill, nullptr) << Errors();
    const std::vector<HeroActiveSkillButtonScript*> buttons = CoreGameController::instance()->Machinery().Hud()->GetAllHeroSkillButtons("Hero01");
    // Guards the front() below, whose button the glow is measured against.
    ASSERT_FALSE(buttons.empty());

    // GlowOf answers with the glow made for that hero, or null for a hero that has none, as the
    // dwarf shows below.
    engine::GameObject* glow = skill->GlowOf(leader);
    ASSERT_NE(glow, nullptr) << Errors();
    EXPECT_TRUE(glow->ActiveInHierarchy());
    // Taken as the difference of two positions, so the check holds wherever the HUD places the
    // button.
    const engine::Vec3 offset = glow->transform().Position() - buttons.front()->transform().Position();
    EXPECT_NEAR(offset.x, LeaderSkillHuman::SkillButtonGlowOffset.x, 1e-4f);
    EXPECT_NEAR(offset.y, LeaderSkillHuman::SkillButtonGlowOffset.y, 1e-4f);
    EXPECT_NEAR(offset.z, LeaderSkillHuman::SkillButtonGlowOffset.z, 1e-4f);
    EXPECT_NEAR(glow->transform().LocalScale().x, LeaderSkillHuman::SkillButtonGlowScale, 1e-4f);
    EXPECT_EQ(skill->GlowOf(dwarf), nullptr) << "an untagged hero gets no glow";
    // The glow is steady: a looping flip-book that still plays seconds later.
    const auto* flipBook = glow->GetComponent<BitwiseAnimationScript>();
    ASSERT_NE(flipBook, nullptr);
    EXPECT_TRUE(flipBook->Looped);
    // The picture on show now, kept for comparison after the frames have run.
    const std::optional<bitwiseAnimationData> first = flipBook->Shown();
    ASSERT_TRUE(first.has_value());
    engine_.RunFrames(300);
    // Fatal, because `glow` and `flipBook` are raw pointers and are used again below; they must
    // still belong to the live object.
    ASSERT_EQ(skill->GlowOf(leader), glow) << "five seconds on, the glow is still there";
    EXPECT_TRUE(glow->ActiveInHierarchy());
    EXPECT_TRUE(flipBook->Shown().has_value());
    engine_.RunFrames(7);
    // Compared with the picture taken 307 frames earlier; a flip-book stuck on its first picture
    // fails here.
    EXPECT_NE(flipBook->Shown(), first) << "and still moving";

    // A later pass (every change of the charge) keeps the one glow.
    controller->State().Player->SpendCharge(controller->State().Player->CurrentCharge());
    // The same pointer means that the glow was neither rebuilt nor doubled when the charge
    // changed.
    EXPECT_EQ(skill->GlowOf(leader), glow);
    EXPECT_EQ(Errors().find("is null"), std::string::npos) << Errors();

    leader->Kill(nullptr);
    // Hidden, not destroyed: the same object is read here and lit again by the resurrection.
    EXPECT_FALSE(glow->ActiveInHierarchy()) << "the owner's death hides its glow";
    leader->ResurrectHero(nullptr, 10);
    EXPECT_TRUE(glow->ActiveInHierarchy()) << "a resurrection lights it again";
}

// Follows a refund from the end of an active skill through its delay to the particle burst and the
// returned charge.
TEST_F(PassiveSkillBattle, AManaRefundBurstsOverTheManaBarWhenTheManaComesBack) {
    WithHud();
    StartWith({HeroWithSkills("Hero01", {{"Leader_Human", 1}, {"Hero01_Active", 1}})});
    HeroScript* hero = HeroById("Hero01");
    ASSERT_TRUE(hero && !hero->ActiveSkills().empty());
    // Every change of the charge lays a fresh refund: spend first, then take the one laid.
    ::Player* team = controller->State().Player.Get();
    team->SpendCharge(team->CurrentCharge());
    // Read after spending, so any charge above it later can be put down to the refund.
    const int before = team->CurrentCharge();
    // Searched for after SpendCharge, since a change of the charge replaces the refund effects and
    // an earlier pointer would be out of date.
    RefundManaEffect* refund = nullptr;
    for (Effect* effect : hero->AttachedEffects().GetAllEffects())
        if (auto* each = dynamic_cast<RefundManaEffect*>(effect)) refund = each;
    ASSERT_NE(refund, nullptr);
    // Makes the refund certain, so the test does not hang on a random draw.
    refund->activationChance = 1;
    // A skill that costs nothing would have no mana to give back, and the charge check at the end
    // could not pass.
    ASSERT_GT(hero->ActiveSkills().front()->ManaCost, 0);
    const engine::GameObject* frame = CoreGameController::instance()->Machinery().Hud()->HUDFrame;
    ASSERT_NE(frame, nullptr);
    // Counts particle systems directly under the battle's object that sit within a thousandth of
    // the expected spot above the mana bar. The spot is worked out at each call, and bursts
    // elsewhere are ignored.
    const auto bursts = [&] {
        int count = 0;
        const engine::Vec3 at = frame->transform().Position() + RefundManaEffect::ManaBarFwooshOffset;
        for (engine::Transform* child : controller->State().CoreGameGO->transform().Children())
            if (child->gameObject().GetComponent<engine::ParticleSystem>() &&
                engine::Vec3::Distance(child->Position(), at) < 1e-3f)
                ++count;
        return count;
    };

    // Raised by hand as if the hero had just finished its skill; no skill is cast, so nothing is
    // spent on the way.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, hero->ActiveSkills().front());
    EXPECT_EQ(bursts(), 0) << "nothing before the refund's delay";
    // Runs a tenth of a second past the delay, so that the step in which the refund falls due is
    // included.
    const double end = Now() + RefundManaEffect::RefundDelaySeconds + 0.1;
    while (Now() < end) engine_.Step();
    // Exactly one, so a refund left over from before the charge changed would show up as a second
    // burst.
    EXPECT_EQ(bursts(), 1);
    EXPECT_GT(team->CurrentCharge(), before) << "the mana came back with it";
    EXPECT_EQ(Errors().find("is null"), std::string::npos) << Errors();
}

// The bonus table is checked before the battle is set up, so a missing row is reported through the
// completion callback and not by an exception in the middle of a fight.
TEST_F(PassiveSkillBattle, ABattleRefusesToStartOnABonusTableThatLacksARowItReads) {
    const std::filesystem::path builtIn = engine::Resources::Root();
    // The fixture's table holds HPBase, HPMult, RootChance, CritChance and SkillDamageMultAdd.
    engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "BonusesFixture");
    // Only the bonus table is taken from the fixture. The root is put back straight after, so the
    // battle reads all its other data from the built-in set.
    Bonuses::ParseBonusInfo();
    engine::Resources::SetRoot(builtIn);

    RegisterBattleContent();
    skilltest::RegisterSkillClassesAndTexts();
    std::vector<engine::Dictionary> completions;
    CoreGameController::StartGame(testsupport::BattleParametersOf(Parameters("Test_Stage")),
                                  [&completions](const engine::Dictionary& result) { completions.push_back(result); });
    // Restores the full table ahead of the assertions. A fatal failure below would otherwise leave
    // the short table in place for later tests.
    Bonuses::ParseBonusInfo();
    // The callback has already run by the time StartGame returns, and only once.
    ASSERT_EQ(completions.size(), 1u);
    const engine::Value* reason = completions[0].Find(CoreGameController::BattleRefusedTag);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->AsString(), "No BonusInfo found for BonusType AbsorbDamageMult.");
    // The refusal came before any hero was created.
    EXPECT_TRUE(controller->AllHeroes().empty());

    // With the full table the same battle starts.
    completions.clear();
    StartHeldBattle(Parameters("Test_Stage"));
    // No "heroes" are set here, so these two come from the parameters themselves.
    EXPECT_EQ(controller->AllHeroes().size(), 2u);
}

TEST_F(PassiveSkillBattle, BoardDistancesAndAreaCentresFollowTheBoard) {
    StartWith({HeroWithSkills("Hero01", {}), HeroWithSkills("Hero03", {}), HeroWithSkills("Hero04", {})});
    const StageScript* stage = controller->State().CurrentStage.Get();
    ASSERT_NE(stage, nullptr);
    const int rows = stage->Rows;
    const int columns = stage->Columns;
    // The smallest board these checks fit on: the distances use column 3 and row 5, which need 4
    // columns and 6 rows.
    ASSERT_GE(rows, 6);
    ASSERT_GE(columns, 4);
    // The larger of the two differences counts: 2 columns and 3 rows apart give 3, and one step
    // each way gives 1.
    EXPECT_EQ(SkillUtils::GetDistance(BoardPosition(StageScript::Of(controller), 3, 2), BoardPosition(StageScript::Of(controller), 1, 5)), 3);
    EXPECT_EQ(SkillUtils::GetDistance(BoardPosition(StageScript::Of(controller), 1, 1), BoardPosition(StageScript::Of(controller), 2, 2)), 1) << "a diagonal neighbour";

    struct Case {
        int column, row;
        int expectedColumn, expectedRow;
    };
    // Ranges 1 and 1: rows stay within 2 .. rows - 2, columns within 1 .. columns - 2.
    const std::vector<Case> cases = {{0, 0, 1, 2},
                                     {columns - 1, rows - 1, columns - 2, rows - 2},
                                     {columns / 2, rows / 2, columns / 2, rows / 2},
                                     {columns - 2, 1, columns - 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        const BoardPosition centre = SkillUtils::GetInclusiveBoardPosition(BoardPosition(StageScript::Of(controller), c.column, c.row), 1, 1,
                                                                           controller->State().CurrentStage->Rows,
                                                                           controller->State().CurrentStage->Columns);
        EXPECT_EQ(centre.Column(), c.expectedColumn);
        EXPECT_EQ(centre.Row(), c.expectedRow);
    }

    // Each column's own x finds it; an x halfway between two finds the lower.
    for (int column = 0; column + 1 < columns; ++column) {
        // The world x of each column is asked from the board, so the test does not depend on cell
        // size or origin.
        const float x = BoardPosition(StageScript::Of(controller), column, 0).ToVector3(StageScript::Of(controller)).x;
        const float next = BoardPosition(StageScript::Of(controller), column + 1, 0).ToVector3(StageScript::Of(controller)).x;
        EXPECT_EQ(SkillUtils::GetClosestColumn(controller, x), column);
        EXPECT_EQ(SkillUtils::GetClosestColumn(controller, (x + next) / 2), column);
    }

    // Hero01 is human, Hero03 human and magic, Hero04 a dwarf.
    HeroScript* owner = HeroById("Hero01");
    // Hero01 and Hero03 are human: 2 with the owner, 1 without it.
    EXPECT_EQ(SkillUtils::GetHeroTagCount("Human", owner, true), 2);
    EXPECT_EQ(SkillUtils::GetHeroTagCount("Human", owner, false), 1);
    // Without mustSatisfyEveryTag one matching tag is enough, so all three heroes count; with it,
    // only Hero03 has both Human and Magic.
    EXPECT_EQ(SkillUtils::GetHeroTagCount({"Human", "Dwarf"}, owner, {.includeSelf = true}), 3);
    EXPECT_EQ(SkillUtils::GetHeroTagCount({"Human", "Magic"}, owner, {.includeSelf = true, .mustSatisfyEveryTag = true}), 1);
    // An empty list is met by everyone when every tag is required, leaving the two heroes besides
    // the owner. When any one tag will do, as below, nobody can match.
    EXPECT_EQ(SkillUtils::GetHeroTagCount(std::vector<std::string>{}, owner, {.mustSatisfyEveryTag = true}), 2) << "every other hero";
    EXPECT_EQ(SkillUtils::GetHeroTagCount(std::vector<std::string>{}, owner, {.includeSelf = true}), 0);
    // The list is not reduced to distinct tags first; if it were, this would be 2.
    EXPECT_EQ(SkillUtils::GetHeroTagCount({"Human", "Human"}, owner, {.includeSelf = true, .mustSatisfyEveryTag = true}), 0) << "a tag listed twice";
    // Positions count from 0 in team order, and the owner was given first.
    EXPECT_EQ(SkillUtils::GetHeroPosition(owner), 0);
    EXPECT_EQ(SkillUtils::GetHighestCooldownActiveSkill(controller), nullptr) << "no hero has an active skill unlocked";
}

}  // namespace
