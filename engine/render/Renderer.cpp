/*
 * Builds a frame's draw list from the current world and hands it to the backend. Render does so at
 * once when the backend shows every frame; otherwise it sets framePending_, and the first
 * LastFrame call after it does the recording, also when a screenshot asks. Both go through
 * Prepared, which runs the hook, picks the cameras and calls Record. Record sorts the components
 * once and then walks that order for each camera.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Visibility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// A component also stops drawing when its object, not just the component itself, has been asked to
// be destroyed.
bool Drawable(const Component* c) {
    return c->Enabled() && !c->IsDestroyRequested() && !c->gameObject().IsDestroyRequested();
}

// The drawable cameras of `world` in drawing order.
std::vector<Camera*> DrawingCameras(World& world) {
    std::vector<Camera*> cameras = world.Registry<Camera>().Find();
    std::erase_if(cameras, [](Camera* c) { return !Drawable(c); });
    // Stable, so cameras of equal depth keep the registry's order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    assert(backend_ && "a renderer needs a backend");
}

void Renderer::Render() {
    framePending_ = !backend_->ShowsEveryFrame();
    // A frame nobody shows or watches needs no cameras (a headless one until it is read).
    if (framePending_ && *visibilityWatchers_ == 0) return;
    if (!framePending_) backend_->Submit(Prepared());
    World& world = World::Current();
    Visibility::Update(DrawingCameras(world), world.Registry<RenderComponent>().Listed());
}

const DrawList& Renderer::LastFrame() const {
    if (framePending_) {
        // Cleared before recording, so a hook that itself calls LastFrame gets the previous frame
        // instead of recursing.
        framePending_ = false;
        backend_->Submit(Prepared());
    }
    return backend_->LastFrame();
}

DrawList Renderer::Prepared() const {
    // The hook comes first, so changes it makes to cameras or components show in this frame.
    if (beforeRecord_) beforeRecord_();
    return Record(DrawingCameras(World::Current()));
}

DrawList Renderer::Record(const std::vector<Camera*>& cameras) const {
    // The sort keys are copied in, so that ordering a thousand components reads no component.
    struct Item {
        int layer, order;
        float z;
        uint64_t sequence;
        RenderComponent* component;
    };
    std::vector<Item> items;
    const auto& listed = World::Current().Registry<RenderComponent>().Find();
    items.reserve(listed.size());
    for (RenderComponent* c : listed)
        if (Drawable(c))
            items.push_back({c->sortingLayer, c->sortingOrder, c->transform().Position().z, c->CreationSequence(), c});
    // Creation numbers differ, so no two items compare equal and an unstable sort still gives one
    // order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });

    DrawList frame;
    frame.width = Screen::Width();
    frame.height = Screen::Height();
    frame.records.reserve(std::max(items.size(), lastRecords_));
    for (Camera* camera : cameras) {
        if (camera->clearFlags == CameraClear::SolidColor) {
            DrawRecord& clear = frame.records.emplace_back();
            clear.kind = DrawKind::Clear;
            clear.color = camera->backgroundColor;
        }
        for (const Item& item : items) {
            if (!camera->DrawsLayer(item.component->gameObject().Layer())) continue;
            // An index, since recording may grow the vector and move its records; what is appended
            // from here on belongs to this component and gets its mask.
            size_t first = frame.records.size();
            item.component->Record(*camera, frame.records);
            if (const auto& mask = item.component->maskClip) {
                Rect screen = camera->PictureRect(*mask);
                for (size_t i = first; i < frame.records.size(); ++i) {
                    auto& clip = frame.records[i].clip;
                    // A record with its own clip is narrowed to the part inside the mask, never
                    // widened.
                    clip = clip ? IntersectRects(*clip, screen) : screen;
                }
            }
        }
    }
    lastRecords_ = frame.records.size();
    return frame;
}

Result<void> Renderer::SaveScreenshot(const std::filesystem::path& path) const {
    return SaveFramePng(LastFrame(), path);
}

Result<std::vector<uint8_t>> Renderer::ScreenshotJpeg(int quality) const { return EncodeFrameJpeg(LastFrame(), quality); }

}  // namespace engine
