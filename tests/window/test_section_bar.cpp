// The road in the shown window: the section bar (switching, adding,
// deleting after the question, the lines of the choice and the title), the
// dialogs of a section and of the road, and the summary dialog with its
// unit prices and VAT against the core's summary of the road as shown.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialog_answer.h"
#include "design_file.h"
#include "file_commands.h"
#include "random_road.h"
#include "road_commands.h"
#include "road_summary.h"
#include "summary_dialog.h"
#include "test_files.h"
#include "window_fixture.h"

namespace {

const std::string dash = "\xE2\x80\x93";  // between the chainages of a line

// The lines of the section choice.
std::vector<std::string> sectionLines(const PlWindow* win)
{
    std::vector<std::string> lines;
    const Fl_Menu_Item* menu = win->sectionChoice->menu();
    for (int i = 0; menu && i < win->sectionChoice->size() - 1; ++i)
        lines.push_back(menu[i].label());
    return lines;
}

// The road of three sections the tests start from: sand, clay, moraine.
Road threeSections()
{
    std::mt19937 rng(18);
    Road road = randomRoad(rng, 3);
    road.name = "Yksityistie 7";
    const char* names[] = {"Hiekka", "Savi", "Moreeni"};
    const float lengths[] = {800, 700, 900};
    for (int i = 0; i < 3; ++i) {
        RoadSection& s = road.sections[static_cast<size_t>(i)];
        s.name = names[i];
        s.design.name = road.name;
        s.design.roadLength.put(lengths[i]);
        computeQuantities(s.design);
        s.start = i == 0 ? 0 : sectionEnd(road.sections[static_cast<size_t>(i - 1)]);
    }
    return road;
}

class SectionBar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        win->show();
        Fl::check();
    }
    void TearDown() override
    {
        while (Fl_Window* dialog = Fl::modal()) {
            dialog->hide();
            delete dialog;
        }
        Fl::check();
        WindowTest::TearDown();
    }

    // The three-section road shown as opened, nothing unsaved or to undo.
    void showThree()
    {
        showRoadAsOpened(win, threeSections(), 0);
        win->startHistory();
    }

    // The designer picks line i of the section choice.
    void pickSection(int i)
    {
        win->sectionChoice->picked(&win->sectionChoice->menu()[i]);
        Fl::check();
    }

    // The designer picks a command of the road menu.
    void pickRoadMenu(const char* label)
    {
        const Fl_Menu_Item* item = win->roadMenu->find_item(label);
        ASSERT_NE(item, nullptr) << label;
        win->roadMenu->picked(item);
    }

    template <class Dialog>
    Dialog* openedDialog()
    {
        auto* dialog = dynamic_cast<Dialog*>(Fl::modal());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
};

TEST_F(SectionBar, StartsWithOneSectionThatCannotBeDeleted)
{
    EXPECT_EQ(sectionLines(win), std::vector<std::string>{"1  0+000" + dash + "0+001"});
    EXPECT_EQ(win->sectionChoice->value(), 0);
    EXPECT_FALSE(win->btnDeleteSection->active());
    EXPECT_TRUE(win->btnNewSection->active());
    EXPECT_STREQ(win->label(), "Ruvelko v1.0");
    // A click on the inactive button does nothing: no question, no change.
    click(win->btnDeleteSection);
    EXPECT_EQ(win->shownRoad().sections.size(), 1u);
    EXPECT_FALSE(win->unsaved);
}

TEST_F(SectionBar, OpenedRoadShowsItsSectionsAndTitle)
{
    showThree();
    EXPECT_EQ(sectionLines(win),
              (std::vector<std::string>{"1  0+000" + dash + "0+800  Hiekka", "2  0+800" + dash + "1+500  Savi",
                                        "3  1+500" + dash + "2+400  Moreeni"}));
    EXPECT_STREQ(win->label(), "Ruvelko v1.0 \xE2\x80\x93 Yksityistie 7 \xE2\x80\x93 Hiekka");
    EXPECT_TRUE(win->btnDeleteSection->active());
}

