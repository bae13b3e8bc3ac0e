// The enemy's placeholder view and the status templates an enemy shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/battle/enemies/EnemyView.h"
#include "src/foundation/DictionaryReaders.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(EnemyStatusTemplates, FiveKindsHaveATemplateAndAnyOtherIsLoggedWithoutOne) {
    struct Case {
        EffectType type;
        const char* path;  // empty: none
    } cases[] = {
        {EffectType::LivingBomb, "Prefabs/CoreGame/EnemyStatusEffects/EnemyLivingBomb"},
        {EffectType::EnemyPushback, "Prefabs/CoreGame/EnemyStatusEffects/EnemyPushback"},
        {EffectType::Stun, "Prefabs/CoreGame/EnemyStatusEffects/StunSquare"},
        {EffectType::Silence, "Prefabs/CoreGame/EnemyStatusEffects/Silence"},
        {EffectType::Root, "Prefabs/CoreGame/EnemyStatusEffects/RootSquare"},
        {EffectType::Sleep, ""},
        {EffectType::Poison, ""},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        const std::string name = ZVTool::GetEnumString(c.type);
        EXPECT_EQ(GetStatusEffectPrefab(c.type), c.path) << name;
        EXPECT_EQ(log.Contains("Bad effectType passed into EnemyScript GetStatusEffectPrefab: " + name), !*c.path)
            << name;
    }
}

TEST(EnemyViewPlaceholder, ALoopPlaysUntilStoppedAndAOneShotCompletesAtOnce) {
    engine::Engine engine{engine::EngineConfig{}};
    EnemyView* view = engine::GameObject::Create("View")->AddComponent<EnemyView>();
    view->PlayAnimation("Idle", EnemyView::PlayType::Loop);
    EXPECT_EQ(view->PlayingAnimation(), "Idle");

    int completed = 0;
    view->PlayAnimation("Damage1", EnemyView::PlayType::PlayOnce, [&completed] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(view->IsPlaying()) << "a one-shot without frames leaves nothing playing";

    view->PlayAnimation("WalkMid", EnemyView::PlayType::Loop);
    view->StopAnimation();
    EXPECT_FALSE(view->IsPlaying());
}

}  // namespace
