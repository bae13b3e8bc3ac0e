// The components that dress an interface object for the seasonal skin: each takes its entry for
// the published skin, or its default entry where the list has none, and one made after the game
// has loaded dresses itself at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/UiSkinChangers.h"
#include "src/ui/UiSkinModel.h"

namespace {

using UiSkin = UiSkinModel::UiSkin;

// Publishes skins by number and looks at how components dressed by them change. Tests create an
// object, attach a changer, call Prepare and then Publish one skin after another, returning to
// earlier ones to show that the default look survives a change.
class UiSkinChangersTest : public ::testing::Test {
protected:
    ~UiSkinChangersTest() override {
        // HudSkin is static and outlives the test, so the value read at construction goes back.
        ServerVarsModel::HudSkin = tunable;
        InstanceManager::Reset();
    }
    void Publish(int hudSkin) {
        // The number is written first because LoadSkin publishes the skin from it.
        ServerVarsModel::HudSkin = hudSkin;
        UiSkinModel::instance()->LoadSkin();
    }
    static engine::SpriteRenderer* Sprite(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>("HUD", name);
    }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = 1.0 / 30}};
    // Read while the fixture is being built, before a test can publish anything, so it holds the
    // value to restore.
    const int tunable = ServerVarsModel::HudSkin;
};

TEST_F(UiSkinChangersTest, TheSpriteChangerSwapsToItsSkinsEntryAndBackToTheDefault) {
    engine::SpriteRenderer* sprite = Sprite("tab");
    auto* changer = sprite->gameObject().AddComponent<UiSkinSpriteChanger>();
    changer->Prepare();
    // Entry i belongs to skin i + 1: skin 1 takes the first and skin 3 the third. Skin 2 finds an
    // empty entry, 7 lies past the end and 0 has no entry, so all three show the sprite's own
    // name, "tab".
    changer->spriteList.push_back(SpriteInformation("HUD", std::string_view("tabHalloweenOrange")));
    changer->spriteList.push_back(SpriteInformation());
    changer->spriteList.push_back(SpriteInformation("HUD", std::string_view("tabWinterIce")));
    struct Case {
        int skin;
        const char* shown;
    } cases[] = {{1, "tabHalloweenOrange"}, {2, "tab"}, {3, "tabWinterIce"}, {7, "tab"}, {1, "tabHalloweenOrange"},
                 {0, "tab"}};
    for (const Case& c : cases) {
        Publish(c.skin);
        EXPECT_EQ(sprite->SpriteName(), c.shown) << c.skin;
    }
}

TEST_F(UiSkinChangersTest, TheColourChangerRecoloursSpriteAndTextFromItsList) {
    engine::SpriteRenderer* sprite = Sprite("tab");
    // This colour is the default that skins without an entry return to, so it is set before
    // Prepare.
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    auto* changer = sprite->gameObject().AddComponent<UiSkinColorChanger>();
    changer->Prepare();
    const engine::Color halloween{1, 0.5f, 0, 1};
    changer->colorList.push_back(halloween);
    struct Case {
        int skin;
        engine::Color shown;
    } cases[] = {{1, halloween}, {3, {0.2f, 0.4f, 0.6f, 1}}, {1, halloween}, {0, {0.2f, 0.4f, 0.6f, 1}}};
    // The list holds one colour, for skin 1. Skins 3 and 0 must bring back the sprite's own colour
    // and not keep the last one shown.
    for (const Case& c : cases) {
        Publish(c.skin);
        EXPECT_EQ(sprite->color, c.shown) << c.skin;
    }
}

TEST_F(UiSkinChangersTest, TheEnableManagerShowsEachObjectByItsMappingAndHidesOneWithNone) {
    auto* manager = engine::GameObject::Create("Skins")->AddComponent<UiSkinEnableManager>();
    auto* winterOnly = engine::GameObject::Create("Snow")->AddComponent<UiSkinEnable>();
    // Here the skin number is the index itself, with no shift by one: index 3 is true, so only
    // skin 3 shows the object. Skin 8 lies past the end and hides it.
    winterOnly->enabledMapping = {false, false, false, true};
    auto* unmapped = engine::GameObject::Create("Unmapped")->AddComponent<UiSkinEnable>();
    // winterOnly is added twice, and the outcome for each skin must be the same as if it were
    // there once.
    for (UiSkinEnable* handler : {winterOnly, unmapped, winterOnly}) manager->AddSkinScript(handler);
    manager->Prepare();
    struct Case {
        int skin;
        bool snowShown;
    } cases[] = {{3, true}, {1, false}, {3, true}, {8, false}, {0, false}};
    for (const Case& c : cases) {
        Publish(c.skin);
        EXPECT_EQ(winterOnly->gameObject().ActiveSelf(), c.snowShown) << c.skin;
        EXPECT_FALSE(unmapped->gameObject().ActiveSelf()) << c.skin;
    }
}

TEST_F(UiSkinChangersTest, AChangerFirstRunAfterTheGameLoadedTakesTheSkinAtOnceOneRunBeforeWaits) {
    auto dressed = [](engine::SpriteRenderer* sprite) {
        // The list is filled after Prepare but before the next Step, so the changer has its entry
        // by the time it first runs.
        auto* changer = sprite->gameObject().AddComponent<UiSkinSpriteChanger>();
        changer->Prepare();
        changer->spriteList.push_back(SpriteInformation("HUD", std::string_view("tabHalloweenOrange")));
        return sprite;
    };
    Publish(1);  // as a model would before the spine calls the game loaded
    engine::SpriteRenderer* early = dressed(Sprite("tab"));
    // Gives the early changer its first run while the game does not yet count as loaded. Without
    // this step both would first run after the flag is set and would behave alike.
    engine.Step();
    GameSpine::isGameLoaded() = true;
    engine::SpriteRenderer* late = dressed(Sprite("tab"));
    engine.Step();
    EXPECT_EQ(early->SpriteName(), "tab") << "it runs before loading: it waits";
    EXPECT_EQ(late->SpriteName(), "tabHalloweenOrange");
    // The skin number is unchanged, yet publishing it again reaches the waiting changer, which
    // dresses only now.
    Publish(1);
    EXPECT_EQ(early->SpriteName(), "tabHalloweenOrange");
}

}  // namespace
