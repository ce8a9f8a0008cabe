// The action decoder and the toolkit paths it drives: Enter as a field's
// callback after its text is set, menu picks through Fl_Menu_::picked, mouse
// clicks sent through Fl::handle to the window, resizes followed by the
// toolkit's own repaint.
// The window's "waiting for the expose" flag is toolkit-internal.
#define FL_INTERNALS
#include "actions.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "road_commands.h"
#include "road_summary.h"
#include "summary_dialog.h"
#include "layer.h"
#include "main.h"

// Last: the X headers define macros that other headers do not expect.
#include <FL/x.H>

namespace {

std::string make300Digits()
{
    std::string digits;
    for (int i = 0; i < 30; ++i)
        digits += "1234567890";
    return digits;
}

// 200 characters of a line pasted from anywhere: letters, punctuation,
// format directives, UTF-8 letters, a tab.
std::string makeGarbageLine()
{
    const std::string pieces[] = {"x7#",  " %s%n%d ", "\xC3\xA4\xC3\xB6", "--+..e",
                                  "\t",   "0x",       "\xE2\x82\xAC",     "}{][",
                                  "NaN?", "1,2,3",    "\\/",              "''\"\""};
    std::string line;
    for (int i = 0; line.size() < 200; ++i)
        line += pieces[(i * 7) % 12];
    line.resize(200);
    return line;
}

// Edge values around the limits the program tests: the crossfall and the
// steepest slope, the absence limit 1e-10, single precision's range and
// the number that rounds to infinity when read.
const double edgeValues[] = {0.0,     -0.0,     20.0,         19.999,       20.001,
                             0.05,    1e-10,    1.1e-10,      9e-11,        FLT_MAX,
                             -FLT_MAX, FLT_MIN, 1.4e-45,      3.4028236e38, 5.7e37,
                             1e37,    1e30,     1e20,         65536.0,      2147483648.0,
                             -2147483649.0,     150.0,        6.0,          0.5};

std::string plainNumber(ByteSource& bytes)
{
    char text[64];
    const int form = bytes.next() % 6;
    const int hi = bytes.next();
    const int lo = bytes.next();
    const int mantissa = static_cast<std::int16_t>((hi << 8) | lo);
    switch (form) {
    case 0:
        std::snprintf(text, sizeof text, "%d", static_cast<std::int8_t>(lo));
        break;
    case 1:
        std::snprintf(text, sizeof text, "%.2f", mantissa / 100.0);
        break;
    case 2:
    case 3: {
        const int exponent = bytes.next() % 91 - 45;
        const char* format = form == 2 ? "%.6g" : "%.3e";
        std::snprintf(text, sizeof text, format, mantissa / 1000.0 * std::pow(10.0, exponent));
        break;
    }
    case 4:
        std::snprintf(text, sizeof text, "%.9g",
                      edgeValues[lo % (sizeof edgeValues / sizeof edgeValues[0])]);
        break;
    default: {
        const std::uint32_t big = (static_cast<std::uint32_t>(hi) << 24) |
                                  (static_cast<std::uint32_t>(lo) << 16) |
                                  (static_cast<std::uint32_t>(bytes.next()) << 8) | bytes.next();
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(static_cast<std::int32_t>(big)));
        break;
    }
    }
    return text;
}

// Up to 47 bytes straight from the stream, none of them zero.
std::string rawText(ByteSource& bytes)
{
    std::string text;
    const int length = bytes.next() % 48;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t c = bytes.next();
        text += static_cast<char>(c ? c : ' ');
    }
    return text;
}

// A text for a numeric field: hostile, a plain number, or raw bytes.
std::string numberText(ByteSource& bytes)
{
    const std::uint8_t kind = bytes.next();
    if (kind < 96) {
        const auto& hostile = hostileTexts();
        return hostile[bytes.next() % hostile.size()];
    }
    if (kind < 232)
        return plainNumber(bytes);
    return rawText(bytes);
}

