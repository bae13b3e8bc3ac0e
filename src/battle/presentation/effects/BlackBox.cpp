#include "src/battle/presentation/effects/BlackBox.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

// In front of the board and everything on it (the HUD has its own camera).
constexpr float kDepth = -8;
// The boxes reach well beyond the widest and tallest screens the camera fits.
constexpr engine::Vec2 kAcross{30, 4.2f}, kAlong{3.6f, 40};
constexpr int kSortingOrder = 1000;

// Made in its place: the scene is drawn once before the component first runs, and a box still
// at the frame's centre would show as a black bar across the splash screen.
engine::Handle<engine::GameObject> Box(engine::GameObject& frame, const char* name, engine::Vec2 size,
                                       engine::Vec3 place) {
    engine::GameObject* box = engine::GameObject::Create(name, &frame.transform());
    box->transform().SetLocalPosition(place);
    // A white cover tinted black: the board's plain square.
    auto* sprite = box->AddComponent<engine::SpriteRenderer>(std::string("Board"), std::string("darkCover"));
    sprite->size = size;
    sprite->color = engine::Color::Black();
    sprite->sortingOrder = kSortingOrder;
    return box->handle();
}

}  // namespace

BlackBox* BlackBox::Build() {
    engine::GameObject* frame = engine::GameObject::Create("BlackBox");
    frame->transform().SetLocalPosition({0, 0, kDepth});
    auto* boxes = frame->AddComponent<BlackBox>();
    boxes->TopBox = Box(*frame, "TopBox", kAcross, kTop);
    boxes->BottomBox = Box(*frame, "BottomBox", kAcross, kBottom);
    boxes->LeftBox = Box(*frame, "LeftBox", kAlong, kLeft);
    boxes->RightBox = Box(*frame, "RightBox", kAlong, kRight);
    return boxes;
}

void BlackBox::Start() {
    const std::pair<engine::GameObject*, engine::Vec3> places[] = {
        {TopBox.Get(), kTop}, {BottomBox.Get(), kBottom}, {LeftBox.Get(), kLeft}, {RightBox.Get(), kRight}};
    for (const auto& [box, place] : places)
        if (box) box->transform().SetLocalPosition(place);
}