// A widget of the window that, when the toolkit tells the window's widgets
// that the window goes, reads the section choice's lines as the choice
// itself then does.
class LinesReadAsTheWindowGoes : public Fl_Box {
public:
    LinesReadAsTheWindowGoes(const Fl_Choice* choice, std::vector<std::string>* read)
        : Fl_Box(0, 0, 1, 1), choice_(choice), read_(read)
    {
    }
    int handle(int event) override
    {
        if (event == FL_HIDE && choice_->menu())
            for (int i = 0; i < choice_->size() - 1; ++i)
                read_->push_back(choice_->menu()[i].label());
        return Fl_Box::handle(event);
    }

private:
    const Fl_Choice* choice_;
    std::vector<std::string>* read_;
};

// Closing the window: its widgets hear that it goes while the section
// choice's lines are still those it showed (the choice reads them on every
// event), not after they went with the window's members.
TEST_F(SectionBar, TheLinesOutliveTheWindowsLastEvent)
{
    showThree();
    Fl::check();
    const std::vector<std::string> lines = sectionLines(win);
    std::vector<std::string> read;
    win->add(new LinesReadAsTheWindowGoes(win->sectionChoice, &read));
    delete win;
    win = nullptr;
    EXPECT_EQ(read, lines);
}

// A pick shows the section exactly as a fresh window shows it when it opens
// a file of that section; the road keeps the edit made before the switch,
// which stays unsaved.
TEST_F(SectionBar, SwitchingShowsTheSectionAsOpeningShowsIt)
{
    showThree();
    const Road road = win->shownRoad();
    enter(win->thick2, "333");  // an edit of section 1 that the switch keeps
    TempDir dir;
    for (int i : {2, 1, 0}) {
        pickSection(i);
        SCOPED_TRACE("section " + std::to_string(i + 1));
        EXPECT_EQ(win->session.section(), i);
        EXPECT_EQ(win->sectionChoice->value(), i);
        // The section alone in a file, opened by a fresh window.
        Road alone = win->shownRoad();
        alone.sections = {alone.sections[static_cast<size_t>(i)]};
        const std::string path = dir / ("section" + std::to_string(i) + ".ruvelko");
        std::string error;
        ASSERT_TRUE(writeRoadFile(path, alone, error)) << error;
        PlWindow* fresh = startRuvelko();
        ASSERT_TRUE(openDesignFile(fresh, path));
        EXPECT_TRUE(win->design() == fresh->design());
        for (PP_Input* PlWindow::*field : {&PlWindow::thick1, &PlWindow::thick2, &PlWindow::ymod5,
                                           &PlWindow::bearingTotal, &PlWindow::massTotal, &PlWindow::roadLength}) {
            EXPECT_STREQ((win->*field)->value(), (fresh->*field)->value());
            EXPECT_EQ((win->*field)->position(), (fresh->*field)->position());
            EXPECT_EQ((win->*field)->changed(), (fresh->*field)->changed());
            EXPECT_EQ((win->*field)->textcolor(), (fresh->*field)->textcolor());
        }
        EXPECT_EQ(win->kluokka, road.sections[static_cast<size_t>(i)].design.kluokka);
        EXPECT_EQ(win->pluokka, road.sections[static_cast<size_t>(i)].design.pluokka);
        EXPECT_EQ(win->btnCancel->active(), fresh->btnCancel->active());
        EXPECT_EQ(std::string(win->label()), std::string(fresh->label()) + " *");
        delete fresh;
    }
    EXPECT_EQ(win->design().thick[1].text, "333");
    EXPECT_EQ(win->shownRoad().sections.size(), 3u);
    EXPECT_EQ(win->shownRoad().sections[1], road.sections[1]) << "the other sections as they were";
}

