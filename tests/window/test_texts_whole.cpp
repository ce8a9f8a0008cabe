// Every text whole: each label's and table header's text, measured with
// fl_measure at its own font, fits the box the toolkit draws it in, and no
// label drawn beside its widget runs into another widget or label, in the
// widgets the program added to the window (the command bar, the section
// bar, the name and the verdict) and in every dialog of its own.  The layer
// table keeps its fixed layout and texts and is not measured here.  Also
// where the file choosers start.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_commands.h"
#include "measurement_dialog.h"
#include "road_commands.h"
#include "solver_dialog.h"
#include "summary_dialog.h"
#include "window_fixture.h"

namespace {

struct Rect {
    int x, y, w, h;
};

bool overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect boxOf(const Fl_Widget* w)
{
    return {w->x(), w->y(), w->w(), w->h()};
}

std::string describe(const Fl_Widget* w, const std::string& text)
{
    return "\"" + text + "\" of the widget at " + std::to_string(w->x()) + "," + std::to_string(w->y()) +
           " " + std::to_string(w->w()) + "x" + std::to_string(w->h());
}

// The text's size at the font as the toolkit measures it (symbols as a label
// draws them), wrapped at `wrap` pixels when that is not 0.
void measure(const char* text, Fl_Font font, Fl_Fontsize size, int& tw, int& th, int wrap = 0)
{
    fl_font(font, size);
    tw = wrap;
    th = 0;
    fl_measure(text, tw, th, 1);
}

bool labelInside(const Fl_Widget* w)
{
    return (w->align() & 15) == 0 || (w->align() & FL_ALIGN_INSIDE);
}

// The room a label drawn inside its widget has: the box less its frame, 3 px
// each side for a text set to one side (Fl_Widget::draw_label), less the
// arrow of a menu button.
Rect insideRoom(const Fl_Widget* w)
{
    Rect r{w->x() + Fl::box_dx(w->box()), w->y() + Fl::box_dy(w->box()), w->w() - Fl::box_dw(w->box()),
           w->h() - Fl::box_dh(w->box())};
    if (r.w > 11 && (w->align() & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT))) {
        r.x += 3;
        r.w -= 6;
    }
    if (dynamic_cast<const Fl_Menu_Button*>(w))
        r.w -= w->labelsize();  // the arrow at its right
    return r;
}

// Where a label drawn outside its widget lies (Fl_Group::draw_outside_label):
// left of it, right-aligned 3 px off; or above it, from its left edge.
Rect outsideText(const Fl_Widget* w, int tw, int th)
{
    if (w->align() & FL_ALIGN_TOP)
        return {w->x(), w->y() - th, tw, th};
    if (w->align() & FL_ALIGN_BOTTOM)
        return {w->x(), w->y() + w->h(), tw, th};
    if (w->align() & FL_ALIGN_RIGHT)
        return {w->x() + w->w(), w->y() + (w->h() - th) / 2, tw, th};
    return {w->x() - 3 - tw, w->y() + (w->h() - th) / 2, tw, th};
}

// The text of a browser's line cut into its columns, each without its
// format codes, with its font.
struct Cell {
    std::string text;
    Fl_Font font;
    int width;  // the room: the column less 3 px each side
};

std::vector<Cell> headerCells(const Fl_Browser* b)
{
    std::vector<Cell> cells;
    const char* line = b->text(1);
    if (!line)
        return cells;
    const int* widths = b->column_widths();
    int room = b->w() - Fl::box_dw(b->box()) - Fl::scrollbar_size();
    std::string rest = line;
    for (int column = 0;; ++column) {
        const size_t tab = rest.find(b->column_char());
        std::string field = rest.substr(0, tab);
        Fl_Font font = b->textfont();
        while (field.size() >= 2 && field[0] == b->format_char() && field[1] != b->format_char()) {
            if (field[1] == 'b')
                font = static_cast<Fl_Font>(font | FL_BOLD);
            if (field[1] == '.') {
                field.erase(0, 2);
                break;
            }
            size_t skip = 2;
            if (field[1] == 'C' || field[1] == 'F' || field[1] == 'S' || field[1] == 'B')
                while (skip < field.size() && std::isdigit(static_cast<unsigned char>(field[skip])))
                    ++skip;
            field.erase(0, skip);
        }
        const int width = tab != std::string::npos && widths[column] ? widths[column] : room;
        cells.push_back({field, font, width - 6});
        if (tab == std::string::npos || !widths[column])
            break;
        room -= widths[column];
        rest.erase(0, tab + 1);
    }
    return cells;
}

