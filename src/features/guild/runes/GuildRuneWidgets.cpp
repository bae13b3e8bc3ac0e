/*
 * Draws the widgets around guild rune requests: the button that opens one or shows its progress,
 * the chat row where members donate, the panel for picking a rune, and the panel with a request's
 * details. The model singletons hold the shared state; their events lead to UpdateButton or
 * UpdateView, which read the current values again and redraw the whole widget rather than patch
 * it. Rows and the details panel show nothing of a request until Init has handed them one. A
 * donation is counted on the row and rewarded at once, then settled when DonateRunes calls back.
 */
#include "src/features/guild/runes/GuildRuneWidgets.h"

#include <chrono>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/RuneWidgets.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/guild/runes/RuneListItem.h"
#include "src/features/store/StorePanels.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneBaseInfo.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildMessage.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/TimerDisplay.h"

namespace {

constexpr float kGrowSeconds = 0.15f;
constexpr float kShrinkSeconds = 0.5f;
// How long a full bar stays readable before its row starts to shrink; with kShrinkSeconds the row
// is gone about one second after it filled.
constexpr double kShrinkDelaySeconds = 0.5;

// Accepts an unassigned handle, and leaves an object alone that is already in the wanted state, so
// repeated refreshes cause no needless SetActive calls.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

/// A bar's fill: its horizontal scale is the share, its other axes 1.
void SetFill(const engine::Handle<engine::GameObject>& fill, float share) {
    // A share outside 0 to 1 is held at the nearer end: 12 of 10 gives 1.2 and is drawn as 1, so
    // the fill can't outgrow its bar.
    if (fill) fill->transform().SetLocalScale({std::clamp(share, 0.0f, 1.0f), 1, 1});
}

// Without a player model the level counts as 0, which keeps the request button hidden for any
// positive unlock level.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

// Without a rune model the count is 0, so a row offers Find rather than Donate.
int OwnedRunes(const std::string& runeId) {
    const RuneModel* runes = RuneModel::instance();
    return runes ? runes->GetRuneCount(runeId) : 0;
}

std::string RuneName(const std::string& runeId) { return LocalizationModel::GetLocalizedString("RUNE_NAME_" + runeId); }

}  // namespace

// ---- the request button -----------------------------------------------------------------------

void GuildRequestButton::Awake() {
    // The taps are wired here, independent of the game's loading; the model events wait for
    // Subscribe.
    if (requestButton)
        subscriptions.push_back(requestButton->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            GuildPanels::CreateGuildRuneRequestPanel();
        }));
    if (activeButton)
        subscriptions.push_back(activeButton->onClick.Subscribe([] {
            const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
            const GuildRuneRequest* mine = donations ? donations->MyRuneRequest() : nullptr;
            if (!mine) return;
            PanelScript::PlayTapSound();
            // The panel gets its own copy because `mine` points into the model. The counts it
            // shows are therefore those at the moment of the tap.
            GuildPanels::CreateRuneRequestInfoPanel(std::make_shared<GuildRuneRequest>(*mine));
        }));
    // The models are subscribed to once the game has loaded: right now if it already has,
    // otherwise when GameLoadedDelegate fires.
    if (GameController::isGameLoaded()) {
        Subscribe();
        return;
    }
    if (GameController* spine = GameController::instance())
        subscriptions.push_back(spine->GameLoadedDelegate.Subscribe([this] { Subscribe(); }));
}