// "Uusi tieosa" extends the road: a copy of the current section's design,
// without its name, after the road's end; no section moves.
TEST_F(SectionBar, NewSectionAppendsACopyAtTheRoadsEnd)
{
    showThree();
    pickSection(1);
    const Design savi = win->design();
    const std::vector<std::string> linesBefore = sectionLines(win);
    click(win->btnNewSection);
    const Road road = win->shownRoad();
    ASSERT_EQ(road.sections.size(), 4u);
    EXPECT_EQ(win->session.section(), 3);
    EXPECT_EQ(road.sections[3].name, "");
    EXPECT_DOUBLE_EQ(road.sections[3].start, 2400);
    EXPECT_TRUE(chainageContiguous(road));
    EXPECT_EQ(win->design().thick[1].text, savi.thick[1].text);
    EXPECT_EQ(win->design().massTotal.text, savi.massTotal.text);
    EXPECT_EQ(sectionLines(win), (std::vector<std::string>{linesBefore[0], linesBefore[1], linesBefore[2],
                                                           "4  2+400" + dash + "3+100"}));
    EXPECT_TRUE(win->unsaved);
    EXPECT_STREQ(win->label(), "Ruvelko v1.0 \xE2\x80\x93 Yksityistie 7 \xE2\x80\x93 Tieosa 4 *");
}

TEST_F(SectionBar, UnnamedSectionsOfARoadAreNamedByNumberInTheTitle)
{
    click(win->btnNewSection);
    EXPECT_STREQ(win->label(), "Ruvelko v1.0 \xE2\x80\x93 Tieosa 2 *");
    pickSection(0);
    EXPECT_STREQ(win->label(), "Ruvelko v1.0 \xE2\x80\x93 Tieosa 1 *");
}

// Deleting asks, naming the section that takes its stretch; "Peruuta"
// keeps the road, "Poista" deletes the section and its neighbour (the one
// before, or after for the first) takes its stretch: no section moves.
TEST_F(SectionBar, DeleteAsksFirst)
{
    showThree();
    pickSection(1);
    {
        DialogAnswer answer("Peruuta");
        click(win->btnDeleteSection);
        EXPECT_EQ(answer.dialogs, 1);
        EXPECT_EQ(answer.message, "Poistetaanko tieosa \"2  0+800" + dash + "1+500  Savi\"?\n"
                                  "Sen paaluv\xC3\xA4li liitet\xC3\xA4\xC3\xA4n tieosaan \"1  0+000" + dash + "0+800  Hiekka\".");
        EXPECT_EQ(answer.buttons, "[Poista][Peruuta]");
    }
    EXPECT_EQ(win->shownRoad().sections.size(), 3u);
    EXPECT_FALSE(win->unsaved);
    {
        DialogAnswer answer("Poista");
        click(win->btnDeleteSection);
        EXPECT_EQ(answer.dialogs, 1);
    }
    const Road road = win->shownRoad();
    ASSERT_EQ(road.sections.size(), 2u);
    EXPECT_EQ(win->session.section(), 0);
    EXPECT_EQ(sectionLines(win), (std::vector<std::string>{"1  0+000" + dash + "1+500  Hiekka",
                                                           "2  1+500" + dash + "2+400  Moreeni"}));
    EXPECT_EQ(win->design().roadLength.text, "1500.00") << "the sand is shown, over the clay's stretch too";
    EXPECT_TRUE(win->unsaved);
    // The first section's stretch goes to the one after it; the last one left stays.
    {
        DialogAnswer answer("Poista");
        click(win->btnDeleteSection);
        EXPECT_NE(answer.message.find("tieosaan \"2  1+500" + dash + "2+400  Moreeni\""), std::string::npos)
            << answer.message;
    }
    EXPECT_EQ(win->session.section(), 0);
    EXPECT_EQ(sectionLines(win), std::vector<std::string>{"1  0+000" + dash + "2+400  Moreeni"});
    EXPECT_FALSE(win->btnDeleteSection->active());
}

