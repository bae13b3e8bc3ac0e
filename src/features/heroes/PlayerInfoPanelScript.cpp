/*
 * Fills a player's profile: level, statistics, portrait, name, team and guild. Init copies the
 * player's data into playerInfo, settles which containers are active and then runs the fill step
 * of each active one, so the fill steps depend on both being done first. The player's own account
 * also gets the hero statistics, the edit buttons and the practice and team editor buttons. An
 * edited name returns through a PlayerModel delegate and a chosen icon through the server's reply,
 * and both update playerInfo as well as the display. The subscriptions live in one list that
 * OnDestroy empties.
 */
#include "src/features/heroes/PlayerInfoPanelScript.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerAPI.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarCalls.h"
#include "src/features/heroes/BottomHeroListItem.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/features/heroes/HeroTeamSelectScript.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/PlayerInfoPanelGuildActions.h"
#include "src/ui/account/AccountPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

std::string Count(double value) { return ZVTool::FormatLargeNumber(value); }

void Rebuild(const engine::Handle<engine::RectTransform>& rect) {
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// A container the template did not set counts as inactive, so its fill step is skipped.
bool Active(const engine::Handle<engine::GameObject>& container) { return container && container->ActiveSelf(); }

void SetActive(const engine::Handle<engine::GameObject>& container, bool active) {
    if (container) container->SetActive(active);
}

}  // namespace

void PlayerInfoPanelScript::Init(const PlayerInfo& info, bool fromGuild, GameType teamType) {
    spawnedFromGuild = fromGuild;
    teamTypeToShow = teamType;
    // Must come before the first IsUsersOwnAccount call and before the fill steps, which
    // dereference playerInfo without a check.
    playerInfo = info;
    SetTitle("PLAYER");
    SetActive(guildButtonsContainer, spawnedFromGuild);
    SetActive(guildContainer, !info.GuildCode.empty());
    SetActive(teamContainer, !info.HeroTeams.Empty());
    // The hero rows are built from HeroModel, not from playerInfo, so they can describe only the
    // local player. For the player's own account the container keeps the state the template gave
    // it.
    if (!IsUsersOwnAccount()) SetActive(heroStatsContainer, false);
    if (Active(levelContainer)) FillLevel();
    if (Active(playerStatsContainer)) FillPlayerStats();
    if (Active(heroStatsContainer)) FillHeroStats();
    if (Active(accountContainer)) {
        FillPortrait();
        FillAccount();
    }
    if (Active(teamContainer)) FillTeam();
    if (Active(guildContainer)) FillGuild();
    // An active container is only the first condition: the actions' own Init still hides them
    // unless the player outranks this member.
    if (Active(guildButtonsContainer) && playerinfoGuildActions)
        playerinfoGuildActions->Init(info.Role, info.GuildCode, info);
    if (practiceButton) {
        practiceButton->gameObject().SetActive(IsUsersOwnAccount());
        subscriptions.push_back(practiceButton->onClick.Subscribe([] {
            PlayTapSound();
            // In playtest mode: each practice battle's end is written to "playtest.log".
            PanelRegistry::OfRun().Open(HeroPanels::kPracticePanel, {.isPlayTestMode = true});
        }));
    }
    if (teamEditorButton) {
        teamEditorButton->gameObject().SetActive(IsUsersOwnAccount());
        subscriptions.push_back(teamEditorButton->onClick.Subscribe([] {
            PlayTapSound();
            HeroTeamSelectScript::OpenForPlayer();
        }));
    }
    // Runs after the fill steps, so the layout is measured with the final texts, added rows and
    // hidden parts.
    Rebuild(playerStatsRectTransform);
    Rebuild(heroStatsRectTransform);
    Rebuild(canvasRectTransform);
}

// ---- level and statistics ----------------------------------------------------------------------

