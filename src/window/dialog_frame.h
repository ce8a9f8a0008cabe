// What every dialog of the window shares: where it opens over the main
// window, how it closes (the close box and Escape cancel it), the OK and
// "Peruuta" pair, reading a chainage typed in a field, and the alerts of a
// text that is no number or chainage.
#pragma once

#include <FL/Fl_Window.H>

#include <string>

class Fl_Button;
class Fl_Input;
class Fl_Return_Button;
class Fl_Widget;
class PlWindow;

// Closes the dialog the widget is in (or the dialog itself): hidden, and
// deleted once the event is over.  A callback of "Sulje", "Peruuta", the
// close box and Escape.
void closeDialog(Fl_Widget* w, void* = nullptr);
// Hides the dialog the widget is in (or the dialog itself): a dialog kept
// for its next showing.
void hideDialog(Fl_Widget* w, void* = nullptr);

// Ends the dialog's children; the close box and Escape run `close`; the
// dialog is modal.
void finishDialog(Fl_Window* dialog, Fl_Callback* close = closeDialog);

// Shows the dialog across the middle of the main window, its top `top`
// pixels below the main window's.
void showOver(const Fl_Window* main, Fl_Window* dialog, int top);

// "OK" (Enter) and "Peruuta" side by side, "Peruuta" at the right edge of a
// dialog `dialogW` wide less `margin`, each `w` x `h` at `y`; "Peruuta"
// closes the dialog, "OK" runs `ok`.
struct OkCancel {
    Fl_Return_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;
};
OkCancel okCancelButtons(int dialogW, int margin, int y, int w, int h, Fl_Callback* ok);

// The chainage typed in the field, in metres; false after telling that
// `what` ("Alkupaalu") is no chainage.
bool chainageTyped(const Fl_Input* field, const char* what, double& metres);

// Tells that `what` ("ALV-prosentti") "text" is no number.
void alertNoNumber(const char* what, const char* text);
// Tells the text as it is (a reader's error naming its file and line).
void alertText(const std::string& text);

// The main window of a menu command, its pending edit committed first: what
// a command that opens a dialog or writes the design starts with.
PlWindow* committedWindow(void* data);
