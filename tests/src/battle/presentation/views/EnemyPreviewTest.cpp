// The enemy preview outside any battle, in the game at its menu: a still picture frozen on the
// first idle frame, a scenery kind's random grassland variant, the paths it looks its files up
// by, and the mesh of a "Mesh" kind: attached in front on the HUD layer, scaled and stilled by
// its base type, or logged and left out when the kind's mesh template does not exist.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Value.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/views/EnemyPreviewScript.h"
#include "src/battle/presentation/widgets/BlobAnimationScript.h"
#include "src/foundation/ZVConst.h"
#include "tests/src/model/TeamFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

// Builds enemy kinds from small JSON records, makes previews of them and checks what then stands
// in the scene. The tests share one path: Kind makes the record, CreateEnemyVisual makes the
// preview, and Player and MeshOf reach through its view to the sprite player that carries the
// animation, the picture or the mesh. Frames are run by hand, because a preview still plays when
// it is made and stops only at the next frame. A mesh template has to be registered before the
// preview that uses it, as the preview looks it up while it is made.
class EnemyPreviewTest : public teamtest::GameFixture {
protected:
    void SetUp() override { ReachMenu(); }

    // The tags go in raw between the brackets, so they carry their own quotes and commas:
    // "Scenery", "Rock" makes a list of two. The other arguments get their quotes here.
    static EnemyBaseInfo Kind(const std::string& id, const std::string& baseType, const std::string& skin,
                              const std::string& tags) {
        const std::string json = "{\"BaseType\": \"" + baseType + "\", \"Skin\": \"" + skin + "\", \"Tags\": [" + tags + "]}";
        return EnemyBaseInfo::FromDocument(id, engine::Value::FromJson(json).Value().AsDictionary());
    }
    static MovraSprite& Player(EnemyPreviewScript& preview) { return *preview.enemyMovraSprite->Sprite(); }
    /// A mesh template for `skin` as the kinds' art brings it: a blob with its particles.
    static void MeshTemplate(const std::string& skin) {
        engine::Templates::Register(EnemyScript::MeshTemplatePath(skin), [](engine::Transform* parent) {
            // The name is what MeshOf searches for among the player's children.
            engine::GameObject* mesh = engine::GameObject::Create("Mesh", parent);
            mesh->AddComponent<BlobAnimationScript>();
            engine::GameObject* sparks = engine::GameObject::Create("Sparks", &mesh->transform());
            // A rate above 0, so that a stilled system, set to 0, can be told from one left alone.
            sparks->AddComponent<engine::ParticleSystem>()->emissionRate = 30;
            sparks->SetActive(false);  // a system switched on later is stilled too
            return mesh;
        });
    }
    /// The animation drawn with its sheet, or, for a kind without an animation, its picture
    /// from the generated art: never white boxes or a labelled placeholder.
    static bool ShowsArt(EnemyPreviewScript& preview) {
        // A loaded animation counts once it has a material; without animation data, the same
        // object has to carry a sprite renderer whose collection and name lead to an existing
        // sprite.
        if (Player(preview).HasMovraData()) return Player(preview).GetMaterial() != nullptr;
        const auto* picture = Player(preview).gameObject().GetComponent<engine::SpriteRenderer>();
        return picture && engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(picture->Collection(), picture->SpriteName()));
    }
    // Looks at direct children only and returns null when none has the name, which the tests read
    // as no mesh attached.
    static engine::GameObject* MeshOf(EnemyPreviewScript& preview) {
        for (engine::Transform* child : Player(preview).transform().Children())
            if (child->gameObject().Name() == "Mesh") return &child->gameObject();
        return nullptr;
    }
};

