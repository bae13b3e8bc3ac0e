// Ball queries on a full board: 9 x 13 cells of 1 x 1, each with a 0.8 x 0.8 enemy box, plus
// three walls and a return zone (121 colliders). One iteration = 100 casts from random free
// origins along random directions, so the time per iteration is the time per 100 casts.
// The argument is the reach in tenths: 5 = a frame's travel, 200 = across the board.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vec2;

constexpr int kColumns = 9, kRows = 13, kCasts = 100;
constexpr float kBallRadius = 0.08f;

struct Board {
    engine::Engine engine;
    engine::PhysicsWorld physics;
    std::vector<Vec2> origins, directions;

    Board() {
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) Add({x + 0.5f, y + 0.5f}, {0.8f, 0.8f});
        Add({-0.5f, kRows / 2.0f}, {1, kRows + 2.0f});         // left wall
        Add({kColumns + 0.5f, kRows / 2.0f}, {1, kRows + 2.0f});  // right wall
        Add({kColumns / 2.0f, kRows + 0.5f}, {kColumns + 2.0f, 1});  // top wall
        Add({kColumns / 2.0f, -0.5f}, {kColumns + 2.0f, 1});      // return zone
        physics.SyncTransforms();
        // Balls fly in the gaps between enemies: draw origins until the ball is free.
        engine::Random random(7);
        while (origins.size() < kCasts) {
            Vec2 origin{random.Range(0.0f, float(kColumns)), random.Range(0.0f, float(kRows))};
            if (!physics.OverlapCircle(origin, kBallRadius).empty()) continue;
            origins.push_back(origin);
            directions.push_back(Vec2::Rotate({1, 0}, random.Range(0.0f, 360.0f)));
        }
    }

    void Add(Vec2 center, Vec2 size) {
        auto* go = engine::GameObject::Create("Cell");
        go->transform().SetPosition({center, 0});
        go->AddComponent<engine::BoxCollider2D>(size);
    }
};

void BM_100CircleCasts(benchmark::State& state) {
    Board board;
    float reach = float(state.range(0)) / 10;
    size_t hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasts; ++i) {
            auto found = board.physics.CircleCastAll(board.origins[i], kBallRadius, board.directions[i], reach);
            hits += found.size();
            benchmark::DoNotOptimize(found.data());
        }
    state.counters["hits/cast"] = double(hits) / double(state.iterations() * kCasts);
}
BENCHMARK(BM_100CircleCasts)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_100RayCasts(benchmark::State& state) {
    Board board;
    float reach = float(state.range(0)) / 10;
    for (auto _ : state)
        for (int i = 0; i < kCasts; ++i) {
            auto found = board.physics.RayCastAll(board.origins[i], board.directions[i], reach);
            benchmark::DoNotOptimize(found.data());
        }
}
BENCHMARK(BM_100RayCasts)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

// The per-frame sync with nothing moved, and with every collider moved a little.
void BM_SyncTransforms(benchmark::State& state) {
    Board board;
    bool move = state.range(0) != 0;
    float shift = 0.01f;
    for (auto _ : state) {
        if (move)
            for (auto& go : board.engine.world().Objects())
                go->transform().SetLocalPosition(go->transform().LocalPosition() + engine::Vec3{shift, 0, 0});
        shift = -shift;
        board.physics.SyncTransforms();
    }
}
BENCHMARK(BM_SyncTransforms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
