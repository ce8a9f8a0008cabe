// The layer-type and material field, the report of an edit to the cancel
// button, the material default E-moduli and the reactions to layer-type and
// material choices.
#pragma once

#include <FL/Fl_Input_Choice.H>

class PlWindow;

// An entry field with a drop-down menu that knows its window.
class PP_Input_Choice : public Fl_Input_Choice {
public:
    PP_Input_Choice(int x, int y, int w, int h, const char* label, PlWindow* window);
    // The toolkit's handling; the focus leaving the entry commits its text.
    int handle(int event) override;

    char floatText[100];
    PlWindow* parWin;
};

// Marks an edit while changes are tracked: enables "Peruuta muutokset" and
// locks both class groups.
void testBtnCancel(PlWindow* window);

// Put the default E-modulus of the row's chosen material into its field.
void updateYMod1(PlWindow* window);
void updateYMod2(PlWindow* window);
void updateYMod3(PlWindow* window);
void updateYMod4(PlWindow* window);
// The subgrade modulus of the chosen soil for the season chosen in row 5.
void updateYMod5(PlWindow* window);

void callback_mater1(Fl_Widget* w, void* data);
void callback_mater2(Fl_Widget* w, void* data);
void callback_mater3(Fl_Widget* w, void* data);
void callback_mater4(Fl_Widget* w, void* data);
void callback_mater5(Fl_Widget* w, void* data);
void callback_layer1(Fl_Widget* w, void* data);
void callback_layer5(Fl_Widget* w, void* data);
// The layer type of rows 2-4: a pick changes nothing else, it is one step
// to undo; typed text is taken when the field is left.
void callback_layerPicked(Fl_Widget* w, void* data);