void PlayerInfoPanelScript::FillLevel() {
    const PlayerModel* player = PlayerModel::instance();
    if (levelText) HeroUISetters::ShowPlain(*levelText, std::to_string(playerInfo->Level));
    // Stays full at the maximum level, where no next level exists to measure against.
    float fill = 1;
    if (player && playerInfo->Level < player->MaxLevel()) {
        int needed = player->GetRequiredXP(playerInfo->Level);
        // A level with no known requirement would divide by zero; with INT_MAX the bar stays
        // practically empty instead.
        if (needed == 0) needed = INT_MAX;
        // With 50 experience and 200 needed the fill is 0.25; 250 of 200 is held at 1, so the bar
        // never runs past its end.
        fill = std::clamp(float(playerInfo->Experience) / float(needed), 0.0f, 1.0f);
        if (xpText)
            HeroUISetters::ShowPlain(*xpText, Count(playerInfo->Experience) + " / " + Count(needed) + " " +
                                                  LocalizationModel::GetLocalizedString("EXP"));
    } else if (xpText) {
        xpText->SetText("MAX_LEVEL_REACHED");
    }
    // Filled from the bar's left end.
    if (xpBarSprite) HeroUISetters::SetBarFill(*xpBarSprite, fill);
}

void PlayerInfoPanelScript::FillPlayerStats() {
    const PlayerInfo& info = *playerInfo;
    // Pairs each label with its number, so a new statistic needs only a new entry here. The
    // entries point at the handles, and a label missing from the template is skipped.
    const std::pair<engine::Handle<ZVText>*, int> counts[] = {{&campaignStarCount, info.Score},
                                                              {&maxTowerCount, info.DungeonCompletedStages},
                                                              {&heroCount, info.NumberUnlockedHeroes},
                                                              {&campaignMedalsValue, info.CampaignMedals}};
    for (const auto& [label, value] : counts)
        if (*label) HeroUISetters::ShowPlain(**label, Count(value));
    if (!playtimeValue) return;
    if (info.TotalActiveGameTime > 0) {
        // The total is in seconds, possibly with a fraction, and is cast to the clock's own
        // duration type for ShowTimeSpan.
        const auto span = std::chrono::duration_cast<engine::UtcTime::duration>(
            std::chrono::duration<double>(info.TotalActiveGameTime));
        HeroUISetters::ShowPlain(*playtimeValue, ZVTool::ShowTimeSpan(span));
    } else if (engine::Transform* row = playtimeValue->transform().Parent()) {
        row->gameObject().SetActive(false);
        Rebuild(playerStatsRectTransform);
    }
}

void PlayerInfoPanelScript::FillHeroStats() {
    HeroModel* heroes = HeroModel::instance();
    if (!heroes || !heroStatsGrid) return;
    std::vector<HeroData*> all = heroes->GetAllHeroes();
    // Unlocked heroes come first, and ids ascend within each group: 3 locked, 5 unlocked and 2
    // unlocked become 2, 5, 3. Only the local vector is sorted.
    std::stable_sort(all.begin(), all.end(), [](const HeroData* a, const HeroData* b) {
        if (a->IsUnlocked() != b->IsUnlocked()) return a->IsUnlocked();
        return a->id() < b->id();
    });
    for (const HeroData* hero : all) {
        engine::GameObject* made = engine::Templates::Instantiate(kHeroStatRowTemplate, &heroStatsGrid->transform());
        auto* row = made ? made->GetComponent<HeroCampaignStatsListItem>() : nullptr;
        if (!row) continue;
        made->SetLayerRecursively(gameObject().Layer());  // drawn through the panel's camera
        // The row is filled before it is activated, so it never appears with the template's
        // placeholder contents.
        row->Init(*hero);
        made->SetActive(true);
        heroRows.emplace_back(row);
    }
}

// ---- account ---------------------------------------------------------------------------------