Fl_Widget* classButton(PlWindow* win, int index)
{
    Fl_Widget* const buttons[] = {win->kluokkaBtnA, win->kluokkaBtnB, win->kluokkaBtnC,
                                  win->kluokkaBtnD, win->kluokkaBtnE, win->kluokkaBtnF,
                                  win->pluokkaBtn1, win->pluokkaBtn2, win->pluokkaBtn3,
                                  win->pluokkaBtn4};
    return buttons[index % 10];
}

// Lets the toolkit take the window's pending events (the expose after an
// enlargement), then repaint what is damaged, as the event loop does after
// every callback.  Once the X server has answered a round trip it has done
// every request sent before and queued every event they bring, so what is
// then still unexposed gets no expose at all (a shrink, or an enlargement
// that shows no new pixel on the screen) and is repainted all the same.
// Nothing here depends on how soon the server answers.
void repaint(PlWindow* win)
{
    do {
        XSync(fl_display, False);
        Fl::check();
    } while (XPending(fl_display));
    if (Fl_X* x = Fl_X::i(win); x && x->wait_for_expose) {
        x->wait_for_expose = 0;
        win->redraw();
    }
    Fl::flush();
}

}  // namespace

const std::vector<std::string>& hostileTexts()
{
    static const std::vector<std::string> texts = {
        "",
        " ",
        "     ",
        "\t",
        "abc",
        "12,5",
        "1e3",
        "-0",
        "+0",
        "-",
        ".",
        "e5",
        "nan",
        "NaN",
        "-nan",
        "nan(0x7)",
        "inf",
        "-inf",
        "INFINITY",
        "1e39",
        "-1e39",
        "1e-50",
        "-1e-50",
        "1e38",
        "0x1p3",
        "0x1p200",
        "-0x1p-149",
        "3.4028236e38",
        "1.17549435e-38",
        "  7.25",
        "20",
        "19.9999999",
        "0",
        "1e-10",
        make300Digits(),
        "-" + make300Digits(),
        "0." + std::string(299, '0') + "1",
        makeGarbageLine(),
    };
    return texts;
}

void clickThroughWindow(PlWindow* win, Fl_Widget* target)
{
    Fl::e_x = target->x() + target->w() / 2;
    Fl::e_y = target->y() + target->h() / 2;
    Fl::e_x_root = win->x() + Fl::e_x;
    Fl::e_y_root = win->y() + Fl::e_y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, win);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, win);
}

// The window manager keeps the window at least as large as at start-up.
void resizeAndDraw(PlWindow* win, int w, int h)
{
    win->resize(win->x(), win->y(), std::max(w, 1234), std::max(h, 800));
    repaint(win);
    win->plWidget->redraw();
    Fl::flush();
}

namespace {

// The window holds the display's keyboard focus, as the window a designer
// types into does, whatever the pointer, other programs or the tests before
// did with it.  Without it, a field the driver focuses while a tooltip is up
// loses the focus at once: the toolkit raises a window that lacks the focus,
// which hides the tooltip, and hiding a window makes the toolkit take the
// focus from every widget when its windows have none.  The typed text then
// stays in a field that never commits it.  Whether a tooltip is up depends
// on where the pointer rests and on the clock (its delay), so on the load.
void holdKeyboardFocus(PlWindow* win)
{
    XSetInputFocus(fl_display, fl_xid(win), RevertToPointerRoot, CurrentTime);
    repaint(win);
}

}  // namespace

ActionDriver::ActionDriver(PlWindow* win) : win_(win)
{
    holdKeyboardFocus(win_);
}

void ActionDriver::restart()
{
    resizeAndDraw(win_, 1234, 800);
    // A road of one section again, the one in view.
    win_->session.open(Road{}, 0);
    win_->updateSectionBar();
    if (win_->btnCancel->active())
        clickThroughWindow(win_, win_->btnCancel);
    win_->kluokkaBtnA->setonly();
    win_->pluokkaBtn1->setonly();
    win_->kluokka = win_->kluokkaBtnA->luokka;
    win_->pluokka = win_->pluokkaBtn1->luokka;
    taytaKentat(win_);
    win_->startHistory();
    typed_.clear();
    everTyped_.clear();
    undoTyped_.clear();
    redoTyped_.clear();
    refilled_ = false;
    holdKeyboardFocus(win_);
}

