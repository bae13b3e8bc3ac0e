/*
 * Shows the hero team's HP as a text and a scaled strip by polling. The game state drives it:
 * OnGameStateChanged toggles the content object and starts or stops the Poll routine, which calls
 * Draw at a fixed interval. StartPolling is the one place that starts the routine, reached from a
 * state change and from OnEnable, and it stops the old one first so that two loops do not run side
 * by side. BuildTeamHealthPoll sets the handles while the object is still inactive.
 */
#include "src/battle/presentation/TeamHealthScript.h"

#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/PlayerHealthScript.h"

void TeamHealthScript::Awake() {
    if (GameSpine* spine = GameSpine::current())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
    // Woken as the HUD is built, or with the HUD's bar after a change was announced.
    OnGameStateChanged(GameSpine::gameState());
}

void TeamHealthScript::OnGameStateChanged(GameState state) {
    const bool battle = state == GameState::CoreGame;
    if (engine::GameObject* parts = content.Get()) parts->SetActive(battle);
    if (battle)
        StartPolling();
    else
        StopRoutine(polling);
}

void TeamHealthScript::OnEnable() {
    // Hiding the HUD's bar ended the routine; showing it in a battle starts it afresh.
    if (GameSpine::gameState() == GameState::CoreGame) StartPolling();
}

void TeamHealthScript::StartPolling() {
    StopRoutine(polling);
    // A hidden object gets no routine; OnEnable starts it once the bar is shown again in a battle.
    if (gameObject().ActiveInHierarchy()) polling = StartRoutine(Poll());
}

bool TeamHealthScript::Shown() const {
    const engine::GameObject* parts = content.Get();
    return parts && parts->ActiveInHierarchy();
}

engine::Routine TeamHealthScript::Poll() {
    for (;;) {
        // Drawing before waiting gives current values as soon as the loop starts, not one interval
        // later.
        Draw();
        co_await engine::WaitSeconds(PollSeconds);
    }
}

void TeamHealthScript::Draw() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    const TeamHP team = ReadTeamHP(*controller);
    if (ZVText* text = healthText.Get()) text->SetText(TeamHpText(team));
    if (engine::GameObject* strip = fill.Get()) {
        // The HP share goes into x alone: a Fraction of 0.75 leaves three quarters of the strip's
        // full width, while y and z are written back unchanged.
        const engine::Vec3 s = strip->transform().LocalScale();
        strip->transform().SetLocalScale({team.Fraction(), s.y, s.z});
    }
}

// Reads the share back from the strip, so it is the last drawn value and can trail the team's HP
// until the next Draw. Without a strip it is 0.
float TeamHealthScript::FillFraction() const {
    const engine::GameObject* strip = fill.Get();
    return strip ? strip->transform().LocalScale().x : 0;
}

// ---- the parts -----------------------------------------------------------------------------

namespace {
constexpr const char* kSprites = "HUD";
constexpr float kBarWidth = 1.8f, kFillHeight = 0.24f;
// Around a fill of 1.8 by 0.24, a centred frame leaves a rim of 0.05 at the sides and 0.04 above
// and below.
constexpr engine::Vec2 kFrameSize{1.9f, 0.32f};
constexpr engine::Vec3 kTextPosition{0, 0, -0.03f};
constexpr float kTextSize = 0.2f;
constexpr int kFrameOrder = 10, kFillOrder = 11, kTextOrder = 14;
constexpr engine::Color kFillColor{0.35f, 0.85f, 0.3f, 1};
}  // namespace

TeamHealthScript* BuildTeamHealthPoll(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("TeamHealthPoll", &parent);
    root->SetActive(false);  // the script reads its parts as it wakes
    root->transform().SetLocalPosition(position);
    engine::GameObject* parts = engine::GameObject::Create("Content", &root->transform());
    engine::Transform& t = parts->transform();
    engine::Transform& area = barparts::FramedFillArea(t, kSprites, "teamHpBarFrame", kFrameSize, kFrameOrder, kBarWidth);
    engine::GameObject* fill = barparts::Strip(area, "Fill", kSprites, "teamHpBarFill", {}, kFillHeight, kFillOrder);
    barparts::StripSprite(*fill)->color = kFillColor;
    ZVText* text = barparts::Label(t, "HealthText", kTextPosition, kTextSize, kTextOrder);

    auto* script = root->AddComponent<TeamHealthScript>();
    script->healthText = engine::Handle<ZVText>(text);
    script->fill = fill->handle();
    script->content = parts->handle();
    root->SetActive(true);
    return script;
}
