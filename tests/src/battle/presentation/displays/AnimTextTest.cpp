// The floating texts: pools that grow to their cap and then reuse their oldest text, texts
// that go back to their pool when their life is over, and the presets that colour and scale
// them.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "src/battle/presentation/AnimTextPresets.h"
#include "src/foundation/ZVText.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace displaytest {
namespace {

// Exercises the pools of floating texts and the colour and scale presets that style them. Most
// pool tests first swap the game's table for small pools of their own, then generate texts and
// check which object came back, where it hangs and how many exist. A text moves between its pool's
// queue and the list of texts outside it, and the tests follow it through reuse, expiry and
// destruction. The preset tests call Init first, since it takes the lifetime that the later
// results depend on.
void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class AnimTextTest : public DisplayFixture {
protected:
    // The start size is the number of texts made up front, the increment how many are added when
    // none is free, and the cap limits both. The duration is the life of a text in seconds.
    static AnimTextGenerator::AnimTextPool TestPool(TextType type, int maxInstances, int startSize, int expandIncrement,
                                                    float duration = 1) {
        AnimTextGenerator::AnimTextPool pool;
        pool.textType = type;
        pool.maxInstances = maxInstances;
        pool.startSize = startSize;
        pool.expandIncrement = expandIncrement;
        pool.duration = duration;
        return pool;
    }
    void UsePools(std::vector<AnimTextGenerator::AnimTextPool> pools) { generator->SetPools(std::move(pools)); }
    // Counts the children of the pool's container, so a text that was moved under another parent
    // is not included. A kind without a pool gives 0.
    size_t TextsMade(TextType type) const {
        const AnimTextGenerator::AnimTextPool* pool = generator->Pool(type);
        return pool ? pool->container->transform().Children().size() : 0;
    }
    /// A label as the text template has it, for the colour presets.
    static ZVText& Label() {
        engine::GameObject* object = engine::GameObject::Create("Label");
        return *ZVText::AddLabel(*object, "");
    }
};

TEST_F(AnimTextTest, AFullPoolReusesItsOldestTextAtOnceWithTheNewWordsAndPlace) {
    UsePools({TestPool(TextType::MissedText, 3, 0, 1)});
    std::vector<AnimText*> texts;
    // The list's size before each insertion is the x position, so the texts stand at 0, 1 and 2
    // and the fourth's x of 5 cannot be left over from any of them.
    for (const char* words : {"a", "b", "c"})
        texts.push_back(AnimTextGenerator::Generate(words, TextType::MissedText, {float(texts.size()), 0, 0}));
    AnimText* fourth = AnimTextGenerator::Generate("d", TextType::MissedText, {5, 1, 0});

    // Compares pointers: the cap of three leaves no room for a new object, so the first one has to
    // come back.
    EXPECT_EQ(fourth, texts[0]) << "the oldest text is cut short and shown again";
    EXPECT_EQ(Shown(TextType::MissedText), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(TextsMade(TextType::MissedText), 3u);
    EXPECT_FLOAT_EQ(fourth->transform().Position().x, 5);
    EXPECT_FLOAT_EQ(fourth->elapsedTime, 0) << "its life starts again";
}

TEST_F(AnimTextTest, ADryPoolGrowsByItsIncrementButNeverPastItsCap) {
    UsePools({TestPool(TextType::GoldPickup, 3, 1, 5)});
    EXPECT_EQ(TextsMade(TextType::GoldPickup), 1u);
    AnimTextGenerator::Generate("1", TextType::GoldPickup, {});
    // The first call used up the one ready text, so this one makes the pool grow. It may add only
    // 3 - 1 = 2 texts, not 5.
    AnimTextGenerator::Generate("2", TextType::GoldPickup, {});
    EXPECT_EQ(TextsMade(TextType::GoldPickup), 3u) << "room for two more, though the increment is five";
    AnimTextGenerator::Generate("3", TextType::GoldPickup, {});
    EXPECT_EQ(TextsMade(TextType::GoldPickup), 3u);
    EXPECT_EQ(Shown(TextType::GoldPickup).size(), 3u);
}

TEST_F(AnimTextTest, ATextGoesBackUnderItsPoolWhenItsLifeIsOverWhereverItWasPut) {
    UsePools({TestPool(TextType::Generic, 5, 0, 1, 0.5f)});
    // The holder lies outside the pool's container, so the return at the end of the text's life
    // has to change the parent back.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    AnimText* text = AnimTextGenerator::Generate("GENERIC", TextType::Generic, {1, 2, 3},
                                                 {.parentTransform = &holder->transform(), .reparent = true});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform().Parent(), &holder->transform());
    EXPECT_FLOAT_EQ(text->transform().Position().y, 2) << "moved under the holder at the asked place";

