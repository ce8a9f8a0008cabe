// The window as built: metrics, the pixel position of every widget, labels,
// menus in order, construction values and the kinds of field.
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Tooltip.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

// Each entry pairs a layout constant with its expected value and streams the name into the failure
// message, so a mismatch says which constant moved. The expected figures hang together: winput_ch
// is winput plus hinput (70 + 24 = 94), winputLayer_ch is winputLayer plus hinput (105 + 24 =
// 129), and xwdg and ywdg (42, 307) are where the drawing widget is placed in WindowAndGroups.
TEST(LayoutMetrics, DerivedFromTheBaseValues)
{
    const struct {
        const char* name;
        int value, expected;
    } metrics[] = {
        {"iy0", iy0, 60},        {"ix00", ix00, 42},      {"xwdg", xwdg, 42},
        {"winput", winput, 70},  {"hinput", hinput, 24},  {"winput_ch", winput_ch, 94},
        {"winputLayer", winputLayer, 105},                {"winputLayer_ch", winputLayer_ch, 129},
        {"dix", dix, 14},        {"diy", diy, 4},         {"ywdg", ywdg, 307},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so every constant is checked and all mismatches are
    // reported in one run.
    for (const auto& m : metrics)
        EXPECT_EQ(m.value, m.expected) << m.name;
}

// The program's own start-up: the window shown with classes A and 1 chosen
// and their design filled in, nothing yet to cancel or save.
TEST(StartUp, ShowsTheDesignOfClassesAAnd1)
{
    // startRuvelko hands back a shown window that the test owns and deletes at the end.
    PlWindow* win = startRuvelko();
    EXPECT_TRUE(win->shown());
    EXPECT_STREQ(win->xclass(), "ruvelko");
    EXPECT_STREQ(win->label(), "Ruvelko v1.0");
    // Both class indexes are 0 on a window straight from buildWindow (see WindowAndGroups), so the
    // start-up sequence is what selects class A and class 1.
    EXPECT_EQ(win->kluokka, 1);
    EXPECT_EQ(win->pluokka, 1);
    EXPECT_TRUE(win->kluokkaBtnA->value());
    EXPECT_TRUE(win->pluokkaBtn1->value());
    // Fields are compared by the text they display, so the two-decimal formatting (for example
    // "300.00") is part of what is checked, not only the number.
    const struct {
        const char* name;
        const Fl_Input* field;
        const char* shows;
    } fields[] = {
        {"layer1", win->layer1->input(), "Kulutus"},
        {"mater2", win->mater2->input(), "KaM #0-32"},
        {"layer5", win->layer5->input(), "Pohjamaa, kev\xC3\xA4t"},
        {"ymod5", win->ymod5, "300.00"},
        {"thick2", win->thick2, "100.00"},
        {"bearing1", win->bearing1, "260.41"},
        {"thickTotal", win->thickTotal, "150.00"},
        {"bearingTotal", win->bearingTotal, "272.86"},
        {"pavementWidth", win->pavementWidth, "4.00"},
        {"roadLength", win->roadLength, "1.00"},
    };
    // The field name is streamed into each failure so a wrong value points at its widget.
    for (const auto& f : fields)
        EXPECT_EQ(shown(f.field), f.shows) << f.name;
    // trackChanges and applyMaterDefaults are 0 after buildWindow and 1 here, so start-up switches
    // both on only after filling the design; nothing has been edited yet, hence Cancel is inactive
    // and unsaved is false.
    EXPECT_EQ(win->trackChanges, 1);
    EXPECT_EQ(win->applyMaterDefaults, 1);
    EXPECT_FALSE(win->btnCancel->active());
    EXPECT_FALSE(win->unsaved);
    delete win;
}

// The window before the first fill, as buildWindow leaves it.
class BuiltWindow : public ::testing::Test {
protected:
    // Each test gets its own freshly built window, so a resize or value change in one test cannot
    // affect another.
    void SetUp() override { win = buildWindow(); }
    void TearDown() override { delete win; }
    PlWindow* win = nullptr;
};

// Expected geometry of one widget, with a name used only to label failures.
struct Box {
    const char* name;
    int x, y, w, h;
};

// ASSERT_NE leaves only this helper on a null widget, so the calling test goes on to its next box
// instead of dereferencing null.
void expectBox(const Fl_Widget* widget, const Box& b)
{
    ASSERT_NE(widget, nullptr) << b.name;
    EXPECT_EQ(widget->x(), b.x) << b.name;
    EXPECT_EQ(widget->y(), b.y) << b.name;
    EXPECT_EQ(widget->w(), b.w) << b.name;
    EXPECT_EQ(widget->h(), b.h) << b.name;
}

TEST_F(BuiltWindow, WindowAndGroups)
{
    EXPECT_STREQ(win->label(), "Ruvelko v1.0");
    EXPECT_EQ(win->w(), 1234);
    EXPECT_EQ(win->h(), 800);
    // The drawing widget sits at xwdg, ywdg (42, 307).
    expectBox(win->plWidget, {"plWidget", 42, 307, 1144, 450});
    expectBox(win->controlGroup, {"controlGroup", 0, 0, 1228, 300});
    EXPECT_EQ(win->plWidget->parent(), win);
    EXPECT_EQ(win->controlGroup->parent(), win);
    // With the drawing as the window's resizable, extra window size goes to the drawing. The
    // control group has no resizable, so FLTK keeps its children at a fixed size and offset.
    EXPECT_EQ(win->resizable(), win->plWidget);
    EXPECT_EQ(win->controlGroup->resizable(), nullptr);
    // parWin is the drawing's back pointer to its window.
    EXPECT_EQ(win->plWidget->parWin, win);
    EXPECT_EQ(win->kluokka, 0);
    EXPECT_EQ(win->pluokka, 0);
    EXPECT_EQ(win->trackChanges, 0);
    EXPECT_EQ(win->applyMaterDefaults, 0);
    // Geometry values set at construction and read before any design is loaded.
    EXPECT_EQ(win->halfPavementWidth, 2.0);
    EXPECT_EQ(win->crossfall, 0.05);
    for (double slope : {win->sideSlope, win->ditchInnerSlope, win->ditchOuterSlope, win->ditchDepth})
        EXPECT_EQ(slope, 0.5);
}

TEST_F(BuiltWindow, LayerTablePositions)
{
    // Columns are spaced by the widget width plus dix (14): 298 + 129 + 14 = 441, 441 + 129 + 14 =
    // 584, 584 + 94 + 14 = 692, 692 + 94 + 14 = 800. Rows step by hinput plus diy, 24 + 4 = 28.
    const int columnX[] = {298, 441, 584, 692, 800};
    const int rowY[] = {60, 88, 116, 144, 172};
    PP_Input_Choice* layers[] = {win->layer1, win->layer2, win->layer3, win->layer4, win->layer5};
    PP_Input_Choice* maters[] = {win->mater1, win->mater2, win->mater3, win->mater4, win->mater5};
    PP_Input* ymods[] = {win->ymod1, win->ymod2, win->ymod3, win->ymod4};
    PP_Input* thicks[] = {win->thick1, win->thick2, win->thick3, win->thick4};
    PP_Input* bearings[] = {win->bearing1, win->bearing2, win->bearing3, win->bearing4};
    // Only four ymod, thick and bearing fields exist, so row 5 checks just its layer and material
    // choices.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        expectBox(layers[row], {"layer", columnX[0], rowY[row], 129, 24});
        expectBox(maters[row], {"mater", columnX[1], rowY[row], 129, 24});
        if (row < 4) {
            expectBox(ymods[row], {"ymod", columnX[2], rowY[row], 94, 24});
            expectBox(thicks[row], {"thick", columnX[3], rowY[row], 94, 24});
            expectBox(bearings[row], {"bearing", columnX[4], rowY[row], 94, 24});
        }
    }
    // The subgrade modulus stands in the bearing column.
    expectBox(win->ymod5, {"ymod5", 800, 172, 94, 24});
    // The totals line sits below row 5 (172 + 24 = 196) at y 218.
    expectBox(win->btnCancel, {"btnCancel", 370, 218, 129, 24});
    expectBox(win->thickTotal, {"thickTotal", 692, 218, 94, 24});
    expectBox(win->bearingTotal, {"bearingTotal", 800, 218, 94, 24});
}

