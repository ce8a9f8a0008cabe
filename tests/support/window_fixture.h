// Test support: the real window as the program starts it (startRuvelko: built,
// shown, classes A and 1 filled), refilled for other pairs of classes, and
// the user's actions on it (fields, menus, clicks, keys) through the
// toolkit's own paths.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "layer.h"
#include "main.h"

// The window of the program's own start-up, classes A and 1 filled; the
// fixture of every test of the shown window.  Once it is deleted, the
// toolkit takes the events still queued for it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { win = startRuvelko(); }
    void TearDown() override
    {
        delete win;
        win = nullptr;
        Fl::check();
    }

    // The table filled for another pair of classes, as a class change does.
    void fill(int kluokka, int pluokka)
    {
        win->kluokka = kluokka;
        win->pluokka = pluokka;
        taytaKentat(win);
    }

    PlWindow* win = nullptr;
};

// The text a field shows.
inline std::string shown(const Fl_Input* field)
{
    return field->value();
}
inline std::string shown(const Fl_Input_Choice* choice)
{
    return choice->value();
}

// The user types `text` into a numeric field and presses Enter.
inline void enter(PP_Input* field, const char* text)
{
    field->value(text);
    field->set_changed();
    field->do_callback();
}

// The user presses Enter in a numeric field without changing it.
inline void enter(PP_Input* field)
{
    field->do_callback();
}

// The user picks item `index` from the choice's drop-down menu.
inline void pick(PP_Input_Choice* choice, int index)
{
    Fl_Menu_Button* menu = choice->menubutton();
    menu->picked(&menu->menu()[index]);
}

// The user types `text` into the entry part of a choice and presses Enter.
inline void typeInto(PP_Input_Choice* choice, const char* text)
{
    choice->input()->value(text);
    choice->input()->set_changed();
    choice->input()->do_callback();
}

// A mouse click in the middle of a widget, dispatched by the toolkit through
// the window as a real press and release: an inactive widget gets nothing.
inline void click(Fl_Widget* widget)
{
    Fl_Window* window = widget->window();
    Fl::e_x = widget->x() + widget->w() / 2;
    Fl::e_y = widget->y() + widget->h() / 2;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
}

// One key pressed in the window, as the display hands it over: to the
// widget with the focus first, then to its parents.
inline void pressKey(Fl_Window* win, int keysym, const char* text = "", int state = 0)
{
    Fl::e_keysym = keysym;
    Fl::e_text = const_cast<char*>(text);
    Fl::e_length = static_cast<int>(std::strlen(text));
    Fl::e_state = state;
    Fl::handle(FL_KEYBOARD, win);
    Fl::e_state = 0;
}
