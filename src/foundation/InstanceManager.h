#pragma once
// The registry from class to its one instance, and the start-up step that creates every
// singleton in the game's fixed order.
//
// Each singleton class is declared once, with its factory, by the catalogue in
// src/app/SingletonCatalog.cpp; the catalogue also fixes the creation order.
// The registry and the declarations last the engine's run (engine::RunState): a new engine
// starts with neither, and declares its singletons again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/GameObject.h"

class SingletonBase;

class InstanceManager {
public:
    static inline const std::string singletonGOName = "Singletons";

    /// How the registry makes one class: a plain object or a component on "Singletons".
    struct Declaration {
        std::string name;
        std::type_index type;
        bool isComponent;
        std::function<SingletonBase*()> createPlain;                       // plain singletons
        std::function<engine::Component*(engine::GameObject&)> addComponent;  // component singletons
    };

    /// Declares a singleton class under its name (used by the catalogue).
    template <class T>
    static void Declare(const std::string& name) {
        AddDeclaration(MakeDeclaration<T>(name));
    }
    /// The declared classes in creation order.
    static const std::vector<Declaration>& Declarations();
    static void ClearDeclarations();
    /// Orders the declarations by `before` (the catalogue's creation order), stably.
    static void SortDeclarations(const std::function<bool(std::string_view, std::string_view)>& before);

    /// Records `instance` under its own class, replacing an earlier entry; null does nothing.
    static void RegisterInstance(SingletonBase* instance);
    static void RegisterInstance(engine::Component* instance);
    /// Registers every component singleton on the active scene's objects, inactive included.
    static void RegisterAllMonoSingletons();

    /// The registered instance of T, or nullptr; never creates.
    template <class T>
    static T* GetInstance() {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    /// True when an instance of exactly `type` is registered (and, for a component, alive).
    static bool IsRegistered(std::type_index type) { return Find(type) != nullptr; }
    /// The registered instance of T, created and registered when there is none.
    template <class T>
    static T* CreateInstance() {
        return static_cast<T*>(Create(MakeDeclaration<T>(typeid(T).name())));
    }

    /// The registry's generation, new at every reset and every engine's run (unique in the
    /// process); a plain singleton's slot from another generation reads as empty.
    static uint64_t Generation();
    /// Creates every declared singleton not registered yet, in declaration order.
    static void CreateAllInstances();
    /// Destroys a registered component (a plain instance is dropped) and forgets it.
    template <class T>
    static void DestroyInstance() { DestroyInstance(std::type_index(typeid(T))); }
    static void DestroyInstance(std::type_index type);
    /// Destroys every registered component, then Reset().
    static void DestroyAllInstance();
    /// Forgets every singleton: plain ones are freed, and their slots read as empty.
    static void Reset();

    /// True while no singleton may be created (the game is quitting).
    static bool IsCreationBlocked();

private:
    template <class T>
    static Declaration MakeDeclaration(const std::string& name) {
        Declaration d{name, std::type_index(typeid(T)), std::is_base_of_v<engine::Component, T>, {}, {}};
        if constexpr (std::is_base_of_v<engine::Component, T>)
            d.addComponent = [](engine::GameObject& go) -> engine::Component* { return go.AddComponent<T>(); };
        else
            d.createPlain = []() -> SingletonBase* { return new T(); };
        return d;
    }
    static void AddDeclaration(Declaration declaration);
    /// The most-derived address of the registered instance of `type`, or nullptr.
    static void* Find(std::type_index type);
    /// The registered instance of the declared class, made and registered when absent.
    static void* Create(const Declaration& declaration);
};