std::string ActionDriver::step(ByteSource& bytes)
{
    refilled_ = false;
    undoBroken_.clear();
    std::string done;
    const RoadView before = win_->session.view();
    const unsigned long recordsBefore = win_->session.records();
    const TypedTexts typedBefore = typed_;
    const int kind = bytes.next() % 22;
    bool stepped = true;  // the action may have made a step of its own
    if (kind < 6)
        done = enterText(bytes);
    else if (kind < 9)
        done = pickMenu(bytes);
    else if (kind < 10)
        done = typeIntoChoice(bytes);
    else if (kind < 12)
        done = clickClass(bytes);
    else if (kind < 14)
        done = clickCancel();
    else if (kind < 15)
        done = resize(bytes);
    else if (kind < 16)
        done = enterUnchanged(bytes);
    else if (kind < 18)
        done = typeAndLeave(bytes, kind == 16);
    else if (kind < 20) {
        done = undoOrRedo(kind == 18);
        stepped = false;
    } else {
        done = sectionCommand(bytes);
    }
    if (refilled_)
        typed_.clear();
    win_->afterMouseEvent();  // as the event loop does after the menu's click
    if (stepped && win_->session.records() != recordsBefore) {
        undoTyped_.push_back(typedBefore);
        if (undoTyped_.size() > EditSession::kSteps)
            undoTyped_.erase(undoTyped_.begin());
        redoTyped_.clear();
        checkUndoRedo(before);
    }
    repaint(win_);
    ++actions_;
    return done;
}

void ActionDriver::checkUndoRedo(const RoadView& before)
{
    const RoadView after = win_->shownState();
    if (after != win_->session.view())
        return;  // typing still pending: no step of its own yet
    if (!win_->undoStep() || win_->shownState() != before)
        undoBroken_ = "undo did not restore the window before the action";
    else if (!win_->redoStep() || win_->shownState() != after)
        undoBroken_ = "redo did not restore the window after the action";
}

std::string ActionDriver::typeAndLeave(ByteSource& bytes, bool byTab)
{
    const auto fields = editableFields(win_);
    const std::size_t at = bytes.next() % fields.size();
    const auto& [name, field] = fields[at];
    // The click goes to another field: one in the field itself keeps typing.
    const auto& [otherName, other] = fields[(at + 1 + bytes.next() % (fields.size() - 1)) % fields.size()];
    const std::string text = numberText(bytes);
    Fl::focus(field);
    field->value(text.c_str());
    field->set_changed();
    if (byTab) {
        Fl::e_keysym = FL_Tab;
        Fl::e_text = const_cast<char*>("\t");
        Fl::e_length = 1;
        Fl::e_state = (bytes.next() & 1) ? FL_SHIFT : 0;
        Fl::handle(FL_KEYBOARD, win_);
        Fl::e_state = 0;
        return "type " + quoted(text.c_str()) + " in " + name + ", Tab";
    }
    clickThroughWindow(win_, other);
    return "type " + quoted(text.c_str()) + " in " + name + ", click in " + otherName;
}

std::string ActionDriver::undoOrRedo(bool undo)
{
    Fl::e_keysym = undo ? 'z' : 'y';
    Fl::e_text = const_cast<char*>(undo ? "\x1a" : "\x19");
    Fl::e_length = 1;
    Fl::e_state = FL_CTRL;
    const RoadView was = win_->session.view();
    Fl::handle(FL_KEYBOARD, win_);
    Fl::e_state = 0;
    if (win_->session.view() != was) {
        // The typed texts of the state brought back.
        std::vector<TypedTexts>& from = undo ? undoTyped_ : redoTyped_;
        std::vector<TypedTexts>& to = undo ? redoTyped_ : undoTyped_;
        to.push_back(typed_);
        if (!from.empty()) {
            typed_ = from.back();
            from.pop_back();
        }
    }
    return undo ? "Ctrl+Z" : "Ctrl+Y";
}

