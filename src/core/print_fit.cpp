// Fitting the printed window to the page.
#include "print_fit.h"

#include <algorithm>

namespace {
const float printedScale = 0.47f;
}

float printScale(int windowW, int windowH, int pageW, int pageH)
{
    float scale = printedScale;
    if (windowW > 0 && pageW > 0)
        scale = std::min(scale, static_cast<float>(pageW) / windowW);
    if (windowH > 0 && pageH > 0)
        scale = std::min(scale, static_cast<float>(pageH) / windowH);
    return scale;
}
