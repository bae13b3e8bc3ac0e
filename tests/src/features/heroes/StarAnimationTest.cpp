// The star-gain effect: its implosion, the rumble of its last second and the burst at the new
// star that ends it; cut short before its end it neither rumbles nor bursts; and the hero
// information panel's star-up that plays it over the add-star button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/StarAnimationScript.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Used to turn seconds into frames, so the timings below hold as long as one test frame advances
// the game by a sixtieth of a second.
constexpr int kFramesPerSecond = 60;

class StarAnimation : public testsupport::HeroScreenTest {
protected:
    /// A new effect under a holder of its own, aimed at `target`, and shown.
    StarAnimationScript* Play(engine::Vec3 target) {
        // Every call makes a new holder and forgets the last one, so a test that plays the effect
        // twice has to destroy the first holder itself.
        holder = engine::GameObject::Create("Holder");
        engine::GameObject* made = engine::Templates::Instantiate(StarAnimationScript::kTemplate, &holder->transform());
        if (!made) return nullptr;
        auto* effect = made->GetComponent<StarAnimationScript>();
        // The aim is set before the effect is switched on, so it already knows its target when it
        // starts to play.
        effect->SetStarImplodeAnimation(target);
        made->SetActive(true);
        return effect;
    }
    // Parts of a frame are dropped: 0.51 s is 30.6 frames and runs 30. The tests therefore leave a
    // margin around the moments they look at.
    void Seconds(double seconds) { Frames(int(seconds * kFramesPerSecond)); }
    /// The holder's children other than the effect: the bursts it left.
    std::vector<engine::GameObject*> Bursts() const {
        std::vector<engine::GameObject*> left;
        // Bursts are told from the effect by lacking its script, and children already marked for
        // destruction no longer count. Play must have run first, as the holder is null until then.
        for (engine::Transform* child : holder->transform().Children())
            if (!child->gameObject().IsDestroyRequested() && !child->gameObject().GetComponent<StarAnimationScript>())
                left.push_back(&child->gameObject());
        return left;
    }

    engine::GameObject* holder = nullptr;
};

TEST_F(StarAnimation, ItImplodesForThreeAndAHalfSecondsRumblesAtTheEndThenBurstsAtTheNewStarAndGoes) {
    const engine::Vec3 target{1.5f, -2, -5};
    StarAnimationScript* effect = Play(target);
    ASSERT_NE(effect, nullptr);
    // The effect destroys itself at the end, so its life is watched through a handle and the raw
    // pointer is used only while that holds.
    const engine::Handle<StarAnimationScript> alive(effect);
    engine::Transform& rays = effect->silhouetteParent->transform();
    const engine::Vec3 rest = rays.LocalPosition();
    Seconds(1);
    const float raysScale = rays.LocalScale().x;
    // The silhouettes shrink from the start scale to the end scale; strictly between the two means
    // the tween is running and not yet done.
    EXPECT_LT(raysScale, StarAnimationScript::silhouetteParentScaleStart.x);
    EXPECT_GT(raysScale, StarAnimationScript::silhouetteParentScaleEnd.x) << "half way in";
    EXPECT_FALSE(effect->Rumbling()) << "no rumble before the dimmer's fade ends";
    EXPECT_FALSE(effect->lastImplode->gameObject().ActiveSelf());

    // This brings the time to 2.95 s, inside the last second of the 3.5 s implosion and before the
    // burst.
    Seconds(1.45 + 0.5);  // into the rumble's second half
    ASSERT_TRUE(alive);
    EXPECT_TRUE(effect->Rumbling());
    EXPECT_TRUE(effect->lastImplode->gameObject().ActiveSelf()) << "the last light shows with the rumble";
    EXPECT_NE(rays.LocalPosition(), rest) << "the silhouettes rumble";
    EXPECT_TRUE(Bursts().empty());

    // Now 3.65 s in all, just past the end, while the burst is still within its own lifetime.
    Seconds(0.6 + 0.1);
    EXPECT_FALSE(alive) << "the effect removes itself";
    const std::vector<engine::GameObject*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u) << "one burst";
    EXPECT_NEAR(bursts.front()->transform().Position().x, target.x, 1e-4);
    EXPECT_NEAR(bursts.front()->transform().Position().y, target.y, 1e-4);
    Seconds(StarAnimationScript::EXPLODE_LIFETIME + 0.2);
    EXPECT_TRUE(Bursts().empty()) << "the burst goes too";
}