// Checks every widget under `group` (not `skip`): the text of each label
// fits its room, each table header its column, and no label drawn outside
// its widget runs into another widget or label.
void expectTextsWhole(Fl_Group* group, const std::vector<const Fl_Widget*>& skip = {})
{
    std::vector<std::pair<const Fl_Widget*, Rect>> boxes;      // leaves
    std::vector<std::pair<const Fl_Widget*, Rect>> outside;     // labels beside their widget
    std::vector<Fl_Widget*> stack = {group};
    while (!stack.empty()) {
        Fl_Widget* w = stack.back();
        stack.pop_back();
        if (!w->visible() || std::find(skip.begin(), skip.end(), w) != skip.end())
            continue;
        Fl_Group* inner = w->as_group();
        const bool leaf = !inner || dynamic_cast<Fl_Browser*>(w) || dynamic_cast<Fl_Input_Choice*>(w);
        if (w != group) {
            if (leaf)
                boxes.push_back({w, boxOf(w)});
            const char* label = w->label();
            if (label && *label && w->labeltype() == FL_NORMAL_LABEL) {
                int tw = 0, th = 0;
                const bool wraps = (w->align() & FL_ALIGN_WRAP) && labelInside(w);
                measure(label, w->labelfont(), w->labelsize(), tw, th, wraps ? insideRoom(w).w : 0);
                if (labelInside(w)) {
                    const Rect room = insideRoom(w);
                    EXPECT_LE(tw, room.w) << describe(w, label) << " is cut or runs out of its box";
                    EXPECT_LE(th, room.h + 2) << describe(w, label) << " is higher than its box";
                } else {
                    const Rect text = outsideText(w, tw, th);
                    outside.push_back({w, text});
                    const Rect win = {0, 0, group->w(), group->h()};
                    EXPECT_TRUE(text.x >= 0 && text.y >= 0 && text.x + text.w <= win.w &&
                                text.y + text.h <= win.h)
                        << describe(w, label) << " lies outside the window";
                }
            }
            if (auto* browser = dynamic_cast<Fl_Browser*>(w))
                for (const Cell& cell : headerCells(browser)) {
                    int tw = 0, th = 0;
                    measure(cell.text.c_str(), cell.font, browser->textsize(), tw, th);
                    EXPECT_LE(tw, cell.width) << "header \"" << cell.text << "\" is cut";
                }
            if (auto* choice = dynamic_cast<Fl_Choice*>(w); choice && choice->text()) {
                int tw = 0, th = 0;
                measure(choice->text(), choice->textfont(), choice->textsize(), tw, th);
                EXPECT_LE(tw, w->w() - 20 - Fl::box_dw(w->box()) - 11)
                    << describe(w, choice->text()) << " is cut";
            }
        }
        if (inner && !leaf)
            for (int i = 0; i < inner->children(); ++i) {
                Fl_Widget* child = inner->child(i);
                if (dynamic_cast<Fl_Scrollbar*>(child) && dynamic_cast<Fl_Scroll*>(inner))
                    continue;  // a scroll's own bars lie over its contents
                stack.push_back(child);
            }
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second))
                << describe(boxes[i].first, boxes[i].first->label() ? boxes[i].first->label() : "")
                << " overlaps "
                << describe(boxes[j].first, boxes[j].first->label() ? boxes[j].first->label() : "");
    for (size_t i = 0; i < outside.size(); ++i) {
        const Fl_Widget* owner = outside[i].first;
        for (const auto& box : boxes)
            if (box.first != owner) {
                EXPECT_FALSE(overlap(outside[i].second, box.second))
                    << describe(owner, owner->label()) << "'s label runs into "
                    << describe(box.first, box.first->label() ? box.first->label() : "");
            }
        for (size_t j = i + 1; j < outside.size(); ++j)
            EXPECT_FALSE(overlap(outside[i].second, outside[j].second))
                << describe(owner, owner->label()) << "'s label runs into that of "
                << describe(outside[j].first, outside[j].first->label());
    }
}

