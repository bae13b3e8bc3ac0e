#pragma once
// Templates ("Prefabs/..."): registered builder functions that make an object tree.
//
// The registry is closed: it is filled at start-up, and a path from data that names no
// template is logged and answered with nullptr.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    /// Makes the template's object tree under `parent` (or at the root) and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    /// Registers (or replaces) the builder of a template path.
    static void Register(const std::string& path, Builder builder);
    static bool Contains(const std::string& path);
    /// Builds the template; an unknown path logs an error and gives nullptr.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static std::vector<std::string> Paths();
    /// Empties the registry (tests).
    static void Clear();
};

}  // namespace engine
