#include "ui/controls/Spline.h"

#include <utility>

namespace zelk {

void SplineSecondDerivatives(int n, std::span<const float> x, std::span<const float> y,
                             std::span<float> derivatives, std::span<int> order, std::span<float> e,
                             std::span<float> g) {
    for (int k = 0; k <= n; ++k)
        order[k] = k;
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (x[order[i]] > x[order[j]]) std::swap(order[i], order[j]);
        }
    }
    for (int k = 0; k <= n; ++k)
        derivatives[k] = 0.0f;
    if (n < 1) return;
    e[1] = 0.0f;
    g[1] = 0.0f;
    for (int j = 2; j <= n - 1; ++j) {
        const int a = order[j - 1];
        const int b = order[j];
        const int c = order[j + 1];
        const float h0 = x[b] - x[a];
        const float h1 = x[c] - x[b];
        const float p = (e[j - 1] + 2.0f) * h0 / h1 + 2.0f;
        e[j] = -1.0f / p;
        g[j] = (6.0f * ((y[c] - y[b]) / h1 - (y[b] - y[a]) / h0) / h1 - h0 * g[j - 1] / h1) / p;
    }
    for (int j = n - 1; j >= 2; --j)
        derivatives[j] = e[j] * derivatives[j + 1] + g[j];
}

float SplineEvaluate(int n, std::span<const float> x, std::span<const float> y,
                     std::span<const float> derivatives, std::span<const int> order, float t) {
    if (n < 1) return 0.0f;
    if (t < x[order[1]]) return y[order[1]];
    if (t > x[order[n]]) return y[order[n]];
    int k = 2;
    while (k < n && x[order[k]] < t)
        ++k;
    if (n < 2) return y[order[1]];
    const int a = order[k - 1];
    const int b = order[k];
    const float h = x[b] - x[a];
    if (h == 0.0f) return y[b];
    const float A = t - x[a];
    const float B = x[b] - t;
    return (B * y[a] + A * y[b]) / h + (A * A / h - h) * A * derivatives[k] / 6.0f +
           (B * B / h - h) * B * derivatives[k - 1] / 6.0f;
}

}  // namespace zelk
