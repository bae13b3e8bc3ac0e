#pragma once
// One message of the inbox: a note built into the game (title and text are localization ids)
// or an announcement from the server, which may carry rewards and a link. Two messages are the
// same message when their ids are equal.

#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Item.h"

namespace Inbox {

ZV_ENUM(InboxTab, int, Announcements = 0, Notes = 1, Rewards = 2)

class AnnouncementData {
public:
    std::string Id;
    std::string Title;
    std::string Message;
    std::string ImageUrl;
    std::string ImagePath;
    std::string LinkUrl;
    bool IsNew = true;
    std::optional<std::vector<Item>> Rewards;
    bool Collected = false;
    bool UseBulletFormatting = false;
    DateTimeOffset ExpiryTime = DateTimeOffset::MaxValue();
    /// For a built-in note: the player level and the campaign stage that must be reached first.
    int PlayerLevel = 0;
    int AreaIndex = 0;
    int DifficultyIndex = 0;
    int StageIndex = 0;
    Inbox::InboxTab InboxTab = Inbox::InboxTab::Announcements;

    /// Rewards present and not collected.
    bool CanCollect() const { return Rewards && !Rewards->empty() && !Collected; }
    bool HasRewards() const { return Rewards && !Rewards->empty(); }
    void MarkCollected() {
        IsNew = false;
        Collected = true;
    }
    void MarkSeen() { IsNew = false; }

    friend bool operator==(const AnnouncementData& a, const AnnouncementData& b) { return a.Id == b.Id; }
};

}  // namespace Inbox