TEST_F(BuiltWindow, QuantityPanelAndClassPositions)
{
    // boxes and widgets are parallel arrays matched by index, so an entry added to one must go at
    // the same place in the other.
    const Box boxes[] = {
        {"btnPrint", 1088, 268, 84, 24},        {"roadLengthLabel", 792, 268, 126, 24},
        {"roadLength", 922, 268, 70, 24},       {"roadLengthUnit", 995, 268, 20, 24},
        {"volumeTotal", 922, 218, 70, 24},      {"massCoefLabel", 1006, 12, 70, 48},
        {"massLabel", 1090, 12, 70, 48},        {"massTotal", 1090, 218, 70, 24},
        {"pavementWidthLabel", 42, 268, 168, 24}, {"pavementWidth", 210, 268, 70, 24},
        {"pavementWidthUnit", 282, 268, 20, 24}, {"ditchSlopeLabel", 317, 268, 126, 24},
        {"ditchSlope", 443, 268, 70, 24},       {"classHeader", 28, 16, 270, 24},
        {"kluokkaGroup", 42, 60, 100, 180},     {"kluokkaFrame", 42, 60, 100, 180},
        {"pluokkaGroup", 170, 60, 100, 180},    {"pluokkaFrame", 170, 60, 100, 180},
    };
    const Fl_Widget* widgets[] = {
        win->btnPrint,        win->roadLengthLabel,  win->roadLength,     win->roadLengthUnit,
        win->volumeTotal,     win->massCoefLabel,    win->massLabel,      win->massTotal,
        win->pavementWidthLabel, win->pavementWidth, win->pavementWidthUnit, win->ditchSlopeLabel,
        win->ditchSlope,      win->classHeader,      win->kluokkaGroup,   win->kluokkaFrame,
        win->pluokkaGroup,    win->pluokkaFrame,
    };
    // The count comes from boxes, so widgets must have at least as many entries.
    for (size_t i = 0; i < sizeof boxes / sizeof boxes[0]; ++i)
        expectBox(widgets[i], boxes[i]);

    PP_Input* volumes[] = {win->volume1, win->volume2, win->volume3, win->volume4};
    PP_Input* coefs[] = {win->massCoef1, win->massCoef2, win->massCoef3, win->massCoef4};
    PP_Input* masses[] = {win->mass1, win->mass2, win->mass3, win->mass4};
    for (int row = 0; row < 4; ++row) {
        // Same 28 px row step as the layer table: row 3 gives 60 + 84 = 144.
        const int y = 60 + 28 * row;
        expectBox(volumes[row], {"volume", 922, y, 70, 24});
        expectBox(coefs[row], {"massCoef", 1006, y, 70, 24});
        expectBox(masses[row], {"mass", 1090, y, 70, 24});
    }

    PP_Round_Button* bearing[] = {win->kluokkaBtnA, win->kluokkaBtnB, win->kluokkaBtnC,
                                  win->kluokkaBtnD, win->kluokkaBtnE, win->kluokkaBtnF};
    const char* bearingTips[] = {"Kallio", "Sora", "Soramoreeni", "Hiekka", "Hiekkamoreeni",
                                 "Siltti-Silttimoreeni-Savi"};
    for (int k = 0; k < 6; ++k) {
        // Buttons are 25 px apart from y 72. The sixth is at 72 + 125 = 197 and ends at 222,
        // inside its group's 60..240 span.
        expectBox(bearing[k], {"kluokkaBtn", 52, 72 + 25 * k, 80, 25});
        EXPECT_EQ(bearing[k]->luokka, k + 1);
        // Each label is four spaces followed by the class letter, so button k shows "    A"
        // onwards.
        EXPECT_EQ(std::string(bearing[k]->label()), std::string("    ") + char('A' + k));
        EXPECT_STREQ(bearing[k]->tooltip(), bearingTips[k]);
        EXPECT_EQ(bearing[k]->type(), FL_RADIO_BUTTON);
        EXPECT_EQ(bearing[k]->parent(), win->kluokkaGroup);
        EXPECT_EQ(bearing[k]->callback(), callbackBearing);
        EXPECT_EQ(bearing[k]->user_data(), win);
        // Only the first button is on after construction.
        EXPECT_EQ(bearing[k]->value(), k == 0);
    }
    PP_Round_Button* pavement[] = {win->pluokkaBtn1, win->pluokkaBtn2, win->pluokkaBtn3,
                                   win->pluokkaBtn4};
    const char* pavementTips[] = {
        "Tavoitekantavuus 80 MN/m2 - kevät", "Tavoitekantavuus 60 MN/m2 - kevät",
        "Tavoitekantavuus 60 MN/m2 - kesä", "Tavoitekantavuus 50 MN/m2 - kesä"};
    for (int p = 0; p < 4; ++p) {
        // These buttons are spaced 36 px apart. The fourth is at 72 + 108 = 180 and ends at 205.
        expectBox(pavement[p], {"pluokkaBtn", 180, 72 + 36 * p, 80, 25});
        EXPECT_EQ(pavement[p]->luokka, p + 1);
        EXPECT_EQ(std::string(pavement[p]->label()), std::string("    ") + char('1' + p));
        EXPECT_STREQ(pavement[p]->tooltip(), pavementTips[p]);
        EXPECT_EQ(pavement[p]->parent(), win->pluokkaGroup);
        EXPECT_EQ(pavement[p]->callback(), callbackPLuokka);
        EXPECT_EQ(pavement[p]->value(), p == 0);
    }
    EXPECT_EQ(win->kluokkaFrame->box(), FL_DOWN_BOX);
    EXPECT_EQ(win->pluokkaFrame->box(), FL_DOWN_BOX);
}

