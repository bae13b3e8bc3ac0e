// The dialogue's speech bubble and portrait as the dialogue screens drive them, in the game at
// its menu with its own texts: a line typed out and finished early (and a finish after the end
// that changes nothing), the prompt, the text area, the tail under either side of a speaker,
// the layer change that reaches the hidden prompt, and a portrait by its sprite id.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/foundation/ZVLayers.h"
#include "tests/src/model/TeamFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

// Builds a bubble from its template for each test, calls it in the order a dialogue would, and
// reads the results from its text, prompt, tail and background parts. The text key below is shared
// by the typing test and the screenshot test, and is looked up in the localized texts rather than
// shown as it is. Typing advances with the engine's frames, so tests either run frames or finish
// the line early. Tests that need a speaker make a separate portrait, from which the tail takes
// its place.
constexpr const char* kLine = "SKILL_NAME_ActiveSkillTaunt";

class DialogSpeechBubbleTest : public teamtest::GameFixture {
protected:
    // Order matters: the texts must be loaded before a line is looked up, and the templates
    // registered before Made can build a bubble from one.
    void SetUp() override {
        ReachMenu();
        LocalizationModel::Init();  // the texts of the player's language, as a loaded game has them
        DialogSpeechBubble::RegisterTemplates();
        bubble = Made<DialogSpeechBubble>(DialogSpeechBubble::kTemplate);
        ASSERT_NE(bubble, nullptr);
    }
    // Gives null both when the template cannot be instantiated and when the object has no such
    // component, so callers assert on the result before using it.
    template <class T>
    static T* Made(const char* path) {
        engine::GameObject* object = engine::Templates::Instantiate(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    const engine::TextRenderer& Words() const { return *bubble->rollingText->textComponent(); }
    bool PromptShown() const { return bubble->promptToClickIcon->ActiveSelf(); }

    DialogSpeechBubble* bubble = nullptr;
};

TEST_F(DialogSpeechBubbleTest, ALineTypesOutHidingThePromptAndFinishesEarlyOnce) {
    const std::string line = LocalizationModel::GetLocalizedString(kLine);
    ASSERT_GT(line.size(), 2u);
    // If the lookup merely handed the key back, the later check of the shown text would pass
    // without any translation.
    ASSERT_NE(line, kLine) << "the game has the text";
    bubble->BlinkPromptIcon();
    ASSERT_TRUE(PromptShown());

    bubble->BeginRollingText(kLine);
    EXPECT_FALSE(PromptShown()) << "a new line hides the prompt";
    EXPECT_TRUE(bubble->IsRolling());
    EXPECT_EQ(Words().text, line) << "shown in the player's language";
    engine_.RunFrames(2);
    EXPECT_EQ(Words().visibleCharacters, 2) << "one character a frame";

    bubble->FinishRollEarly();
    EXPECT_FALSE(bubble->IsRolling());
    // A negative count means no limit on the characters drawn, which is why the end of typing is
    // tested as below zero and not as the line's length.
    EXPECT_LT(Words().visibleCharacters, 0) << "the whole line at once";
    bubble->BlinkPromptIcon();
    EXPECT_TRUE(PromptShown());

    bubble->FinishRollEarly();  // after the end: nothing changes
    EXPECT_FALSE(bubble->IsRolling());
    EXPECT_EQ(Words().text, line);
    EXPECT_LT(Words().visibleCharacters, 0);
    EXPECT_TRUE(PromptShown());

    // A line left to itself ends its typing by itself.
    bubble->BeginRollingText(kLine);
    // At one character a frame, a line of 30 needs 30 frames, and two more are allowed for the
    // end. The size counts bytes, so multibyte letters only add spare frames.
    engine_.RunFrames(int(line.size()) + 2);
    EXPECT_FALSE(bubble->IsRolling());

    bubble->ClearText();
    EXPECT_TRUE(Words().text.empty());
}

TEST_F(DialogSpeechBubbleTest, TheTextAreaTakesItsHeightAndSizeBoundsAndTheBackgroundGivesTheSize) {
    engine::RectTransform& area = *bubble->textTransform;
    // Anchors and width are noted first, because SetHeight must change the height alone.
    const engine::Vec2 anchorMin = area.AnchorMin(), anchorMax = area.AnchorMax();
    const float width = area.Size().x;
    bubble->SetHeight(0.75f);
    EXPECT_FLOAT_EQ(area.Size().y, 0.75f);
    EXPECT_FLOAT_EQ(area.Size().x, width);
    EXPECT_EQ(area.AnchorMin(), anchorMin) << "anchors kept";
    EXPECT_EQ(area.AnchorMax(), anchorMax);

    bubble->SetMinTextSize(1.5f);
    bubble->SetMaxTextSize(3.5f);
    // Bounds are given in points but stored in world units, hence the factor.
    EXPECT_FLOAT_EQ(Words().fontSizeMin, 1.5f * ZVText::kWorldUnitsPerPoint);
    EXPECT_FLOAT_EQ(Words().fontSizeMax, 3.5f * ZVText::kWorldUnitsPerPoint);

    const engine::Rect size = bubble->GetSize();
    EXPECT_EQ(size, bubble->backgroundTransform->LocalRect());
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
}

TEST_F(DialogSpeechBubbleTest, TheTailStandsAQuarterOfThePortraitToTheSideItIsFlippedTo) {
    auto* speaker = Made<DialogSystemCharacter>(DialogSystemCharacter::kTemplate);
    ASSERT_NE(speaker, nullptr);
    speaker->transform().SetPosition({3, -4, 0});
    speaker->transform().SetLocalScale({2, 2, 1});  // a scaled screen: the quarter is of the drawn width
    // Taken from the world rectangle after scaling, so it includes the factor of 2. With a drawn
    // width of 2 the quarter is 0.5, and the tail stands at 3.5 when flipped and 2.5 when not.
    const float quarter = speaker->RectTransform->WorldRect().width / 4;
    ASSERT_GT(quarter, 0);
    engine::Transform& tail = bubble->tail->transform();
    const engine::Vec3 before = tail.Position();
    struct Case {
        bool flip;
        float side;
    };
    // The first case comes again at the end to show that the place is worked out anew from the
    // speaker: offsets that added up would miss it, and a flip that was never undone would fail
    // the middle case.
    for (const Case c : {Case{true, 1}, Case{false, -1}, Case{true, 1}}) {
        SCOPED_TRACE(c.flip ? "flipped" : "not flipped");
        bubble->PositionTail(*speaker, c.flip);
        EXPECT_FLOAT_EQ(tail.Position().x, 3 + c.side * quarter);
        EXPECT_FLOAT_EQ(tail.Position().y, before.y) << "y stays";
        EXPECT_FLOAT_EQ(tail.Position().z, before.z) << "z stays";
        EXPECT_EQ(bubble->tail->flipX, c.flip) << "mirrored sideways only when flipped";
        EXPECT_FALSE(bubble->tail->flipY) << "never upside down";
    }
}

TEST_F(DialogSpeechBubbleTest, TheLayerChangeReachesTheActivePartsAndTheHiddenPrompt) {
    const int hud = ZVLayers::NameToLayer("HUD");
    // The bubble must start on another layer, or the checks after UpdateLayer would prove nothing.
    ASSERT_NE(bubble->gameObject().Layer(), hud);
    // A hidden child that the bubble has no field for, set against the prompt, which is hidden too
    // but must change layer.
    engine::GameObject* spare = engine::GameObject::Create("Spare", &bubble->transform());
    spare->SetActive(false);
    ASSERT_FALSE(PromptShown());

    bubble->UpdateLayer(hud);
    EXPECT_EQ(bubble->gameObject().Layer(), hud);
    EXPECT_EQ(bubble->tail->gameObject().Layer(), hud);
    EXPECT_EQ(bubble->rollingText->gameObject().Layer(), hud);
    EXPECT_EQ(bubble->backgroundTransform->gameObject().Layer(), hud);
    EXPECT_EQ(bubble->promptToClickIcon->Layer(), hud) << "hidden, yet moved";
    EXPECT_NE(spare->Layer(), hud) << "another hidden part stays";
}

TEST_F(DialogSpeechBubbleTest, APortraitShowsTheDialogueSpriteOfItsId) {
    auto* speaker = Made<DialogSystemCharacter>(DialogSystemCharacter::kTemplate);
    ASSERT_NE(speaker, nullptr);
    for (const std::string id : {"Guide", "Hero07"}) {
        speaker->LoadSprite(id);
        // The sprite's name is the fixed prefix followed by the id, so an id is passed without the
        // prefix.
        EXPECT_EQ(speaker->characterSprite->SpriteName(), std::string(DialogSystemCharacter::DIALOG_SPRITE_PREFIX) + id);
        EXPECT_EQ(speaker->characterSprite->Collection(), DialogSystemCharacter::kSpriteCollection);
    }
}

TEST_F(DialogSpeechBubbleTest, TheBubbleDrawsTheGeneratedArtInAScreenshot) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    auto* speaker = Made<DialogSystemCharacter>(DialogSystemCharacter::kTemplate);
    ASSERT_NE(speaker, nullptr);
    speaker->transform().SetPosition({-1.5f, -1.2f, 0});
    bubble->transform().SetPosition({0, 1.5f, 0});
    // Comes after both have been placed, since the tail's x is worked out from where the speaker
    // stands at the time of the call.
    bubble->PositionTail(*speaker, true);
    bubble->BeginRollingText(kLine);
    // Without this, the two frames run below would leave only two characters in the picture.
    bubble->FinishRollEarly();
    // Must follow BeginRollingText, which hides the prompt.
    bubble->BlinkPromptIcon();
    engine_.RunFrames(2);
    auto saved = engine_.renderer().SaveScreenshot(testsupport::ScreenshotPath("speech-bubble.png"));
    ASSERT_TRUE(saved) << saved.Error();
    int drawn = 0;
    for (const engine::SpriteRenderer* sprite : bubble->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        ++drawn;
        // Each sprite's collection and name must lead to an entry in the library, so art that is
        // missing fails here even when the screenshot itself was saved.
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->Collection() << "/" << sprite->SpriteName() << " on " << sprite->gameObject().Name();
    }
    // Keeps the loop from passing on an empty list; a sprite added to or taken from the bubble
    // changes this number.
    EXPECT_EQ(drawn, 3) << "the background, the tail and the prompt";
}

}  // namespace
