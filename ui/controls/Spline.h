// The natural cubic spline through a few points, in single precision. The arrays hold their points at
// positions 1 to n (position 0 is unused); the points may come in any order of x.
#pragma once

#include <span>

namespace zelk {

// Fills the second derivatives and the order of the points by ascending x. Every span has n + 1
// entries; e and g are work arrays.
void SplineSecondDerivatives(int n, std::span<const float> x, std::span<const float> y,
                             std::span<float> derivatives, std::span<int> order, std::span<float> e,
                             std::span<float> g);
// The spline's value at t; below the first point and above the last the end points' y.
float SplineEvaluate(int n, std::span<const float> x, std::span<const float> y,
                     std::span<const float> derivatives, std::span<const int> order, float t);

}  // namespace zelk
