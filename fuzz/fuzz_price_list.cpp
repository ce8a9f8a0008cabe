// libFuzzer target of the price list reader: any bytes are either refused
// with a reason naming a line (or saying no price row is there), leaving the
// prices as they were, or read into at least one price, each with a material and a finite price that is not negative, no
// material twice; set on a road, they cost its materials.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "price_list.h"
#include "road_summary.h"
#include "table_fill.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_price_list: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<MaterialPrice> prices{{"before", 1.0}};
    std::string reason;
    if (!priceListFromText(text, prices, reason)) {
        if (reason.rfind("rivillä ", 0) != 0 && reason.rfind("siinä ei ole yhtään hintariviä", 0) != 0)
            broken("refused without naming the line", reason);
        if (prices.size() != 1 || prices[0].material != "before")
            broken("a refused list changed the prices", reason);
        return 0;
    }
    if (prices.empty())
        broken("a list without a price row was taken", text);
    for (size_t i = 0; i < prices.size(); ++i) {
        if (prices[i].material.empty() || !std::isfinite(prices[i].eurPerTon) || std::signbit(prices[i].eurPerTon))
            broken("a price without a material or a usable number", text);
        for (size_t k = 0; k < i; ++k)
            if (prices[k].material == prices[i].material)
                broken("a material twice", prices[i].material);
    }
    Road road;
    road.sections.resize(1);
    road.sections[0].design = tableDesign(4, 3);
    applyPrices(road, prices);
    if (road.prices.size() != prices.size())
        broken("prices lost on the road", text);
    roadSummary(road);
    return 0;
}
