#pragma once
// Layout passes over RectTransform trees.
//
// Layout groups and content size fitters mark their rectangle when something that affects
// them changes (a child added, removed, switched on or off, resized, a setting changed); the
// UISystem rebuilds every marked rectangle once per frame, before drawing. Code that needs
// the sizes and positions right away (to scroll to an item it just added, say) forces the
// rebuild.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `root` and its whole subtree now: sizes are computed children first, then
    /// positions and sizes are set parents first; the roots queued inside it leave the queue.
    /// O(subtree + queue * depth).
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    /// Queues the layout root above `rect` (the topmost ancestor chain of layout
    /// controllers) for the next per-frame rebuild. O(depth).
    static void MarkLayoutForRebuild(RectTransform& rect);

    /// Rebuilds every queued root that still exists, and empties the queue. Called once per
    /// frame by the UISystem. O(queued subtrees).
    static void RebuildMarked();

    /// True while a rebuild runs; marks made meanwhile are dropped (the pass covers them).
    static bool IsRebuilding();
};

}  // namespace engine
