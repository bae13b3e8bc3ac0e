#include "src/devtools/AutoplayStallWatch.h"

bool AutoplayStallWatch::Observe(int turn, double dealt, double taken) {
    if (!last_ || turn < last_->turn) {
        last_ = Seen{turn, dealt, taken};
        quietTurns_ = 0;
        return false;
    }
    if (dealt != last_->dealt || taken != last_->taken) {
        quietTurns_ = 0;
        last_ = Seen{turn, dealt, taken};
        return false;
    }
    if (turn > last_->turn) {
        quietTurns_ += turn - last_->turn;
        last_->turn = turn;
    }
    return quietTurns_ >= kStallTurns;
}