// The section bar: right of the commands in the band under the drawing,
// ending near the window's right edge; the less used road commands in one menu.
TEST_F(BuiltWindow, SectionBarInTheBandUnderTheDrawing)
{
    // Spacing is 14 px: 686 + 242 + 14 = 942, 942 + 98 + 14 = 1054, 1054 + 98 + 14 = 1166. The
    // menu ends at 1226, 8 px short of the 1234 px width, and the band's bottom at 790 is 10 px
    // above the window's.
    expectBox(win->sectionChoice, {"sectionChoice", 686, 766, 242, 24});
    expectBox(win->btnNewSection, {"btnNewSection", 942, 766, 98, 24});
    expectBox(win->btnDeleteSection, {"btnDeleteSection", 1054, 766, 98, 24});
    expectBox(win->roadMenu, {"roadMenu", 1166, 766, 60, 24});
    // The casts give the initializer list one element type.
    for (const Fl_Widget* w : {static_cast<const Fl_Widget*>(win->sectionChoice),
                               static_cast<const Fl_Widget*>(win->btnNewSection),
                               static_cast<const Fl_Widget*>(win->btnDeleteSection),
                               static_cast<const Fl_Widget*>(win->roadMenu)})
        EXPECT_EQ(w->parent(), win->commandBar);
    EXPECT_STREQ(win->btnNewSection->label(), "Uusi tieosa");
    EXPECT_STREQ(win->btnDeleteSection->label(), "Poista tieosa");
    EXPECT_FALSE(win->btnDeleteSection->active());
    std::vector<std::string> items;
    const Fl_Menu_Item* menu = win->roadMenu->menu();
    // An FLTK menu's size() counts its terminating empty item, so the loop stops one short.
    for (int i = 0; i < win->roadMenu->size() - 1; ++i)
        items.push_back(menu[i].label());
    EXPECT_EQ(items, (std::vector<std::string>{"Tieosa\xE2\x80\xA6", "Jaa tieosa\xE2\x80\xA6", "Tie\xE2\x80\xA6",
                                               "Yhteenveto\xE2\x80\xA6", "Tuo kantavuusmittaus\xE2\x80\xA6",
                                               "Kantavuusmittaus\xE2\x80\xA6"}));
    // The shortcut check is bound to the fourth item, so reordering the menu moves which command
    // this checks.
    EXPECT_EQ(menu[3].shortcut(), FL_CTRL + 'l');
}

