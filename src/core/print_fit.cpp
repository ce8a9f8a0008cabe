// Fitting the printed window to the page and the window to the screen.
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

int openingHeight(int workAreaH, int designed, int least, int titleBar)
{
    if (workAreaH <= 0)
        return designed;
    return std::clamp(workAreaH - titleBar, std::min(least, designed), designed);
}
