// The measurement dialog in the shown window: a file imported, its plot and
// table following the settings as they are typed, a bad value marked, "Luo
// tieosat" giving the road its sections and measurement, the dialog opened
// again from the road by its menu and shortcut, and a bad file changing
// nothing.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "edit_session.h"
#include "measurement_dialog.h"
#include "measurement_plot_view.h"
#include "test_files.h"
#include "window_fixture.h"

namespace {

// Three levels along 2.4 km, 50 m apart, with noise.
std::vector<MeasurementPoint> threeLevels()
{
    std::mt19937 rng(0x4B414E54u);
    std::uniform_real_distribution<double> noise(0.9, 1.1);
    std::vector<MeasurementPoint> p;
    for (int i = 0; i <= 48; ++i) {
        const double x = 50.0 * i;
        p.push_back({x, std::round((x < 800 ? 80 : x < 1700 ? 45 : 110) * noise(rng) * 10) / 10});
    }
    return p;
}

std::string csvOf(const std::vector<MeasurementPoint>& points)
{
    std::string text = "station_m,bearing_MNm2\n";
    char buf[80];
    for (const MeasurementPoint& p : points) {
        std::snprintf(buf, sizeof buf, "%g,%g\n", p.station, p.bearing);
        text += buf;
    }
    return text;
}

// Hides whatever modal window is up (an alert), again and again until
// stopped, so that a test can go through a path that alerts.
void dismissModal(void* data)
{
    if (Fl_Window* modal = Fl::modal()) {
        *static_cast<std::string*>(data) = "alerted";
        modal->hide();
    }
    Fl::repeat_timeout(0.05, dismissModal, data);
}

class MeasurementWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win->show();
        Fl::check();
        points = threeLevels();
        path = dir / "mittaus.csv";
        ASSERT_TRUE(writeFile(path, csvOf(points)));
    }
    void TearDown() override
    {
        while (Fl_Window* modal = Fl::modal())
            modal->hide();
        Fl::check();
        WindowTest::TearDown();
    }

    MeasurementDialog* import()
    {
        MeasurementDialog* dialog = importMeasurement(win, path);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(dialog->shown());
            EXPECT_EQ(Fl::modal(), dialog);
        }
        return dialog;
    }

    // The designer selects the field's text and types `text` key by key.
    static void type(MeasurementDialog* dialog, Fl_Input_* field, const std::string& text)
    {
        Fl::focus(field);
        field->position(0, field->size());
        pressKey(dialog, FL_BackSpace);
        for (char c : text) {
            const char s[2] = {c, 0};
            pressKey(dialog, static_cast<unsigned char>(c), s);
        }
    }

    static std::vector<std::string> rowsOf(const MeasurementDialog* dialog)
    {
        std::vector<std::string> rows;
        for (int i = 2; i <= dialog->table->size(); ++i)
            rows.push_back(dialog->table->text(i));
        return rows;
    }

    TempDir dir;
    std::string path;
    std::vector<MeasurementPoint> points;
};

// The import shows the measurement: the plot has every point, the sections
// and the target of the class shown; the table a row per section, each
// as the road built from the measurement has it.
TEST_F(MeasurementWindow, ImportShowsThePlotAndTheTableOfTheSections)
{
    fill(1, 2);
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    const MeasurementPlotData& shown = dialog->plot->data();
    ASSERT_EQ(shown.points.size(), points.size());
    EXPECT_EQ(shown.points[7].bearing, points[7].bearing);
    EXPECT_EQ(dialog->settings.pluokka, 2) << "the class the window shows";
    EXPECT_EQ(shown.target, 60.0);
    SectioningSettings expected;
    expected.pluokka = 2;
    const MeasuredRoad road = roadFromMeasurement(points, expected);
    ASSERT_EQ(road.sections.size(), 3u);
    ASSERT_EQ(shown.sections.size(), 3u);
    const std::vector<std::string> rows = rowsOf(dialog);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], measurementTableRow(road.sections[i]));
    EXPECT_EQ(rows[1].rfind("750–1700\t", 0), 0u) << rows[0] << "|" << rows[1] << "|" << rows[2];
    EXPECT_TRUE(dialog->create->active());
    // Drawn: the plot's picture has a mark per point (they lie apart).
    Fl::check();
    EXPECT_EQ(dialog->plot->picture().marks.size(), points.size());
}

