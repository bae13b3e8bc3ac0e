#pragma once
// The ways to a guild to join: the find-by-code panel, the search results of a region with
// their rows, and the one-line entry panel that asks for a private guild's passcode.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class Guild;
class ZVText;

/// One guild of the search results: icon, name, members and score.
class GuildInfoItemScript : public engine::Component {
public:
    static constexpr const char* GUILD_MEMBERS_LOCALIZATION_STRING = "PLAYERINFOPANEL_GUILD_COUNT";

    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> icon;
    engine::Handle<ZVText> nameText, memberText, scoreText;

    void Display(std::shared_ptr<Guild> guild, std::function<void(const std::shared_ptr<Guild>&)> onClick);
    const Guild* Shown() const { return guild.get(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<Guild> guild;
    std::function<void(const std::shared_ptr<Guild>&)> clickAction;
    engine::Subscription click;
};

class GuildFindPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildFindPanel";
    static constexpr const char* PANEL_TITLE_LOCALIZATION_KEY = "GUILD_SEARCH_LABEL";
    static constexpr const char* DEFAULT_SEARCH_TEXT_LOCALIZATION_KEY = "CLAN_SEARCH_INPUT";

    engine::Handle<engine::InputField> textInput;
    engine::Handle<engine::Clickable> findButton;

    void Init();

private:
    void Find();
    engine::Subscription found;
};

class GuildSearchPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildSearchPanel";
    static constexpr const char* kRowTemplate = "Prefabs/Guild/GuildInfoItem";
    static constexpr const char* PANEL_TITLE_LOCALIZATION_KEY = "GUILD_SEARCH_LABEL";

    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::GameObject> noGuildMessage;
    engine::Handle<engine::Clickable> refreshButton, regionButton;
    engine::Handle<ZVText> regionName;
    engine::Handle<engine::SpriteRenderer> regionFlag;

    void Init(std::vector<std::shared_ptr<Guild>> guilds);
    /// Shows the guilds in order, reusing the rows made before and hiding the rest.
    void Display(const std::vector<std::shared_ptr<Guild>>& guilds);
    /// Asks the server again for the saved region's guilds; a failure leaves the list.
    void RefreshGuildList();

    const std::vector<engine::Handle<GuildInfoItemScript>>& Rows() const { return guildInfoItems; }

protected:
    void Awake() override;

private:
    void RowClicked(const std::shared_ptr<Guild>& guild);
    void ChooseRegion();
    std::vector<engine::Handle<GuildInfoItemScript>> guildInfoItems;
    engine::Subscription refresh, region;
};

class GuildPasscodePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GuildPasscodePanel";

    engine::Handle<engine::InputField> textInput;
    engine::Handle<engine::Clickable> joinButton;

    /// `onFindAction` receives the entered text, after the panel has closed.
    void Init(std::function<void(const std::string&)> onFindAction);

protected:
    void Awake() override;

private:
    void Enter();
    std::function<void(const std::string&)> onFindAction;
    engine::Subscription entered;
};
