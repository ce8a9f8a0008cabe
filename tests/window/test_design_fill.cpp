// Filling the layer table from the two classes, and change tracking with
// "Peruuta muutokset".
#include <gtest/gtest.h>

#include <string>

#include "class_pair_figures.h"
#include "window_fixture.h"

namespace {

using DesignFill = WindowTest;

// Each entry of the rows table pairs one row's five widgets with the text they should show. Row 5
// has no thickness or bearing field, so it is checked after the loop.
TEST_F(DesignFill, StartUpDesignOfClassesAAnd1)
{
    const struct {
        PP_Input_Choice* layer;
        PP_Input_Choice* mater;
        PP_Input* ymod;
        PP_Input* thick;
        PP_Input* bearing;
        const char *layerText, *materText, *modulus, *thickness, *bearingText;
    } rows[] = {
        {win->layer1, win->mater1, win->ymod1, win->thick1, win->bearing1, "Kulutus",
         "KaM #0-16", "150.00", "50.00", "260.41"},
        {win->layer2, win->mater2, win->ymod2, win->thick2, win->bearing2, "Kantava/Jakava",
         "KaM #0-32", "200.00", "100.00", "272.86"},
        {win->layer3, win->mater3, win->ymod3, win->thick3, win->bearing3, "Jakava", "KaM #0-56",
         "200.00", "0.00", "300.00"},
        {win->layer4, win->mater4, win->ymod4, win->thick4, win->bearing4, "Jakava",
         "L/KaM #0-100", "280.00", "0.00", "300.00"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(shown(r.layer), r.layerText);
        EXPECT_EQ(shown(r.mater), r.materText);
        EXPECT_EQ(shown(r.ymod), r.modulus);
        EXPECT_EQ(shown(r.thick), r.thickness);
        EXPECT_EQ(shown(r.bearing), r.bearingText);
        // Black means the row's modulus was not capped.
        EXPECT_EQ(r.ymod->textcolor(), FL_BLACK);
    }
    EXPECT_EQ(shown(win->layer5), "Pohjamaa, kev\xC3\xA4t");
    EXPECT_EQ(shown(win->mater5), "Kallio");
    EXPECT_EQ(shown(win->ymod5), "300.00");
    EXPECT_EQ(shown(win->thickTotal), "150.00");
    EXPECT_EQ(shown(win->bearingTotal), "272.86");
    for (PP_Input* coef : {win->massCoef1, win->massCoef2, win->massCoef3, win->massCoef4})
        EXPECT_EQ(shown(coef), "2.40");
    EXPECT_EQ(shown(win->pavementWidth), "4.00");
    EXPECT_EQ(shown(win->ditchSlope), "2.00");
    EXPECT_EQ(shown(win->roadLength), "1.00");
    EXPECT_EQ(win->trackChanges, 1);
    EXPECT_EQ(win->applyMaterDefaults, 1);
    // Cancel is inactive and both class groups are active: no edits are pending after the fill.
    EXPECT_FALSE(win->btnCancel->active());
    EXPECT_TRUE(win->kluokkaGroup->active());
    EXPECT_TRUE(win->pluokkaGroup->active());
}

// The figures of every class pair as the window shows them: subgrade
// modulus, the totals-row bearing, the moduli capped in red and the total
// thickness.
TEST_F(DesignFill, EveryClassPair)
{
    // Indexed by row minus one, to match the row numbers kept in d.red.
    PP_Input* ymods[] = {win->ymod1, win->ymod2, win->ymod3, win->ymod4};
    // Start from a design with red moduli, so that stale colours would show.
    fill(6, 1);
    // Each pair is filled over the one before. Every row's colour is checked, so a red left over
    // from an earlier pair would show.
    for (const ClassPairFigures& d : classPairFigures) {
        SCOPED_TRACE("kluokka " + std::to_string(d.kluokka) + " pluokka " +
                     std::to_string(d.pluokka));
        fill(d.kluokka, d.pluokka);
        EXPECT_EQ(shown(win->ymod5), d.ymod5);
        EXPECT_EQ(shown(win->bearingTotal), d.bearingTotal);
        EXPECT_EQ(shown(win->thickTotal), d.thickTotal);
        for (int row = 1; row <= 4; ++row) {
            // d.red maps a row number to its capped modulus text. A row that is not in the map
            // must be black.
            const auto capped = d.red.find(row);
            const bool red = capped != d.red.end();
            EXPECT_EQ(ymods[row - 1]->textcolor(), red ? FL_RED : FL_BLACK) << "row " << row;
            if (red) {
                EXPECT_EQ(shown(ymods[row - 1]), capped->second) << "row " << row;
            }
        }
        // The subgrade names the soil of the class; its season follows the pavement class.
        EXPECT_EQ(win->mater5->menubutton()->value(), d.kluokka - 1);
        // Pavement classes 1 and 2 give layer5 item 1, higher classes item 0. For example, pluokka
        // 3 gives item 0.
        EXPECT_EQ(win->layer5->menubutton()->value(), d.pluokka <= 2 ? 1 : 0);
        EXPECT_FALSE(win->btnCancel->active());
    }
}

TEST_F(DesignFill, ClassesStayZeroUntilChosen)
{
    // A fresh window has no classes chosen, so taytaKentat leaves the fields as built and turns no
    // change tracking on.
    PlWindow* fresh = buildWindow();
    taytaKentat(fresh);  // no classes yet: nothing is written
    EXPECT_EQ(shown(fresh->thick2), "0.00");
    EXPECT_EQ(shown(fresh->mater2), "");
    EXPECT_EQ(fresh->trackChanges, 0);
    delete fresh;
}

// ------------------------------------------------------------ class buttons

TEST_F(DesignFill, ClassButtonChangesOnlyItsOwnClass)
{
    // The first click sets pavement class 3 and the second sets bearing class D, which is kluokka
    // 4. Each click changes only its own class.
    click(win->pluokkaBtn3);
    click(win->kluokkaBtnD);
    EXPECT_EQ(win->kluokka, 4);
    EXPECT_EQ(win->pluokka, 3);
    EXPECT_EQ(shown(win->bearingTotal), "65.81");
    EXPECT_FALSE(win->kluokkaBtnA->value());
    EXPECT_TRUE(win->kluokkaBtnD->value());
    EXPECT_FALSE(win->btnCancel->active());  // a class change is no edit
}

TEST_F(DesignFill, ClickingTheSelectedClassDoesNotRefill)
{
    // value() sets the text without running a callback. A refill would overwrite 999.
    win->thick2->value("999");  // typed, not confirmed
    click(win->kluokkaBtnA);
    click(win->pluokkaBtn1);
    EXPECT_EQ(shown(win->thick2), "999");
}

// ------------------------------------------------------------ change tracking

using ChangeTracking = WindowTest;

// Edits pending means Cancel is active and both class groups are inactive, and the reverse when
// none are pending. The results are compared with != 0 because active() returns an int.
void expectEditsPending(const PlWindow* win, bool pending)
{
    EXPECT_EQ(win->btnCancel->active() != 0, pending);
    EXPECT_EQ(win->kluokkaGroup->active() != 0, !pending);
    EXPECT_EQ(win->pluokkaGroup->active() != 0, !pending);
}

TEST_F(ChangeTracking, EnterInAnyFieldIsAnEditEvenUnchanged)
{
    // Member pointers let one loop go through every field of the same window.
    PP_Input* PlWindow::*const inputs[] = {
        &PlWindow::ymod1,     &PlWindow::thick1,        &PlWindow::ymod2,     &PlWindow::thick2,
        &PlWindow::ymod3,     &PlWindow::thick3,        &PlWindow::ymod4,     &PlWindow::thick4,
        &PlWindow::ymod5,     &PlWindow::roadLength,    &PlWindow::massCoef1, &PlWindow::massCoef2,
        &PlWindow::massCoef3, &PlWindow::massCoef4,     &PlWindow::pavementWidth,
        &PlWindow::ditchSlope};
    for (auto field : inputs) {
        // Every pass starts from a fresh A/1 fill, and callbackCancel at the end of the pass
        // clears the edit again.
        fill(1, 1);
        expectEditsPending(win, false);
        enter(win->*field);
        expectEditsPending(win, true);
        callbackCancel(win->btnCancel, win);
    }
}

TEST_F(ChangeTracking, ChoicesAreEdits)
{
    // Typing a layer type into row 3 leaves no edit pending, but picking layer5 from its menu
    // does.
    typeInto(win->layer3, "Oma");  // a layer type of rows 2-4 has no reaction of its own
    expectEditsPending(win, false);
    pick(win->layer5, 3);
    expectEditsPending(win, true);
}

TEST_F(ChangeTracking, LockedClassesCannotBePressed)
{
    // After this edit the class groups are inactive, so the click on C changes neither the class
    // nor the typed thickness.
    enter(win->thick2, "120");
    click(win->kluokkaBtnC);
    EXPECT_EQ(win->kluokka, 1);
    EXPECT_TRUE(win->kluokkaBtnA->value());
    EXPECT_EQ(shown(win->thick2), "120");
}

TEST_F(ChangeTracking, CancelRestoresTheDesign)
{
    fill(5, 2);
    enter(win->ymod3, "55");
    enter(win->thick4, "999");
    pick(win->mater2, 3);
    pick(win->layer1, 1);  // no wearing course
    pick(win->layer5, 2);
    enter(win->massCoef2, "1.7");
    enter(win->pavementWidth, "7.5");
    enter(win->ditchSlope, "3");
    enter(win->roadLength, "12");
    // Cancel must restore the 5/2 fill, not the A/1 design the fixture started from.
    click(win->btnCancel);

    // A separate window filled for classes 5/2 gives the figures and colours to compare against.
    PlWindow* reference = buildWindow();
    reference->kluokka = 5;
    reference->pluokka = 2;
    taytaKentat(reference);
    PP_Input* PlWindow::*const fields[] = {
        &PlWindow::ymod1,      &PlWindow::thick1,    &PlWindow::bearing1,   &PlWindow::ymod2,
        &PlWindow::thick2,     &PlWindow::bearing2,  &PlWindow::ymod3,      &PlWindow::thick3,
        &PlWindow::bearing3,   &PlWindow::ymod4,     &PlWindow::thick4,     &PlWindow::bearing4,
        &PlWindow::ymod5,      &PlWindow::thickTotal, &PlWindow::bearingTotal,
        &PlWindow::roadLength, &PlWindow::volume1,   &PlWindow::volume4,    &PlWindow::volumeTotal,
        &PlWindow::massCoef2,  &PlWindow::mass2,     &PlWindow::massTotal,  &PlWindow::pavementWidth,
        &PlWindow::ditchSlope};
    for (auto field : fields) {
        EXPECT_EQ(shown(win->*field), shown(reference->*field));
        EXPECT_EQ((win->*field)->textcolor(), (reference->*field)->textcolor());
    }
    PP_Input_Choice* PlWindow::*const choices[] = {&PlWindow::layer1, &PlWindow::mater1,
                                                   &PlWindow::layer5, &PlWindow::mater2};
    for (auto choice : choices)
        EXPECT_EQ(shown(win->*choice), shown(reference->*choice));
    EXPECT_EQ(shown(win->mater1), "KaM #0-16");
    EXPECT_EQ(shown(win->thick1), "50.00");
    // Half of the restored 4.00 m width is 2.0. The restored slope 2.00 gives the gradient 1/2 =
    // 0.5 for the side slope and both ditch walls.
    EXPECT_EQ(win->halfPavementWidth, 2.0);
    EXPECT_EQ(win->sideSlope, 0.5);
    EXPECT_EQ(win->ditchInnerSlope, 0.5);
    EXPECT_EQ(win->ditchOuterSlope, 0.5);
    expectEditsPending(win, false);
    delete reference;

    // The next edit is tracked again.
    enter(win->thick1);
    expectEditsPending(win, true);
}

}  // namespace
