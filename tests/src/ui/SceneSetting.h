#pragma once
// Test helper: makes a component the way a scene holds it, its fields set before it wakes.

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"

namespace uitest {

/// A new object named `name` with a T whose fields `set` fills before the T wakes.
template <class T, class Set>
T* AddSetAndWake(std::string name, Set&& set) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    std::forward<Set>(set)(*component);
    object->SetActive(true);
    return component;
}

}  // namespace uitest