    RunSeconds(0.4);
    EXPECT_TRUE(text->gameObject().ActiveSelf());
    // Brings the run to 0.6 s, past the life of 0.5 s; the check before was made at 0.4 s.
    RunSeconds(0.2);
    EXPECT_FALSE(text->gameObject().ActiveSelf());
    EXPECT_EQ(text->transform().Parent(), &generator->Pool(TextType::Generic)->container->transform());
    EXPECT_TRUE(Shown(TextType::Generic).empty());
    // The text waits in the queue again, ready for the next call.
    EXPECT_EQ(generator->Pool(TextType::Generic)->poolQueue.size(), 1u);
}

TEST_F(AnimTextTest, ATextDestroyedWithItsHolderLeavesItsPool) {
    // A life of 5 s makes sure that the text is still out when its holder is destroyed.
    UsePools({TestPool(TextType::Generic, 5, 0, 1, 5)});
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    AnimTextGenerator::Generate("GENERIC", TextType::Generic, {}, {.parentTransform = &holder->transform(), .reparent = true});
    engine::Destroy(holder);
    // The destruction takes effect with the engine's step, so the pool is looked at only
    // afterwards.
    engine_.Step();
    // An entry left in this list would point to a text that no longer exists.
    EXPECT_TRUE(generator->Pool(TextType::Generic)->outsidePoolList.empty());
    EXPECT_NE(AnimTextGenerator::Generate("again", TextType::Generic, {}), nullptr) << "the pool makes a new one";
}

TEST_F(AnimTextTest, AKindWithoutAPoolShowsNothingAndSaysSo) {
    EXPECT_EQ(generator->Pool(TextType::HeroDamage), nullptr) << "the game's table has no pool for it";
    // A kind without a pool yields null and a log line, so callers have to be ready for null.
    EXPECT_EQ(AnimTextGenerator::Generate("5", TextType::HeroDamage, {}), nullptr);
    EXPECT_TRUE(log.Contains("HeroDamage pool does not exists."));
}

TEST_F(AnimTextTest, TwoPoolsForOneKindKeepTheFirst) {
    UsePools({TestPool(TextType::DamageText, 4, 0, 1), TestPool(TextType::DamageText, 9, 0, 1)});
    EXPECT_TRUE(log.Contains("DamageText already exists. You can not have two object pools with the same tag"));
    // The caps differ, 4 against 9, to tell which of the two pools was kept.
    EXPECT_EQ(generator->Pool(TextType::DamageText)->maxInstances, 4);
}

TEST_F(AnimTextTest, TheGameTableShowsNumbersAsThemselvesAndWordsLocalized) {
    // No pools are set here, so the text comes from the game's own table.
    AnimText* number = AnimTextGenerator::Generate("13", TextType::DamageText, {});
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Text(), "13");
    RunSeconds(0.3);
    const engine::TextRenderer* words = number->zvText->textComponent();
    EXPECT_GT(words->colorGradient.topLeft.a, 0.9f) << "readable while it floats";
    EXPECT_EQ(number->shadow->text, "13") << "the shadow follows the words";
}

