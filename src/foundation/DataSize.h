#pragma once
// Byte counts in a larger unit, for developer displays.

#include <string>

#include "src/foundation/ZVEnum.h"

class DataSize {
public:
    ZV_NESTED_ENUM(SizeUnits, int, B = 0, KB = 1, MB = 2, GB = 3, TB = 4, PB = 5, EB = 6, ZB = 7, YB = 8)

    /// `value` bytes in `unit` (1024 to the unit's number), with at most two decimals and no
    /// unit text: 1536 in KB is "1.5".
    static std::string ToSize(double value, SizeUnits unit);
};
