// Chains of enemies: random jumps from enemy to enemy, and the best of several (see
// HeroTargets.h).

#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/enemies/EnemyScript.h"

namespace Targeting {
namespace {

/// The best of `attempts` chains by `key`: a later chain wins only with a strictly greater
/// key, starting from an empty chain of key 0.
template <class Key>
TargetList BestChain(int attempts, const std::function<TargetList()>& draw, Key key) {
    // Stays empty when no chain scores above 0, or when attempts is zero or negative.
    TargetList best;
    float bestKey = 0;
    for (int i = 0; i < attempts; ++i) {
        TargetList chain = draw();
        if (const float chainKey = key(chain); chainKey > bestKey) {
            best = std::move(chain);
            bestKey = chainKey;
        }
    }
    return best;
}

// Only links that are themselves enemies count; any other kind of target adds nothing.
float HpSum(const TargetList& chain) {
    float sum = 0;
    for (ITarget* link : chain)
        if (const auto* enemy = dynamic_cast<const EnemyScript*>(link)) sum += enemy->CurrentHP();
    return sum;
}

// Scores a chain by its final link alone, however strong the earlier ones are; a final link that
// stands for no enemy scores 0.
float LastEnemyHp(const TargetList& chain) {
    const EnemyScript* last = chain.empty() ? nullptr : GetEnemyFromTarget(chain.back(), false, nullptr);
    return last ? last->CurrentHP() : 0;
}

}  // namespace

// Grows the chain one random neighbour at a time, measuring range from the newest link, so the
// chain can wander far beyond range of its start. The start is included even if it stands for no
// enemy, so the result is never empty.
TargetList GetRandomChain(ITarget* target, int numTargets, int range, const TargetFilter* filter) {
    TargetList chain{target};
    // Every link joins this set, so no target is drawn twice and the chain cannot loop back.
    TargetSet excluded{target};
    for (ITarget* link = target;;) {
        const EnemyScript* enemy = GetEnemyFromTarget(link, false, nullptr);
        if (!enemy) break;  // a link that stands for no enemy cannot go on
        const TargetList drawn = GetRandomSurrounding(BattleLink::Of(*enemy), 1, enemy->BoardPosition(), range, range,
                                                      TargetGroup::Enemies, &excluded, filter, enemy);
        // The start is not counted in numTargets: with numTargets 2 the chain stops at 3 links,
        // the start and two jumps.
        if (drawn.empty() || int(chain.size()) > numTargets) break;
        link = drawn.front();
        chain.push_back(link);
        excluded.push_back(link);
    }
    return chain;
}

TargetList GetHighestHpChain(ITarget* target, int numTargets, int range, int maxAttemptCount) {
    // Draws without a filter, unlike the other searches here.
    return BestChain(maxAttemptCount, [&] { return GetRandomChain(target, numTargets, range, nullptr); }, HpSum);
}

TargetList GetChainWithHighestHpEnemy(ITarget* target, int numTargets, int range, int maxAttemptCount,
                                      const TargetFilter* filter) {
    return BestChain(maxAttemptCount, [&] { return GetRandomChain(target, numTargets, range, filter); }, LastEnemyHp);
}

TargetList GetLongestChain(ITarget* target, int numTargets, int range, int maxAttemptCount,
                           const TargetFilter* filter) {
    // Each chain holds at least its start, so one attempt is enough for a non-empty result; among
    // equal lengths the first drawn stays.
    return BestChain(maxAttemptCount, [&] { return GetRandomChain(target, numTargets, range, filter); },
                     [](const TargetList& chain) { return float(chain.size()); });
}

TargetList GetCustomChain(const ChainCompare& compare, ITarget* target, int numTargets, int range,
                          int maxAttemptCount, const TargetFilter* filter) {
    // The first chain is drawn outside the loop, so one comes back even when maxAttemptCount is 0,
    // and compare is not called for fewer than two attempts.
    TargetList best = GetRandomChain(target, numTargets, range, filter);
    // compare gets the new chain first and the best so far second; whatever it returns becomes the
    // new best, so it alone settles ties.
    for (int i = 1; i < maxAttemptCount; ++i) best = compare(GetRandomChain(target, numTargets, range, filter), best);
    return best;
}

}  // namespace Targeting
