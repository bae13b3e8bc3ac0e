/*
 * Reads a texture property as its plain sprite key, without the private wrapper.
 */
#include "engine/render/Material.h"

namespace engine {

std::optional<std::string> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    if (auto texture = Get<Texture>(name)) return texture->key;
    return std::nullopt;
}

}  // namespace engine
