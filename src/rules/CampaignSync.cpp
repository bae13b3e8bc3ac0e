/*
 * Builds and parses the dash-joined names that key the campaign's sections.
 */
#include "src/rules/CampaignSync.h"

#include <charconv>

namespace CampaignSync {

std::vector<int> AttemptNameParts(std::string_view name) {
    std::vector<int> parts;
    while (true) {
        const size_t dash = name.find('-');
        const std::string_view part = name.substr(0, dash);
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "1x"; the empty check refuses a doubled or trailing dash.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return {};
        parts.push_back(value);
        if (dash == std::string_view::npos) break;
        name.remove_prefix(dash + 1);
    }
    // "7-0-1-3" gives {7, 0, 1, 3}, while "7-0-1" gives an empty list.
    return parts.size() == 4 ? parts : std::vector<int>();
}

std::string AttemptName(int area, int difficulty, int stage) {
    return "0-" + std::to_string(area) + "-" + std::to_string(difficulty) + "-" + std::to_string(stage);
}

std::string AreaName(int area) { return "Area" + std::to_string(area); }

}  // namespace CampaignSync
