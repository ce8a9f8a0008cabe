// The bearing measurement in the window: "Tuo kantavuusmittaus…" reads a
// measurement file and opens the dialog that shows its plot, the sectioning
// settings and the table of homogeneous sections, and "Luo tieosat" makes
// the road's sections of them.  The method is a choice; the designer's
// boundaries are typed or set on the plot (a click adds one, a drag moves
// it, a right click removes it), and a right click on a point leaves it out
// or takes it back.  "Kantavuusmittaus…" opens the dialog again
// on the measurement the road keeps.
#pragma once

#include <FL/Fl_Browser.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

#include "measurement_road.h"
#include "road.h"

class MeasurementPlot;
class PlWindow;

// The modal dialog, built once on first use and shown again for every
// measurement.  Every setting redraws the plot and refills the table as it
// is typed; a text that is no number in range is marked light red and the
// last good value stands.
class MeasurementDialog : public Fl_Double_Window {
public:
    explicit MeasurementDialog(PlWindow* win);

    // Shows `points` under `settings` (their values put into the fields).
    void showMeasurement(const std::vector<MeasurementPoint>& points, const SectioningSettings& settings);
    // Reads the fields, works the road out again (sectioning once) and shows it.
    void update();
    // What the plot's mouse does: on the designer's boundaries (the shown
    // ones become the designer's at the first change) and left-out points.
    void plotPicked();
    // The boundaries shown: the designer's, or else those the method found.
    std::vector<double> shownBoundaries() const;
    // "Luo tieosat": asks first when sections that exist would be lost
    // (more than one, a typed name or an edited design); then the window's
    // road gets the created sections, the measurement and the settings,
    // recorded as one undoable step, and the dialog closes.
    void createSections();

    PlWindow* const win;
    MeasurementPlot* plot = nullptr;
    Fl_Input *minLength = nullptr, *mergeShare = nullptr, *k = nullptr, *seasonFactor = nullptr,
                   *minBase = nullptr;
    Fl_Choice *pavementClass = nullptr, *method = nullptr;
    Fl_Input *boundaries = nullptr, *excluded = nullptr;  // chainage lists
    Fl_Browser* table = nullptr;
    Fl_Box* status = nullptr;
    Fl_Button *create = nullptr, *close = nullptr;

    std::vector<MeasurementPoint> points;
    std::vector<int> skippedLines;  // of the file's rows skipped for a missing reading
    SectioningSettings settings;  // as the fields last read
    MeasuredRoad measured;        // the road they give

private:
    // The boundaries as the field's text; the dialog updates.
    void putBoundaries(const std::vector<double>& b);
    std::string statusText_;
    std::string skippedText_;
    int dragged_ = -1;  // the boundary being dragged
};

// The window's dialog, built on first use; shows the road's own
// measurement when it has one.
MeasurementDialog* measurementDialog(PlWindow* win);

// Reads the measurement file at `path` and opens the dialog on it.  When the
// file cannot be used, an alert shows the reader's message, nothing changes
// and the result is null.
MeasurementDialog* importMeasurement(PlWindow* win, const std::string& path);

// The text of the table's row for one created section (tab-separated
// columns: chainage, count, mean, s, minimum, design value, base).
std::string measurementTableRow(const CreatedSection& c);

// The command in the band under the drawing: its two items, "Tuo
// kantavuusmittaus…" (the file chooser, then the dialog) and
// "Kantavuusmittaus…" (the dialog on the road's measurement; without one,
// the import).  data is the window.
void callbackImportMeasurement(Fl_Widget* w, void* data);
void callbackShowMeasurement(Fl_Widget* w, void* data);
