#pragma once
// The renderer's once-a-frame visibility pass: which render components some camera sees.

#include <vector>

namespace engine {

class Camera;
class RenderComponent;

class Visibility {
public:
    /// Marks each of `components` visible or not for `cameras` (the drawable ones) and raises
    /// their change events, in the order of `components`: the render components of the world
    /// that may change, those enabled on an active object and those still marked visible (the
    /// registry's Listed()); one neither is unseen and stays so. A component is seen while it
    /// is enabled on an active object and a camera that draws its layer overlaps its bounds;
    /// the state lives in the component, so a second pass in one frame changes nothing. What
    /// a handler enables is seen from the next pass on. O(components * cameras).
    static void Update(const std::vector<Camera*>& cameras, const std::vector<RenderComponent*>& components);
};

}  // namespace engine
