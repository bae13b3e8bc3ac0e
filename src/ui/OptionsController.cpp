#include "src/ui/OptionsController.h"

void OptionsController::SetStagePsEnabled(bool enabled) {
    if (enabled == isStagePsEnabled_) return;
    isStagePsEnabled_ = enabled;
    StagePsOptionChangedDelegate().Invoke();
}

engine::Event<>& OptionsController::StagePsOptionChangedDelegate() {
    static engine::Event<> event;
    return event;
}