TEST_F(EnemyPreviewTest, APreviewFreezesOnTheFirstIdleFrame) {
    EnemyPreviewScript* preview = EnemyPreviewScript::CreateEnemyVisual(Kind("StoneBlock", "Generic", "StoneBlock", "\"Rock\""));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->enemyBaseInfo.has_value());
    EXPECT_EQ(preview->enemyBaseInfo->ID(), "StoneBlock");
    EXPECT_EQ(preview->ShownSkin(), "StoneBlock");
    ASSERT_TRUE(Player(*preview).IsInitialized());
    EXPECT_TRUE(Player(*preview).IsPlaying()) << "it plays until the next frame";
    engine_.RunFrames(1);
    EXPECT_FALSE(Player(*preview).IsPlaying());
    ASSERT_TRUE(preview->enemyMovraSprite->CurrentAnimEnum().has_value());
    EXPECT_EQ(*preview->enemyMovraSprite->CurrentAnimEnum(), int64_t(EnemyAnimation::Idle));
    // Read after the freeze, so the 30 frames that follow are compared with the still picture and
    // not with a running one.
    const int frozen = Player(*preview).CurrentFrame();
    engine_.RunFrames(30);
    EXPECT_EQ(Player(*preview).CurrentFrame(), frozen) << "a still picture";
    EXPECT_EQ(MeshOf(*preview), nullptr) << "a kind without \"Mesh\" attaches nothing";
}

TEST_F(EnemyPreviewTest, AScenerySkinIsOneOfItsThreeGrasslandVariantsAtRandom) {
    const EnemyBaseInfo boulder = Kind("Boulder", "Scenery", "Boulder", "\"Scenery\", \"Rock\"");
    std::set<std::string> seen;
    // The variant is drawn at random, so one preview proves little. Were the three equally likely,
    // 40 draws would miss one of them about 3 times in 10 million.
    for (int i = 0; i < 40; ++i) {
        EnemyPreviewScript* preview = EnemyPreviewScript::CreateEnemyVisual(boulder);
        ASSERT_NE(preview, nullptr);
        seen.insert(preview->ShownSkin());
        EXPECT_TRUE(ShowsArt(*preview)) << "the variant " << preview->ShownSkin() << " has its sheet";
        // The folder comes from the base type and the sheet from the variant shown:
        // GrasslandBoulder2 leads to Animations/Enemy/Scenery/Sheets/GrasslandBoulder2_sheet.
        EXPECT_EQ(preview->LookupTextureSheetByName("Scenery", preview->ShownSkin()),
                  "Animations/Enemy/Scenery/Sheets/" + preview->ShownSkin() + "_sheet");
        engine::Destroy(&preview->gameObject());
    }
    // Equal sets mean two things: all three variants came up, and the kind's plain skin, Boulder,
    // was not shown.
    EXPECT_EQ(seen, (std::set<std::string>{"GrasslandBoulder1", "GrasslandBoulder2", "GrasslandBoulder3"}));
}

TEST_F(EnemyPreviewTest, ThePreviewLooksItsFilesUpByTheEnemyViewsPaths) {
    // The base type and the skin differ here, which tells the paths apart: animation and flags go
    // by Archer alone, while the sheet lies in Archer's folder under the name ArcherRed.
    EnemyPreviewScript* preview = EnemyPreviewScript::CreateEnemyVisual(Kind("Archer", "Archer", "ArcherRed", ""));
    ASSERT_NE(preview, nullptr);
    const EnemyView& view = *preview->enemyMovraSprite;
    EXPECT_EQ(preview->AnimationPath(), view.AnimationPath());
    EXPECT_EQ(preview->FlagsPath(), view.FlagsPath());
    EXPECT_EQ(preview->SheetPath(), view.SheetPath());
    EXPECT_EQ(preview->LookupBytesFileByName("Archer"), "Animations/Enemy/Archer/Archer");
    EXPECT_EQ(preview->LookupAnimationFlagsByName("Archer"), "Animations/Enemy/Archer/Archer_flags");
    EXPECT_EQ(preview->LookupTextureSheetByName("Archer", "ArcherRed"), "Animations/Enemy/Archer/Sheets/ArcherRed_sheet");
}

