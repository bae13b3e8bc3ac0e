/*
 * Connects a battle's scoring to the score widget, and builds that widget. Each new game replaces
 * the score handler with one chosen by game type, shows or hides the widget accordingly and hands
 * it to the handler. When the end of the game is initiated, the handler settles its score and is
 * cleaned up, but it is kept so that its breakdown can still be read. BuildScoreCounter assembles
 * the texts, glows and themes, then joins the widget and this controller by handles in both
 * directions.
 */
#include "src/battle/presentation/ScoreCounterController.h"

#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/BarParts.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/ScoreCounter.h"
#include "src/battle/presentation/ScoreHandlers.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/model/TournamentModel.h"

namespace {

// ---- calls into other parts --------------------------------------------------------------
/// The scoring of the current tournament's stage record; plain enemy points without one.
TournamentScoreRules CurrentTournamentScoreRules() {
    const TournamentModel* tournaments = TournamentModel::instance();
    const TournamentStageInfo* stage = tournaments ? tournaments->CurrentStageInfo() : nullptr;
    if (!stage) return {};
    // The values are passed by position, so their order has to follow that of
    // TournamentScoreRules.
    return {stage->EnemyId,           stage->TargetedEnemyMultiplier, stage->EnemyComboInterval,
            stage->EnemyComboMultiplier, stage->EnemyComboMultiplierCap, stage->TurnScoreValue,
            stage->BoardClearScoreValue};
}

}  // namespace

// Defined here, where ScoreHandlers.h is included, because deleting the owned handler needs its
// complete type.
ScoreCounterController::~ScoreCounterController() = default;

void ScoreCounterController::Awake() {
    if (CoreGameController* battle = BattleLink::Of(*this))
        newGame = battle->Events().OnNewGame.Subscribe([this] { OnNewGameHandler(); });
}

// Null means that the battle keeps no score, and the widget is then hidden. A game type without a
// case of its own scores as a main game.
std::unique_ptr<ScoreHandler_Base> ScoreCounterController::MakeHandler(GameType gameType) {
    switch (gameType) {
        case GameType::None:
        case GameType::Simulation: return nullptr;
        case GameType::Tournament: return std::make_unique<ScoreHandler_Tournament>(CurrentTournamentScoreRules());
        default: return std::make_unique<ScoreHandler_MainGame>();
    }
}

void ScoreCounterController::OnNewGameHandler() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    // Has to stay ahead of the handler's Init below, because OnGameEndInitiatedHandler relies on
    // being called before the handler's own subscription.
    gameEndInitiated = battle->Events().OnGameEndInitiated.Subscribe([this] { OnGameEndInitiatedHandler(); });
    scoreHandlerBase = MakeHandler(battle->State().GameType);
    ScoreCounter* counter = scoreCounter.Get();
    // Set on every new game, so a widget hidden for a simulation comes back with the next scored
    // battle.
    if (counter) counter->gameObject().SetActive(scoreHandlerBase != nullptr);
    if (scoreHandlerBase && counter) scoreHandlerBase->Init(*counter, battle);
}

void ScoreCounterController::OnGameEndInitiatedHandler() {
    // Dropped at the first call, so the score is settled once per game; the next new game
    // subscribes again.
    gameEndInitiated.Reset();
    if (!scoreHandlerBase) return;
    // This subscription runs before the handler's own, which the clean-up drops: the handler
    // settles its score here (a tournament's TournamentScore), or the battle would end with none.
    scoreHandlerBase->OnGameEndInitiatedHandler();
    scoreHandlerBase->CleanUp();
}

// Still answers after the game has ended, since the handler is only replaced at the next new game.
engine::Dictionary ScoreCounterController::GetScoreDictionary() const {
    return scoreHandlerBase ? scoreHandlerBase->GetScoreDictionary() : engine::Dictionary();
}


// ---- the widget ---------------------------------------------------------------------------

