// The entry point's module: layout metrics, the class radio button, window
// construction, the class and cancel callbacks, the bearing chain, the
// quantity-input callbacks and printing.
#pragma once

#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Widget.H>

class PlWindow;
class PP_Input;

// Layout metrics (pixels).  Base values first, then those derived from them;
// only the window build reads them.
extern const int width, height, grHeight, wdgWidth, wdgHeight;
extern const int iy0, winput, ix00, ix0, xwdg, hinput, winput_ch, winputLayer, winputLayer_ch,
    dix, diy, ywdg;

// A radio button standing for one bearing class or pavement class.
class PP_Round_Button : public Fl_Round_Button {
public:
    PP_Round_Button(int x, int y, int w, int h, const char* label);

    int luokka;
};

// Builds the whole window: scheme, window, visual, every widget, groups
// closed and the drawing made the only resizable part.
PlWindow* buildWindow();

// The one start-up path of the program, its tests, fuzzer and benchmark:
// builds the window, shows it, takes class A and pavement class 1 and fills
// the layer table for them.
PlWindow* startRuvelko();

void callbackBearing(Fl_Widget* w, void* data);
void callbackPLuokka(Fl_Widget* w, void* data);
void callbackCancel(Fl_Widget* w, void* data);
// A change of the design's name: unsaved, and the title follows.
void callbackKohde(Fl_Widget* w, void* data);

// The bearing at the top of a layer; caps and colours the modulus field.
float calculateBearing(float Ea, float E1, float h, PP_Input* ymodField);
void callback1(Fl_Widget* w, void* data);
void callback2(Fl_Widget* w, void* data);
void callback3(Fl_Widget* w, void* data);
void callback4(Fl_Widget* w, void* data);
void callback5(Fl_Widget* w, void* data);

void callbackVolumeCalc(Fl_Widget* w, void* data);
void callbackVolMassCoefChanged(Fl_Widget* w, void* data);
void callbackPavementWidthChanged(Fl_Widget* w, void* data);
void callbackDitchSlopeChanged(Fl_Widget* w, void* data);

void callbackPrint(Fl_Widget* w, void* data);