class TextsWhole : public WindowTest {
protected:
    void TearDown() override
    {
        while (Fl_Window* dialog = Fl::modal()) {
            dialog->hide();
            Fl::check();
        }
        WindowTest::TearDown();
    }
};

// The command bar, the section bar, the name and the verdict: each text in
// its box at the window's start-up size and at its least height; the
// verdict of every pair of classes in its line.
TEST_F(TextsWhole, TheBandTheNameAndTheVerdict)
{
    for (int height : {800, 700}) {
        win->size(win->w(), height);
        SCOPED_TRACE(height);
        expectTextsWhole(win->commandBar);
    }
    for (int k = 1; k <= 6; ++k)
        for (int p = 1; p <= 4; ++p) {
            fill(k, p);
            enter(win->ymod5, "5");  // a verdict that names what is missing
            for (Fl_Widget* w : {static_cast<Fl_Widget*>(win->kohdeLabel), static_cast<Fl_Widget*>(win->verdict)}) {
                int tw = 0, th = 0;
                measure(w->label(), w->labelfont(), w->labelsize(), tw, th);
                EXPECT_LE(tw, insideRoom(w).w) << describe(w, w->label());
            }
        }
}

TEST_F(TextsWhole, TheSummaryDialog)
{
    click(win->btnNewSection);
    SummaryDialog* dialog = openSummaryDialog(win);
    expectTextsWhole(dialog);
    delete dialog;
}

TEST_F(TextsWhole, TheSolverDialog)
{
    fill(6, 1);
    SolverDialog* dialog = openSolverDialog(win);
    expectTextsWhole(dialog);
    delete dialog;
}

TEST_F(TextsWhole, TheMeasurementDialog)
{
    std::vector<MeasurementPoint> points;
    for (int i = 0; i <= 40; ++i)
        points.push_back({50.0 * i, i < 20 ? 30.0 + i % 3 : 90.0 - i % 4});
    MeasurementDialog* dialog = measurementDialog(win);
    dialog->showMeasurement(points, SectioningSettings{});
    dialog->show();
    expectTextsWhole(dialog);
    // The longest status: a value refused and sections that miss their target.
    SectioningSettings hard;
    hard.pluokka = 1;
    hard.seasonFactor = 0.01;
    dialog->showMeasurement(points, hard);
    dialog->k->value("x");
    dialog->update();
    ASSERT_NE(std::string(dialog->status->label()).find("ei kelpaa"), std::string::npos);
    ASSERT_NE(std::string(dialog->status->label()).find("ei saavuta"), std::string::npos);
    expectTextsWhole(dialog);
    dialog->hide();
}

TEST_F(TextsWhole, TheSectionAndRoadDialogs)
{
    SectionDialog* section = openSectionDialog(win);
    expectTextsWhole(section);
    section->hide();
    delete section;
    RoadDialog* road = openRoadDialog(win);
    expectTextsWhole(road);
    road->hide();
    delete road;
}

// The choosers start in the folder of the file shown, a relative name taken
// from the current folder, and without a file in the current folder.
TEST(FileChoosers, StartInTheFolderOfTheFileShown)
{
    const std::string here = std::filesystem::current_path().string() + "/";
    EXPECT_EQ(chooserFolder(""), here);
    EXPECT_EQ(chooserFolder("/srv/tiet/vt4.ruvelko"), "/srv/tiet/");
    EXPECT_EQ(chooserFolder("/vt4.ruvelko"), "/");
    EXPECT_EQ(chooserFolder("vt4.ruvelko"), here);
    EXPECT_EQ(chooserFolder("tiet/vt4.ruvelko"), here + "tiet/");
}

}  // namespace