// A length typed into "Tieosuuden pituus" moves the boundary at the
// section's end: the next section is shorter by as much, nothing behind it
// moves, in the choice and in the road; the last section's length is the
// road's end.
TEST_F(SectionBar, LengthTypedMovesTheBoundaryAtTheSectionsEnd)
{
    showThree();
    const std::string saviMass = win->session.road().sections[1].design.massTotal.text;
    enter(win->roadLength, "1000");
    EXPECT_EQ(sectionLines(win)[1], "2  1+000" + dash + "1+500  Savi");
    EXPECT_EQ(sectionLines(win)[2], "3  1+500" + dash + "2+400  Moreeni");
    pickSection(1);
    EXPECT_STREQ(win->roadLength->value(), "500.00");
    EXPECT_LT(std::stod(win->massTotal->value()), std::stod(saviMass)) << "its quantities follow";
    pickSection(2);
    enter(win->roadLength, "1000");
    EXPECT_EQ(sectionLines(win)[2], "3  1+500" + dash + "2+500  Moreeni");
}

// "Peruuta muutokset" on a section of the class tables refills them and
// keeps the section's length: no boundary moves.
TEST_F(SectionBar, CancelRefillsASectionAndKeepsItsLength)
{
    showThree();
    pickSection(1);
    const std::vector<std::string> lines = sectionLines(win);
    const std::string tableThick2 = tableDesign(win->kluokka, win->pluokka).thick[1].text;
    enter(win->thick2, "333");
    ASSERT_TRUE(win->btnCancel->active());
    click(win->btnCancel);
    EXPECT_STREQ(win->thick2->value(), tableThick2.c_str());
    EXPECT_STREQ(win->roadLength->value(), "700.00");
    EXPECT_EQ(sectionLines(win), lines);
    EXPECT_FALSE(win->btnCancel->active());
}

// "Jaa tieosa…" divides the current section at its middle or at a typed
// chainage into two of its design; a point outside it is refused and the
// dialog stays.  Deleting the second part gives the road back.
TEST_F(SectionBar, DivideDialogDividesTheSection)
{
    showThree();
    const Road before = win->shownRoad();
    pickSection(1);
    const Design savi = win->design();
    pickRoadMenu("Jaa tieosa\xE2\x80\xA6");
    auto* dialog = openedDialog<DivideDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->at->value(), "1+150") << "its middle";
    dialog->at->value("1+600");
    {
        DialogAnswer answer("Sulje", dialog);
        click(dialog->ok);
        EXPECT_EQ(answer.dialogs, 1);
        EXPECT_EQ(answer.message, "Jakokohdan 1+600 pit\xC3\xA4\xC3\xA4 olla tieosan sis\xC3\xA4ll\xC3\xA4 (0+800" + dash +
                                      "1+500).");
    }
    EXPECT_EQ(Fl::modal(), dialog) << "the dialog stays open";
    dialog->at->value("1100");
    click(dialog->ok);
    Fl::check();
    EXPECT_EQ(Fl::modal(), nullptr);
    EXPECT_EQ(sectionLines(win), (std::vector<std::string>{
                                     "1  0+000" + dash + "0+800  Hiekka", "2  0+800" + dash + "1+100  Savi",
                                     "3  1+100" + dash + "1+500  Savi", "4  1+500" + dash + "2+400  Moreeni"}));
    EXPECT_EQ(win->session.section(), 1);
    EXPECT_STREQ(win->roadLength->value(), "300.00");
    EXPECT_EQ(win->design().thick[1].text, savi.thick[1].text);
    EXPECT_TRUE(win->unsaved);
    // Both parts of the clay's design; the second part deleted into the first.
    pickSection(2);
    EXPECT_EQ(win->design().thick[1].text, savi.thick[1].text);
    EXPECT_STREQ(win->roadLength->value(), "400.00");
    {
        DialogAnswer answer("Poista");
        click(win->btnDeleteSection);
    }
    EXPECT_EQ(win->session.section(), 1);
    EXPECT_TRUE(win->shownRoad() == before);
    EXPECT_FALSE(win->unsaved) << "the road is as it was saved";
    // Undone step by step: the division back, then the road before.
    ASSERT_TRUE(win->undoStep());
    EXPECT_EQ(win->shownRoad().sections.size(), 4u);
}

