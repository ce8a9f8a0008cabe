// The window from the keyboard and on a short screen, through the toolkit's
// own event paths: every command's shortcut works from inside a text field
// (and is named in its tooltip), the band's menus pop up from the keyboard,
// and the window opens to fit the screen's work area and can be made 700 px
// high with the band under the drawing whole.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "road_commands.h"
#include "solver_dialog.h"
#include "summary_dialog.h"
#include "window_fixture.h"

namespace {

using WindowKeys = WindowTest;

// The modal dialog shown now, closed and deleted; null when none is shown.
Fl_Window* closeModal()
{
    Fl_Window* dialog = Fl::modal();
    if (dialog) {
        dialog->hide();
        Fl::delete_widget(dialog);
        Fl::check();
    }
    return dialog;
}

// Ctrl+L, Ctrl+D and the others reach their command from inside a field
// being typed into: the field's typing is committed first and no control
// character lands in it.
TEST_F(WindowKeys, CommandKeysWorkFromInsideAField)
{
    const struct {
        const char* what;
        int key;
        const char* text;  // what the display reports as typed
        int state;
        std::function<bool()> opened;
    } cases[] = {
        {"Ctrl+L opens the summary", 'l', "\f", FL_CTRL,
         [] { return dynamic_cast<SummaryDialog*>(Fl::modal()) != nullptr; }},
        {"Ctrl+D opens the solver", 'd', "\x04", FL_CTRL,
         [] { return dynamic_cast<SolverDialog*>(Fl::modal()) != nullptr; }},
    };
    for (const auto& c : cases) {
        for (PP_Input* field : {win->thick2, win->ymod3, win->roadLength}) {
            SCOPED_TRACE(c.what);
            fill(1, 1);
            Fl::focus(field);
            field->value("120");
            field->position(3);
            field->set_changed();
            pressKey(win, c.key, c.text, c.state);
            EXPECT_TRUE(c.opened());
            closeModal();
            EXPECT_EQ(shown(field), "120") << "nothing typed into it";
            EXPECT_FALSE(field->changed()) << "committed as Enter would";
            EXPECT_TRUE(win->btnCancel->active()) << "the typing was an edit";
        }
    }
    // A key no command takes is still the field's own: Ctrl+A selects all.
    Fl::focus(win->thick2);
    win->thick2->position(0);
    pressKey(win, 'a', "\x01", FL_CTRL);
    EXPECT_EQ(Fl::modal(), nullptr);
    EXPECT_EQ(std::min(win->thick2->mark(), win->thick2->position()), 0);
    EXPECT_EQ(std::max(win->thick2->mark(), win->thick2->position()), win->thick2->size());
}

// The section buttons' shortcuts act from a field too.
TEST_F(WindowKeys, SectionKeysFromAField)
{
    Fl::focus(win->thick3);
    pressKey(win, 'n', "\x0e", FL_CTRL | FL_SHIFT);
    EXPECT_EQ(win->shownRoad().sections.size(), 2u);
    EXPECT_EQ(win->session.section(), 1);
    EXPECT_EQ(Fl::modal(), nullptr);
}

// While a menu of the band is open (the toolkit's own menu loop), `keys`
// are sent to it one after another.
struct MenuKeys {
    std::vector<int> keys;
    bool opened = false;
    static void send(void* data)
    {
        auto* self = static_cast<MenuKeys*>(data);
        Fl_Window* menu = Fl::grab();
        if (!menu) {
            Fl::repeat_timeout(0.02, send, data);
            return;
        }
        self->opened = true;
        for (int key : self->keys) {
            Fl::e_keysym = key;
            Fl::e_text = const_cast<char*>(key == FL_Enter ? "\r" : "");
            Fl::e_length = key == FL_Enter ? 1 : 0;
            Fl::e_state = 0;
            Fl::handle(FL_KEYBOARD, menu);
        }
    }
    explicit MenuKeys(std::vector<int> k) : keys(std::move(k)) { Fl::add_timeout(0.02, send, this); }
    ~MenuKeys() { Fl::remove_timeout(send, this); }
};

// Alt+T opens the road's menu; the arrow keys and Enter pick from it.
TEST_F(WindowKeys, AltTOpensTheRoadMenu)
{
    Fl::focus(win->thick2);
    const int summary = win->roadMenu->find_index("Yhteenveto\xE2\x80\xA6");
    ASSERT_GE(summary, 0);
    std::vector<int> keys(static_cast<size_t>(summary), FL_Down);
    keys.insert(keys.begin(), FL_Down);  // the first Down enters the menu's first item
    keys.push_back(FL_Enter);
    MenuKeys menuKeys(keys);
    pressKey(win, 't', "t", FL_ALT);
    EXPECT_TRUE(menuKeys.opened);
    EXPECT_NE(dynamic_cast<SummaryDialog*>(Fl::modal()), nullptr);
    closeModal();
    EXPECT_EQ(shown(win->thick2), "100.00") << "Alt+T typed nothing";
}

// Ctrl+G opens the list of sections; Down and Enter show the next one.
TEST_F(WindowKeys, CtrlGOpensTheSectionList)
{
    click(win->btnNewSection);
    switchSection(win, 0);
    ASSERT_EQ(win->session.section(), 0);
    MenuKeys menuKeys({FL_Down, FL_Enter});
    Fl::focus(win->thick2);
    pressKey(win, 'g', "\x07", FL_CTRL);
    EXPECT_TRUE(menuKeys.opened);
    EXPECT_EQ(win->session.section(), 1);
    EXPECT_EQ(win->sectionChoice->value(), 1);
}

// Every command of the band and "Tulosta" name their key in their tooltip.
TEST_F(WindowKeys, EveryShortcutIsInItsTooltip)
{
    const struct {
        const Fl_Widget* widget;
        const char* key;
    } commands[] = {
        {win->btnOpen, "Ctrl+O"},          {win->btnSave, "Ctrl+S"},
        {win->btnSaveAs, "Ctrl+Vaihto+S"}, {win->btnExportPdf, "Ctrl+E"},
        {win->btnSolve, "Ctrl+D"},         {win->btnNew, "Ctrl+N"},
        {win->btnPrint, "Ctrl+P"},         {win->sectionChoice, "Ctrl+G"},
        {win->btnNewSection, "Ctrl+Vaihto+N"}, {win->btnDeleteSection, "Ctrl+Vaihto+Delete"},
        {win->roadMenu, "Alt+T"},
    };
    for (const auto& c : commands) {
        ASSERT_NE(c.widget->tooltip(), nullptr) << c.key;
        EXPECT_NE(std::string(c.widget->tooltip()).find(std::string("(") + c.key + ")"), std::string::npos)
            << c.widget->tooltip();
        const auto* button = dynamic_cast<const Fl_Button*>(c.widget);
        if (button) {
            EXPECT_NE(button->shortcut(), 0) << c.key;
        }
    }
    // No two commands share a key.
    std::vector<int> keys;
    for (const auto& c : commands)
        if (const auto* button = dynamic_cast<const Fl_Button*>(c.widget))
            keys.push_back(button->shortcut());
    for (int i = 0; i < win->roadMenu->size() - 1; ++i)
        if (win->roadMenu->menu()[i].shortcut())
            keys.push_back(win->roadMenu->menu()[i].shortcut());
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_NE(keys[i], keys[j]);
}

// ------------------------------------------------------------- short screens

// The root window's work area as a window manager announces it, taken
// away again at the end (the X server may serve other tests after this one).
class WorkArea {
public:
    WorkArea(long x, long y, long w, long h)
    {
        fl_open_display();
        atom_ = XInternAtom(fl_display, "_NET_WORKAREA", False);
        const long area[4] = {x, y, w, h};
        XChangeProperty(fl_display, RootWindow(fl_display, fl_screen), atom_, XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
        XSync(fl_display, False);
        Fl::check();  // the toolkit reads the announced area anew
    }
    ~WorkArea()
    {
        XDeleteProperty(fl_display, RootWindow(fl_display, fl_screen), atom_);
        XSync(fl_display, False);
        Fl::check();
    }

private:
    Atom atom_ = 0;
};

// On a 1366x768 screen under a 27 px panel the window opens as high as the
// work area allows below its title bar; on a tall one at its 800 px.
TEST(ShortScreen, OpensToFitTheWorkArea)
{
    {
        WorkArea area(0, 27, 1366, 741);
        int x, y, w, h;
        Fl::screen_work_area(x, y, w, h);
        ASSERT_EQ(h, 741) << "the work area as announced";
        PlWindow* win = startRuvelko();
        EXPECT_EQ(win->w(), 1234);
        EXPECT_EQ(win->h(), 701);
        // The band sits at the window's foot, the drawing gave way.
        EXPECT_EQ(win->commandBar->y() + win->commandBar->h(), win->h());
        EXPECT_EQ(win->plWidget->y() + win->plWidget->h(), win->commandBar->y());
        delete win;
    }
    PlWindow* win = startRuvelko();
    EXPECT_EQ(win->h(), 800);
    delete win;
}

// Made 700 px high, only the drawing shrinks: every other widget keeps its
// place and size, or (the band) moves up whole with the window's foot.
TEST_F(WindowKeys, MadeShortOnlyTheDrawingShrinks)
{
    // The least size the window asks of the window manager.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(fl_display, fl_xid(win), &hints, &supplied), 0);
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 1234);
    EXPECT_EQ(hints.min_height, 700);