// Ties every event that can change the button's state to UpdateButton, then calls it once by hand,
// since events raised before this point were missed.
void GuildRequestButton::Subscribe() {
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(player->LevelUpDelegate.Subscribe([this](int, int, int) { UpdateButton(); }));
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance()) {
        subscriptions.push_back(donations->MyRuneRequestChanged.Subscribe([this] { UpdateButton(); }));
        subscriptions.push_back(donations->OnNextRequestTimeChange.Subscribe([this] { UpdateButton(); }));
        subscriptions.push_back(donations->OnExpire.Subscribe([this] { UpdateButton(); }));
        // The first poll that succeeds shows the button: without a request of the player's own
        // it raises none of the events above.
        subscriptions.push_back(
            donations->AllRuneRequestsUpdatedDelegate.Subscribe([this](const std::vector<GuildRuneRequestPtr>&) { UpdateButton(); }));
    }
    if (GuildChatMessageController* store = GuildChatMessageController::instance())
        subscriptions.push_back(store->ClearChatDelegate.Subscribe([this] { UpdateButton(); }));
    if (timerDisplay)
        timerDisplay->Init([] {
            // The model is looked up on each call instead of being captured, so the timer holds no
            // pointer to it; without a model the remaining time is zero.
            const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
            return donations ? donations->TimeUntilNextRequest() : TimeSpan{};
        });
    UpdateButton();
}

// Hides all three containers and then shows at most one, so two states can't be visible together.
// An open request wins over the right to make a new one, and that wins over the lockout. If none
// applies, the button stays hidden.
void GuildRequestButton::UpdateButton() {
    if (IsDestroyRequested() || !GameController::isGameLoaded() || GameController::isGameQuitting()) return;
    const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    const RuneModel* runes = RuneModel::instance();
    // Leaves before anything is hidden, so a missing model keeps the last state on screen.
    if (!donations || !runes) return;
    Show(requestStateContainer, false);
    Show(activeStateContainer, false);
    Show(lockoutStateContainer, false);
    // Below the unlock level, or before the requests have been loaded, all containers stay hidden.
    if (PlayerLevel() < ServerVarsModel::GuildDonateUnlockLevel || !donations->RequestsLoaded()) return;
    const GuildRuneRequest* mine = donations->MyRuneRequest();
    // A completed request no longer counts as active; the button then falls through to the request
    // or lockout state.
    if (mine && !mine->IsComplete()) {
        Show(activeStateContainer, true);
        SetFill(barFill, mine->CurrentProgress());
        if (const RuneBaseInfo* info = runes->GetRuneBaseInfo(mine->RequestedRuneID); info && runeIcon) runeIcon->Init(*info);
        if (barDisplayText) barDisplayText->SetText(ZVTool::Format("{0}/{1}", mine->CurrentCount, mine->MaxCount));
    } else if (donations->CanMakeRequest()) {
        Show(requestStateContainer, true);
    } else if (donations->NextRequestTime() != DateTimeOffset::MinValue()) {
        Show(lockoutStateContainer, true);
    }
}

void GuildRequestButton::OnApplicationPause(bool paused) {
    // Time goes on while the app is paused, so the state is worked out again on return.
    if (!paused) UpdateButton();
}

// Reads the state back from the containers instead of keeping a second copy that could disagree
// with them. It looks at each container's own flag, so a hidden parent doesn't change the answer.
GuildRequestButton::State GuildRequestButton::ShownState() const {
    auto shown = [](const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); };
    if (shown(activeStateContainer)) return State::Active;
    if (shown(requestStateContainer)) return State::Request;
    if (shown(lockoutStateContainer)) return State::Lockout;
    return State::Hidden;
}

// ---- a request row ------------------------------------------------------------------------------

void GuildRuneDonateButton::SetButtonActive(bool active) {
    if (buttonSprite) buttonSprite->SetSprite("UI", active ? "buttonDarkerBlue" : "buttonDisabled");
    if (button) button->interactable = active;
}

void GuildRuneDonationMessageItem::Awake() {
    if (RuneModel* runes = RuneModel::instance())
        subscriptions.push_back(runes->RuneChangeDelegate.Subscribe([this](const std::string& id) {
            // A row reacts to its own rune alone, as a change in another one can't alter its owned
            // count or offer.
            if (request && id == request->RequestedRuneID) UpdateView();
        }));
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance())
        subscriptions.push_back(donations->OnMyDonationsChanged.Subscribe([this] { UpdateView(); }));
    if (findButton) subscriptions.push_back(findButton->onClick.Subscribe([this] { Find(); }));
    if (donateButton && donateButton->button)
        subscriptions.push_back(donateButton->button->onClick.Subscribe([this] { OnDonateButtonPressed(); }));
}

