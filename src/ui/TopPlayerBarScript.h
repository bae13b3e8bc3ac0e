#pragma once
// The strip across the top of every menu screen: the player slot and one slot per currency.
// Which slots show is a TopPlayerBarDisplayOptions flag set. Panels push their own set while
// they are open and pop it by the id the push returned; the bottom tab bar sets the base set,
// shown whenever nothing is pushed. The bar is reached through the persistent HUD
// (`HUD::topPlayerBar`); the static Add/RemoveHUDDisplayOption do that for a panel and do
// nothing where no bar exists (a battle-only run, a quitting game).
//
// Pushed sets are kept in push order, not id order: ids wrap round after 2147483646, and
// what shows is always the last one pushed that is still there.

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

class TopPlayerBarScript : public engine::Component {
public:
    /// The id a push onto a missing bar answers; never handed out by a bar.
    static constexpr int kNoDisplayOptionId = -1;

    /// The HUD's top bar, or null when there is none. Creates nothing.
    static TopPlayerBarScript* OfHUD();
    /// Pushes `displayOptions` onto the HUD's bar: its id, or kNoDisplayOptionId without a bar.
    static int AddHUDDisplayOption(const TopPlayerBarDisplayOptions& displayOptions);
    /// Pops an id from the HUD's bar; nothing without a bar, for kNoDisplayOptionId or while
    /// the game is quitting.
    static void RemoveHUDDisplayOption(int displayOptionId);

    /// Pushes a flag set, shows it at once and returns its id (1, 2, ... 2147483646, 0, 1 ...).
    int AddTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions);
    /// Removes an id (an unknown one removes nothing), then shows the last pushed set still
    /// there, or the base set when none is.
    void RemoveTopBarDisplayOption(int displayOptionId);
    /// Sets the base flag set; it shows at once only when nothing is pushed.
    void SetBaseTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions);
    /// Applies a flag set: it becomes CurrentDisplay and the bar's slots follow it.
    void SwitchTopPlayerBarDisplay(const TopPlayerBarDisplayOptions& displayOptions);
    /// The flag set shown last.
    const TopPlayerBarDisplayOptions& CurrentDisplay() const { return currentDisplay; }

protected:
    void Awake() override;

private:
    std::vector<std::pair<int, TopPlayerBarDisplayOptions>> topPlayerBarDisplayList;
    TopPlayerBarDisplayOptions currentDisplay;
    TopPlayerBarDisplayOptions baseDisplay;
    int topPlayerBarDisplayOptionsCounter = 0;
};
