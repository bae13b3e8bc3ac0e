/*
 * Parses the region codes once, when the run's GuildRegions is constructed, and hands out that one
 * list by reference.
 */
#include "src/model/guild/GuildRegions.h"

#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"

GuildRegions::GuildRegions() : regionList_(Parse(InfoDocs::LoadAsText("GuildRegions"))) {}

const std::vector<std::string>& GuildRegions::OfRun() {
    return engine::RunState::CurrentOrProcess().Get<GuildRegions>().regionList_;
}

std::vector<std::string> GuildRegions::Parse(std::string_view text) {
    // An empty text gives an empty list without a log entry, unlike the failures below.
    if (text.empty()) return {};
    auto parsed = engine::Value::FromJson(text);
    const engine::List* list = parsed ? parsed.Value().TryGet<engine::List>() : nullptr;
    if (!list) {
        ZVDebug::LogError("The GuildRegions document is not a list of region codes");
        return {};
    }
    std::vector<std::string> regions;
    for (const engine::Value& entry : *list) {
        // One bad entry discards the whole list: ["EU", 5] gives an empty result, not "EU" alone.
        if (!entry.IsString() || entry.AsString().empty()) {
            ZVDebug::LogError("The GuildRegions document holds an entry that is not a region code");
            return {};
        }
        regions.push_back(entry.AsString());
    }
    return regions;
}
