#pragma once
// The orders in which a reward's entries are listed by id, the same wherever a reward is read.

#include <string_view>

namespace IdOrder {

/// The number after a hero id's four letters ("Hero12" -> 12); 0 when there is none.
int HeroNumber(std::string_view heroId);
/// Text order as the invariant culture has it for the ASCII ids of the data: letters compare
/// without case first, and only then does a lower-case letter come before an upper-case one.
/// Negative, zero or positive as `a` comes before, with or after `b`.
int CompareInvariant(std::string_view a, std::string_view b);

}  // namespace IdOrder
