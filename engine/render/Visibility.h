#pragma once
// The renderer's once-a-frame visibility pass: which render components some camera sees.

#include <vector>

namespace engine {

class Camera;
class RenderComponent;

class Visibility {
public:
    /// Marks each of `components` (every render component of the world, inactive objects'
    /// too) visible or not for `cameras` (the drawable ones) and raises their change events. A component is seen while
    /// it is enabled on an active object and a camera that draws its layer overlaps its
    /// bounds; the state lives in the component, so a second pass in one frame changes
    /// nothing. O(components * cameras).
    static void Update(const std::vector<Camera*>& cameras, const std::vector<RenderComponent*>& components);
};

}  // namespace engine