TEST_F(SectionBar, SectionDialogNamesAndMovesTheSection)
{
    showThree();
    pickSection(1);
    pickRoadMenu("Tieosa\xE2\x80\xA6");
    auto* dialog = openedDialog<SectionDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->name->value(), "Savi");
    EXPECT_STREQ(dialog->start->value(), "0+800");

    // Untouched: nothing changes.
    click(dialog->ok);
    Fl::check();
    EXPECT_EQ(Fl::modal(), nullptr);
    EXPECT_FALSE(win->unsaved);

    pickRoadMenu("Tieosa\xE2\x80\xA6");
    dialog = openedDialog<SectionDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->start->value("0+8x0");
    {
        DialogAnswer answer("Sulje", dialog);
        click(dialog->ok);
        EXPECT_EQ(answer.dialogs, 1);
        EXPECT_EQ(answer.message, "Alkupaalu \"0+8x0\" ei ole paalulukema (esim. 800 tai 0+800).");
    }
    EXPECT_EQ(Fl::modal(), dialog) << "the dialog stays open";
    // A start the section before it or its own end does not leave room for.
    dialog->start->value("1+600");
    {
        DialogAnswer answer("Sulje", dialog);
        click(dialog->ok);
        EXPECT_EQ(answer.dialogs, 1);
        EXPECT_EQ(answer.message, "Alkupaalun 1+600 pit\xC3\xA4\xC3\xA4 olla edellisen tieosan alun 0+000 ja "
                                  "t\xC3\xA4m\xC3\xA4n lopun 1+500 v\xC3\xA4liss\xC3\xA4.");
    }
    EXPECT_EQ(Fl::modal(), dialog) << "the dialog stays open";
    dialog->name->value("Savi & siltti");
    dialog->start->value("850,5");
    click(dialog->ok);
    Fl::check();
    const Road road = win->shownRoad();
    EXPECT_EQ(road.sections[1].name, "Savi & siltti");
    EXPECT_DOUBLE_EQ(road.sections[1].start, 850.5);
    EXPECT_DOUBLE_EQ(road.sections[2].start, 1500) << "the section keeps its end";
    EXPECT_STREQ(win->roadLength->value(), "649.50");
    EXPECT_EQ(sectionLines(win)[0], "1  0+000" + dash + "0+850.50  Hiekka");
    EXPECT_EQ(sectionLines(win)[1], "2  0+850.50" + dash + "1+500  Savi && siltti");
    EXPECT_STREQ(win->label(), "Ruvelko v1.0 \xE2\x80\x93 Yksityistie 7 \xE2\x80\x93 Savi & siltti *");
}

TEST_F(SectionBar, RoadDialogKeepsTheTitleBlock)
{
    showThree();
    pickRoadMenu("Tie\xE2\x80\xA6");
    auto* dialog = openedDialog<RoadDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->designer->value()), threeSections().designer);
    dialog->designer->value("M. Suunnittelija");
    dialog->client->value("Tiekunta");
    dialog->projectNumber->value("T-18");
    click(dialog->cancel);
    Fl::check();
    EXPECT_FALSE(win->unsaved) << "cancelled";

    pickRoadMenu("Tie\xE2\x80\xA6");
    dialog = openedDialog<RoadDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->designer->value("M. Suunnittelija");
    dialog->projectNumber->value("T-18");
    click(dialog->ok);
    Fl::check();
    const Road road = win->shownRoad();
    EXPECT_EQ(road.designer, "M. Suunnittelija");
    EXPECT_EQ(road.projectNumber, "T-18");
    EXPECT_TRUE(win->unsaved);
}