TEST_F(StarAnimation, AnEffectHiddenBeforeItsEndNeitherRumblesNorBursts) {
    // Before the rumble, and during it.
    for (const double hiddenAt : {1.0, 3.0}) {
        SCOPED_TRACE(hiddenAt);
        StarAnimationScript* effect = Play({0, 0, 0});
        ASSERT_NE(effect, nullptr);
        const engine::Handle<StarAnimationScript> alive(effect);
        Seconds(hiddenAt);
        // Switching the object off is what cuts the effect short. Scale and position are read
        // right after it, as the values that must not move any more.
        effect->gameObject().SetActive(false);
        engine::Transform& rays = effect->silhouetteParent->transform();
        const engine::Vec3 scale = rays.LocalScale();
        const engine::Vec3 at = rays.LocalPosition();
        // Long enough to pass the effect's normal end in both cases: hidden at 1 s it reaches 4 s,
        // hidden at 3 s it reaches 6 s.
        Seconds(3);
        ASSERT_TRUE(alive) << "it stays, hidden";
        EXPECT_FALSE(effect->Rumbling());
        EXPECT_FALSE(effect->AnimationComplete()) << "the blur's fade never completed";
        EXPECT_EQ(rays.LocalScale(), scale) << "its tweens stopped";
        EXPECT_EQ(rays.LocalPosition(), at);
        EXPECT_TRUE(Bursts().empty()) << "no burst";
        // A hidden effect never removes itself, so its holder is destroyed here, with a frame to
        // carry that out before the next round.
        engine::Destroy(holder);
        Frames(1);
    }
}

TEST_F(StarAnimation, AStarUpOnTheHeroPanelPlaysTheEffectThatBurstsOverTheAddStarButton) {
    HeroData& hero = Hero("Hero01");
    HeroInfoPanel* panel =
        ::HeroPanels::CreateHeroInfoPanel(hero.id(), heroes->GetAllHeroes(), SelectedHeroOrigin::HeroGrid);
    ASSERT_NE(panel, nullptr);
    Frames(1);
    // Shards and gold are both needed for a star-up. They are added after the panel opened, and
    // the frame that follows lets it bring up the add-star button.
    heroes->AddShards(hero.id(), heroes->GetShardsRequirementForHero(hero));
    PlayerModel::instance()->AddGold(heroes->GetAddStarGoldRequirements(hero) + 10);
    Frames(1);
    ASSERT_TRUE(panel->addStarButton->gameObject().ActiveSelf());
    // Read before the click, so the burst is compared with the place where the button stood when
    // it was pressed.
    const engine::Vec3 button = panel->addStarButton->transform().Position();
    ASSERT_TRUE(panel->addStarButton->Click());
    // Looked for without running a frame, so the click itself has to create the effect.
    auto* effect = panel->gameObject().GetComponentInChildren<StarAnimationScript>();
    ASSERT_NE(effect, nullptr) << "the star-up plays the effect";
    EXPECT_FLOAT_EQ(effect->transform().Position().z, HeroInfoPanel::kStarUpAnimationZ);
    EXPECT_EQ(effect->star->gameObject().Layer(), panel->gameObject().Layer()) << "seen by the panel's camera";
    const engine::Handle<StarAnimationScript> alive(effect);
    Seconds(StarAnimationScript::IMPLODE_DURATION + 0.1);
    EXPECT_FALSE(alive);
    bool burstAtButton = false;
    // The burst outlives the effect as a direct child of the panel and is found there by its
    // object name.
    for (engine::Transform* child : panel->transform().Children())
        if (child->gameObject().Name() == "RewardSpark" && !child->gameObject().IsDestroyRequested()) {
            // Only x and y have to match, within a thousandth, since the effect plays at a depth
            // of its own. The layer must be the panel's too, or its camera would not draw the
            // burst.
            const engine::Vec3 at = child->Position();
            burstAtButton = burstAtButton || (std::abs(at.x - button.x) < 1e-3f && std::abs(at.y - button.y) < 1e-3f &&
                                              child->gameObject().Layer() == panel->gameObject().Layer());
        }
    EXPECT_TRUE(burstAtButton);
}

}  // namespace
