#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Equal bits, not equal values: 0 and -0 are told apart, so a set that could change a result
// of the chain always dirties.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const Rotation2D& Transform::LocalTurn() const {
    if (turnStale_) {
        localTurn_ = Rotation2D::Of(localRotation_);
        turnStale_ = false;
    }
    return localTurn_;
}

Vec3 Transform::ApplyLocal(Vec3 p) const {
    Vec2 rotated = LocalTurn().Apply({p.x * localScale_.x, p.y * localScale_.y});
    return {rotated.x + localPosition_.x, rotated.y + localPosition_.y, p.z * localScale_.z + localPosition_.z};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = t->ApplyLocal(p);
    return p;
}

// The turn back by the kept cosine and sine: cos(-a) and sin(-a) are cos(a) and -sin(a) to the
// bit (the library's are even and odd), and x*c - y*(-s) is x*c + y*s exactly, so this has the
// bits of Vec2::Rotate by the negated angle without its trigonometry.
Vec3 Transform::UndoLocal(Vec3 p) const {
    const Rotation2D& turn = LocalTurn();
    const float dx = p.x - localPosition_.x, dy = p.y - localPosition_.y;
    const Vec2 rotated{dx * turn.cos + dy * turn.sin, dy * turn.cos - dx * turn.sin};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(rotated.x, localScale_.x), div(rotated.y, localScale_.y), div(p.z - localPosition_.z, localScale_.z)};
}

// Root first, this transform last.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return UndoLocal(parent_ ? parent_->InverseTransformPoint(world) : world);
}

const Transform::WorldValues& Transform::Cached() const {
    if (!dirty_) return world_;
    // Ancestors first, so that no clean transform has a dirty ancestor (see the top of the header).
    if (parent_) parent_->Cached();
    world_.position = TransformPoint({0, 0, 0});
    world_.rotation = 0;
    for (const Transform* t = this; t; t = t->parent_) world_.rotation += t->localRotation_;
    world_.scale = Vec3::One();
    for (const Transform* t = this; t; t = t->parent_) world_.scale = Vec3::Scale(world_.scale, t->localScale_);
    dirty_ = false;
    return world_;
}

void Transform::Dirty() {
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    for (Transform* child : children_) child->Dirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Dirty();
}

void Transform::SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation_)) return;
    localRotation_ = degrees;
    turnStale_ = true;
    Dirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Dirty();
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(float degrees) { SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.0f)); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
    assert(parent != this && "a transform cannot be its own parent");
    if (parent && parent->IsChildOf(*this)) {
        assert(false && "re-parenting would make a cycle");
        return;
    }
    if (parent == parent_) return;
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Dirty();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    owner_.OnHierarchyChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    Dirty();
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->owner_.Name() == name) return c;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace engine
