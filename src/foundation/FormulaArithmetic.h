#pragma once
// The arithmetic of the design's formulas as the devices compute it: float powers through
// doubles, conversions to 32-bit integers that give the smallest integer out of range, and
// integer sums and products that wrap around.

#include <cmath>
#include <cstdint>
#include <limits>

namespace FormulaArithmetic {

/// A float power as the design sheets take it: the double power, rounded to float.
inline float PowF(float base, float exponent) { return float(std::pow(double(base), double(exponent))); }

/// Conversion to a 32-bit integer toward zero; a value out of range (infinity, NaN) gives
/// the smallest integer, as the devices' conversion does.
inline int32_t ToInt32(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? int32_t(value) : std::numeric_limits<int32_t>::min();
}
inline int32_t FloorToInt32(float value) { return ToInt32(std::floor(value)); }

/// Integer sums and products wrap around, as they do on the devices.
inline int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t WrapMul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

}  // namespace FormulaArithmetic
