// Test support: keys typed into a shown window as the display hands them
// over, and a field made ready to be typed over.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Window.H>

#include <string>

#include "window_fixture.h"

// Each byte of an ASCII text as one key pressed in the window.
inline void typeKeys(Fl_Window* win, const std::string& text)
{
    for (char c : text) {
        const char typed[2] = {c, '\0'};
        pressKey(win, static_cast<unsigned char>(c), typed);
    }
}

// The designer moves into a field and selects all of its text, ready to
// type over it.
inline void focusAndSelectAll(Fl_Input_* field)
{
    Fl::focus(field);
    field->position(field->size(), 0);
}