TEST_F(BuiltWindow, Labels)
{
    EXPECT_STREQ(win->btnCancel->label(), "Peruuta muutokset");
    EXPECT_STREQ(win->btnPrint->label(), "Tulosta");
    EXPECT_STREQ(win->roadLengthLabel->label(), "  Tieosuuden pituus");
    EXPECT_STREQ(win->roadLengthUnit->label(), "m");
    EXPECT_STREQ(win->pavementWidthUnit->label(), "m");
    EXPECT_STREQ(win->massCoefLabel->label(), "Kerroin\n tn/m3-rtr");
    EXPECT_STREQ(win->massLabel->label(), "Massa\n tn");
    EXPECT_STREQ(win->pavementWidthLabel->label(), "P\xC3\xA4\xC3\xA4llysrakenteen leveys");
    EXPECT_STREQ(win->ditchSlopeLabel->label(), "Luiskakaltevuus  1:");
    EXPECT_STREQ(win->classHeader->label(),
                 "Kantavuusluokka     P\xC3\xA4\xC3\xA4llysrakenneluokka");

    // The table heading: the first child of the control group, words placed
    // over the columns by runs of spaces.
    const Fl_Widget* heading = win->controlGroup->child(0);
    // The heading is found as child 0, so it must remain the first widget added to the control
    // group.
    expectBox(heading, {"heading", 302, 12, 688, 48});
    EXPECT_EQ(heading->align(), FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    // The label is rebuilt from runs of spaces and words. Changing any count shifts every later
    // word off its column. "Tilavuus\n" ends the first line, and the 79 spaces start the units
    // line.
    const struct {
        int spaces;
        const char* word;
    } runs[] = {{8, "Kerros"},    {23, "Materiaali"}, {17, "E - moduuli"}, {11, "Paksuus"},
                {13, "Kantavuus"}, {12, "Tilavuus\n"}, {79, "MN/m2"},       {18, "mm"},
                {18, "MN/m2"},    {18, "m3-rtr"}};
    std::string expected;
    for (const auto& run : runs)
        expected += std::string(run.spaces, ' ') + run.word;
    EXPECT_EQ(std::string(heading->label()), expected);

    // "Yhteensä" in bold, left of the totals.
    const Fl_Widget* totals = nullptr;
    // The totals label has no member pointer, so it is found by its text. If two children carried
    // it, the last would win.
    for (int i = 0; i < win->controlGroup->children(); ++i) {
        const Fl_Widget* child = win->controlGroup->child(i);
        if (child->label() && std::strcmp(child->label(), "Yhteens\xC3\xA4") == 0)
            totals = child;
    }
    ASSERT_NE(totals, nullptr);
    expectBox(totals, {"Yhteensä", 566, 218, 105, 24});
    // Only the label font is bold; the total fields get a bold text font in
    // FieldKindsAndConstructionValues.
    EXPECT_EQ(totals->labelfont(), FL_HELVETICA_BOLD);
}

// Lists a choice field's menu labels in order, failing on any submenu so the menu is required to
// be flat.
std::vector<std::string> menuItems(PP_Input_Choice* choice)
{
    std::vector<std::string> items;
    const Fl_Menu_Item* menu = choice->menubutton()->menu();
    // size() - 1 skips the terminating item, as in the road menu.
    for (int i = 0; i < choice->menubutton()->size() - 1; ++i) {
        EXPECT_FALSE(menu[i].submenu());
        items.push_back(menu[i].label());
    }
    return items;
}

TEST_F(BuiltWindow, MenusInOrder)
{
    using Items = std::vector<std::string>;
    // Order matters as well as content, since items are compared position by position.
    EXPECT_EQ(menuItems(win->layer1), (Items{"Kulutus", "Ei kulutuskerrosta"}));
    EXPECT_EQ(menuItems(win->mater1), (Items{"SrT #0-16", "KaM #0-16", "SrM #0-16"}));
    EXPECT_EQ(menuItems(win->layer2), (Items{"Kantava", "Kantava/Jakava"}));
    EXPECT_EQ(menuItems(win->mater2), (Items{"KaM #0-32", "SrM #0-32", "MrM #0-32", "Sr"}));
    EXPECT_EQ(menuItems(win->layer3), (Items{"Jakava", "Penger"}));
    EXPECT_EQ(menuItems(win->mater3),
              (Items{"KaM #0-56", "SrM #0-56", "MrM #0-56", "Sr", "Penger B-luokan mat.",
                     "Penger C-luokan mat.", "Penger D-luokan mat.", "Penger E-luokan mat."}));
    EXPECT_EQ(menuItems(win->layer4), (Items{"Jakava", "Suodatin", "Penger"}));
    EXPECT_EQ(menuItems(win->mater4),
              (Items{"L/KaM #0-100", "SrM #0-100", "MrM #0-100", "Sr", "Hiekka",
                     "Penger B-luokan mat", "Penger C-luokan mat.", "Penger D-luokan mat",
                     "Penger E-luokan mat."}));
    EXPECT_EQ(menuItems(win->layer5), (Items{"Pohjamaa, kes\xC3\xA4", "Pohjamaa, kev\xC3\xA4t",
                                             "Kantavuustulos", "Kantavuusarvio"}));
    EXPECT_EQ(menuItems(win->mater5), (Items{"Kallio", "Sora", "Soramoreeni", "Hiekka",
                                             "Hiekkamoreeni", "Silttimoreeni"}));
}

TEST_F(BuiltWindow, FieldKindsAndConstructionValues)
{
    // One row of expectations per field; a null callback marks a read-only output.
    struct Field {
        const char* name;
        PP_Input* field;
        const char* shows;
        Fl_Callback* callback;  // null for an output
    };
    const Field fields[] = {
        {"ymod1", win->ymod1, "0.00", callback1},      {"thick1", win->thick1, "0.00", callback1},
        {"bearing1", win->bearing1, "", nullptr},      {"ymod2", win->ymod2, "0.00", callback2},
        {"thick2", win->thick2, "0.00", callback2},    {"bearing2", win->bearing2, "0.00", nullptr},
        {"ymod3", win->ymod3, "0.00", callback3},      {"thick3", win->thick3, "0.00", callback3},
        {"bearing3", win->bearing3, "0.00", nullptr},  {"ymod4", win->ymod4, "0.00", callback4},
        {"thick4", win->thick4, "0.00", callback4},    {"bearing4", win->bearing4, "0.00", nullptr},
        {"ymod5", win->ymod5, "50.00", callback5},     {"thickTotal", win->thickTotal, "", nullptr},
        {"bearingTotal", win->bearingTotal, "", nullptr},
        {"roadLength", win->roadLength, "1.00", callbackVolumeCalc},
        {"volume1", win->volume1, "0.00", nullptr},    {"volumeTotal", win->volumeTotal, "0.00", nullptr},
        {"massCoef1", win->massCoef1, "2.40", callbackVolMassCoefChanged},
        {"massCoef4", win->massCoef4, "2.40", callbackVolMassCoefChanged},
        {"mass4", win->mass4, "0.00", nullptr},        {"massTotal", win->massTotal, "0.00", nullptr},
        {"pavementWidth", win->pavementWidth, "4.00", callbackPavementWidthChanged},
        {"ditchSlope", win->ditchSlope, "2.00", callbackDitchSlopeChanged},
    };
    // Inputs must fire on Enter even without a change and use the editable background colour.
    // Outputs must be read-only on the plain background.
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(shown(f.field), f.shows);
        EXPECT_EQ(f.field->parWin, win);
        if (f.callback) {
            EXPECT_EQ(f.field->callback(), f.callback);
            EXPECT_EQ(f.field->when(), FL_WHEN_ENTER_KEY_ALWAYS);
            EXPECT_FALSE(f.field->readonly());
            EXPECT_EQ(f.field->color(), FL_BACKGROUND2_COLOR);
        } else {
            EXPECT_TRUE(f.field->readonly());
            EXPECT_EQ(f.field->color(), FL_BACKGROUND_COLOR);
        }
    }
    // massCoef2 is checked through its numeric reading rather than its text.
    EXPECT_EQ(win->massCoef2->getFloatValue(), 2.4f);
    for (PP_Input* total : {win->thickTotal, win->bearingTotal, win->volumeTotal, win->massTotal})
        EXPECT_EQ(total->textfont(), FL_HELVETICA_BOLD);
    // ymod2 carries the window as user data while roadLength carries none, so these callbacks
    // cannot rely on the same user data.
    EXPECT_EQ(win->ymod2->user_data(), win);
    EXPECT_EQ(win->roadLength->user_data(), nullptr);

    EXPECT_FALSE(win->btnCancel->active());
    EXPECT_EQ(win->btnCancel->callback(), callbackCancel);
    EXPECT_EQ(win->btnCancel->user_data(), win);
    EXPECT_EQ(win->btnPrint->callback(), callbackPrint);
    // Print receives the drawing widget, not the window.
    EXPECT_EQ(win->btnPrint->user_data(), win->plWidget);
    EXPECT_TRUE(win->kluokkaGroup->active());
    EXPECT_TRUE(win->pluokkaGroup->active());
}

