// Test support: answers the modal dialogs the program opens (fl_alert,
// fl_choice, the file chooser) from inside their own loops, by clicking a
// button of the given label or closing a window of the given title, and
// keeps what each dialog said.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <string>
#include <utility>
#include <vector>

#include "window_fixture.h"

// Either every dialog is answered with one button, or the dialogs are
// answered in order, one step each.  A step names the button to click, or,
// as "close:TITLE", closes the window of that title as its close button
// would (the file chooser's cancel).  A dialog without the expected button is
// answered with its first visible button (or closed) and noted, so that a
// fault shows as a failure and never as a test that waits for ever; after
// the last step every window that comes up is closed unanswered and
// counted.  `beneath`, a window of the program's own that the dialogs open
// over (the main window, a modal dialog of the program's), is left alone.
class DialogAnswer {
public:
    // Every dialog answered with `button`.
    explicit DialogAnswer(std::string button = "", const Fl_Window* beneath = nullptr)
        : steps_{std::move(button)}, repeat_(true), beneath_(beneath)
    {
        Fl::add_timeout(kPoll, tick, this);
    }
    // The dialogs answered in the order of `steps`.
    DialogAnswer(std::vector<std::string> steps, const Fl_Window* beneath)
        : steps_(std::move(steps)), repeat_(false), beneath_(beneath)
    {
        Fl::add_timeout(kPoll, tick, this);
    }
    ~DialogAnswer() { Fl::remove_timeout(tick, this); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    int dialogs = 0;                 // dialogs answered
    std::string message;             // of the last dialog
    std::string buttons;             // its visible buttons' labels
    std::vector<std::string> seen;   // one line a dialog: its message and the answer
    int unexpected = 0;              // dialogs not answered as a step expected
    // Every step taken (never, when one button answers every dialog).
    bool done() const { return !repeat_ && next_ == steps_.size(); }

private:
    static constexpr double kPoll = 0.02;

    // Checked again and again while the program waits in a dialog's loop.
    // The next check is due before anything is clicked, so that a dialog
    // opened from the click's own callback is answered as well.
    static void tick(void* data)
    {
        Fl::repeat_timeout(kPoll, tick, data);
        static_cast<DialogAnswer*>(data)->answer();
    }

    const std::string* step() const
    {
        if (repeat_)
            return &steps_.front();
        return next_ < steps_.size() ? &steps_[next_] : nullptr;
    }

    void answer()
    {
        const std::string* expected = step();
        if (expected && expected->rfind("close:", 0) == 0) {
            const std::string title = expected->substr(6);
            for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
                if (w->shown() && w != beneath_ && w->label() && title == w->label()) {
                    taken("closed " + title);
                    w->do_callback();
                    return;
                }
        }
        Fl_Window* dialog = Fl::modal();
        if (!expected) {
            // After the last step: whatever comes up is closed, but for a
            // tooltip, which the pointer's place may bring at any time.
            for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
                if (w->shown() && w != beneath_ && !w->tooltip_window()) {
                    ++unexpected;
                    seen.push_back("closed unexpected " + std::string(w->label() ? w->label() : ""));
                    w->do_callback();
                    return;
                }
            return;
        }
        if (!dialog || !dialog->shown() || dialog == beneath_)
            return;
        const bool wantsButton = expected->rfind("close:", 0) != 0;
        message.clear();
        buttons.clear();
        Fl_Button* chosen = nullptr;
        for (int i = 0; i < dialog->children(); ++i) {
            Fl_Widget* child = dialog->child(i);
            auto* button = dynamic_cast<Fl_Button*>(child);
            const std::string label = child->label() ? child->label() : "";
            if (button && child->visible()) {
                buttons += "[" + label + "]";
                if (!chosen || (wantsButton && label == *expected))
                    chosen = button;
            } else if (!button && label.size() > message.size()) {
                message = label;
            }
        }
        const bool asExpected = wantsButton && chosen && chosen->label() == *expected;
        if (!asExpected) {
            buttons += " (answered without the expected button)";
            ++unexpected;
        }
        const std::string answer = chosen ? chosen->label() : "closed";
        ++dialogs;
        taken(message + " -> " + answer);
        if (chosen)
            click(chosen);
        else
            dialog->do_callback();
    }

    // A dialog answered: the line kept, the script one step on.
    void taken(const std::string& line)
    {
        seen.push_back(line);
        if (!repeat_)
            ++next_;
    }

    std::vector<std::string> steps_;
    bool repeat_;
    const Fl_Window* beneath_;
    std::size_t next_ = 0;
};