void PlayerInfoPanelScript::FillPortrait() {
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(
            player->PlayerIconChangedDelegate.Subscribe([this](const std::string& icon) { ShowPortrait(icon); }));
    // Editing is switched off first and back on only for the player's own account, so a profile of
    // someone else never keeps an editable portrait.
    TogglePortraitEdit(false);
    if (IsUsersOwnAccount() && editPortraitButton) {
        subscriptions.push_back(editPortraitButton->onClick.Subscribe([this] { OnEditPortrait(); }));
        TogglePortraitEdit(true);
    }
    IconModel icons;
    // Kept in the panel because the picker opened by OnEditPortrait offers this same list.
    iconObjects = icons.GetIcons(IconSet::Player, true);
    const IconObject* current = icons.GetIconInfo(playerInfo->PlayerIcon);
    // Copied into the panel, since icons is local to this method. The copy is also what the picker
    // later marks as the current choice. With an unknown id and an empty list it stays unset, and
    // the player's raw id is shown.
    if (current) playerSelectedPortraitIcon = *current;
    else if (!iconObjects.empty()) playerSelectedPortraitIcon = iconObjects.front();
    // A player who never chose one (an empty or unknown id) shows the icon the picker would offer.
    ShowPortrait(current || !playerSelectedPortraitIcon ? playerInfo->PlayerIcon : playerSelectedPortraitIcon->IconID);
}

void PlayerInfoPanelScript::FillAccount() {
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(player->PlayerNameChangedDelegate.Subscribe([this](const std::string& name) {
            // playerInfo changes first because ShowName reads the name from there, as does the
            // next opening of the name editor.
            playerInfo->UpdateName(name);
            ShowName();
        }));
    ShowName();
    if (editPlayerNameButton) {
        editPlayerNameButton->gameObject().SetActive(false);
        if (IsUsersOwnAccount()) {
            subscriptions.push_back(editPlayerNameButton->onClick.Subscribe([this] { OnEditName(); }));
            editPlayerNameButton->gameObject().SetActive(true);
        }
    }
    // The country code serves as the sprite id within the collection the flag already uses.
    if (countryFlag) countryFlag->SetSprite(countryFlag->Collection(), playerInfo->CountryCode);
}

void PlayerInfoPanelScript::ShowPortrait(const std::string& iconID) {
    if (portraitIcon) portraitIcon->SetSprite(IconModel::kPlayerIconCollection, iconID);
}

void PlayerInfoPanelScript::ShowName() {
    // As the top bar does: a player without a name reads as "PLAYER". A name is player text,
    // drawn as written, never as markup.
    if (playerName)
        PlayerText::Show(*playerName, playerInfo->Username.empty() ? LocalizationModel::GetLocalizedString("PLAYER")
                                                                   : playerInfo->Username);
}

// Accounts are matched by support code, not by name. The answer is false until Init has stored
// playerInfo.
bool PlayerInfoPanelScript::IsUsersOwnAccount() const {
    const Account* account = AccountModel::CurrentUser();
    return playerInfo && playerInfo->SupportCode == (account ? account->SupportCode : std::string());
}

// The button stays in place and merely stops reacting; only the edit icon disappears.
void PlayerInfoPanelScript::TogglePortraitEdit(bool toggle) {
    if (editPortraitButton) editPortraitButton->interactable = toggle;
    if (editPortraitIcon) editPortraitIcon->SetActive(toggle);
}

void PlayerInfoPanelScript::OnEditPortrait() {
    PlayTapSound();
    if (iconObjects.empty()) {
        ZVDebug::LogError("No icons were added to the list, double check what you have for the icons");
        return;
    }
    // The picker may outlive this panel, so its callback holds a handle rather than a bare
    // pointer. An empty id is passed when no icon is selected.
    HeroPanels::CreateIconPanelScript(playerSelectedPortraitIcon ? playerSelectedPortraitIcon->IconID : std::string(),
                                  [self = engine::Handle<PlayerInfoPanelScript>(this)](const IconObject& icon) {
                                      if (self) self->UpdatePortraitIcon(icon);
                                  },
                                  IconModel::kPlayerIconCollection, iconObjects);
}

