// The dialogs' shared frame: closing, placing, the OK/"Peruuta" pair and
// the alerts of a mistyped field.
#include "dialog_frame.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>

#include "PlWindow.h"
#include "road_summary.h"

namespace {

// The dialog a widget belongs to: a window is its own dialog, and any other widget gives the
// window that holds it.
Fl_Window* dialogOf(Fl_Widget* w)
{
    return w->as_window() ? w->as_window() : w->window();
}

}  // namespace

void closeDialog(Fl_Widget* w, void*)
{
    Fl_Window* dialog = dialogOf(w);
    dialog->hide();
    // Deleting later, not at once, lets the callback that called this return before the widget it
    // runs on is freed.
    Fl::delete_widget(dialog);
}

void hideDialog(Fl_Widget* w, void*)
{
    dialogOf(w)->hide();
}

void finishDialog(Fl_Window* dialog, Fl_Callback* close)
{
    dialog->end();
    dialog->callback(close);  // the close box and Escape
    dialog->set_modal();
}

void showOver(const Fl_Window* main, Fl_Window* dialog, int top)
{
    // Centred across the main window: a 600-wide main window at x 100 with a 400-wide dialog gives
    // x = 100 + 100 = 200.
    dialog->position(main->x() + (main->w() - dialog->w()) / 2, main->y() + top);
    dialog->show();
}

OkCancel okCancelButtons(int dialogW, int margin, int y, int w, int h, Fl_Callback* ok)
{
    OkCancel pair;
    pair.cancel = new Fl_Button(dialogW - margin - w, y, w, h, "Peruuta");
    pair.cancel->callback(closeDialog);
    // With dialogW 400, margin 10 and w 80, "Peruuta" sits at x 310 and OK at x 220, one margin
    // apart.
    pair.ok = new Fl_Return_Button(dialogW - 2 * (margin + w), y, w, h, "OK");
    pair.ok->callback(ok);
    return pair;
}

bool chainageTyped(const Fl_Input* field, const char* what, double& metres)
{
    if (readChainage(field->value(), metres))
        return true;
    fl_alert("%s \"%s\" ei ole paalulukema (esim. 800 tai 0+800).", what, field->value());
    return false;
}

void alertNoNumber(const char* what, const char* text)
{
    fl_alert("%s \"%s\" ei ole luku.", what, text);
}

void alertText(const std::string& text)
{
    // Passing the text through "%s" keeps any percent sign in it from being read as a format.
    fl_alert("%s", text.c_str());
}

PlWindow* committedWindow(void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    // Committing first means an edit still being typed is part of the design the command reads.
    win->commitPendingEdit();
    return win;
}
