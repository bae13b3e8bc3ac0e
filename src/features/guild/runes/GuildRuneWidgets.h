#pragma once
// The rune requests' screens: the request button beside the guild chat, which shows the
// player's own open request, that a new one may be made, or the countdown to the next; the chat row
// of a guild mate's open request with its donate and find buttons; the panel of runes the
// player may ask for; and the details of one request.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/guild/chat/GuildChat.h"
#include "src/model/guild/GuildMember.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class DonationGuildMessage;
class GuildRuneRequest;
class RuneBaseInfo;
class RuneBaseUISetter;
class RuneListItem;
class TimerDisplay;
class ZVText;

class GuildRequestButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> requestStateContainer, activeStateContainer, lockoutStateContainer;
    engine::Handle<engine::Clickable> requestButton;
    /// The open own request: a tap shows its details.
    engine::Handle<engine::Clickable> activeButton;
    engine::Handle<engine::GameObject> barFill;
    engine::Handle<ZVText> barDisplayText;
    engine::Handle<RuneBaseUISetter> runeIcon;
    engine::Handle<TimerDisplay> timerDisplay;

    void UpdateButton();

    enum class State { Hidden, Request, Active, Lockout };
    State ShownState() const;

protected:
    void Awake() override;
    /// Back from the background: the request may have filled or expired meanwhile.
    void OnApplicationPause(bool paused) override;

private:
    void Subscribe();
    std::vector<engine::Subscription> subscriptions;
};

/// The donate button of a request row: live (dark blue) or dead (grey).
class GuildRuneDonateButton : public engine::Component {
public:
    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> buttonSprite;
    engine::Handle<ZVText> buttonText;

    void SetButtonActive(bool active);
};

class GuildRuneDonationMessageItem : public MessageItem {
public:
    static constexpr const char* REQUEST_LIMIT_TEXT = "GUILD_REQUEST_LIMIT";

    engine::Handle<ZVText> donatedGuildMemberText, runesDonatedText, runesOwnedText, runesDonatedMessageText, limitText;
    engine::Handle<RuneBaseUISetter> runeBaseUISetter;
    engine::Handle<engine::GameObject> currentProgressFill, donationButtonContainer, donationDisabledContainer, limitInfo;
    engine::Handle<GuildRuneDonateButton> donateButton;
    engine::Handle<engine::Clickable> findButton;

    void Init(const GuildMember& member, std::shared_ptr<const DonationGuildMessage> message);
    /// A newer record of the request.
    void UpdateMessage(std::shared_ptr<const GuildRuneRequest> request);
    void UpdateView();
    void OnDonateButtonPressed();

    GuildMessagePtr GetMessage() const override;
    const GuildMember& CurrentGuildMember() const { return member; }
    const GuildRuneRequest* CurrentGuildRequest() const { return request.get(); }
    int PendingDonations() const { return currentFakeDonation; }

protected:
    void Awake() override;

private:
    /// What the donation section offers: nothing (its disabled look), a donation, or a find.
    enum class DonationOffer { None, Donate, Find };
    void UpdateDonationSectionVisibility(DonationOffer offer);
    void StateMessage(const std::string& id);
    void OnTryDonation(int amount);
    void Find();
    void ShrinkMessageAnim();

    GuildMember member;
    std::shared_ptr<const DonationGuildMessage> message;
    std::shared_ptr<const GuildRuneRequest> request;
    int currentFakeDonation = 0;
    bool shrinking = false;
    std::vector<engine::Subscription> subscriptions;
};

/// The runes the player may ask the guild for: one counted entry per rune kind of the rarities
/// the player's level may request; an entry opens the rune's information, which makes the
/// request.
class GuildRuneRequestPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildRuneRequestPanel";
    static constexpr const char* kEntryTemplate = "Prefabs/Guild/RuneListItem";

    engine::Handle<engine::GameObject> allRuneContainer;

    void Init();
    /// A counted entry of the rune under `container`; null when the template is missing.
    RuneListItem* CreateRuneListItem(const RuneBaseInfo* runeBaseInfo, engine::GameObject& container);
    const std::vector<engine::Handle<RuneListItem>>& Entries() const { return entries; }

private:
    std::vector<engine::Handle<RuneListItem>> entries;
};

class GuildRuneRequestInfoPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildRuneRequestInfoPanel";

    engine::Handle<ZVText> donationAmountText, expiryTime, runeNameText;
    engine::Handle<RuneBaseUISetter> runeIcon;
    engine::Handle<engine::GameObject> barFill;
    engine::Handle<TimerDisplay> timerDisplay;

    void Init(std::shared_ptr<const GuildRuneRequest> request);
    void UpdateView();

protected:
    void Awake() override;

private:
    std::shared_ptr<const GuildRuneRequest> currentRuneRequest;
    engine::Subscription expired;
};