GuildMessagePtr GuildRuneDonationMessageItem::GetMessage() const { return message; }

// Sets the row to zero size and lets it grow, with the contents filled in at once so they are
// right while it grows. A null message leaves `request` null, and UpdateView then hides the row.
void GuildRuneDonationMessageItem::Init(const GuildMember& requester, std::shared_ptr<const DonationGuildMessage> shown) {
    member = requester;
    message = std::move(shown);
    request = message ? message->RuneRequest() : nullptr;
    gameObject().transform().SetLocalScale({0, 0, 0});
    engine::Engine::Current().tweens().Scale(&gameObject(), {1, 1, 1}, kGrowSeconds);
    UpdateView();
}

// Swaps in a newer state of the request and redraws. A null one is ignored and keeps the current
// request; `message` is untouched, so GetMessage still returns the one given to Init.
void GuildRuneDonationMessageItem::UpdateMessage(std::shared_ptr<const GuildRuneRequest> newer) {
    if (!newer) return;
    request = std::move(newer);
    UpdateView();
}

// Puts a reason in place of the donate and find buttons.
void GuildRuneDonationMessageItem::StateMessage(const std::string& id) {
    if (runesDonatedMessageText) runesDonatedMessageText->SetText(id);
    UpdateDonationSectionVisibility(DonationOffer::None);
}

// Redraws the row from the request, the models and the pending donation. It may be called at any
// time: a row that is shrinking or being destroyed is left alone.
void GuildRuneDonationMessageItem::UpdateView() {
    if (IsDestroyRequested() || shrinking) return;
    // Has to come before the Invoke calls below, so that each pass starts clean and the timers it
    // sets itself are not stopped.
    StopAllRoutines();
    const GuildModel* model = GuildModel::instance();
    const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    // No request, no guild or no time left hides the row; the code after this may rely on
    // `request` being set.
    if (!request || !model || !model->HasGuild() || request->RemainingTime().count() <= 0) {
        gameObject().SetActive(false);
        return;
    }
    const GuildRuneRequest& asked = *request;
    // Donations still awaiting an answer count as given: 7 received and 1 pending of 10 shows 8
    // and fills the bar to 0.8.
    const int shown = asked.CurrentCount + currentFakeDonation;
    if (donatedGuildMemberText)
        PlayerText::Show(*donatedGuildMemberText, 
            ZVTool::Format(LocalizationModel::GetLocalizedString("GUILD_SHARD_DONATION_MESSAGE"), member.PlayerName,
                           RuneName(asked.RequestedRuneID)));
    if (runeBaseUISetter) runeBaseUISetter->Init(asked.RequestedRuneID, false);
    SetFill(currentProgressFill, asked.MaxCount > 0 ? float(shown) / float(asked.MaxCount) : 0);
    if (runesDonatedText) runesDonatedText->SetText(LocalizationModel::GetFormattedString("GUILD_SHARD_DONATED_COUNT", shown, asked.MaxCount));
    const int owned = OwnedRunes(asked.RequestedRuneID);
    if (runesOwnedText) runesOwnedText->SetText(LocalizationModel::GetFormattedString("GUILD_SHARD_OWNED", owned));
    Show(limitInfo, true);
    // The first matching case wins: the player's own request, then the donation lockout, a pending
    // donation, the player's limit reached, and last the offer to donate or find. Own requests
    // come first because the limit info makes no sense for them and is hidden.
    if (asked.SentByMe()) {
        StateMessage("GUILD_SHARD_YOUR_REQUEST_LABEL");
        Show(limitInfo, false);
    } else if (donations && donations->IsDonationLockoutActive()) {
        const double wait = std::chrono::duration<double>(donations->TimeUntilDonationLockoutTimeComplete()).count();
        // Refreshes the row when the lockout ends, since the buttons would otherwise wait for some
        // other event to return. A wait that has just gone negative is raised to 0.
        Invoke([this] { UpdateView(); }, std::max(wait, 0.0));
        StateMessage("GUILD_CAN_NOT_DONATE_YET");
    } else if (currentFakeDonation >= 1) {
        StateMessage("DONATION_PENDING");
    } else if (asked.MaxDonatableAmount() < 1) {
        StateMessage("GUILD_MAX_DONATED");
    } else {
        // One owned rune is enough to donate, as each press gives one; with none the row offers to
        // find some.
        UpdateDonationSectionVisibility(owned >= 1 ? DonationOffer::Donate : DonationOffer::Find);
    }
    // The pending amount is added here too: 2 already given and 1 pending count as 3 against the
    // allowed amount.
    if (limitText)
        limitText->SetText(LocalizationModel::GetFormattedString(REQUEST_LIMIT_TEXT, currentFakeDonation + asked.MyDonationToThis,
                                                                 asked.LevelAllowedDonationAmount));
    // Uses the shown count, so a pending donation that fills the request, 9 + 1 of 10, starts the
    // delay before the answer arrives. A row not active in the hierarchy starts none.
    if (asked.MaxCount > 0 && shown >= asked.MaxCount && gameObject().ActiveInHierarchy())
        Invoke([this] { ShrinkMessageAnim(); }, kShrinkDelaySeconds);
}

