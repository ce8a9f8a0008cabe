// The editing keys, the keys of the band's menus, the commands' shortcuts
// before a field's own keys, and the commit of a field left, for the main
// window: every event passes here before the toolkit hands it to a widget.
#include "edit_commands.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Window.H>

#include "PlWindow.h"

namespace {

const int kIsoLeftTab = 0xfe20;  // Shift+Tab as the display reports it

// The entry field with the keyboard focus in `win`, or null.
Fl_Input_* focusedField(PlWindow* win)
{
    Fl_Widget* focused = Fl::focus();
    if (!focused || !win->contains(focused))
        return nullptr;
    auto* field = dynamic_cast<Fl_Input_*>(focused);
    return field && !field->readonly() ? field : nullptr;
}

// The widget a click in the focused field's own box goes to: the field, or
// for a choice's entry the whole choice with its menu button.
Fl_Widget* fieldBox(Fl_Widget* field)
{
    Fl_Group* parent = field->parent();
    return dynamic_cast<Fl_Input_Choice*>(parent) ? static_cast<Fl_Widget*>(parent) : field;
}

// True when the key event is the key `letter` with Ctrl (and Shift as asked).
bool ctrlKey(int letter, bool shift)
{
    return Fl::event_state(FL_CTRL) && !Fl::event_state(FL_ALT) &&
           (Fl::event_state(FL_SHIFT) != 0) == shift &&
           (Fl::event_key() == letter || Fl::event_key() == letter - 'a' + 'A');
}

// Keys that act on the design rather than on the focused field's text.
bool editKey(PlWindow* win)
{
    if (ctrlKey('z', false)) {
        win->undoKey();
        return true;
    }
    if (ctrlKey('z', true) || ctrlKey('y', false)) {
        win->redoStep();
        return true;
    }
    if (ctrlKey('n', false) && win->btnNew && win->btnNew->active()) {
        win->btnNew->do_callback();
        return true;
    }
    return false;
}

// A key with Ctrl or Alt pressed in a text field goes to the window's
// commands first (Ctrl+L, Ctrl+E…): only a key no command takes reaches the
// field, which would otherwise type some of them as control characters.
bool commandKeyInField(PlWindow* win, Fl_Window* window)
{
    if (!focusedField(win) || !Fl::event_state(FL_CTRL | FL_ALT | FL_META))
        return false;
    return Fl::handle_(FL_SHORTCUT, window) != 0;
}

bool altKey(int letter)
{
    return Fl::event_state(FL_ALT) && !Fl::event_state(FL_CTRL) &&
           (Fl::event_key() == letter || Fl::event_key() == letter - 'a' + 'A');
}

// The band's two menus have no shortcut of their own: Alt+T pops up the
// road's menu and Ctrl+G the list of the sections, to be worked with the
// arrow keys and Enter as with the mouse.
bool menuKey(PlWindow* win)
{
    if (altKey('t') && win->roadMenu && win->roadMenu->active_r()) {
        win->commitPendingEdit();
        win->roadMenu->popup();
        return true;
    }
    Fl_Choice* sections = win->sectionChoice;
    if (ctrlKey('g', false) && sections && sections->active_r() && sections->menu()) {
        win->commitPendingEdit();
        const Fl_Menu_Item* item =
            sections->menu()->pulldown(sections->x(), sections->y(), sections->w(), sections->h(),
                                       sections->mvalue(), sections);
        if (item && !item->submenu())
            sections->picked(item);
        return true;
    }
    return false;
}

int dispatch(int event, Fl_Window* window)
{
    auto* win = window ? dynamic_cast<PlWindow*>(window) : nullptr;
    if (!win || Fl::modal())
        return Fl::handle_(event, window);
    if (event == FL_KEYBOARD) {
        if (editKey(win) || menuKey(win) || commandKeyInField(win, window)) {
            win->settleStep();
            return 1;
        }
        const int key = Fl::event_key();
        if (key == FL_Tab || key == kIsoLeftTab)
            win->commitPendingEdit();
    } else if (event == FL_PUSH) {
        // A click anywhere but in the field being edited commits it first.
        Fl_Input_* field = focusedField(win);
        if (field && !Fl::event_inside(fieldBox(field)))
            win->commitPendingEdit();
    }
    const int used = Fl::handle_(event, window);
    if (event == FL_PUSH || event == FL_RELEASE)
        win->afterMouseEvent();
    else
        win->settleStep();
    if ((event == FL_KEYBOARD || event == FL_PASTE) && focusedField(win))
        win->refreshUnsavedMark();
    return used;
}

}  // namespace

void setUpEditCommands()
{
    static bool once = false;
    if (once)
        return;
    once = true;
    Fl::event_dispatch(dispatch);
}
