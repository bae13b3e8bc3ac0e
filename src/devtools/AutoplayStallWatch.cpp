#include "src/devtools/AutoplayStallWatch.h"

bool AutoplayStallWatch::Observe(int turn, double dealt, double taken) {
    // A new battle, or HP taken from either side: the quiet run starts again.
    if (!last_ || turn < last_->turn || dealt != last_->dealt || taken != last_->taken) {
        last_ = Seen{turn, dealt, taken};
        quietTurns_ = 0;
        return false;
    }
    if (turn > last_->turn) {
        quietTurns_ += turn - last_->turn;
        last_->turn = turn;
    }
    return quietTurns_ >= kStallTurns;
}

bool AutoplayStallWatch::Overran(uint64_t battle, double now) {
    if (battle != clockedBattle_) {
        clockedBattle_ = battle;
        battleStart_ = now;
    }
    return now - battleStart_ >= kMaxBattleSeconds;
}