// Every dialog of the road, the summary and the solver opens modal across
// the middle of the main window at its own height, and Escape closes it.
TEST_F(SectionBar, DialogsOpenAcrossTheMiddleAndEscapeClosesThem)
{
    showThree();
    win->resize(win->x(), win->y(), win->w(), 600);
    Fl::check();
    const struct {
        const char* command;  // of the road menu, or empty for "Mitoita…"
        int top;              // below the main window's top
    } cases[] = {
        {"Tieosa\xE2\x80\xA6", 300},
        {"Jaa tieosa\xE2\x80\xA6", 300},
        {"Tie\xE2\x80\xA6", 300},
        {"Yhteenveto\xE2\x80\xA6", 60},
        {"", 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (*c.command)
            pickRoadMenu(c.command);
        else
            win->btnSolve->do_callback();
        Fl_Window* dialog = Fl::modal();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog, win);
        const int dialogMiddle2 = 2 * dialog->x() + dialog->w(), windowMiddle2 = 2 * win->x() + win->w();
        EXPECT_LE(std::abs(dialogMiddle2 - windowMiddle2), 1) << dialog->x() << " " << win->x();
        EXPECT_EQ(dialog->y() - win->y(), c.top);
        Fl::e_keysym = FL_Escape;
        Fl::e_text = const_cast<char*>("\x1b");
        Fl::e_length = 1;
        Fl::handle(FL_KEYBOARD, dialog);
        Fl::check();
        EXPECT_EQ(Fl::modal(), nullptr) << "Escape closes the dialog";
    }
}