TEST_F(BuiltWindow, ChoiceFields)
{
    PP_Input_Choice* maters[] = {win->mater1, win->mater2, win->mater3, win->mater4, win->mater5};
    Fl_Callback* materCallbacks[] = {callback_mater1, callback_mater2, callback_mater3,
                                     callback_mater4, callback_mater5};
    // Material choices start empty with no menu item picked (-1) until a design is filled in.
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(maters[row]->callback(), materCallbacks[row]);
        EXPECT_EQ(maters[row]->input()->when(), FL_WHEN_ENTER_KEY_ALWAYS);
        EXPECT_EQ(maters[row]->parWin, win);
        EXPECT_EQ(shown(maters[row]), "");
        EXPECT_EQ(maters[row]->menubutton()->value(), -1);
    }
    EXPECT_EQ(win->layer1->callback(), callback_layer1);
    EXPECT_EQ(win->layer5->callback(), callback_layer5);
    // Rows 2-4 react to a pick only by recording it as a step to undo.
    for (PP_Input_Choice* layer : {win->layer2, win->layer3, win->layer4})
        EXPECT_EQ(layer->callback(), callback_layerPicked);
    // Row 1's layer input calls back on every change and also when nothing changed.
    EXPECT_EQ(win->layer1->input()->when(), FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
}

}  // namespace

