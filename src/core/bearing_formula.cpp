// Odemark's formula with the precision of every step fixed: the single- and
// double-precision steps decide the last digit shown in the table.
#include "bearing_formula.h"

#include <cmath>

const float A = 150.0f;

namespace {

const double lowerLimit = 1e-10;  // below it a modulus, bearing or thickness is absent
const float capFactor = 6;        // a modulus may be at most 6 times the bearing below
const double odemarkFactor = 0.81;
const double twoThirds = 0.6666666666666666;

bool absent(float v)
{
    return !std::isfinite(v) || static_cast<double>(v) < lowerLimit;
}

}  // namespace

BearingResult odemarkBearing(float Ea, float E1, float h)
{
    BearingResult r{0.0f, false, 0.0f};
    if (absent(Ea))
        return r;
    const float c = capFactor * Ea;
    if (absent(h)) {
        // No thickness: the bearing below passes through, the cap still holds.
        if (std::isfinite(E1) && E1 > c) {
            r.capped = true;
            r.cap = c;
        }
        r.bearing = Ea;
        return r;
    }
    if (absent(E1))
        return r;
    if (E1 >= c) {
        r.capped = true;
        r.cap = c;
        E1 = c;
    }
    const float q = h / A;
    const float q2 = q * q;
    const float g = static_cast<float>(q2 * odemarkFactor);
    const float ratio = E1 / Ea;
    const double p = std::pow(static_cast<double>(ratio), twoThirds);
    const float s1 = static_cast<float>(std::sqrt(1.0 + g));
    const float t = static_cast<float>(p * g);
    const float s2 = static_cast<float>(std::sqrt(1.0 + t));
    const float u = Ea / E1;
    const float d = static_cast<float>((1.0 - 1.0 / s1) * u + 1.0 / s2);
    const float top = Ea / d;
    // Extreme inputs (an infinitely thick layer over a vanishing modulus
    // ratio) leave no number: the bearing is then absent.
    r.bearing = std::isfinite(top) ? top : 0.0f;
    return r;
}