void PlayerInfoPanelScript::OnEditName() {
    PlayTapSound();
    // The new name comes back through PlayerNameChangedDelegate.
    AccountPanels::CreateEditPlayerNamePanel(playerInfo->Username);
}

void PlayerInfoPanelScript::UpdatePortraitIcon(const IconObject& iconObject) {
    // The icon is the player's once the server accepts it (the player model takes it from the
    // reply); the reply may come after the panel has gone: the handle tells.
    ServerAPI::Player::EditPlayerIcon(iconObject.SpriteID(), [self = engine::Handle<PlayerInfoPanelScript>(this),
                                                              iconObject](const ServerResponse& reply) {
        // Checked before the handle, so a refusal is reported even when the profile has closed.
        // The portrait and the stored selection then stay as they were.
        if (!reply.IsSuccess()) {
            AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
            return;
        }
        PlayerInfoPanelScript* panel = self.Get();
        if (!panel) return;
        panel->ShowPortrait(iconObject.SpriteID());
        // Remembered so that the picker next opens on the new icon.
        panel->playerSelectedPortraitIcon = iconObject;
        if (panel->playerInfo) panel->playerInfo->UpdateIcon(iconObject.IconID);
    });
}

// ---- team and guild --------------------------------------------------------------------------

void PlayerInfoPanelScript::FillTeam() {
    // Every other game type falls back to the campaign team.
    const bool tournament = teamTypeToShow == GameType::Tournament;
    const engine::Value* team = playerInfo->HeroTeams.Find(tournament ? kTournamentTeam : kCampaignTeam);
    const engine::List* heroes = team ? team->TryGet<engine::List>() : nullptr;
    // Covers both a missing team and an entry that is not a list. All slots are hidden, so none
    // shows the template's contents.
    if (!heroes) {
        ZVDebug::LogError("Error converting HeroTeam server call in PlayerInfoPanel");
        for (const auto& slot : heroListItems)
            if (slot) slot->gameObject().SetActive(false);
        return;
    }
    if (heroesTitle) heroesTitle->SetText(tournament ? "PLAYERINFOPANEL_TOURNAMENT_HEROES" : "PLAYERINFOPANEL_CAMPAIGN_HEROES");
    const HeroModel* model = HeroModel::instance();
    // The smaller of the two limits wins: with six slot widgets and a team limit of five, the loop
    // below stops after five and the sixth is hidden at the end.
    const int slots = std::min<int>(int(heroListItems.size()), ServerVarsModel::MaxHerosPerTeam);
    size_t next = 0;
    for (const engine::Value& entry : *heroes) {
        const engine::Dictionary* record = entry.TryGet<engine::Dictionary>();
        // An empty record takes no slot, so the heroes close up: A, empty, B fills the first two
        // slots with A and B.
        if (!record || record->Empty()) continue;
        // Must stand before the indexing below, which would otherwise run past the end of
        // heroListItems.
        if (int(next) >= slots) break;
        // The slot is used up before the record is parsed, so a record that cannot be read leaves
        // its slot hidden and the next hero goes into the following one.
        BottomHeroListItem* slot = heroListItems[next++].Get();
        std::optional<HeroData> hero = model ? model->ParseHeroJSONResponse(*record) : std::nullopt;
        if (!slot) continue;
        slot->gameObject().SetActive(bool(hero));
        if (hero) slot->Display(*hero);
    }
    // Hides the slots the team did not reach, from next to the end, including those above the team
    // limit.
    for (size_t i = next; i < heroListItems.size(); ++i)
        if (heroListItems[i]) heroListItems[i]->gameObject().SetActive(false);
}

void PlayerInfoPanelScript::FillGuild() {
    // A guild's name is its founder's text: shown as written.
    if (guildName) PlayerText::Show(*guildName, playerInfo->GuildName);
}

void PlayerInfoPanelScript::OnDestroy() {
    // The delegate and edit handlers hold a bare this, and PlayerModel's delegates can fire after
    // the panel is gone, so they are dropped before the base class tears down.
    subscriptions.clear();
    PanelScript::OnDestroy();
}