namespace {

// Every widget a designer sees, each choice field as one: the leaves of the
// window's groups.  The sunken frames behind the class buttons are their
// groups' backgrounds and stand apart.
void collectLeaves(Fl_Group* group, const PlWindow* win, std::vector<Fl_Widget*>& leaves)
{
    // An Fl_Input_Choice is itself a group of an input and a menu button, so it is kept as one
    // leaf instead of being descended into. Other groups are searched recursively.
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* w = group->child(i);
        // The class buttons lie on their frames, so keeping the frames would report every button
        // as an overlap.
        if (w == win->kluokkaFrame || w == win->pluokkaFrame)
            continue;
        Fl_Group* inner = w->as_group();
        if (inner && !dynamic_cast<Fl_Input_Choice*>(w))
            collectLeaves(inner, win, leaves);
        else
            leaves.push_back(w);
    }
}

// Strict comparisons mean touching edges do not count. A widget at x 0 width 10 and one at x 10
// share only an edge, since 10 < 10 is false.
bool overlap(const Fl_Widget* a, const Fl_Widget* b)
{
    return a->x() < b->x() + b->w() && b->x() < a->x() + a->w() && a->y() < b->y() + b->h() &&
           b->y() < a->y() + a->h();
}

std::string describe(const Fl_Widget* w)
{
    // A widget with no label is described with empty quotes.
    const char* text = w->label() ? w->label() : "";
    return "\"" + std::string(text) + "\" at " + std::to_string(w->x()) + "," +
           std::to_string(w->y()) + " " + std::to_string(w->w()) + "x" + std::to_string(w->h());
}

}  // namespace

