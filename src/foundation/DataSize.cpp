/*
 * Divides a byte count by 1024 once per unit step, then formats it.
 */
#include "src/foundation/DataSize.h"

#include <cmath>

#include "src/foundation/NumberFormat.h"

std::string DataSize::ToSize(double value, SizeUnits unit) {
    return ZVTool::FormatNumber(value / std::pow(1024.0, static_cast<int>(unit)), "0.##");
}