TEST_F(AnimTextTest, FadeInOutBlendsInHoldsTheMiddleAndBlendsOut) {
    ATColor_FadeInOutSO fade;
    fade.fadeInColorTop = {1, 1, 1, 0};
    fade.fadeInColorBottom = {1, 1, 1, 0};
    fade.colorTop = {1, 0, 0, 1};
    fade.colorBottom = {0, 0, 1, 1};
    fade.fadeOutColorTop = {0, 0, 0, 0};
    fade.fadeOutColorBottom = {0, 1, 0, 0};
    fade.fadeInTime = 0.2f;
    fade.fadeOutTime = 0.8f;
    // With a life of 1 s, the fade points, which are fractions of the life, equal the times in
    // seconds used below.
    fade.Init(Label(), 1);
    ExpectColor(fade.ColorsAt(0).first, {1, 1, 1, 0}, "start");
    // 0.1 is half of the fade-in of 0.2. Half way from clear white to solid red, green, blue and
    // alpha are each 0.5.
    ExpectColor(fade.ColorsAt(0.1f).first, {1, 0.5f, 0.5f, 0.5f}, "half way in");
    // Both ends of the middle stretch are included, so neither blend may reach past its own point.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        ExpectColor(fade.ColorsAt(t).first, {1, 0, 0, 1}, "middle top");
        ExpectColor(fade.ColorsAt(t).second, {0, 0, 1, 1}, "middle bottom");
    }
    // 0.9 lies half way between 0.8 and 1, so the bottom is half way from solid blue to clear
    // green.
    ExpectColor(fade.ColorsAt(0.9f).second, {0, 0.5f, 0.5f, 0.5f}, "half way out");
    ExpectColor(fade.ColorsAt(1).first, {0, 0, 0, 0}, "end top");
    ExpectColor(fade.ColorsAt(1).second, {0, 1, 0, 0}, "end bottom");
}

TEST_F(AnimTextTest, AFadeInAfterTheFadeOutIsCutToIt) {
    ATColor_FadeInOutSO fade;
    fade.fadeInTime = 0.9f;
    fade.fadeOutTime = 0.5f;
    fade.colorTop = {1, 0, 0, 1};
    fade.Init(Label(), 2);
    EXPECT_TRUE(log.Contains("fadeInPoint can not be greater then fadeOutPoint"));
    // Init changes the field itself: 0.9 is lowered to the fade-out point of 0.5.
    EXPECT_FLOAT_EQ(fade.fadeInTime, 0.5f);
    // The fade points are fractions but the time asked for is in seconds: 0.5 of a 2 s life is 1
    // s.
    ExpectColor(fade.ColorsAt(1).first, {1, 0, 0, 1}, "fully in at the fade-out point");
}

TEST_F(AnimTextTest, DoubleScaleSplitsTheLifeAtItsSwitchTime) {
    ATScale_DoubleScaleSO pop;
    pop.startScale = 0.5f;
    pop.midScale = 2;
    pop.endScale = 1;
    pop.scaleSwitchTime = 0.25f;
    engine::GameObject* object = engine::GameObject::Create("Scaled");
    pop.Init(*object, 2);
    // The switch time is a fraction of the life: 0.25 * 2 = 0.5 s up to the middle scale, which
    // leaves 1.5 s for the rest.
    EXPECT_FLOAT_EQ(pop.StartToMidDuration(), 0.5f);
    EXPECT_FLOAT_EQ(pop.MidToEndDuration(), 1.5f);
    // The start scale is set by Init itself, before any frame has run.
    EXPECT_FLOAT_EQ(object->transform().LocalScale().x, 0.5f);
    RunSeconds(0.55);
    // The run is 0.05 s past the switch and the scale is already on its way to 1, hence the wide
    // tolerance.
    EXPECT_NEAR(object->transform().LocalScale().x, 2, 0.1f) << "at the middle scale";
    // Together 2.1 s, just beyond the life of 2 s, so the end scale must be reached exactly.
    RunSeconds(1.55);
    EXPECT_FLOAT_EQ(object->transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(object->transform().LocalScale().z, 1);
}

TEST_F(AnimTextTest, MovingTextsSinkBehindNewerOnes) {
    // Both texts start at the same depth of -15, so the difference found at the end comes from the
    // 0.2 s that the older one has moved longer.
    AnimText* older = AnimTextGenerator::Generate("1", TextType::DamageText, {0, 0, -15});
    RunSeconds(0.2);
    AnimText* newer = AnimTextGenerator::Generate("2", TextType::DamageText, {0, 0, -15});
    engine_.Step();
    EXPECT_GT(older->transform().Position().z, newer->transform().Position().z);
}

}  // namespace
}  // namespace displaytest
