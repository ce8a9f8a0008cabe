// Layer-type and material choices picked from their menus as the user does:
// default moduli, the wearing course off and on, the subgrade season.
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

using Choices = WindowTest;

TEST_F(Choices, MaterialPickStoresItsModulusAndRecomputes)
{
    pick(win->mater2, 2);  // "MrM #0-32"
    EXPECT_EQ(shown(win->mater2), "MrM #0-32");
    EXPECT_EQ(shown(win->ymod2), "50.00");
    EXPECT_EQ(shown(win->bearing2), "166.24");
    EXPECT_EQ(shown(win->ymod1), "150.00");
    EXPECT_EQ(shown(win->bearing1), "165.05");
    EXPECT_EQ(shown(win->thickTotal), "150.00");
    EXPECT_EQ(shown(win->bearingTotal), "166.24");
    EXPECT_TRUE(win->btnCancel->active());
}

// Each row keeps its own table of default moduli.
TEST_F(Choices, DefaultModulusOfEveryMaterial)
{
    const struct {
        PP_Input_Choice* PlWindow::*mater;
        PP_Input* PlWindow::*ymod;
        std::vector<const char*> moduli;
    } rows[] = {
        {&PlWindow::mater1, &PlWindow::ymod1, {"150.00", "150.00", "150.00"}},
        {&PlWindow::mater2, &PlWindow::ymod2, {"200.00", "200.00", "50.00", "150.00"}},
        {&PlWindow::mater3, &PlWindow::ymod3,
         {"200.00", "200.00", "200.00", "150.00", "100.00", "100.00", "50.00", "20.00"}},
        {&PlWindow::mater4, &PlWindow::ymod4,
         {"280.00", "250.00", "50.00", "150.00", "50.00", "100.00", "100.00", "50.00", "20.00"}},
        {&PlWindow::mater5, &PlWindow::ymod5,  // spring after the A/1 fill
         {"300.00", "150.00", "70.00", "35.00", "15.00", "5.00"}},
    };
    for (const auto& row : rows) {
        const int items = static_cast<int>(row.moduli.size());
        for (int item = 0; item < items; ++item) {
            fill(1, 1);
            enter(win->ymod5, "1000");  // a stiff subgrade: no default reaches the cap
            pick(win->*row.mater, (item + 1) % items);  // away from the item, so picking it is a change
            enter(win->*row.ymod, "1");
            pick(win->*row.mater, item);
            EXPECT_EQ(shown(win->*row.ymod), row.moduli[item]) << "item " << item;
            EXPECT_NE((win->*row.ymod)->textcolor(), FL_RED) << "item " << item;
        }
    }
}

TEST_F(Choices, SubgradeSoilAndSeason)
{
    pick(win->mater5, 1);  // "Sora", spring
    EXPECT_EQ(shown(win->ymod5), "150.00");
    EXPECT_EQ(shown(win->bearing4), "150.00");
    EXPECT_EQ(shown(win->bearing3), "150.00");
    EXPECT_EQ(shown(win->bearing2), "159.35");
    EXPECT_EQ(shown(win->bearing1), "158.68");

    pick(win->layer5, 0);  // "Pohjamaa, kesä"
    EXPECT_EQ(shown(win->ymod5), "200.00");
    EXPECT_EQ(shown(win->bearing4), "200.00");
    EXPECT_EQ(shown(win->bearing3), "200.00");
    EXPECT_EQ(shown(win->bearing2), "200.00");
    EXPECT_EQ(shown(win->bearing1), "195.88");

    pick(win->layer5, 2);  // "Kantavuustulos": the modulus stays
    EXPECT_EQ(shown(win->layer5), "Kantavuustulos");
    EXPECT_EQ(shown(win->ymod5), "200.00");
    EXPECT_EQ(shown(win->bearing1), "195.88");

    pick(win->mater5, 3);  // "Hiekka": every item but summer counts as spring
    EXPECT_EQ(shown(win->ymod5), "35.00");
}

TEST_F(Choices, WearingCourseOffAndOn)
{
    pick(win->layer1, 1);  // "Ei kulutuskerrosta"
    EXPECT_EQ(shown(win->mater1), "");
    EXPECT_EQ(shown(win->thick1), "0.00");
    EXPECT_EQ(shown(win->ymod1), "0.00");
    EXPECT_EQ(shown(win->bearing1), "272.86");
    EXPECT_EQ(shown(win->bearing1), shown(win->bearing2));
    EXPECT_EQ(shown(win->thickTotal), "100.00");
    EXPECT_TRUE(win->btnCancel->active());

    enter(win->thick3);  // a lower row puts the default modulus back, not the layer
    EXPECT_EQ(shown(win->ymod1), "150.00");
    EXPECT_EQ(shown(win->thick1), "0.00");
    EXPECT_EQ(shown(win->bearing1), shown(win->bearing2));

    pick(win->layer1, 0);  // "Kulutus"
    EXPECT_EQ(shown(win->mater1), "KaM #0-16");
    EXPECT_EQ(shown(win->ymod1), "150.00");
    EXPECT_EQ(shown(win->thick1), "50.00");
    EXPECT_EQ(shown(win->bearing1), "260.41");
    EXPECT_EQ(shown(win->thickTotal), "150.00");
}

TEST_F(Choices, RepickingTheSelectedItemRunsNothing)
{
    enter(win->ymod2, "120");
    callbackCancel(win->btnCancel, win);
    win->ymod2->value("123");  // typed, not confirmed: a callback would reset it
    pick(win->mater2, 0);
    EXPECT_EQ(shown(win->ymod2), "123");
    EXPECT_FALSE(win->btnCancel->active());
}

// Right after a fill the material menus still count a typed name as a pick
// of the selected item; after one menu pick, typing only marks an edit.
TEST_F(Choices, TypedMaterialNameBeforeAndAfterAPick)
{
    enter(win->ymod2, "120");
    typeInto(win->mater2, "Oma kiviaines");
    EXPECT_EQ(shown(win->mater2), "Oma kiviaines");
    EXPECT_EQ(shown(win->ymod2), "200.00");
    EXPECT_EQ(shown(win->bearing2), "272.86");

    pick(win->mater2, 1);  // "SrM #0-32", default 200 as well
    enter(win->ymod2, "120");
    const std::string bearing = shown(win->bearing2);
    typeInto(win->mater2, "Toinen");
    EXPECT_EQ(shown(win->ymod2), "120");
    EXPECT_EQ(shown(win->bearing2), bearing);
    EXPECT_TRUE(win->btnCancel->active());
}

TEST_F(Choices, SlashInALabelIsNoSubmenu)
{
    pick(win->layer2, 0);
    pick(win->layer2, 1);
    EXPECT_EQ(shown(win->layer2), "Kantava/Jakava");
}

}  // namespace
