/*
 * Reads icon documents into two stores that LoadIcons fills together: a list per set, which
 * GetIcons filters and copies out, and a map by id across the loaded sets, which GetIconInfo
 * searches. The constructor loads the guild set, and GetIcons loads a set that has no list yet.
 * Names and descriptions are kept as localization ids and looked up at each call.
 */
#include "src/features/heroes/IconModel.h"

#include "engine/core/Value.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"

namespace {

struct IconTags {
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view UnlockDescription = "unlock_desc";
    static constexpr std::string_view IsHidden = "is_hidden";
};

}  // namespace

std::string IconObject::Name() const { return LocalizationModel::GetLocalizedString(IconNameLocalizationID); }

std::string IconObject::Description() const { return LocalizationModel::GetLocalizedString(IconDescLocalizationID); }

IconModel::IconModel() { LoadIcons(IconSet::Guild, GetIconFileName(IconSet::Guild)); }

std::vector<IconObject> IconModel::LoadIcons(IconSet iconSet, std::string_view fileName) {
    std::vector<IconObject> loaded;
    if (fileName.empty()) return loaded;
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(fileName));
    const engine::Dictionary* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!document) {
        ZVDebug::LogError("[IconModel] LoadIcons => \"" + std::string(fileName) + "\" is missing or not an object");
        return loaded;
    }
    for (const auto& [id, value] : *document) {
        const engine::Dictionary* entry = value.TryGet<engine::Dictionary>();
        // An entry without "is_hidden" counts as hidden, so an icon must carry false there to be
        // offered.
        IconObject icon(id, ZVTool::GetValueOrDefault<std::string>(IconTags::Name, entry, IconObject::kNoText),
                        ZVTool::GetValueOrDefault<std::string>(IconTags::UnlockDescription, entry, IconObject::kNoText),
                        ZVTool::GetValueOrDefault<bool>(IconTags::IsHidden, entry, true));
        // The map takes its copy first, because the next line moves the icon away.
        iconInfoDict.insert_or_assign(id, icon);
        loaded.push_back(std::move(icon));
    }
    std::vector<IconObject>& set = iconObjectDictionary[iconSet];
    set.insert(set.end(), loaded.begin(), loaded.end());
    return loaded;
}

std::vector<IconObject> IconModel::GetIcons(IconSet iconSet, bool removeHidden) {
    // After a failed load the loop below still creates an empty list for the set, so later calls
    // do not try the document again.
    if (!iconObjectDictionary.contains(iconSet)) LoadIcons(iconSet, GetIconFileName(iconSet));
    std::vector<IconObject> icons;
    for (const IconObject& icon : iconObjectDictionary[iconSet])
        if (!removeHidden || !icon.IsHidden) icons.push_back(icon);
    return icons;
}

std::string IconModel::GetIconFileName(IconSet iconSet) {
    switch (iconSet) {
    case IconSet::Guild: return "IconsGuild";
    case IconSet::Player: return "IconsPlayer";
    }
    return {};
}

// The pointer goes into the model's map: loading more sets leaves it valid, but it must not
// outlive the model.
const IconObject* IconModel::GetIconInfo(const std::string& id) const {
    auto found = iconInfoDict.find(id);
    return found == iconInfoDict.end() ? nullptr : &found->second;
}

const char* IconModel::CollectionOf(IconSet iconSet) {
    return iconSet == IconSet::Guild ? kGuildIconCollection : kPlayerIconCollection;
}
