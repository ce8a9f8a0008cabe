// Test support: answers the next modal FLTK dialog (fl_alert, fl_choice)
// from inside its own loop by clicking the button with the given label, and
// keeps the dialog's message.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <string>

#include "window_fixture.h"

// A dialog nobody expected is answered with its first visible button and
// noted; `beneath`, a modal window of the program's own that the dialog
// opens over, is left alone.
class DialogAnswer {
public:
    explicit DialogAnswer(std::string button = "", const Fl_Window* beneath = nullptr)
        : button_(std::move(button)), beneath_(beneath)
    {
        Fl::add_timeout(0.02, tick, this);
    }
    ~DialogAnswer() { Fl::remove_timeout(tick, this); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    int dialogs = 0;
    std::string message;  // of the last dialog
    std::string buttons;  // its visible buttons' labels

private:
    static void tick(void* data)
    {
        auto* self = static_cast<DialogAnswer*>(data);
        Fl_Window* dialog = Fl::modal();
        if (!dialog || !dialog->shown() || dialog == self->beneath_) {
            Fl::repeat_timeout(0.02, tick, data);
            return;
        }
        ++self->dialogs;
        self->message.clear();
        self->buttons.clear();
        Fl_Button* chosen = nullptr;
        for (int i = 0; i < dialog->children(); ++i) {
            Fl_Widget* child = dialog->child(i);
            auto* button = dynamic_cast<Fl_Button*>(child);
            const std::string label = child->label() ? child->label() : "";
            if (button && child->visible()) {
                self->buttons += "[" + label + "]";
                if (!chosen || label == self->button_)
                    chosen = button;
            } else if (!button && label.size() > self->message.size()) {
                self->message = label;
            }
        }
        if (self->button_.empty() || !chosen || chosen->label() != self->button_)
            self->buttons += " (answered without the expected button)";
        if (chosen)
            click(chosen);
        Fl::repeat_timeout(0.02, tick, data);
    }
    std::string button_;
    const Fl_Window* beneath_;
};