// The name, the verdict and the design commands found free space: no widget
// covers another, at the start-up size, in a larger window nor at the least
// height of 700 px, and all lie
// inside the window.
TEST_F(BuiltWindow, NoWidgetOverlapsAnother)
{
    // "Uusi" last in the command bar, with Ctrl+N.
    EXPECT_TRUE(win->commandBar->contains(win->btnNew));
    // The command bar must hold "Uusi" with Ctrl+N and place it right of the solve command.
    EXPECT_EQ(win->btnNew->shortcut(), FL_CTRL + 'n');
    EXPECT_GT(win->btnNew->x(), win->btnSolve->x());
    for (const auto& size : {std::make_pair(1234, 800), std::make_pair(1600, 1000), std::make_pair(1234, 700)}) {
        // The window is resized in place, and each size is tested on the same widgets in turn.
        win->resize(win->x(), win->y(), size.first, size.second);
        std::vector<Fl_Widget*> leaves;
        collectLeaves(win, win, leaves);
        // Guards against a vacuous pass: if the search found few leaves, the overlap loop would
        // check almost nothing.
        ASSERT_GT(leaves.size(), 70u);
        // The band's commands are among them, the road's menu too.
        for (const Fl_Widget* command : {static_cast<Fl_Widget*>(win->btnSolve), static_cast<Fl_Widget*>(win->roadMenu)})
            EXPECT_NE(std::find(leaves.begin(), leaves.end(), command), leaves.end()) << describe(command);
        // Each pair is compared once (j > i); every leaf must also lie fully inside the current
        // window size.
        for (size_t i = 0; i < leaves.size(); ++i) {
            const Fl_Widget* a = leaves[i];
            EXPECT_TRUE(a->x() >= 0 && a->y() >= 0 && a->x() + a->w() <= win->w() &&
                        a->y() + a->h() <= win->h())
                << describe(a) << " outside the window " << size.first << "x" << size.second;
            for (size_t j = i + 1; j < leaves.size(); ++j)
                EXPECT_FALSE(overlap(a, leaves[j]))
                    << describe(a) << " overlaps " << describe(leaves[j]) << " in a window of "
                    << size.first << "x" << size.second;
        }
    }
}

