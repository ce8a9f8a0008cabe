// Tests of the layer stack's detail: when a layer is too thin to see, the
// bands at the detail's scale one under the other, and labels that keep
// apart and lead to their bands.
#include "layer_detail.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(LayerDetail, NeededWhenALayerWithThicknessIsThinnerThanTwoMillimetres)
{
    struct Case {
        float t[4];
        long scale;
        bool needed;
    };
    const Case cases[] = {
        {{50, 100, 0, 0}, 100, true},     // 0.5 and 1 mm on paper
        {{50, 100, 0, 0}, 20, false},     // 2.5 and 5 mm
        {{50, 100, 0, 0}, 25, false},     // 2 mm is still seen
        {{0, 500, 0, 300}, 100, false},   // an empty row is not a thin layer
        {{150, 500, 400, 1000}, 50, false},  // 3 mm the thinnest
        {{150, 500, 400, 1000}, 100, true},  // 1.5 mm
        {{0, 0, 0, 0}, 1000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layersNeedDetail(c.t, c.scale), c.needed) << c.t[0] << " at 1:" << c.scale;
}

TEST(LayerDetail, BandsStackAtScaleAndLabelsKeepApartLeadingToTheirBands)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::string names[4] = {"Kulutus", "Kantava/Jakava", "Jakava", "Penger"};
    const long scales[] = {10, 20, 25, 50};
    for (int i = 0; i < 200; ++i) {
        float t[4];
        for (float& v : t)
            v = unit(rng) < 0.3 ? 0.0f : static_cast<float>(30 + 800 * unit(rng));
        const long scale = scales[i % 4];
        const double x = 100 + 50 * unit(rng), y = 180 + 50 * unit(rng);
        const LayerDetail d = layoutLayerDetail(t, names, scale, x, y);
        ASSERT_FALSE(d.texts.empty());
        EXPECT_EQ(d.texts[0].text, "Kerrosrakenne 1:" + std::to_string(scale));
        size_t band = 0;
        double top = -1;
        for (int row = 0; row < 4; ++row) {
            if (t[row] <= 0)
                continue;
            ASSERT_LT(band, d.bands.size());
            const DetailBand& b = d.bands[band];
            EXPECT_EQ(b.row, row);
            EXPECT_NEAR(b.h, t[row] / scale, 1e-9);
            EXPECT_DOUBLE_EQ(b.x, x);
            if (top >= 0) {
                EXPECT_DOUBLE_EQ(b.y, top) << "bands follow each other";
            }
            EXPECT_GT(b.y, y + kDetailHeadingMm) << "under the heading";
            top = b.y + b.h;
            // Its label: thickness and name; the leader from the band's middle.
            const DetailText& label = d.texts[band + 1];
            EXPECT_NE(label.text.find(" mm  " + names[row]), std::string::npos) << label.text;
            const DetailLine& leader = d.leaders[band];
            EXPECT_NEAR(leader.y1, b.y + b.h / 2, 1e-9);
            EXPECT_DOUBLE_EQ(leader.x1, b.x + b.w);
            EXPECT_LT(leader.x2, label.x);
            EXPECT_NEAR(leader.y2, label.y - 0.35 * label.size, 1e-9);
            if (band > 0) {
                EXPECT_GE(label.y - d.texts[band].y, label.size) << "labels keep a line apart";
            }
            EXPECT_LE(label.y, y + d.height);
            ++band;
        }
        EXPECT_EQ(band, d.bands.size());
        if (band > 0) {
            EXPECT_GE(y + d.height, top);
        }
    }
}

}  // namespace
