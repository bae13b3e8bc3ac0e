/*
 * Finds guilds and leads the player into them: by a typed code, from a list of search results, or
 * through a passcode handed to the caller's action. A typed code and a tapped row both end in
 * OpenGuildDetails, which asks the server and opens the details. The search region lives in
 * OptionsController and not in the panel, so choosing one writes it there and the next search
 * reads it back. Replies may arrive after a panel has closed, so callbacks hold handles and test
 * them. Each request blocks the screen until its reply.
 */
#include "src/features/guild/GuildSearchPanels.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/LocalizationModel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/heroes/IconModel.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/OptionsController.h"

namespace {

// Without a model the player counts as having no guild, so the details are offered as joinable.
bool PlayerHasGuild() {
    const GuildModel* model = GuildModel::instance();
    return model && model->HasGuild();
}

std::string SavedSearchRegion() {
    const OptionsController* options = OptionsController::instance();
    return options ? options->GuildSearchRegion : std::string(OptionsController::ANY_REGION);
}

/// Looks the guild up and opens its details, joinable when the player has none; `panel`
/// closes once the player joins from there.
void OpenGuildDetails(const std::string& code, engine::Handle<PanelScript> panel) {
    const int blocker = ScreenBlocker::Add(0, true);
    GuildController::GuildInfo(code, [blocker, panel](const ZVErrorCode& error, std::shared_ptr<Guild> guild) {
        // Removed before the error check, so the screen is freed on both outcomes.
        ScreenBlocker::Remove(blocker);
        if (error.IsError()) {
            AlertPanels::CreateErrorPanel(error, {});
            return;
        }
        // Membership is read when the reply arrives, not when the player tapped.
        GuildPanels::CreateGuildInfoPanel(std::move(guild), !PlayerHasGuild(), [panel] {
            if (panel) panel->DestroyPanel();
        });
    });
}

}  // namespace

// ---- a row of the results ---------------------------------------------------------------------

void GuildInfoItemScript::Awake() {
    // Subscribes once; guild and action are read at click time, so Display can reuse the row for
    // another guild.
    if (button)
        click = button->onClick.Subscribe([this] {
            if (clickAction && guild) clickAction(guild);
        });
}

void GuildInfoItemScript::Display(std::shared_ptr<Guild> shown, std::function<void(const std::shared_ptr<Guild>&)> onClick) {
    guild = std::move(shown);
    clickAction = std::move(onClick);
    // A null guild is still stored, which makes the click do nothing.
    if (!guild) return;
    if (icon) icon->SetSprite(IconModel::kGuildIconCollection, guild->IconID);
    if (nameText) PlayerText::Show(*nameText, guild->Name);
    if (memberText)
        memberText->SetText(LocalizationModel::GetFormattedString(GUILD_MEMBERS_LOCALIZATION_STRING, guild->CurrentMemberCount,
                                                                  guild->MaxMemberCount));
    if (scoreText) scoreText->SetText(std::to_string(guild->Score));
}

// ---- find by code -------------------------------------------------------------------------------

void GuildFindPanelScript::Init() {
    SetTitle(PANEL_TITLE_LOCALIZATION_KEY);
    // Hooked up here and not in Awake, so the button is dead until Init has run.
    if (findButton) found = findButton->onClick.Subscribe([this] { Find(); });
}

void GuildFindPanelScript::Find() {
    PlayTapSound();
    const std::string code = textInput ? textInput->Text() : std::string();
    if (code.empty()) return;
    OpenGuildDetails(code, engine::Handle<PanelScript>(this));
}

// ---- the search results ---------------------------------------------------------------------

void GuildSearchPanel::Awake() {
    PanelScript::Awake();
    if (refreshButton) refresh = refreshButton->onClick.Subscribe([this] { RefreshGuildList(); });
    if (regionButton) region = regionButton->onClick.Subscribe([this] { ChooseRegion(); });
}

void GuildSearchPanel::Init(std::vector<std::shared_ptr<Guild>> guilds) {
    SetTitle(PANEL_TITLE_LOCALIZATION_KEY);
    Display(guilds);
}

// Reuses rows and never removes them. After 5 guilds, a result of 3 refills the first three rows
// and hides two; a later 7 adds two more.
void GuildSearchPanel::Display(const std::vector<std::shared_ptr<Guild>>& guilds) {
    while (content && guildInfoItems.size() < guilds.size()) {
        engine::GameObject* made = GuildPanels::MakeRow(kRowTemplate, content->transform());
        auto* row = made ? made->GetComponent<GuildInfoItemScript>() : nullptr;
        // Without this the loop would never end, since the row count stops growing when a row
        // can't be made.
        if (!row) break;
        guildInfoItems.emplace_back(row);
    }
    for (size_t i = 0; i < guildInfoItems.size(); ++i) {
        GuildInfoItemScript* row = guildInfoItems[i].Get();
        if (!row) continue;
        const bool shown = i < guilds.size();
        row->gameObject().SetActive(shown);
        if (shown) row->Display(guilds[i], [this](const std::shared_ptr<Guild>& guild) { RowClicked(guild); });
    }
    // Depends on the result, not on how many rows could be made.
    if (noGuildMessage) noGuildMessage->SetActive(guilds.empty());
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // One id serves as both the name's localization id and the flag's sprite name.
    const std::string saved = GuildPanels::RegionId(SavedSearchRegion());
    if (regionName) regionName->SetText(saved);
    if (regionFlag) regionFlag->SetSprite("UI", saved);
}

void GuildSearchPanel::RowClicked(const std::shared_ptr<Guild>& guild) {
    if (!guild || guild->Code.empty()) return;
    PlayTapSound();
    OpenGuildDetails(guild->Code, engine::Handle<PanelScript>(this));
}

void GuildSearchPanel::ChooseRegion() {
    PlayTapSound();
    engine::Handle<GuildSearchPanel> self(this);
    GuildPanels::CreateRegionSelectPanel([self](const std::string& chosen) {
        OptionsController* options = OptionsController::instance();
        // Choosing the region already saved starts no new search.
        if (!self || !options || chosen == options->GuildSearchRegion) return;
        // Must come before the refresh, which searches by the saved region.
        options->GuildSearchRegion = chosen;
        self->RefreshGuildList();
    });
}

void GuildSearchPanel::RefreshGuildList() {
    const int blocker = ScreenBlocker::Add(0, true);
    engine::Handle<GuildSearchPanel> self(this);
    GuildController::GuildSearch(SavedSearchRegion(),
                                             [self, blocker](const ZVErrorCode& error, std::vector<std::shared_ptr<Guild>> guilds) {
                                                 ScreenBlocker::Remove(blocker);
                                                 // After a failed search the rows already shown stay
                                                 // as they are.
                                                 if (self && !error.IsError()) self->Display(guilds);
                                             });
}

// ---- the passcode -----------------------------------------------------------------------------

void GuildPasscodePanelScript::Awake() {
    PanelScript::Awake();
    if (joinButton) entered = joinButton->onClick.Subscribe([this] { Enter(); });
}

// Stores the action only; Enter runs it later with the typed text.
void GuildPasscodePanelScript::Init(std::function<void(const std::string&)> action) { onFindAction = std::move(action); }

void GuildPasscodePanelScript::Enter() {
    PlayTapSound();
    const std::string text = textInput ? textInput->Text() : std::string();
    // An empty field leaves the panel open for another try.
    if (text.empty()) return;
    // The panel closes before the text goes on, so that what the action opens stands alone.
    DestroyPanel();
    if (onFindAction) onFindAction(text);
}
