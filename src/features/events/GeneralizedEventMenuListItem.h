#pragma once
// A timed event's entry of the Event tab: its banner, title and description, and one of four
// looks by the event's status: hidden before its preview, the preview overlay with the time
// to its start, locked with its unlock level while the player's level is short, or running
// with its chapter, the time to its end and the badge. An ended event's entry goes away. The
// entry redraws itself at the moments the status changes (a wall-clock callback) and at the
// level-ups that may open it; entering the preview or the run that way fills the event's
// energy to its base. A tap slides in the event's map.
//
// The banner is the picture the event's documents name by address, and the generated picture
// of the event's kind while it loads, when it fails or without an address.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/app/DownloadedSprite.h"
#include "src/ui/EventMenuListItem.h"
#include "src/foundation/ScheduledCallback.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace GeneralizedEvents {
class GeneralizedEventItemInfo;
}  // namespace GeneralizedEvents
class TimerDisplay;
class ZVText;

class GeneralizedEventMenuListItem : public EventMenuListItem {
public:
    static constexpr const char* kTemplate = "Prefabs/Events/GeneralizedEventMenuListItem";
    static constexpr const char* kSubMenuTemplate = "Prefabs/Events/GeneralizedEventSubMenu";
    /// The entry's object is named this and its event's id.
    static constexpr const char* kObjectPrefix = "GeneralizedEventMenuListItem_";

    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> previewOverlay;
    engine::Handle<TimerDisplay> previewTimerDisplay;
    engine::Handle<ZVText> previewStatusText;
    engine::Handle<engine::SpriteRenderer> bannerSpriteRenderer;

    /// The event shown; set by the event menu before Init.
    std::shared_ptr<GeneralizedEvents::GeneralizedEventItemInfo> GeneralizedEventItemInfo;

    /// Fills the texts and the banner from the event, then the badge and the look.
    void Init();
    /// The look of the event's status now (see the class comment), then the badge.
    void RefreshVisuals();
    /// The badge: marked while the event runs for the player and the energy exceeds the cost of
    /// the newest unlocked stage.
    void HandleNotification();
    /// Fills the event's energy to its base, then RefreshVisuals.
    void ResetEventEnergyAndRefreshVisuals();
    /// Slides the map in and shows this event on it; nothing while the entry is locked.
    void TryOpenEventMenu() override;

    /// The generated banner of the event's kind: the banner's fallback.
    static std::string DefaultBannerSprite(const GeneralizedEvents::GeneralizedEventItemInfo& event);

protected:
    void OnLauncherCreated() override;
    void OnDestroy() override;

private:
    engine::Subscription levelUp;
    std::vector<engine::Subscription> modelSubscriptions;
    ScheduledCallback scheduledRefresh;
    DownloadedSprite bannerPicture;
};