// The measurement's commands stand in the road's menu in the band under
// the drawing, their shortcuts (Ctrl+K, Ctrl+Shift+K) taken by no other
// command of the band, nor by a text field's own editing keys.
TEST_F(BuiltWindow, MeasurementCommandsInTheRoadMenu)
{
    Fl_Menu_Button* menu = win->roadMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), win->commandBar);
    // The menu shares the solve button's row and height.
    EXPECT_EQ(menu->y(), win->btnSolve->y());
    EXPECT_EQ(menu->h(), win->btnSolve->h());
    // find_item returns null when no item has the label, hence the two asserts before the
    // shortcuts are read.
    const Fl_Menu_Item* items[] = {menu->find_item("Tuo kantavuusmittaus…"),
                                   menu->find_item("Kantavuusmittaus…")};
    ASSERT_NE(items[0], nullptr);
    ASSERT_NE(items[1], nullptr);
    EXPECT_EQ(items[0]->shortcut(), FL_CTRL + 'k');
    EXPECT_EQ(items[1]->shortcut(), FL_CTRL + FL_SHIFT + 'k');
    // Only buttons of the command bar that have a shortcut can clash.
    for (int i = 0; i < win->commandBar->children(); ++i) {
        const auto* button = dynamic_cast<const Fl_Button*>(win->commandBar->child(i));
        if (!button || !button->shortcut())
            continue;
        for (const Fl_Menu_Item* item : items)
            EXPECT_NE(button->shortcut(), item->shortcut()) << button->label();
    }
    for (int i = 0; i < menu->size() - 1; ++i) {
        const Fl_Menu_Item& other = menu->menu()[i];
        // Items without a label and the two measurement items themselves are skipped.
        if (!other.label() || &other == items[0] || &other == items[1])
            continue;
        for (const Fl_Menu_Item* item : items)
            EXPECT_NE(other.shortcut(), item->shortcut()) << other.label();
    }
    // A text field of each kind, given either key with the focus, leaves
    // it to the window (so to the menu) and keeps its text: neither key is
    // one a field edits with.
    Fl_Input_* const fields[] = {win->kohde, win->thick1, win->mater2->input()};
    // The same text is set in each field so an edit made by the key would show as a changed value.
    for (Fl_Input_* field : fields) {
        field->value("12,5");
        for (const Fl_Menu_Item* item : items) {
            // The key is the shortcut's low bits, and masking with 0x1f gives the control
            // character a Ctrl press produces, e.g. 'k' (0x6B) becomes 0x0B.
            const int key = item->shortcut() & FL_KEY_MASK;
            const char control[2] = {static_cast<char>(key & 0x1f), '\0'};
            // The field takes focus and the cursor goes to the middle of the text, as for a real
            // key press.
            Fl::focus(field);
            field->position(2);
            // FLTK's current event is faked through its global event fields before the field's
            // handler is called directly.
            Fl::e_keysym = key;
            Fl::e_state = item->shortcut() & (FL_CTRL | FL_SHIFT);
            Fl::e_text = const_cast<char*>(control);
            Fl::e_length = 1;
            // A return of 0 means the field did not use the key, so the window can pass it on to
            // the menu's shortcut.
            EXPECT_EQ(field->handle(FL_KEYBOARD), 0) << item->label() << " taken by a field";
            // The modifier state is cleared so later checks do not see Ctrl or Shift held.
            Fl::e_state = 0;
            EXPECT_STREQ(field->value(), "12,5") << item->label();
        }
    }
}