TEST_F(EnemyPreviewTest, AMeshKindsMeshStandsInFrontOnTheHudScaledAndStilledByItsBaseType) {
    struct Case {
        const char* baseType;
        const char* skin;
        engine::Vec3 scale;
        bool stilled;
    };
    // Each case has a skin of its own and so its own template path. Only the Absorber has its blob
    // switched off and its particles stopped.
    for (const Case c : {Case{"Absorber", "PreviewBlob", {200, 200, 1}, true},
                         Case{"RotatingShaped", "PreviewStar", {175, 175, 1}, false},
                         Case{"Shaped", "PreviewCube", {1, 1, 1}, false}}) {
        SCOPED_TRACE(c.baseType);
        MeshTemplate(c.skin);
        EnemyPreviewScript* preview = EnemyPreviewScript::CreateEnemyVisual(Kind(c.skin, c.baseType, c.skin, "\"Mesh\""));
        ASSERT_NE(preview, nullptr);
        engine::GameObject* mesh = MeshOf(*preview);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->transform().LocalPosition(), (engine::Vec3{0, 0, -0.1f}));
        EXPECT_EQ(mesh->transform().LocalScale(), c.scale);
        EXPECT_EQ(mesh->Layer(), ZVConst::LAYER_HUD);
        // Sparks is the mesh's only child and was created switched off; the layer and the emission
        // rate have to reach it all the same.
        engine::GameObject* sparks = mesh->transform().GetChild(0)->gameObject().handle().Get();
        EXPECT_EQ(sparks->Layer(), ZVConst::LAYER_HUD) << "with all its children";
        EXPECT_EQ(mesh->GetComponent<BlobAnimationScript>()->Enabled(), !c.stilled);
        EXPECT_EQ(sparks->GetComponent<engine::ParticleSystem>()->emissionRate, c.stilled ? 0 : 30);
    }
}

TEST_F(EnemyPreviewTest, AMeshKindWithoutItsMeshTemplateIsLoggedAndShowsItsAnimation) {
    // Starts before the preview is made, as the message is logged during the making.
    testsupport::LogCapture log;
    EnemyPreviewScript* preview = EnemyPreviewScript::CreateEnemyVisual(Kind("NoMesh", "Shaped", "NoSuchMesh", "\"Mesh\""));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(MeshOf(*preview), nullptr);
    EXPECT_TRUE(log.Contains("No enemy mesh template " + EnemyScript::MeshTemplatePath("NoSuchMesh")));
    engine_.RunFrames(1);
    EXPECT_EQ(*preview->enemyMovraSprite->CurrentAnimEnum(), int64_t(EnemyAnimation::Idle));
}

TEST_F(EnemyPreviewTest, PreviewsOfTheGamesKindsDrawTheirArtInAScreenshot) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    const EnemyBaseInfo kinds[] = {Kind("StoneBlock", "Generic", "StoneBlock", "\"Rock\""),
                                   Kind("Boulder", "Scenery", "Boulder", "\"Scenery\", \"Rock\""),
                                   Kind("CrystalCube", "Shaped", "CrystalCube", "\"Mesh\"")};
    // The three previews stand at x = -1.8, 0 and 1.8, in a row around the middle.
    float x = -1.8f;
    for (const EnemyBaseInfo& kind : kinds) {
        EnemyPreviewScript* preview = EnemyPreviewScript::CreateEnemyVisual(kind);
        ASSERT_NE(preview, nullptr);
        preview->transform().SetPosition({x, 0, 0});
        preview->transform().SetLocalScale({2, 2, 1});
        x += 1.8f;
        // Gives each preview its frame to settle on the idle pose before its art is checked.
        engine_.RunFrames(1);
        EXPECT_TRUE(ShowsArt(*preview)) << kind.ID();
    }
    engine_.RunFrames(2);
    auto saved = engine_.renderer().SaveScreenshot(testsupport::ScreenshotPath("enemy-previews.png"));
    ASSERT_TRUE(saved) << saved.Error();
}

}  // namespace
