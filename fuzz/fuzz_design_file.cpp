// libFuzzer target of the design file reader: any bytes are either refused
// with a reason, leaving the design as it was, or read into a design that
// writes, reads back as the same and writes the same bytes again, and that
// the window can compute on and draw like any other: the bearing chain, the
// quantities and the cross-section's layout, under the sanitizers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bearing_chain.h"
#include "design.h"
#include "design_file.h"
#include "quantities.h"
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
    Design d = tableDesign(3, 2);
    const std::string before = designToText(d);
    std::string reason;
    if (!designFromText(text, d, reason)) {
        if (reason.empty())
            broken("refused without a reason", text);
        if (designToText(d) != before)
            broken("a refused file changed the design", reason);
        return 0;
    }
    const std::string written = designToText(d);
    Design again;
    if (!designFromText(written, again, reason))
        broken("what was read and written cannot be read back", reason + "\n" + written);
    if (designToText(again) != written)
        broken("what was read back writes other bytes", written);

    for (int row = 5; row >= 1; --row) {
        Design computed = again;
        runChainFrom(computed, row);
    }
    computeQuantities(again);
    sideSlopeEntered(again);
    pavementWidthEntered(again);
    layoutSection(sectionScene(again), 0, 0, 1144, 450);
    return 0;
}
