#pragma once
// Whether a class overrides a virtual handler of a base, read from the type of `&T::Handler`:
// the pointer names the class that declares the member it resolves to. Bases whose
// subscriptions follow the handlers a class overrides use it to subscribe exactly those.

#include <type_traits>

namespace ZVTool {

namespace detail {
template <class M>
struct DeclaringClass;
template <class C, class R, class... A>
struct DeclaringClass<R (C::*)(A...)> {
    using type = C;
};
}  // namespace detail

/// True when the member function `member` is declared in a class below `Base`.
template <class Base, class M>
constexpr bool DeclaredBelow(M member) {
    (void)member;
    return !std::is_same_v<typename detail::DeclaringClass<M>::type, Base>;
}

}  // namespace ZVTool