// Donate and Find share one container and exclude each other; None swaps that container for the
// disabled one with its text.
void GuildRuneDonationMessageItem::UpdateDonationSectionVisibility(DonationOffer offer) {
    Show(donationDisabledContainer, offer == DonationOffer::None);
    Show(donationButtonContainer, offer != DonationOffer::None);
    if (donateButton) donateButton->gameObject().SetActive(offer == DonationOffer::Donate);
    if (findButton) findButton->gameObject().SetActive(offer == DonationOffer::Find);
}

// The request can run out between the last redraw and the press, so the time is checked again; an
// expired one shrinks away instead of being donated to.
void GuildRuneDonationMessageItem::OnDonateButtonPressed() {
    if (request && request->RemainingTime().count() > 0)
        OnTryDonation(1);
    else
        Invoke([this] { ShrinkMessageAnim(); }, kShrinkDelaySeconds);
}

// Credits the donation and its tokens before the model answers, so the player sees the result at
// once. The callback takes the pending amount back off and, on an error, the tokens as well.
void GuildRuneDonationMessageItem::OnTryDonation(int amount) {
    GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    const RuneModel* runes = RuneModel::instance();
    PlayerModel* player = PlayerModel::instance();
    if (!donations || !runes || !player || !request) return;
    const RuneBaseInfo* info = runes->GetRuneBaseInfo(request->RequestedRuneID);
    // A rune without base info is rewarded as rarity 0. The callback captures this figure, so a
    // failed donation takes back exactly what was added: 5 tokens in, 5 out.
    const int reward = amount * donations->GetGuildTokenRewardAmount(info ? info->rarity : 0);
    // Must be raised before UpdateView, which then shows the donation as pending and withdraws the
    // buttons.
    currentFakeDonation += amount;
    player->AddGuildTokens(reward);
    if (donateButton) donateButton->SetButtonActive(false);
    UpdateView();
    // The row may be destroyed before the answer arrives, so the callback holds a handle it can
    // test instead of `this`.
    engine::Handle<GuildRuneDonationMessageItem> self(this);
    // The cast only drops const to fit the parameter; the model receives the same request object
    // the row shows, not a copy.
    donations->DonateRunes(amount, std::const_pointer_cast<GuildRuneRequest>(request),
                           [self, reward](int sent, GuildRuneRequestPtr, const ZVErrorCode& error) {
                               if (error.IsError()) {
                                   AlertPanels::CreateErrorPanel(error, {});
                                   // Comes before the check on `self`, so the tokens are taken
                                   // back even if the row is gone by then.
                                   if (PlayerModel* owner = PlayerModel::instance()) owner->SpendGuildTokens(reward);
                               }
                               if (!self) return;
                               // Lowered before UpdateView below, so that the redraw no longer
                               // counts this donation as pending.
                               self->currentFakeDonation -= sent;
                               if (self->currentFakeDonation < 0) {
                                   ZVDebug::LogError("The fake donation should not be less than zero!");
                                   self->currentFakeDonation = 0;
                               }
                               if (self->donateButton) self->donateButton->SetButtonActive(true);
                               self->UpdateView();
                           });
}

