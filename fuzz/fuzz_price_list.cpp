// libFuzzer target of the price list reader: any bytes are either refused
// with a reason naming a line (or saying no price row is there), leaving the
// prices as they were, or read into at least one price, each with a material and a finite price that is not negative, no
// material twice; set on a road, each is found under its own material and
// a cost total is complete only while no material lacks a price.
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
            if (materialKey(prices[k].material) == materialKey(prices[i].material))
                broken("a material twice under its key", prices[i].material);
    }
    Road road;
    road.sections.resize(1);
    road.sections[0].design = tableDesign(4, 3);
    const std::vector<size_t> unmatched = applyPriceList(road, prices);
    for (size_t i = 0; i < prices.size(); ++i) {
        const MaterialPrice* p = unitPrice(road, prices[i].material);
        if (!p || p->eurPerTon != prices[i].eurPerTon)
            broken("a price not found under its own material", prices[i].material);
    }
    for (size_t i : unmatched)
        if (i >= prices.size())
            broken("an unmatched row out of the list", text);
    const RoadSummary summary = roadSummary(road);
    if (summary.costComplete && !summary.unpriced.empty())
        broken("a cost total complete with a material unpriced", text);
    return 0;
}