namespace {

constexpr const char* kSprites = "HUD";
// Higher orders draw on top: the frame lies at the back, the glows over it and the texts in front.
constexpr int kPanelOrder = 10, kGlowOrder = 11, kTextOrder = 14;
constexpr engine::Vec2 kPanelSize{3.2f, 1.1f}, kGlowSize{1.6f, 0.9f};
constexpr engine::Vec3 kTotalAt{-3.4f, 0, 0}, kCounterAt{0.2f, 0, 0}, kMultiplierAt{1.8f, 0, 0};
constexpr float kLabelSize = 0.26f, kTotalSize = 0.5f, kCounterSize = 0.5f;

ZVText* Label(engine::Transform& parent, const char* name, engine::Vec3 at, float size) {
    return barparts::Label(parent, name, at, size, kTextOrder);
}

/// A text at `at` with a glow behind it; the glow scales with the text, so an empty
/// (zero-scaled) text shows no glow either.
ZVText* GlowingLabel(engine::Transform& parent, const char* name, engine::Vec3 at,
                     engine::Handle<engine::SpriteRenderer>& glow) {
    ZVText* text = Label(parent, name, at, kCounterSize);
    glow = engine::Handle<engine::SpriteRenderer>(
        viewparts::SpritePart(text->transform(), kSprites, "scoreGlow", kGlowSize, kGlowOrder));
    glow->transform().SetLocalPosition({0, 0, 0.01f});
    return text;
}

// Each text runs from white at the top to its colour at the bottom, and each glow takes the same
// colour at 0.45 alpha. The combined and flat scores reuse the counter's colour, so three colours
// fill a theme.
ScoreCounter::ScoreTheme Theme(engine::Color total, engine::Color counter, engine::Color multiplier) {
    const engine::Color white{1, 1, 1, 1};
    auto fade = [white](engine::Color c) { return ScoreCounter::ScoreColors{white, c}; };
    auto glow = [](engine::Color c) { return engine::Color{c.r, c.g, c.b, 0.45f}; };
    return {.ShowTotalScore = true,
            .TotalScoreColors = fade(total),
            .ScoreCounterColors = fade(counter),
            .MultiplierColors = fade(multiplier),
            .CombinedScoreColors = fade(counter),
            .FlatScoreColors = fade(counter),
            .ScoreCounterGlowColor = glow(counter),
            .MultiplierGlowColor = glow(multiplier),
            .CombinedScoreGlowColor = glow(counter),
            .FlatScoreGlowColor = glow(counter)};
}

}  // namespace

ScoreCounter* BuildScoreCounter(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("ScoreCounter", &parent);
    root->SetActive(false);  // the scripts read their parts as they wake
    root->transform().SetLocalPosition(position);
    engine::Transform& t = root->transform();
    // The frame, the label and the total's text hang under this one object. UpdateTheme can
    // therefore hide the whole panel with it, and flying scores use its position as their
    // destination.
    engine::GameObject* total = engine::GameObject::Create("TotalScore", &t);
    total->transform().SetLocalPosition(kTotalAt);
    viewparts::SpritePart(total->transform(), kSprites, "scoreFrame", kPanelSize, kPanelOrder);

    auto* counter = root->AddComponent<ScoreCounter>();
    counter->totalScoreParent = total->handle();
    counter->label = engine::Handle<ZVText>(Label(total->transform(), "Label", {0, 0.3f, -0.01f}, kLabelSize));
    counter->totalScoreText = engine::Handle<ZVText>(Label(total->transform(), "Total", {0, -0.15f, -0.01f}, kTotalSize));
    counter->scoreCounterText = engine::Handle<ZVText>(GlowingLabel(t, "ScoreCount", kCounterAt, counter->scoreCounterGlow));
    counter->multiplierText = engine::Handle<ZVText>(GlowingLabel(t, "Multiplier", kMultiplierAt, counter->multiplierGlow));
    // Placed where the counter is, so the combined score pops up in the spot that the settled
    // counter has just left.
    counter->combinedScoreText = engine::Handle<ZVText>(GlowingLabel(t, "CombinedScore", kCounterAt, counter->combinedScoreGlow));
    counter->flatScoreText = engine::Handle<ZVText>(Label(t, "FlatScore", {}, kCounterSize));
    counter->damageTheme = Theme({1, 0.8f, 0.3f, 1}, {1, 0.45f, 0.15f, 1}, {0.45f, 0.85f, 1, 1});
    counter->pointsTheme = Theme({0.55f, 0.9f, 1, 1}, {0.6f, 1, 0.45f, 1}, {1, 0.6f, 0.95f, 1});

    auto* controller = root->AddComponent<ScoreCounterController>();
    controller->scoreCounter = engine::Handle<ScoreCounter>(counter);
    counter->scoreCounterController = engine::Handle<ScoreCounterController>(controller);
    // Waking has to wait until the handles are set: ScoreCounter::Awake hides the flat-score
    // template through flatScoreText.
    root->SetActive(true);
    // Gives the texts their first colours and state: the total shows 0, while the counter,
    // multiplier and combined score are scaled to nothing until there is something to show.
    counter->Init(ScoreCounter::ThemeName::Damage);
    return counter;
}
