/*
 * Matches a call against the header's two tables, the service first and then the path.
 */
#include "src/net/ServerRoutes.h"

#include <algorithm>

namespace ServerRoutes {

bool ServerTakesPath(std::string_view path) {
    return std::ranges::any_of(kServerPaths, [path](std::string_view prefix) {
        if (!path.starts_with(prefix)) return false;
        // The length is compared first, so the indexing after it stays inside the path.
        return path.size() == prefix.size() || path[prefix.size()] == '/' || path[prefix.size()] == '?';
    });
}

bool ServerTakes(BackendService service, std::string_view path) {
    return std::ranges::find(kServerServices, service) != std::end(kServerServices) || ServerTakesPath(path);
}

}  // namespace ServerRoutes
