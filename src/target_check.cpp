// The verdict on the design's target.
#include "target_check.h"

#include "design.h"

Verdict verdictOf(const Design&)
{
    return {};
}