// The summary shows the core's figures of the road as shown: one line a
// section, red where the target is missed, every material's quantities, and
// the prices and VAT typed into it kept in the road.
TEST_F(SectionBar, SummaryShowsTheCoresFiguresAndKeepsThePrices)
{
    showThree();
    win->session.change([](Road& r, int&) { r.prices.clear(); });
    // Each section's cells as the window shows that section: number and
    // name, chainage, length, classes (a measured subgrade by its bearing),
    // total thickness and bearing, the pavement class's target, the verdict.
    const char* const names[] = {"Hiekka", "Savi", "Moreeni"};
    const std::string chainages[] = {"0+000" + dash + "0+800", "0+800" + dash + "1+500",
                                     "1+500" + dash + "2+400"};
    const char* const lengths[] = {"800.00", "700.00", "900.00"};
    const char* const targets[] = {"80.00", "60.00", "60.00", "50.00"};
    std::vector<std::string> expectedCells[3];
    bool missed[3] = {};
    for (int i = 0; i < 3; ++i) {
        pickSection(i);
        const std::string pavement = std::to_string(win->pluokka);
        const std::string classes = std::string(win->layer5->value()) == "Kantavuustulos"
                                        ? "E " + shown(win->ymod5) + " / " + pavement
                                        : std::string(1, static_cast<char>('A' + win->kluokka - 1)) + pavement;
        const std::string verdict = win->verdict->label();
        missed[i] = verdict.find("ei saavuteta") != std::string::npos;
        ASSERT_TRUE(missed[i] || verdict.find(": saavutetaan") != std::string::npos) << verdict;
        expectedCells[i] = {std::to_string(i + 1) + "  " + names[i], chainages[i], lengths[i], classes,
                            shown(win->thickTotal), shown(win->bearingTotal), targets[win->pluokka - 1],
                            missed[i] ? "Ei saavuta" : "Saavuttaa"};
    }
    pickSection(0);
    pressKey(win, 'l', "l", FL_CTRL);
    auto* dialog = openedDialog<SummaryDialog>();
    ASSERT_NE(dialog, nullptr);
    const RoadSummary expected = roadSummary(win->shownRoad());

    ASSERT_EQ(dialog->sections->size(), 1 + 3);
    for (int i = 0; i < 3; ++i) {
        // The cells, each with the colour mark of the line: red where missed.
        const std::string mark = missed[i] ? "@C1@." : "@.";
        std::vector<std::string> cells;
        std::string line = dialog->sections->text(i + 2);
        for (size_t from = 0, tab = 0; tab != std::string::npos; from = tab + 1) {
            tab = line.find('\t', from);
            const std::string cell = line.substr(from, tab == std::string::npos ? tab : tab - from);
            EXPECT_EQ(cell.rfind(mark, 0), 0u) << line;
            cells.push_back(cell.substr(std::min(mark.size(), cell.size())));
        }
        EXPECT_EQ(cells, expectedCells[i]) << line;
    }

    ASSERT_EQ(dialog->materials.size(), expected.materials.size());
    ASSERT_FALSE(dialog->materials.empty());
    double massOfSections = 0;  // the sections' own total mass fields
    for (const RoadSection& s : win->shownRoad().sections) {
        double m = 0;
        for (int r = 0; r < kLayerRows; ++r)
            if (!s.design.mater[r].text.empty() && layerHasThickness(s.design.thick[r].value()) &&
                shownNumber(s.design.mass[r], m))
                massOfSections += m;
    }
    EXPECT_EQ(std::string(dialog->totalMass->label()), twoDecimals(massOfSections));
    for (size_t i = 0; i < expected.materials.size(); ++i) {
        EXPECT_EQ(dialog->materials[i].material, expected.materials[i].material);
        EXPECT_EQ(std::string(dialog->materials[i].mass->label()), twoDecimals(expected.materials[i].mass));
        EXPECT_EQ(std::string(dialog->materials[i].volume->label()), twoDecimals(expected.materials[i].volume));
        EXPECT_STREQ(dialog->materials[i].price->value(), "");
        EXPECT_STREQ(dialog->materials[i].cost->label(), "");
    }
    EXPECT_STREQ(dialog->totalCost->label(), "");
    EXPECT_STREQ(dialog->vatPercent->value(), "25.50");

    // A price typed with a decimal comma, Enter.
    MaterialLine& first = dialog->materials[0];
    first.price->value("12,5");
    first.price->do_callback();
    EXPECT_TRUE(win->unsaved);
    ASSERT_NE(unitPrice(win->session.road(), first.material), nullptr);
    EXPECT_DOUBLE_EQ(unitPrice(win->session.road(), first.material)->eurPerTon, 12.5);
    const double cost = expected.materials[0].mass * 12.5;
    EXPECT_STREQ(first.price->value(), "12.50");
    EXPECT_EQ(std::string(first.cost->label()), twoDecimals(cost));
    // The other materials lack a price: no total, and the note says which.
    ASSERT_GE(dialog->materials.size(), 2u);
    EXPECT_STREQ(dialog->totalCost->label(), "");
    EXPECT_STREQ(dialog->totalWithVat->label(), "");
    EXPECT_EQ(std::string(dialog->priceNote->label()).rfind("Hinta puuttuu: " + dialog->materials[1].material, 0), 0u)
        << dialog->priceNote->label();
    // Every other material at 1 €/t: the totals are there, the note gone.
    double total = cost;
    for (size_t i = 1; i < dialog->materials.size(); ++i) {
        EXPECT_TRUE(enterUnitPrice(dialog, i, "1"));
        total += expected.materials[i].mass;
    }
    EXPECT_STREQ(dialog->priceNote->label(), "");
    EXPECT_EQ(std::string(dialog->totalCost->label()), twoDecimals(total));
    EXPECT_EQ(std::string(dialog->vat->label()), twoDecimals(total * 0.255));
    EXPECT_EQ(std::string(dialog->totalWithVat->label()), twoDecimals(total * 1.255));

    // The VAT rate, then a price that is no number: refused, the price stays.
    dialog->vatPercent->value("24");
    dialog->vatPercent->do_callback();
    EXPECT_DOUBLE_EQ(win->session.road().vatPercent, 24.0);
    EXPECT_EQ(std::string(dialog->totalWithVat->label()), twoDecimals(total * 1.24));
    {
        DialogAnswer answer("Sulje", dialog);
        EXPECT_FALSE(enterUnitPrice(dialog, 0, "12 e"));
        EXPECT_EQ(answer.dialogs, 1);
    }
    EXPECT_STREQ(first.price->value(), "12.50");
    // Emptied, the price is gone.
    EXPECT_TRUE(enterUnitPrice(dialog, 0, ""));
    EXPECT_EQ(unitPrice(win->session.road(), first.material), nullptr);
    EXPECT_STREQ(dialog->totalCost->label(), "");
    // A price the road keeps for a material it no longer has is named.
    win->session.change([](Road& r, int&) { r.prices.push_back({"Murske X", 3}); });
    dialog->refresh();
    EXPECT_EQ(std::string(dialog->priceNote->label()),
              "Hinta puuttuu: " + first.material + "; kustannusten summaa ei lasketa.\n"
              "Hinnalla ei ole materiaalia tiessä: Murske X.");

    click(dialog->close);
    Fl::check();
    EXPECT_EQ(Fl::modal(), nullptr);
}

