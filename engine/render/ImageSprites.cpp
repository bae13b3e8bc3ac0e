/*
 * Keeps run-time images in a table fetched from RunState at each call, which Add, Remove and Find
 * share.
 */
#include "engine/render/ImageSprites.h"

#include <map>

#include "engine/core/RunState.h"
#include "engine/render/SpriteLibrary.h"

namespace engine::ImageSprites {

namespace {
struct Table {
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> byKey;
};
Table& Current() { return RunState::CurrentOrProcess().Get<Table>(); }
}  // namespace

bool IsKey(std::string_view key) {
    // The size test comes first so that reading the slash stays in range: "RuntimeImages/a"
    // passes, "RuntimeImages" and "RuntimeImagesX/a" do not.
    return key.size() > kCollection.size() && key.starts_with(kCollection) && key[kCollection.size()] == '/';
}

void Add(const std::string& name, std::shared_ptr<const Image> image) {
    // A null image is ignored and leaves an earlier one in place.
    if (image) Current().byKey[SpriteLibrary::Key(kCollection, name)] = std::move(image);
}

void Remove(const std::string& name) { Current().byKey.erase(SpriteLibrary::Key(kCollection, name)); }

std::shared_ptr<const Image> Find(std::string_view key) {
    const Table& table = Current();
    auto found = table.byKey.find(key);
    return found == table.byKey.end() ? nullptr : found->second;
}

}  // namespace engine::ImageSprites
