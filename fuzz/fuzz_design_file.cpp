// libFuzzer target of the design file reader, both versions: any bytes are
// either refused with a reason, leaving the road as it was, or read into a
// road that writes, reads back as the same and writes the same bytes again,
// whose summary and strip can be worked out, and whose every section the
// window can compute on and draw like any other: the bearing chain, the
// quantities and the cross-section's layout, under the sanitizers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bearing_chain.h"
#include "design.h"
#include "design_file.h"
#include "quantities.h"
#include "road.h"
#include "road_strip.h"
#include "road_summary.h"
#include "section_drawing.h"
#include "section_scene.h"
#include "table_fill.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_design_file: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Road road;
    road.sections.resize(1);
    road.sections[0].design = tableDesign(3, 2);
    const std::string before = roadToText(road);
    std::string reason;
    if (!roadFromText(text, road, reason)) {
        if (reason.empty())
            broken("refused without a reason", text);
        if (roadToText(road) != before)
            broken("a refused file changed the road", reason);
        Design d;
        if (designFromText(text, d, reason))
            broken("a design read from what is no road", text);
        return 0;
    }
    const std::string written = roadToText(road);
    Road again;
    if (!roadFromText(written, again, reason))
        broken("what was read and written cannot be read back", reason + "\n" + written);
    if (roadToText(again) != written)
        broken("what was read back writes other bytes", written);
    Design first;
    if (!designFromText(text, first, reason))
        broken("a road whose first design cannot be read", reason);

    roadSummary(again);
    layoutRoadStrip(again, 15, 100, 180, 48, 2.3);
    for (size_t i = 0; i < again.sections.size() && i < 8; ++i) {
        Design& d = again.sections[i].design;
        for (int row = 5; row >= 1; --row) {
            Design computed = d;
            runChainFrom(computed, row);
        }
        computeQuantities(d);
        sideSlopeEntered(d);
        pavementWidthEntered(d);
        layoutSection(sectionScene(d), 0, 0, 1144, 450);
    }
    return 0;
}
