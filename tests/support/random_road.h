// Test support: seeded random roads of whole designs.  Each section is a
// table design of random classes with a random length, some thicknesses
// typed over, materials taken from a small pool so that sections share
// them, and its quantities and bearing chain worked out as the window does.
#pragma once

#include <random>
#include <string>

#include "bearing_chain.h"
#include "design.h"
#include "quantities.h"
#include "road.h"
#include "road_summary.h"
#include "table_fill.h"

inline const char* const kMaterialPool[] = {"KaM #0-32", "KaM #0-16", "Sr #0-56", "Hiekka", "Murske \"M\", 0/45",
                                            "K\xC3\xA4ytetty asfaltti"};

// A design of random classes, length and thicknesses.
inline Design randomDesign(std::mt19937& rng)
{
    std::uniform_int_distribution<int> kl(1, 6), pl(1, 4), pick(0, 5), coin(0, 3);
    Design d = tableDesign(kl(rng), pl(rng));
    std::uniform_real_distribution<float> length(1.0f, 2000.0f), thick(0.0f, 600.0f);
    for (int r = 0; r < kLayerRows; ++r) {
        if (coin(rng) == 0)
            d.mater[r].text = kMaterialPool[pick(rng)];
        if (r > 0 && coin(rng) == 0)
            d.thick[r].put(coin(rng) == 0 ? 0.0f : std::round(thick(rng)));
    }
    d.roadLength.put(std::round(length(rng) * 10.0f) / 10.0f);
    runChainFrom(d, 5);
    computeQuantities(d);
    return d;
}

// A road of `sections` sections, contiguous from a random start.
inline Road randomRoad(std::mt19937& rng, int sections)
{
    Road road;
    road.name = "Yksityistie " + std::to_string(rng() % 100);
    road.designer = "Suunnittelija " + std::to_string(rng() % 10);
    road.client = "Tiekunta";
    road.projectNumber = "T-" + std::to_string(rng() % 1000);
    std::uniform_real_distribution<double> start(0.0, 5000.0), price(5.0, 40.0);
    for (int i = 0; i < sections; ++i) {
        RoadSection s;
        s.name = "Osa " + std::to_string(i + 1);
        s.design = randomDesign(rng);
        s.design.name = road.name;
        s.start = i == 0 ? std::round(start(rng)) : sectionEnd(road.sections.back());
        road.sections.push_back(s);
    }
    for (const char* m : kMaterialPool)
        if (rng() % 2)
            road.prices.push_back({m, std::round(price(rng) * 100) / 100});
    road.vatPercent = rng() % 3 == 0 ? 24.0 : 25.5;
    return road;
}