// Each section command is one step: undo shows the road and the section in
// view as before it, with the unsaved mark and title of then; redo as after.
TEST_F(SectionBar, EverySectionCommandIsOneUndoableStep)
{
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"switch", [this] { pickSection(2); }},
        {"new section", [this] { click(win->btnNewSection); }},
        {"delete", [this] {
             DialogAnswer answer("Poista");
             click(win->btnDeleteSection);
         }},
        {"name and start", [this] { editSection(win, "Savi 2", 10); }},
        {"divide", [this] { divideCurrentSection(win, 1100); }},
        {"road details", [this] { editRoadDetails(win, "Suunnittelija", "Tilaaja", "T-1"); }},
        {"unit price", [this] {
             SummaryDialog* dialog = openSummaryDialog(win);
             enterUnitPrice(dialog, 0, "99,5");
             click(dialog->close);
         }},
        {"VAT", [this] {
             SummaryDialog* dialog = openSummaryDialog(win);
             enterVatPercent(dialog, "10");
             click(dialog->close);
         }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        showThree();
        pickSection(1);
        win->startHistory();
        const RoadView before = win->shownState();
        const std::string titleBefore = win->label();
        const unsigned long records = win->session.records();
        c.run();
        Fl::check();
        const RoadView after = win->shownState();
        const std::string titleAfter = win->label();
        EXPECT_NE(after, before);
        EXPECT_EQ(win->session.records(), records + 1) << "one step";
        EXPECT_EQ(win->unsaved, std::string(c.name) != "switch");
        ASSERT_TRUE(win->undoStep());
        EXPECT_EQ(win->shownState(), before);
        EXPECT_EQ(win->label(), titleBefore);
        EXPECT_FALSE(win->unsaved);
        EXPECT_EQ(win->sectionChoice->value(), 1);
        ASSERT_TRUE(win->redoStep());
        EXPECT_EQ(win->shownState(), after);
        EXPECT_EQ(win->label(), titleAfter);
        EXPECT_EQ(sectionLines(win).size(), after.road.sections.size());
    }
}

// Typing left in a field without Enter belongs to the section being left:
// switching commits it first, as every other command does.
TEST_F(SectionBar, SwitchingCommitsTheFieldBeingEdited)
{
    showThree();
    Fl::focus(win->thick2);
    win->thick2->value("444");
    win->thick2->set_changed();
    pickSection(1);
    const Design first = win->session.road().sections[0].design;
    EXPECT_EQ(first.thick[1].text, "444");
    EXPECT_TRUE(first.editsPending) << "committed as Enter commits it";
    EXPECT_TRUE(win->unsaved);
    ASSERT_TRUE(win->undoStep());  // the switch
    EXPECT_EQ(win->session.section(), 0);
    EXPECT_EQ(win->design().thick[1].text, "444");
    ASSERT_TRUE(win->undoStep());  // the thickness
    EXPECT_NE(win->design().thick[1].text, "444");
}

// A section missing its target is red in the summary.
TEST_F(SectionBar, SummaryMarksASectionMissingItsTargetRed)
{
    showThree();
    enter(win->thick2, "0");
    enter(win->thick3, "0");
    enter(win->thick4, "0");
    enter(win->ymod5, "5");
    ASSERT_FALSE(roadSummary(win->shownRoad()).sections[0].reaches);
    SummaryDialog* dialog = openSummaryDialog(win);
    EXPECT_EQ(std::string(dialog->sections->text(2)).rfind("@C1@.", 0), 0u) << dialog->sections->text(2);
}

}  // namespace
