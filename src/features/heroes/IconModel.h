#pragma once
// The catalogue of player portraits and guild emblems: two built-in documents ("IconsPlayer",
// "IconsGuild"), each an object of icon id to {"name", "unlock_desc", "is_hidden"}. The id is
// also the sprite's name in the set's sprite collection. The guild set loads when the model is
// made, the player set on first use; the profile panel makes one as it fills. Hidden icons are never offered in the picker but stay
// known by id, so a profile whose icon is hidden still shows it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/ZVEnum.h"

ZV_ENUM(IconSet, int, Guild = 0, Player = 1)

class IconObject {
public:
    static constexpr const char* kNoText = "NONE";

    IconObject(std::string iconID, std::string nameID, std::string descID, bool isHidden)
        : IconID(std::move(iconID)),
          IconNameLocalizationID(std::move(nameID)),
          IconDescLocalizationID(std::move(descID)),
          IsHidden(isHidden) {}

    std::string IconID;
    std::string IconNameLocalizationID;
    std::string IconDescLocalizationID;
    bool IsHidden = true;

    const std::string& SpriteID() const { return IconID; }
    /// The localized texts of the two ids.
    std::string Name() const;
    std::string Description() const;
};

class IconModel {
public:
    /// The sprite collections the sets' ids name sprites of.
    static constexpr const char* kPlayerIconCollection = "PlayerIcons";
    static constexpr const char* kGuildIconCollection = "GuildIcons";

    /// Loads the guild set.
    IconModel();

    /// The icons of the document, in document order, appended to the set's list and known to
    /// GetIconInfo (a repeated id replaces the earlier record there); none for an empty name
    /// or a document that is missing or not an object (logged). O(icons).
    std::vector<IconObject> LoadIcons(IconSet iconSet, std::string_view fileName);
    /// The set's icons in document order (loading the set on first use), without the hidden
    /// ones when `removeHidden`; the stored set is not changed.
    std::vector<IconObject> GetIcons(IconSet iconSet, bool removeHidden);
    /// "IconsGuild", "IconsPlayer"; empty for any other value.
    static std::string GetIconFileName(IconSet iconSet);
    /// The icon of any set loaded so far; null when none has the id.
    const IconObject* GetIconInfo(const std::string& id) const;
    /// The sprite collection of the set's icons.
    static const char* CollectionOf(IconSet iconSet);

private:
    std::map<IconSet, std::vector<IconObject>> iconObjectDictionary;
    std::map<std::string, IconObject, std::less<>> iconInfoDict;
};
