#pragma once
// One entry of a rune list: the rune badge and, when the list counts them, how many the player
// owns (greyed, with no number, when he owns none). A tap opens the rune's information panel
// with its find button hidden (the panel shows it anyway to a player without a guild): a list
// entry is where the player picks a rune, not where he hunts for it.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
}  // namespace engine
class RuneBaseInfo;
class RuneBaseUISetter;
class ZVText;

class RuneListItem : public engine::Component {
public:
    engine::Handle<engine::Clickable> runeButton;
    engine::Handle<ZVText> countText;
    engine::Handle<RuneBaseUISetter> runeBaseUISetter;

    /// Keeps the rune (the model's record, which outlives the entry) and shows it; the count
    /// follows the player's rune changes.
    void Init(const RuneBaseInfo* runeBaseInfo, bool shouldShowCount);
    /// Shows the entry's rune again; another rune's id is refused, logged.
    void UpdateView(const std::string& id);
    /// Coloured with its count when counted and owned, greyed without a number when counted
    /// and none is owned, coloured without a number when not counted.
    void UpdateBackgroundAndCount();
    /// The rune's information panel for the bare rune, its find button hidden.
    void RuneButtonClickHandler();

    const RuneBaseInfo* RuneInfo() const { return runeBaseInfo; }

private:
    const RuneBaseInfo* runeBaseInfo = nullptr;
    bool shouldShowCount = false;
    engine::Subscription click, runeChanged;
};
