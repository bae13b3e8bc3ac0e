// The window's frame in a busy battle, through the real renderer: a full board of enemies with
// their HP bars and numbers, 100 balls in flight with their glows and trails, 40 floating
// texts and the HUD, on a 540 x 960 portrait screen with the generated art. The balls and the
// texts move every frame, so each frame recomputes their bounds as a played one does, and ten
// enemies' HP numbers change every frame (the balls' hits), so their texts are laid out anew.
//
// Three numbers: Record is what the renderer does on the CPU for every window frame (collect,
// order and record the draw list); Paint rasterizes that list with SDL's software renderer on
// a surface (the offscreen target; in a window the GPU does this fill, so it bounds the cost
// from above); Frame is a whole engine step with both, as a window without a GPU would pay;
// FrameKeptLayer is that step drawn as a software window draws it, through the layer of the
// records that stay; WindowFrame is a step of the engine with a real window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

constexpr int kColumns = 9, kRows = 11, kBalls = 100, kTexts = 40, kTrailPoints = 8, kHitsPerFrame = 10;
constexpr float kCell = 1.0f;
constexpr float kHalfWidth = kColumns * kCell / 2, kHalfHeight = 9.6f;

engine::SpriteRenderer* Sprite(engine::Transform* parent, const char* collection, const char* name, engine::Vec3 at,
                               engine::Vec2 size, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetLocalPosition(at);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>(collection, name);
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

engine::TextRenderer* Text(engine::Transform* parent, std::string words, engine::Vec3 at, float size, int order) {
    engine::GameObject* object = engine::GameObject::Create("Text", parent);
    object->transform().SetLocalPosition(at);
    auto* text = object->AddComponent<engine::TextRenderer>(std::move(words));
    text->fontSize = size;
    text->sortingOrder = order;
    return text;
}

/// A ball bouncing inside the board with its glow and a trail of its last positions.
struct FlyingBall : engine::Component {
    engine::Vec2 velocity{0, 0};
    engine::Handle<engine::LineRenderer> trail;
    void Update() override {
        const float dt = engine::Time::Current().DeltaTime();
        engine::Vec3 at = transform().Position();
        at.x += velocity.x * dt;
        at.y += velocity.y * dt;
        if (std::abs(at.x) > kHalfWidth) velocity.x = -velocity.x;
        if (std::abs(at.y) > kRows * kCell / 2) velocity.y = -velocity.y;
        transform().SetPosition(at);
        if (engine::LineRenderer* line = trail.Get()) {
            line->points.erase(line->points.begin());
            line->points.push_back({at.x, at.y});
        }
    }
};

/// A floating number that rises, as damage texts do.
struct RisingText : engine::Component {
    void Update() override {
        engine::Vec3 at = transform().LocalPosition();
        at.y += 0.5f * engine::Time::Current().DeltaTime();
        if (at.y > kHalfHeight - 2) at.y = -kHalfHeight + 2;
        transform().SetLocalPosition(at);
    }
};

/// The balls' hits: every frame kHitsPerFrame enemies' HP numbers change, in turn.
struct Hits : engine::Component {
    std::vector<engine::Handle<engine::TextRenderer>> numbers;
    size_t next = 0;
    int hp = 1000;
    void Update() override {
        for (int i = 0; i < kHitsPerFrame && !numbers.empty(); ++i, next = (next + 1) % numbers.size())
            if (engine::TextRenderer* number = numbers[next].Get()) number->text = std::to_string(--hp);
    }
};

void BuildBusyBattle() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->transform().SetLocalPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->orthographicSize = kHalfHeight;

    engine::Transform* board = &engine::GameObject::Create("Board")->transform();
    auto* hits = board->gameObject().AddComponent<Hits>();
    Sprite(board, "Board", "background", {0, 0, 5}, {2 * kHalfWidth + 1, 2 * kHalfHeight}, 0);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const engine::Vec3 at{(float(column) - (kColumns - 1) / 2.0f) * kCell, (float(row) - (kRows - 1) / 2.0f) * kCell, 0};
            Sprite(board, "Board", "cell", at, {kCell, kCell}, 1);
            if (row == 0) continue;  // the heroes' row stays free
            // An enemy: its shadow, its body, its HP bar and HP number.
            Sprite(board, "Heroes", "heroShadow", at + engine::Vec3{0, -0.35f, -0.1f}, {0.8f, 0.3f}, 2);
            Sprite(board, "Heroes", "Tombstone01", at + engine::Vec3{0, 0, -0.2f}, {0.85f, 0.85f}, 3);
            Sprite(board, "EnemyUI", "hpBarOutline", at + engine::Vec3{0, -0.42f, -0.3f}, {0.8f, 0.12f}, 4);
            Sprite(board, "EnemyUI", "hpBarFill", at + engine::Vec3{0, -0.42f, -0.31f}, {0.7f, 0.08f}, 5);
            hits->numbers.emplace_back(
                Text(board, std::to_string(100 + row * kColumns + column), at + engine::Vec3{0, -0.42f, -0.32f}, 0.18f, 6));
        }

    for (int i = 0; i < kBalls; ++i) {
        const float angle = float(i) * 2.399963f;  // spread like a sunflower's seeds
        const engine::Vec3 at{std::cos(angle) * 3, std::sin(angle) * 4, -1};
        engine::GameObject* ball = engine::GameObject::Create("Ball", board);
        ball->transform().SetLocalPosition(at);
        auto* core = ball->AddComponent<engine::SpriteRenderer>("Balls", "iconBallMeleeNEUTRAL_CORE");
        core->size = {0.3f, 0.3f};
        core->sortingOrder = 11;
        engine::SpriteRenderer* glow = Sprite(&ball->transform(), "Balls", "iconBallMeleeNEUTRAL_GLOW", {0, 0, 0.01f},
                                              {0.6f, 0.6f}, 10);
        glow->additive = true;
        engine::GameObject* trailObject = engine::GameObject::Create("Trail", board);
        auto* trail = trailObject->AddComponent<engine::LineRenderer>();
        trail->points.assign(kTrailPoints, {at.x, at.y});
        trail->width = 0.15f;
        trail->sortingOrder = 9;
        auto* flight = ball->AddComponent<FlyingBall>();
        flight->velocity = {std::cos(angle * 3) * 6, std::sin(angle * 3) * 6};
        flight->trail = engine::Handle<engine::LineRenderer>(trail);
    }

    for (int i = 0; i < kTexts; ++i) {
        const engine::Vec3 at{float(i % 8) - 3.5f, float(i / 8) * 3 - 6, -2};
        Text(board, std::to_string(100 + i * 37), at, 0.35f, 20)->gameObject().AddComponent<RisingText>();
    }

    // The HUD: the top bar, the hero slots with HP bars and skill buttons, the charge bar.
    engine::Transform* hud = &engine::GameObject::Create("HUD")->transform();
    Sprite(hud, "HUD", "topBarBackground", {0, kHalfHeight - 0.5f, -5}, {2 * kHalfWidth + 1, 1}, 30);
    for (int slot = 0; slot < 5; ++slot) {
        const float x = (float(slot) - 2) * 1.8f;
        Sprite(hud, "HUD", "playerSlot", {x, -kHalfHeight + 1.2f, -5}, {1.6f, 1.6f}, 30);
        Sprite(hud, "HUD", "slotBackground", {x, -kHalfHeight + 0.2f, -5}, {1.5f, 0.2f}, 31);
        Sprite(hud, "HUD", "slotFill", {x, -kHalfHeight + 0.2f, -5.01f}, {1.4f, 0.15f}, 32);
        Text(hud, "1234", {x, -kHalfHeight + 0.2f, -5.02f}, 0.2f, 33);
    }
    Sprite(hud, "HUD", "manaBadge", {kHalfWidth - 0.5f, -kHalfHeight + 2.4f, -5}, {0.6f, 0.6f}, 30);
    Text(hud, "Wave 3/5", {0, kHalfHeight - 0.5f, -5.1f}, 0.4f, 34);
}

