// The measurement dialog in the shown window: a file imported, its plot and
// table following the settings as they are typed, a bad value marked, "Luo
// tieosat" giving the road its sections and measurement, the dialog opened
// again from the road by its menu and shortcut, and a bad file changing
// nothing.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dialog_answer.h"
#include "edit_session.h"
#include "file_commands.h"
#include "measurement_dialog.h"
#include "measurement_plot_view.h"
#include "road_commands.h"
#include "test_files.h"
#include "typing.h"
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

// The table's row of a section as the designer checks it: the section's
// chainage, then its count, mean, sample deviation, minimum and design value
// worked out here from the section's own points, one decimal each, and the
// base row 2 gets.
std::string rowFromPoints(const std::vector<MeasurementPoint>& points, const CreatedSection& c,
                          const SectioningSettings& settings)
{
    const HomogeneousSection& h = c.measured;
    double sum = 0, minimum = INFINITY;
    for (int i = h.firstPoint; i < h.firstPoint + h.count; ++i) {
        sum += points[static_cast<size_t>(i)].bearing;
        minimum = std::min(minimum, points[static_cast<size_t>(i)].bearing);
    }
    const double mean = sum / h.count;
    double squares = 0;
    for (int i = h.firstPoint; i < h.firstPoint + h.count; ++i)
        squares += std::pow(points[static_cast<size_t>(i)].bearing - mean, 2);
    const double s = h.count > 1 ? std::sqrt(squares / (h.count - 1)) : 0.0;
    const double design = std::max(0.0, (mean - settings.k * s) * settings.seasonFactor);
    char row[200];
    std::snprintf(row, sizeof row, "%.0f\xE2\x80\x93%.0f\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t%d", h.start, h.end,
                  h.count, mean, s, minimum, design, c.baseThickness);
    return c.reached ? row : std::string(row, std::strrchr(row, '\t') + 1) + "@C1ei saavuteta";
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
        focusAndSelectAll(field);
        typeKeys(dialog, text);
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
        EXPECT_EQ(rows[i], rowFromPoints(points, road.sections[i], expected));
    // The optimal partition finds the levels where they change.
    EXPECT_EQ(rows[1].rfind("800–1700\t", 0), 0u) << rows[0] << "|" << rows[1] << "|" << rows[2];
    EXPECT_TRUE(dialog->create->active());
    // Drawn: the plot's picture has a mark per point (they lie apart).
    Fl::check();
    EXPECT_EQ(measurementPlotMarks(dialog->plot->picture()).size(), points.size());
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
    EXPECT_EQ(rowsOf(dialog)[0], rowFromPoints(points, dialog->measured.sections[0], dialog->settings));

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

// A mouse button on the plot, as the display hands it over, at the pixel
// of a station and a bearing of 60.
void mouse(MeasurementDialog* dialog, int event, double station, int button = FL_LEFT_MOUSE)
{
    Fl::e_x = static_cast<int>(std::lround(dialog->plot->pixelOf(station)));
    Fl::e_y = dialog->plot->y() + dialog->plot->h() / 2;
    Fl::e_keysym = FL_Button + button;
    Fl::e_state = event == FL_RELEASE ? 0 : button == FL_LEFT_MOUSE ? FL_BUTTON1 : FL_BUTTON3;
    Fl::handle(event, dialog);
    Fl::e_state = 0;
}

std::vector<double> startsOf(const MeasurementDialog* dialog)
{
    std::vector<double> out;
    for (size_t i = 1; i < dialog->plot->data().sections.size(); ++i)
        out.push_back(dialog->plot->data().sections[i].start);
    return out;
}

// The method is a choice; the designer's boundaries are typed or set on
// the plot (a click adds, a drag moves, a right click removes), a right
// click on a point leaves it out; a bad chainage is marked and the last good
// boundaries stand; "Luo tieosat" keeps them all in the road.
TEST_F(MeasurementWindow, MethodBoundariesAndLeftOutPointsAreTheDesigners)
{
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->method->value(), 0);
    EXPECT_EQ(dialog->plot->data().caption, "Optimaalinen jako, lyhin osuus 200 m, yhdistämisraja 10 %");
    dialog->method->value(1);
    dialog->method->do_callback();
    EXPECT_EQ(dialog->settings.method, SectioningMethod::CumulativeDifference);
    EXPECT_EQ(dialog->plot->data().caption.rfind("Kumulatiiviset erotukset", 0), 0u);
    // The plot and the table show the same sections, worked out once.
    ASSERT_EQ(dialog->measured.sections.size(), dialog->plot->data().sections.size());
    for (size_t i = 0; i < dialog->measured.sections.size(); ++i)
        EXPECT_EQ(dialog->measured.sections[i].measured.start, dialog->plot->data().sections[i].start);

    type(dialog, dialog->boundaries, "600, 1+725");
    EXPECT_EQ(dialog->settings.boundaries, (std::vector<double>{600, 1725}));
    EXPECT_EQ(startsOf(dialog), (std::vector<double>{600, 1725}));
    EXPECT_EQ(rowsOf(dialog).size(), 3u);
    EXPECT_EQ(dialog->plot->data().caption, "Suunnittelijan rajat 0+600, 1+725");
    // Past the measured end: marked, named, the last good list typed on
    // the way ("600, ") stands.
    type(dialog, dialog->boundaries, "600, 3000");
    EXPECT_NE(dialog->boundaries->color(), FL_BACKGROUND2_COLOR);
    EXPECT_NE(std::string(dialog->status->label()).find("raja \"3+000\" ei ole mitatulla välillä"), std::string::npos)
        << dialog->status->label();
    EXPECT_EQ(startsOf(dialog), std::vector<double>{600});
    // No chainage: the same.
    type(dialog, dialog->boundaries, "600, 1+725x");
    EXPECT_NE(std::string(dialog->status->label()).find("\"1+725x\" ei ole paalu"), std::string::npos)
        << dialog->status->label();
    EXPECT_EQ(startsOf(dialog), (std::vector<double>{600, 1725}));
    type(dialog, dialog->boundaries, "600,1725");
    EXPECT_EQ(dialog->boundaries->color(), FL_BACKGROUND2_COLOR);

    // A click adds a boundary at its whole metre; a drag moves it; a right
    // click on it removes it.
    Fl::check();
    mouse(dialog, FL_PUSH, 1200);
    const std::vector<double> added = dialog->settings.boundaries;
    ASSERT_EQ(added.size(), 3u);
    EXPECT_NEAR(added[1], 1200, 5);
    EXPECT_EQ(added[1], std::round(added[1]));
    mouse(dialog, FL_DRAG, 1400);
    mouse(dialog, FL_RELEASE, 1400);
    ASSERT_EQ(dialog->settings.boundaries.size(), 3u);
    EXPECT_NEAR(dialog->settings.boundaries[1], 1400, 5);
    EXPECT_EQ(startsOf(dialog), dialog->settings.boundaries);
    mouse(dialog, FL_PUSH, dialog->settings.boundaries[1], FL_RIGHT_MOUSE);
    mouse(dialog, FL_RELEASE, dialog->settings.boundaries[1], FL_RIGHT_MOUSE);
    EXPECT_EQ(dialog->settings.boundaries, (std::vector<double>{600, 1725}));
    EXPECT_STREQ(dialog->boundaries->value(), "0+600, 1+725");

    // A right click on the point at 1000 m leaves it out: hollow, not counted.
    const int before = dialog->measured.sections[1].measured.count;
    mouse(dialog, FL_PUSH, 1000, FL_RIGHT_MOUSE);
    mouse(dialog, FL_RELEASE, 1000, FL_RIGHT_MOUSE);
    EXPECT_EQ(dialog->settings.excluded, std::vector<double>{1000});
    EXPECT_STREQ(dialog->excluded->value(), "1+000");
    EXPECT_EQ(dialog->measured.sections[1].measured.count, before - 1);
    Fl::check();
    EXPECT_EQ(measurementPlotMarks(dialog->plot->picture()).size(), points.size() - 1);
    EXPECT_NE(dialog->plot->data().caption.find("; pois jätetty 1+000"), std::string::npos);

    click(dialog->create);
    const Road road = win->shownRoad();
    EXPECT_EQ(road.sectioning.method, SectioningMethod::CumulativeDifference);
    EXPECT_EQ(road.sectioning.boundaries, (std::vector<double>{600, 1725}));
    EXPECT_EQ(road.sectioning.excluded, std::vector<double>{1000});
    ASSERT_EQ(road.sections.size(), 3u);
    EXPECT_EQ(road.sections[1].start, 600);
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
    // The solved base with two decimals, as the field shows every stored thickness.
    EXPECT_EQ(shown(win->thick2), std::to_string(expected.sections[0].baseThickness) + ".00");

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

// "Peruuta muutokset" on a section made by "Luo tieosat" returns it to what
// was made (the measured subgrade, the rows and thicknesses), keeping its
// length and chainage; so does the section of the road saved and opened again.
TEST_F(MeasurementWindow, CancelReturnsAMeasuredSectionToWhatWasMade)
{
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    click(dialog->create);
    const Road created = win->shownRoad();
    ASSERT_GE(created.sections.size(), 2u);
    const std::vector<std::string> lines = [this] {
        std::vector<std::string> l;
        for (int i = 0; i < win->sectionChoice->size() - 1; ++i)
            l.push_back(win->sectionChoice->menu()[i].label());
        return l;
    }();
    auto editAndCancel = [&lines](PlWindow* w, const Design& made) {
        w->sectionChoice->picked(&w->sectionChoice->menu()[1]);
        Fl::check();
        ASSERT_EQ(w->session.section(), 1);
        enter(w->thick2, "700");
        enter(w->ymod5, "10");
        enter(w->thick3, "170");
        ASSERT_NE(w->design().thick[1].text, made.thick[1].text);
        ASSERT_TRUE(w->btnCancel->active());
        click(w->btnCancel);
        EXPECT_TRUE(w->design() == made) << "the section as it was made";
        EXPECT_STREQ(w->ymod5->value(), made.ymod[4].text.c_str());
        EXPECT_STREQ(w->roadLength->value(), made.roadLength.text.c_str());
        std::vector<std::string> now;
        for (int i = 0; i < w->sectionChoice->size() - 1; ++i)
            now.push_back(w->sectionChoice->menu()[i].label());
        EXPECT_EQ(now, lines) << "no section's chainage changes";
    };
    Design made = created.sections[1].design;
    made.name = created.name;
    editAndCancel(win, made);

    // Saved, opened in a window of its own: the same.
    const std::string file = dir / "tie.ruvelko";
    ASSERT_TRUE(saveDesignFile(win, file));
    PlWindow* opened = startRuvelko();
    ASSERT_TRUE(openDesignFile(opened, file));
    editAndCancel(opened, made);
    delete opened;
}

// "Luo tieosat" again over a road whose names were typed and designs edited
// asks first and says what is lost; "Peruuta" keeps the road and the
// dialog, "Korvaa" replaces the sections.
TEST_F(MeasurementWindow, CreatingAgainAsksBeforeReplacing)
{
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    {
        DialogAnswer answer("Korvaa");
        click(dialog->create);
        EXPECT_EQ(answer.dialogs, 0) << "a fresh road of one section has nothing to lose";
    }
    const size_t count = win->shownRoad().sections.size();
    ASSERT_GE(count, 2u);
    editSection(win, "Hiekka", win->shownRoad().sections[0].start);
    win->sectionChoice->picked(&win->sectionChoice->menu()[1]);
    Fl::check();
    enter(win->thick2, "700");
    const Road edited = win->shownRoad();

    // Opened again on the road's measurement.
    win->roadMenu->picked(win->roadMenu->find_item("Kantavuusmittaus\xE2\x80\xA6"));
    ASSERT_EQ(Fl::modal(), dialog);
    type(dialog, dialog->minLength, "100");
    const size_t created = dialog->measured.road.sections.size();
    const std::string question = "Korvataanko " + std::to_string(count) + " tieosaa " + std::to_string(created) +
                                 " uudella?\n\nMenetet\xC3\xA4\xC3\xA4n:\n- k\xC3\xA4sin annettu nimi \"Hiekka\"\n"
                                 "- muokattu mitoitus, tieosa 2";
    {
        DialogAnswer answer("Peruuta", dialog);
        click(dialog->create);
        EXPECT_EQ(answer.dialogs, 1);
        EXPECT_EQ(answer.message, question);
        EXPECT_EQ(answer.buttons, "[Korvaa][Peruuta]");
    }
    EXPECT_TRUE(dialog->shown()) << "the dialog stays";
    EXPECT_TRUE(win->shownRoad() == edited);
    {
        DialogAnswer answer("Korvaa", dialog);
        click(dialog->create);
        EXPECT_EQ(answer.dialogs, 1);
    }
    EXPECT_FALSE(dialog->shown());
    const Road road = win->shownRoad();
    EXPECT_EQ(road.sections.size(), created);
    for (const RoadSection& s : road.sections)
        EXPECT_EQ(s.name, "");
    // One step back: the edited road again.
    ASSERT_TRUE(win->undoStep());
    EXPECT_TRUE(win->shownRoad() == edited);
}

// A bad file: the reader's message in an alert, no dialog, the road as it was.
TEST_F(MeasurementWindow, ABadFileChangesNothing)
{
    ASSERT_TRUE(writeFile(dir / "rikki.csv", "paalu;kantavuus\n0;50\n50;-3\n"));
    const Road before = win->shownRoad();
    DialogAnswer answer("Sulje");
    EXPECT_EQ(importMeasurement(win, dir / "rikki.csv"), nullptr);
    EXPECT_EQ(answer.dialogs, 1) << "the reader's message in an alert";
    EXPECT_TRUE(win->session.road().measurement.empty());
    EXPECT_EQ(win->shownRoad().sections.size(), before.sections.size());
    EXPECT_FALSE(win->unsaved);
}

// Points without a reading are skipped: the status line counts them and
// names their lines; the road's own measurement, shown again, has none.
TEST_F(MeasurementWindow, SkippedPointsAreToldInTheStatusLine)
{
    ASSERT_TRUE(writeFile(path, "paalu;kantavuus\n0+000;50\n0+050;\n0+100;52\n0+150;\n0+200;55\n"));
    MeasurementDialog* dialog = import();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->points.size(), 3u);
    EXPECT_EQ(dialog->skippedLines, (std::vector<int>{3, 5}));
    EXPECT_EQ(std::string(dialog->status->label()).rfind(
                  "3 mittauspistettä (2 ohitettu, kantavuus puuttuu: rivit 3, 5), ", 0),
              0u)
        << dialog->status->label();
    dialog->createSections();
    ASSERT_EQ(win->session.road().measurement.size(), 3u);
    EXPECT_EQ(win->session.road().measurement[1].station, 100.0);
    callbackShowMeasurement(win, win);
    EXPECT_EQ(std::string(dialog->status->label()).rfind("3 mittauspistettä, ", 0), 0u) << dialog->status->label();
    dialog->close->do_callback();
}

}  // namespace
