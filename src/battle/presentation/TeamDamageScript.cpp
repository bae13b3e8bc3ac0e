/*
 * Sums the living heroes' damage into one HUD text. Awake waits for the battle's new-game event;
 * OnNewGame then subscribes to the battle's events and, through RegisterDelegates, to the heroes'
 * effect events. Those callbacks go through RefreshHeroDamage, which starts one end-of-frame
 * routine, and the routine calls RefreshHeroDamageDisplay to add up and write the number.
 */
#include "src/battle/presentation/TeamDamageScript.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/Formatting.h"

namespace {
/// Below this the sum shows one decimal.
constexpr double kDecimalBelow = 10;
}  // namespace

std::string TeamDamageScript::DamageText(float sum) {
    // nearbyint rounds half to even in the default rounding mode.
    const double shown = sum < kDecimalBelow ? std::nearbyint(double(sum) * 10) / 10 : std::trunc(double(sum));
    return ZVTool::Format("{0}", float(shown));
}

void TeamDamageScript::Awake() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] { OnNewGame(); });
}

void TeamDamageScript::OnDisable() {
    // Hiding the display ends its routines: a refresh asked for later is a new one.
    refreshDamageRoutine = {};
}

void TeamDamageScript::OnDestroy() { UnregisterDelegates(); }

// Assigning to the same members replaces the last battle's subscriptions, so a second battle does
// not answer one event twice.
void TeamDamageScript::OnNewGame() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    bonusUpdated = battle->Events().OnHeroPlayerBonusUpdated.Subscribe([this] { RefreshHeroDamage(); });
    heroResurrected = battle->Events().OnHeroResurrected.Subscribe([this](HeroScript*) { RefreshHeroDamage(); });
    heroDied = battle->Events().OnHeroDied.Subscribe([this](HeroScript*) { RefreshHeroDamage(); });
    RegisterDelegates();
    RefreshHeroDamage();
}

// Dropping the old subscriptions first lets this run again without doubling them. Heroes that join
// the list later are not heard until the next call.
void TeamDamageScript::RegisterDelegates() {
    UnregisterDelegates();
    const CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    for (HeroScript* hero : battle->AllHeroes()) {
        allHeroes.emplace_back(hero);
        heroSubscriptions.push_back(hero->EffectAddedDelegate().Subscribe([this](Effect*) { RefreshHeroDamage(); }));
        heroSubscriptions.push_back(hero->EffectRemovedDelegate().Subscribe([this](Effect*) { RefreshHeroDamage(); }));
    }
}

void TeamDamageScript::UnregisterDelegates() {
    heroSubscriptions.clear();
    allHeroes.clear();
}

void TeamDamageScript::RefreshHeroDamage() {
    if (refreshDamageRoutine.IsValid() || !gameObject().ActiveInHierarchy()) return;
    // The handle is passed as an argument because a coroutine keeps its parameters in its own
    // frame, while a capture would die with the temporary lambda. It is resolved after the wait,
    // as the display may be gone by then.
    refreshDamageRoutine = StartRoutine([](engine::Handle<TeamDamageScript> owner) -> engine::Routine {
        co_await engine::WaitEndOfFrame();
        if (TeamDamageScript* display = owner.Get()) {
            // Cleared before drawing, so that a request from here on starts a new routine instead
            // of being taken for a pending one.
            display->refreshDamageRoutine = {};
            display->RefreshHeroDamageDisplay();
        }
    }(engine::Handle<TeamDamageScript>(this)));
}

void TeamDamageScript::RefreshHeroDamageDisplay() {
    const CoreGameController* battle = BattleLink::Of(*this);
    float sum = 0;
    if (battle)
        for (const HeroScript* hero : battle->AllLivingHeroes()) sum += hero->HeroDamage();
    if (ZVText* text = totalDamageText.Get()) text->SetText(DamageText(sum));
}

// ---- the parts --------------------------------------------------------------------------------

namespace {
constexpr const char* kSprites = "HUD";
constexpr int kFrameOrder = 10, kTextOrder = 14;
constexpr float kTextSize = 0.34f;
}  // namespace

TeamDamageScript* BuildTeamDamage(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("TeamDamage", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    root->transform().SetLocalPosition(position);
    engine::Transform& t = root->transform();
    // The frame sits 0.02 deeper and four orders lower than the icon and the text, which keeps it
    // behind them.
    viewparts::SpritePart(t, kSprites, "scoreFrame", {1.7f, 0.62f}, kFrameOrder)
        ->transform().SetLocalPosition({0, 0, 0.02f});
    viewparts::SpritePart(t, "UI", "iconHeroStatsDamage", {0.45f, 0.45f}, kTextOrder)
        ->transform().SetLocalPosition({-0.52f, 0, 0});
    ZVText* text = barparts::Label(t, "TotalDamageText", {0.2f, 0, 0}, kTextSize, kTextOrder);
    auto* script = root->AddComponent<TeamDamageScript>();
    script->totalDamageText = engine::Handle<ZVText>(text);
    root->SetActive(true);
    return script;
}
