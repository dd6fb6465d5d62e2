#pragma once
// Small pure functions on numbers.
#include <cstdint>
#include <vector>

namespace foundation {

// 1 when pow <= 0; otherwise repeated multiplication (the integer form wraps in 32 bits).
std::int32_t Pow(std::int32_t val, std::int32_t pow);
float Pow(float val, std::int32_t pow);
double Pow(double val, std::int32_t pow);

double Clamp(double val, double min, double max);

// The integer form uses the bounds in the order given; the float form orders them first.
bool Between(std::int32_t x, std::int32_t min, std::int32_t max, bool inclusive);
bool Between(float x, float min, float max, bool inclusive);

// `a` followed by `b`.
std::vector<std::int32_t> AddRange(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);

// start + (end - start) * t with t clamped to 0..1.
double Lerp(float t, double start, double end);

// Maps aValue from [aIn1, aIn2] onto [aOut1, aOut2], held at the ends of the output range.
float RemapClamped(float aValue, float aIn1, float aIn2, float aOut1, float aOut2);

// True when `numerator` reaches a draw from the engine's closed range [0, denominator].
bool RandomChance(float numerator, float denominator);

} // namespace foundation
