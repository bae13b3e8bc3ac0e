#pragma once
// Materials: named shader properties (colours, vectors, floats and textures) that tell a
// renderer how to draw. A Material is shared between renderers; a MaterialPropertyBlock
// holds one renderer's own values, which win over its material's.
//
// There are no shaders: each renderer reads the few property names it understands (see
// MeshRenderer and SpriteRenderer) and turns them into its draw records. Textures are
// named by sprite key ("collection/name", data/Sprites/<key>.png).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

/// Named values of one renderer or material; setting a name again replaces its value (and
/// its kind). Lookups are O(log n) in a handful of entries.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    /// `texture` is a sprite key.
    void SetTexture(std::string_view name, std::string texture) { Set(name, Texture{std::move(texture)}); }

    /// The value under `name` when it is of that kind; nothing otherwise.
    std::optional<Color> GetColor(std::string_view name) const { return Get<Color>(name); }
    std::optional<Vec4> GetVector(std::string_view name) const { return Get<Vec4>(name); }
    std::optional<float> GetFloat(std::string_view name) const { return Get<float>(name); }
    std::optional<std::string> GetTexture(std::string_view name) const;

    bool IsEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    struct Texture {
        std::string key;
        bool operator==(const Texture&) const = default;
    };
    using Value = std::variant<Color, Vec4, float, Texture>;

    template <class T>
    void Set(std::string_view name, T value) {
        auto it = values_.find(name);
        if (it == values_.end())
            values_.emplace(std::string(name), std::move(value));
        else
            it->second = std::move(value);
    }
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }

    std::map<std::string, Value, std::less<>> values_;
};

/// A named set of properties shared by every renderer that uses it.
struct Material {
    std::string name;
    MaterialPropertyBlock properties;
};

}  // namespace engine