// Every setting typed redraws the plot and refills the table at once; a
// value that is no number is marked and the last good one stands.
TEST_F(MeasurementWindow, PlotAndTableFollowTheSettingsAsTyped)
{
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    const std::vector<HomogeneousSection> before = dialog->plot->data().sections;
    ASSERT_EQ(before.size(), 3u);

    // A minimum length past the whole road: one section.
    type(dialog, dialog->minLength, "3000");
    EXPECT_EQ(dialog->settings.minLength, 3000);
    EXPECT_EQ(dialog->plot->data().sections.size(), 1u);
    EXPECT_EQ(rowsOf(dialog).size(), 1u);
    type(dialog, dialog->minLength, "200");
    EXPECT_STREQ(dialog->minLength->value(), "200");
    EXPECT_EQ(dialog->settings.minLength, 200);
    ASSERT_EQ(dialog->plot->data().sections.size(), 3u);

    // Half the season factor: the same sections, half the design values.
    type(dialog, dialog->seasonFactor, "0,5");
    EXPECT_EQ(dialog->settings.seasonFactor, 0.5);
    const std::vector<HomogeneousSection>& halved = dialog->plot->data().sections;
    ASSERT_EQ(halved.size(), before.size());
    for (size_t i = 0; i < halved.size(); ++i) {
        EXPECT_EQ(halved[i].start, before[i].start);
        EXPECT_NEAR(halved[i].designValue, before[i].designValue / 2, 1e-9);
    }
    EXPECT_EQ(rowsOf(dialog)[0], measurementTableRow(dialog->measured.sections[0]));

    // Not a number: marked, the last good value kept, the status says so.
    type(dialog, dialog->k, "x");
    EXPECT_NE(dialog->k->color(), FL_BACKGROUND2_COLOR);
    EXPECT_EQ(dialog->settings.k, 1.0);
    EXPECT_NE(std::string(dialog->status->label()).find("ei kelpaa"), std::string::npos);
    type(dialog, dialog->k, "0");
    EXPECT_EQ(dialog->k->color(), FL_BACKGROUND2_COLOR);
    EXPECT_EQ(dialog->settings.k, 0.0);
    EXPECT_NEAR(dialog->plot->data().sections[0].designValue, dialog->plot->data().sections[0].mean / 2, 1e-9);

    // Another pavement class: its target, and a base thick enough for it.
    dialog->pavementClass->value(0);
    dialog->pavementClass->do_callback();
    EXPECT_EQ(dialog->plot->data().target, 80.0);
    type(dialog, dialog->minBase, "400");
    for (const CreatedSection& c : dialog->measured.sections)
        EXPECT_GE(c.baseThickness, 400);
}

// "Luo tieosat": the road's sections are the created ones, it keeps the
// measurement and the settings, the window shows the first section and
// has unsaved changes; one undo restores the road before, redo the new one;
// the road's menu and its shortcut open the dialog again on what it keeps.
TEST_F(MeasurementWindow, CreateSectionsGivesTheRoadItsSectionsAndReopens)
{
    win->kohde->value("Kylätie");
    win->commitPendingEdit(win->kohde);
    win->markSaved();
    const Road before = win->shownRoad();
    const std::string shownThick2 = shown(win->thick2);
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    type(dialog, dialog->minBase, "150");
    const MeasuredRoad expected = dialog->measured;
    click(dialog->create);
    EXPECT_FALSE(dialog->shown());
    EXPECT_TRUE(win->unsaved);
    const Road road = win->shownRoad();
    EXPECT_EQ(road.name, "Kylätie");
    ASSERT_EQ(road.sections.size(), expected.road.sections.size());
    ASSERT_EQ(road.measurement.size(), points.size());
    EXPECT_EQ(road.sectioning.minBase, 150);
    for (size_t i = 0; i < road.sections.size(); ++i) {
        const Design& d = road.sections[i].design;
        EXPECT_EQ(road.sections[i].start, expected.sections[i].measured.start);
        EXPECT_NEAR(d.ymod[4].value(), expected.sections[i].measured.designValue, 0.01);
        EXPECT_EQ(d.thick[2].value(), 0.0f);
        EXPECT_EQ(d.thick[3].value(), 0.0f);
        EXPECT_GE(d.thick[1].value(), 150.0f);
    }
    EXPECT_EQ(std::stod(shown(win->thick2)), expected.sections[0].baseThickness);

    // Ctrl+Z takes the whole import back in one step: the road as it was,
    // no measurement; Ctrl+Y brings the measured road again.
    const Road created = win->shownRoad();
    Fl::focus(win->plWidget);
    pressKey(win, 'z', "\x1a", FL_CTRL);
    EXPECT_EQ(win->shownRoad().sections.size(), before.sections.size());
    EXPECT_TRUE(win->shownRoad().measurement.empty());
    EXPECT_EQ(shown(win->thick2), shownThick2);
    EXPECT_FALSE(win->unsaved);
    pressKey(win, 'y', "\x19", FL_CTRL);
    EXPECT_TRUE((RoadView{win->shownRoad(), 0} == RoadView{created, 0}));
    EXPECT_TRUE(win->unsaved);

    // Opened again by its item and by Ctrl+Shift+K: the road's measurement
    // under the road's settings.
    Fl_Menu_Button* menu = win->roadMenu;
    const Fl_Menu_Item* item = menu->find_item("Kantavuusmittaus…");
    ASSERT_NE(item, nullptr);
    menu->picked(item);
    ASSERT_EQ(Fl::modal(), dialog);
    EXPECT_STREQ(dialog->minBase->value(), "150");
    EXPECT_EQ(dialog->plot->data().points.size(), points.size());
    dialog->hide();
    Fl::check();
    // The shortcut reaches the menu even from a text field, which keeps its text.
    const std::string name = win->kohde->value();
    Fl::focus(win->kohde);
    pressKey(win, 'k', "\x0b", FL_CTRL | FL_SHIFT);
    EXPECT_EQ(Fl::modal(), dialog);
    EXPECT_EQ(win->kohde->value(), name);
    dialog->close->do_callback();
    EXPECT_FALSE(dialog->shown());
}

// A bad file: the reader's message in an alert, no dialog, the road as it was.
TEST_F(MeasurementWindow, ABadFileChangesNothing)
{
    ASSERT_TRUE(writeFile(dir / "rikki.csv", "paalu;kantavuus\n0;50\n50;-3\n"));
    const Road before = win->shownRoad();
    std::string alerted;
    Fl::add_timeout(0.05, dismissModal, &alerted);
    EXPECT_EQ(importMeasurement(win, dir / "rikki.csv"), nullptr);
    Fl::remove_timeout(dismissModal, &alerted);
    EXPECT_EQ(alerted, "alerted");
    EXPECT_TRUE(win->session.road().measurement.empty());
    EXPECT_EQ(win->shownRoad().sections.size(), before.sections.size());
    EXPECT_FALSE(win->unsaved);
}

}  // namespace