struct BusyBattle {
    engine::Engine engine;
    explicit BusyBattle(engine::EngineConfig config = {}) : engine(config) {
        engine::Log::SetEcho(false);
        BuildBusyBattle();
        engine.Step();
        (void)engine.renderer().LastFrame();  // the first frame loads the fonts and layouts
    }
    ~BusyBattle() { engine::Log::SetEcho(true); }
};

void Counters(benchmark::State& state, const engine::DrawList& frame) {
    state.counters["records"] = double(frame.records.size());
}

void BM_BusyBattleFrameRecord(benchmark::State& state) {
    BusyBattle battle;
    for (auto _ : state) {
        battle.engine.Step();
        benchmark::DoNotOptimize(battle.engine.renderer().LastFrame().records.data());
    }
    Counters(state, battle.engine.renderer().LastFrame());
}
BENCHMARK(BM_BusyBattleFrameRecord)->Unit(benchmark::kMillisecond);

void BM_BusyBattleFramePaint(benchmark::State& state) {
    BusyBattle battle;
    const engine::DrawList& frame = battle.engine.renderer().LastFrame();
    engine::OffscreenCanvas target(frame.width, frame.height);
    if (!target.Ready()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    target.Paint(frame);  // loads the textures
    for (auto _ : state) target.Paint(frame);
    Counters(state, frame);
}
BENCHMARK(BM_BusyBattleFramePaint)->Unit(benchmark::kMillisecond);

void BM_BusyBattleFrame(benchmark::State& state) {
    BusyBattle battle;
    const engine::DrawList& first = battle.engine.renderer().LastFrame();
    engine::OffscreenCanvas target(first.width, first.height);
    if (!target.Ready()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    target.Paint(first);
    for (auto _ : state) {
        battle.engine.Step();
        target.Paint(battle.engine.renderer().LastFrame());
    }
    Counters(state, battle.engine.renderer().LastFrame());
}
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMillisecond);

// The same steps drawn as a window draws them in software: the records that stay (the
// backdrop, the cells, the still enemies) copied from the kept layer, the rest drawn over it.
void BM_BusyBattleFrameKeptLayer(benchmark::State& state) {
    BusyBattle battle;
    engine::DrawList previous = battle.engine.renderer().LastFrame();
    engine::OffscreenCanvas target(previous.width, previous.height, true);
    if (!target.Ready()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    target.Paint(previous);
    for (auto _ : state) {
        battle.engine.Step();
        const engine::DrawList& frame = battle.engine.renderer().LastFrame();
        target.Paint(frame, previous);
        previous = frame;
    }
    Counters(state, battle.engine.renderer().LastFrame());
    state.counters["kept"] = double(target.KeptRecords());
}
BENCHMARK(BM_BusyBattleFrameKeptLayer)->Unit(benchmark::kMillisecond);

// The same battle in a real window (run it under a display: an X server, or Xvfb), each step
// drawn and presented as a played frame is. Without a GPU the window draws with SDL's software
// renderer and paces itself to 60 frames a second: the wall time is the pacing, the CPU time
// is the frame's work, the game's and the raster's together (a profile tells them apart).
void BM_BusyBattleWindowFrame(benchmark::State& state) {
    BusyBattle battle(engine::EngineConfig{.headless = false, .title = "render_bench"});
    if (!battle.engine.WindowError().empty()) {
        state.SkipWithError(battle.engine.WindowError().c_str());
        return;
    }
    for (auto _ : state) battle.engine.Step();
    Counters(state, battle.engine.renderer().LastFrame());
}
BENCHMARK(BM_BusyBattleWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