void ActionDriver::retypedAfterSwitch()
{
    typed_.clear();
    for (const auto& [name, choice] : choiceFields(win_)) {
        const auto typed = everTyped_.find(choice);
        if (typed != everTyped_.end() && typed->second.count(choice->value()))
            typed_[choice] = choice->value();
    }
}

std::string ActionDriver::sectionCommand(ByteSource& bytes)
{
    const int sections = static_cast<int>(win_->session.road().sections.size());
    std::string done;
    switch (bytes.next() % 7) {
    case 0:
        if (bytes.next() % 2) {
            clickThroughWindow(win_, win_->btnNewSection);
            done = "click \"Uusi tieosa\"";
        } else {
            // "Jaa tieosa…" at a point along the section (its ends refused).
            const Road road = win_->shownRoad();
            const RoadSection& s = road.sections[static_cast<size_t>(
                std::clamp(win_->session.section(), 0, static_cast<int>(road.sections.size()) - 1))];
            const double at = s.start + sectionLength(s) * (bytes.next() % 11) / 10.0;
            divideCurrentSection(win_, at);
            done = "divide the section at " + std::to_string(at);
        }
        break;
    case 1: {
        const int i = bytes.next() % std::max(sections, 1);
        win_->sectionChoice->picked(&win_->sectionChoice->menu()[i]);
        done = "pick section " + std::to_string(i + 1);
        break;
    }
    case 2:
        deleteCurrentSectionAnswered(win_);
        done = "\"Poista tieosa\", answered \"Poista\"";
        break;
    case 3: {
        const std::string name = bytes.next() % 2 ? rawText(bytes) : std::string("Osa");
        const double start = static_cast<double>(static_cast<int>(bytes.next()) - 64) * 12.5;
        editSection(win_, name, start);
        done = "section named " + quoted(name.c_str()) + ", starting at " + std::to_string(start);
        break;
    }
    case 4: {
        const std::string text = rawText(bytes);
        editRoadDetails(win_, text, "Tilaaja", std::to_string(bytes.next()));
        done = "road's designer " + quoted(text.c_str());
        break;
    }
    default: {
        SummaryDialog* dialog = openSummaryDialog(win_);
        // Amounts only: a text that is none would stop here at the dialog's alert.
        static const char* const amounts[] = {"12,5", "0", "40", "", "25.5", " 7 ", "1e3"};
        const std::string text = amounts[bytes.next() % 7];
        if (bytes.next() % 2 && !dialog->materials.empty()) {
            const std::size_t line = bytes.next() % dialog->materials.size();
            dialog->materials[line].price->value(text.c_str());
            dialog->materials[line].price->do_callback();
            done = "unit price " + quoted(text.c_str()) + " of " + quoted(dialog->materials[line].material.c_str());
        } else {
            // An empty VAT rate is none: "24" instead.
            dialog->vatPercent->value(text.empty() ? "24" : text.c_str());
            dialog->vatPercent->do_callback();
            done = "VAT rate " + quoted(text.c_str());
        }
        dialog->hide();
        delete dialog;
        break;
    }
    }
    retypedAfterSwitch();
    return "section: " + done;
}

std::string ActionDriver::enterText(ByteSource& bytes)
{
    const auto fields = editableFields(win_);
    const auto& [name, field] = fields[bytes.next() % fields.size()];
    const std::string text = numberText(bytes);
    field->value(text.c_str());
    field->set_changed();
    field->do_callback();
    return "Enter " + quoted(text.c_str()) + " in " + name;
}

std::string ActionDriver::enterUnchanged(ByteSource& bytes)
{
    const auto fields = editableFields(win_);
    const auto& [name, field] = fields[bytes.next() % fields.size()];
    field->do_callback();
    return std::string("Enter in ") + name + " as it stands, " + quoted(field->value());
}