    struct Place {
        Fl_Widget* w;
        int x, y, width, height;
    };
    std::vector<Place> before;
    std::function<void(Fl_Group*)> collect = [&](Fl_Group* g) {
        for (int i = 0; i < g->children(); ++i) {
            Fl_Widget* c = g->child(i);
            before.push_back({c, c->x(), c->y(), c->w(), c->h()});
            if (Fl_Group* inner = c->as_group())
                collect(inner);
        }
    };
    collect(win);
    win->size(1234, 700);
    Fl::check();
    ASSERT_EQ(win->h(), 700);
    for (const Place& p : before) {
        const bool inBand = p.w == win->commandBar || win->commandBar->contains(p.w);
        const int dy = inBand ? -100 : 0;
        const int dh = p.w == win->plWidget ? -100 : 0;
        EXPECT_EQ(p.w->x(), p.x) << (p.w->label() ? p.w->label() : "");
        EXPECT_EQ(p.w->y(), p.y + dy) << (p.w->label() ? p.w->label() : "");
        EXPECT_EQ(p.w->w(), p.width);
        EXPECT_EQ(p.w->h(), p.height + dh);
        if (inBand) {
            EXPECT_LE(p.w->y() + p.w->h(), win->h());
        }
    }
    // A command in the band still answers a click at its new place.
    click(win->btnNewSection);
    EXPECT_EQ(win->shownRoad().sections.size(), 2u);
}

}  // namespace
