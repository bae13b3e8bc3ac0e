#pragma once
// The renderer's once-a-frame visibility pass: which render components some camera sees.

#include <vector>

namespace engine {

class Camera;

class Visibility {
public:
    /// Marks every render component of the current world visible or not for `cameras` (the
    /// drawable ones) and raises the components' change events. A component is seen while
    /// it is enabled on an active object and a camera that draws its layer overlaps its
    /// bounds; the state lives in the component, so a second pass in one frame changes
    /// nothing. O(components * cameras).
    static void Update(const std::vector<Camera*>& cameras);
};

}  // namespace engine