std::string ActionDriver::pickMenu(ByteSource& bytes)
{
    const auto choices = choiceFields(win_);
    const auto& [name, choice] = choices[bytes.next() % choices.size()];
    Fl_Menu_Button* menu = choice->menubutton();
    const int items = menu->size() - 1;
    const int index = bytes.next() % items;
    const Fl_Menu_Item* item = &menu->menu()[index];
    menu->picked(item);
    return "pick " + quoted(item->label()) + " in " + name;
}

std::string ActionDriver::typeIntoChoice(ByteSource& bytes)
{
    const auto choices = choiceFields(win_);
    const auto& [name, choice] = choices[bytes.next() % choices.size()];
    std::string text;
    const std::uint8_t kind = bytes.next();
    if (kind < 128) {
        // A label of any menu, its own or another row's.
        const auto& other = choices[kind % choices.size()].second;
        const Fl_Menu_Button* menu = other->menubutton();
        text = menu->menu()[bytes.next() % (menu->size() - 1)].label();
    } else if (kind < 224) {
        const auto& hostile = hostileTexts();
        text = hostile[bytes.next() % hostile.size()];
    } else {
        text = rawText(bytes);
    }
    typed_[choice] = text;
    everTyped_[choice].insert(text);
    choice->input()->value(text.c_str());
    choice->input()->set_changed();
    choice->input()->do_callback();
    // The designer typed with the focus in the entry and goes on elsewhere:
    // leaving it commits what Enter did not.
    win_->commitPendingEdit(choice->input());
    return "type " + quoted(text.c_str()) + " into " + name + " and Enter";
}

namespace {

// The middle of the widget, where the click lands, is inside the window as
// it is now sized: otherwise the designer cannot click it.
bool withinWindow(PlWindow* win, Fl_Widget* target)
{
    const int x = target->x() + target->w() / 2;
    const int y = target->y() + target->h() / 2;
    return x >= 0 && y >= 0 && x < win->w() && y < win->h();
}

}  // namespace

std::string ActionDriver::clickClass(ByteSource& bytes)
{
    auto* button = static_cast<Fl_Button*>(classButton(win_, bytes.next()));
    const bool active = button->active_r() != 0;
    const bool within = withinWindow(win_, button);
    // A click on another button of an active group chooses a new class.
    refilled_ = active && within && !button->value();
    clickThroughWindow(win_, button);
    std::string label = button->label();
    label.erase(0, label.find_first_not_of(' '));
    return "click class " + label + (active ? "" : " (inactive)") +
           (within ? "" : " (outside the window)");
}

std::string ActionDriver::clickCancel()
{
    const bool active = win_->btnCancel->active_r() != 0;
    const bool within = withinWindow(win_, win_->btnCancel);
    refilled_ = active && within;
    clickThroughWindow(win_, win_->btnCancel);
    return std::string("click \"Peruuta muutokset\"") + (active ? "" : " (inactive)") +
           (within ? "" : " (outside the window)");
}

std::string ActionDriver::resize(ByteSource& bytes)
{
    static const int sizes[][2] = {{1234, 800}, {1, 1},    {60, 40},   {400, 300},
                                   {1234, 320}, {800, 1200}, {2600, 700}, {300, 1600}};
    int w, h;
    const std::uint8_t kind = bytes.next();
    if (kind < 128) {
        const auto& s = sizes[kind % 8];
        w = s[0];
        h = s[1];
    } else {
        w = 1 + ((bytes.next() << 8) | bytes.next()) % 2600;
        h = 1 + ((bytes.next() << 8) | bytes.next()) % 1600;
    }
    resizeAndDraw(win_, w, h);
    return "resize to " + std::to_string(w) + "x" + std::to_string(h) + " and draw";
}

std::string checkAfter(const ActionDriver& driver, PlWindow* win)
{
    if (!driver.undoBroken().empty())
        return driver.undoBroken();
    std::string broken = checkWindow(win, driver.typed());
    if (broken.empty() && driver.refilled())
        broken = checkMatchesFreshFill(win);
    return broken;
}