void GuildRuneDonationMessageItem::Find() {
    if (!request) return;
    PanelScript::PlayTapSound();
    // Asks for what the player may still give beyond the runes owned and pending, and at least 1:
    // a limit of 5 with none owned asks for 5, while a limit of 2 with 3 owned gives -1 and asks
    // for 1.
    const int wanted = request->MaxDonatableAmount() - (OwnedRunes(request->RequestedRuneID) + currentFakeDonation);
    StorePanels::CreateRewardFindPanel(ItemType::Rune, request->RequestedRuneID, wanted < 2 ? 1 : wanted, false);
}

void GuildRuneDonationMessageItem::ShrinkMessageAnim() {
    if (IsDestroyRequested() || shrinking) return;
    // From here on UpdateView and further calls return early, so an event during the animation
    // can't redraw the row or start a second shrink.
    shrinking = true;
    engine::Handle<engine::GameObject> row(&gameObject());
    engine::Engine::Current()
        .tweens()
        .Scale(&gameObject(), {0, 0, 0}, kShrinkSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([row] {
            // The row is switched off, not destroyed. It may have been destroyed while the tween
            // ran, hence the handle and its check.
            if (row) row->SetActive(false);
        });
}

// ---- the rune selection -----------------------------------------------------------------------

void GuildRuneRequestPanel::Init() {
    SetTitle("GUILD_RUNE_REQUEST_LABEL");
    const RuneModel* runes = RuneModel::instance();
    const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    if (!runes || !donations || !allRuneContainer) return;
    for (const RuneBaseInfo* rune : runes->AllRunes())
        if (rune && !rune->IsMaterial() && !rune->IsGeneric() && donations->GetRequestAmount(rune->rarity) >= 1)
            CreateRuneListItem(rune, *allRuneContainer);
}

// Returns null when the row couldn't be made or has no RuneListItem; such a row is not added to
// `entries`.
RuneListItem* GuildRuneRequestPanel::CreateRuneListItem(const RuneBaseInfo* runeBaseInfo, engine::GameObject& container) {
    engine::GameObject* made = GuildPanels::MakeRow(kEntryTemplate, container.transform());
    auto* entry = made ? made->GetComponent<RuneListItem>() : nullptr;
    if (!entry) return nullptr;
    entry->Init(runeBaseInfo, true);
    entries.emplace_back(entry);
    return entry;
}

// ---- a request's details ----------------------------------------------------------------------

void GuildRuneRequestInfoPanelScript::Awake() {
    PanelScript::Awake();
    // OnExpire can fire before Init has run; UpdateView then returns because there is no request
    // yet.
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance())
        expired = donations->OnExpire.Subscribe([this] { UpdateView(); });
}

void GuildRuneRequestInfoPanelScript::Init(std::shared_ptr<const GuildRuneRequest> request) {
    currentRuneRequest = std::move(request);
    UpdateView();
    if (timerDisplay)
        timerDisplay->Init([] {
            const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
            return donations ? donations->TimeUntilNextRequest() : TimeSpan{};
        });
}

// Draws from the request given to Init, so a redraw on expiry repeats the same counts and mainly
// serves to clear the expiry text.
void GuildRuneRequestInfoPanelScript::UpdateView() {
    if (!currentRuneRequest) return;
    const GuildRuneRequest& asked = *currentRuneRequest;
    if (donationAmountText)
        donationAmountText->SetText(LocalizationModel::GetFormattedString("GUILD_SHARD_DONATED_COUNT", asked.CurrentCount, asked.MaxCount));
    SetFill(barFill, asked.CurrentProgress());
    if (runeNameText) runeNameText->SetText("RUNE_NAME_" + asked.RequestedRuneID);
    if (runeIcon) runeIcon->Init(asked.RequestedRuneID, false);
    // With no time left the expiry text is emptied; until then this method leaves it as it is.
    if (asked.RemainingTime().count() <= 0 && expiryTime) expiryTime->SetText("");
}
