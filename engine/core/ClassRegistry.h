#pragma once
// Classes found by name or by base: what the game's data uses in place of reflection.
//
// One closed registry per base type and run (a RunState value): game code fills it with
// explicit Register calls from a start-up function, and a new run starts with none. Registration from static initializers at namespace scope is not offered:
// the linker drops an object file of a static library that nothing references, and the
// registrar in it with it, so a class would silently be missing. A name that comes from data
// and is not registered answers nullptr with a warning: data never picks code outside it.

#include <cassert>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

/// Factories of classes derived from Base, by name, in registration order.
template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    /// The run's registry for Base (the process's while no run is current), made empty on
    /// first use: what the last run registered is gone with it.
    static ClassRegistry& Instance() { return RunState::CurrentOrProcess().Get<ClassRegistry>(); }

    /// Registers Derived, made by its default constructor, under `name`. The same class under
    /// the same name again changes nothing: a fixture that registers the families it uses in
    /// every test, or a test that does so and then starts the game, which registers them all,
    /// meets no clash.
    template <class Derived>
        requires std::derived_from<Derived, Base> && std::default_initializable<Derived>
    void Register(std::string_view name) {
        if (auto known = types_.find(name); known != types_.end() && known->second == &typeid(Derived)) return;
        Register(name, [] { return std::make_unique<Derived>(); });
        types_.emplace(std::string(name), &typeid(Derived));
    }

    /// Registers `factory` under `name`. A name registered twice is a programmer error:
    /// it asserts, and where asserts are off it logs an error and keeps the first.
    void Register(std::string_view name, Factory factory) {
        assert(factory && "ClassRegistry::Register without a factory");
        if (Contains(name)) {
            Log::Error("Class '" + std::string(name) + "' is registered twice; keeping the first", kLogContext);
            assert(!"ClassRegistry: a name is registered twice");
            return;
        }
        names_.emplace_back(name);
        factories_.emplace(names_.back(), std::move(factory));
    }

    /// A new instance of the class registered as `name`; nullptr and a warning when none is.
    /// O(log n) lookup plus the factory.
    std::unique_ptr<Base> Create(std::string_view name) const {
        auto found = factories_.find(name);
        if (found == factories_.end()) {
            Log::Warning("No class '" + std::string(name) + "' is registered", kLogContext);
            return nullptr;
        }
        return found->second();
    }

    /// Whether `name` is registered. O(log n).
    bool Contains(std::string_view name) const { return factories_.find(name) != factories_.end(); }

    /// Every registered name in registration order: all the classes that implement Base.
    const std::vector<std::string>& Names() const { return names_; }

private:
    static constexpr std::string_view kLogContext = "ClassRegistry";

    std::vector<std::string> names_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, const std::type_info*, std::less<>> types_;  ///< of the classes registered by type
};

}  // namespace engine
