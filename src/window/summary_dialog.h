// The road's summary in the window ("Yhteenveto…", Ctrl+L): the sections
// table, the quantities of each material over all sections, the unit prices
// typed per material, the costs and the VAT.  The figures are the core's
// road summary of the road as shown; the dialog computes nothing itself.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

#include "road_summary.h"

class PlWindow;

// One material's line: its name, volume and mass, the unit price field and
// the cost.
struct MaterialLine {
    std::string material;
    Fl_Box* volume = nullptr;
    Fl_Box* mass = nullptr;
    Fl_Input* price = nullptr;
    Fl_Box* cost = nullptr;
};

// The summary's modal dialog, built when opened and deleted when closed.
class SummaryDialog : public Fl_Double_Window {
public:
    explicit SummaryDialog(PlWindow* win);

    PlWindow* const win;
    Fl_Browser* sections = nullptr;  // one line a section, red when it misses its target
    std::vector<MaterialLine> materials;
    Fl_Box* totalVolume = nullptr;
    Fl_Box* totalMass = nullptr;
    Fl_Box* totalCost = nullptr;      // without VAT
    Fl_Input* vatPercent = nullptr;   // "ALV %"
    Fl_Box* vat = nullptr;
    Fl_Box* totalWithVat = nullptr;
    Fl_Box* priceNote = nullptr;      // the materials without a price, the prices without a material
    Fl_Button* close = nullptr;

    // The figures of the road as the window shows it now.
    void refresh();
    // The summary the dialog shows.
    const RoadSummary& summary() const { return summary_; }

private:
    RoadSummary summary_;
    std::vector<std::string> sectionLines_;
};

// Opens the dialog over the window.
SummaryDialog* openSummaryDialog(PlWindow* win);

// A unit price typed into a material's line: a number (decimal comma
// allowed) sets it, an empty field clears it; anything else is refused with
// an alert and the field shows the price as it was.  True when the road
// changed.
bool enterUnitPrice(SummaryDialog* dialog, size_t line, const char* text);
// The VAT rate typed: a number of 0 or more.  True when the road changed.
bool enterVatPercent(SummaryDialog* dialog, const char* text);

// "Yhteenveto…"; data is the window.
void callbackSummary(Fl_Widget* w, void* data);
