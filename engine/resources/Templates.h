#pragma once
// Templates ("Prefabs/..."): registered builder functions that make an object tree.
//
// The registry is closed: it is filled at start-up, and a path from data that names no
// template is logged (once a path: asking for an unregistered template is a programming
// error, and a path asked for each frame must not flood the log) and answered with nullptr.
// It is flat, as start-up fills it with some
// five hundred paths: the paths' text in one buffer, the builders in one list, and a hashed
// index of them, so a registration costs no allocation of its own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    /// Makes the template's object tree under `parent` (or at the root) and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    /// Registers (or replaces) the builder of a template path. O(path), amortised.
    static void Register(std::string_view path, Builder builder);
    /// Whether `path` is registered, saying nothing: for a template that may rightly be absent
    /// (one registered on first use, a look a palette may lack). O(path).
    static bool Contains(std::string_view path);
    /// Whether the template the code asks for is registered; one that is not is logged once
    /// per path, as Instantiate logs it, and the caller goes on without it. O(path).
    static bool Expect(std::string_view path);
    /// Builds the template; an unknown path is logged once and gives nullptr.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    /// Every registered path, in byte order.
    static std::vector<std::string> Paths();
    /// Empties the registry (tests).
    static void Clear();
};

}  // namespace engine
