// The measurement dialog: the plot of the measured bearing with the sections'
// boundaries, design values and target; the sectioning settings under it;
// the table of the sections and their bases; "Luo tieosat" and "Sulje"; the
// method, the designer's boundaries and left-out points typed or set on the plot.
#include "measurement_dialog.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PlWindow.h"
#include "dialog_frame.h"
#include "file_commands.h"
#include "measurement_file.h"
#include "measurement_plot.h"
#include "measurement_plot_view.h"
#include "number_text.h"
#include "road_sections.h"
#include "thickness_solver.h"

namespace {

const int kDialogW = 900;
const int kMargin = 10;
const int kPlotH = 300;
const int kFieldH = 24;
// Each band sits below the one above it, so the heights add up: settings at 10+300+26 = 336,
// station row at 386, table at 422, status at 618, buttons at 672, and the dialog is 672+24+10 =
// 706 pixels high.
const int kSettingsY = kMargin + kPlotH + 26;  // the fields; their labels above
const int kStationsY = kSettingsY + kFieldH + 26;  // method, boundaries, left-out points
const int kTableY = kStationsY + kFieldH + 12;
const int kTableH = 190;
const int kStatusY = kTableY + kTableH + 6;
const int kStatusH = 2 * kFieldH;  // the longest status wraps onto a second line
const int kButtonsY = kStatusY + kStatusH + 6;
const int kDialogH = kButtonsY + kFieldH + kMargin;
const int kButtonW = 110;

// The table's columns: chainage, n, mean, s, minimum, design value, base.
const int kColumnWidths[] = {170, 60, 110, 110, 110, 130, 120, 0};
// The "@b" prefixes make the heading cells bold in Fl_Browser, and the tabs split the cells to
// match the column_char set on the table.
const char* const kTableHead =
    "@bPaaluväli, m\t@bn\t@bKeskiarvo\t@bs\t@bMinimi\t@bMitoitusarvo\t@bKantava, mm";

// A pale red background marks a field whose text was refused.
const Fl_Color kBadValue = fl_rgb_color(255, 200, 200);
// A press this near a boundary's line takes that boundary, or a point.
const int kPickPixels = 5;
const char* const kPlotTooltip =
    "Napsautus: uusi raja.  Vedä rajaa: siirrä.  Oikea napsautus rajalla: poista; "
    "pisteellä: jätä pois tai ota takaisin.";

// There is only one dialog at a time; measurementDialog replaces it when another window asks for
// it.
MeasurementDialog* theDialog = nullptr;

// A setting field: its label above it; every change updates the dialog.
Fl_Input* settingField(int x, int w, const char* label)
{
    // The callback finds the dialog through w->window(), so a field only works when it is created
    // inside a MeasurementDialog, as the constructor does.
    auto* field = new Fl_Input(x, kSettingsY, w, kFieldH, label);
    field->align(FL_ALIGN_TOP_LEFT);
    field->when(FL_WHEN_CHANGED);
    field->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->update(); });
    return field;
}

void markField(Fl_Input* field, bool good)
{
    // The colour is changed and redrawn only when it differs, so typing in a good field causes no
    // redraw on each keystroke.
    const Fl_Color colour = good ? FL_BACKGROUND2_COLOR : kBadValue;
    if (field->color() != colour) {
        field->color(colour);
        field->redraw();
    }
}

// The field's text as a number in [least, most] (least excluded when
// `open`), a decimal comma allowed; marks the field when it is not.
bool readField(Fl_Input* field, double least, double most, bool open, double& value)
{
    double v = 0;
    // The value is written only when the text is good, so a refused entry leaves the previous
    // setting in force. For example, with open set and least 0, "0" is refused, while "0,5" is
    // read as 0.5.
    const bool good = readPlainNumber(field->value(), v, Sign::NonNegative) && v >= least && v <= most &&
                      !(open && v == least);
    markField(field, good);
    if (good)
        value = v;
    return good;
}

void putNumber(Fl_Input* field, double v)
{
    char buf[40];
    // With "%g", a share of 0.25 shown as a percent reads "25", not "25.000000".
    std::snprintf(buf, sizeof buf, "%g", v);
    field->value(buf);
}

std::string number(double v, const char* format = "%.1f")
{
    // One decimal by default; the chainage ends use "%.0f" so they show whole metres.
    char buf[40];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

std::string measurementTableRow(const CreatedSection& c)
{
    const HomogeneousSection& h = c.measured;
    // Each cell is separated by a tab to match the table's columns. A section that reaches no
    // target shows the base column as "ei saavuteta", drawn in FLTK colour 1 instead of a
    // thickness.
    return number(h.start, "%.0f") + "–" + number(h.end, "%.0f") + "\t" + std::to_string(h.count) + "\t" +
           number(h.mean) + "\t" + number(h.s) + "\t" + number(h.minimum) + "\t" + number(h.designValue) +
           "\t" + (c.reached ? std::to_string(c.baseThickness) : std::string("@C1ei saavuteta"));
}

MeasurementDialog::MeasurementDialog(PlWindow* window)
    : Fl_Double_Window(kDialogW, kDialogH, "Kantavuusmittaus"), win(window)
{
    // Every widget is made while this window is the open group, so each becomes its child; the
    // setting callbacks depend on that.
    plot = new MeasurementPlot(kMargin, kMargin, kDialogW - 2 * kMargin, kPlotH);
    int x = kMargin;
    minLength = settingField(x, 120, "Lyhin osuus, m");
    x += 120 + kMargin;
    mergeShare = settingField(x, 140, "Yhdistämisraja, %");
    x += 140 + kMargin;
    k = settingField(x, 90, "k");
    x += 90 + kMargin;
    seasonFactor = settingField(x, 140, "Vuodenaikakerroin");
    x += 140 + kMargin;
    pavementClass = new Fl_Choice(x, kSettingsY, 170, kFieldH, "Päällysrakenneluokka");
    pavementClass->align(FL_ALIGN_TOP_LEFT);
    // A menu item's "/" would start a submenu: escaped.
    for (const char* item : {"1 (80 MN\\/m², kevät)", "2 (60 MN\\/m², kevät)", "3 (60 MN\\/m², kesä)",
                             "4 (50 MN\\/m², kesä)"})
        pavementClass->add(item);
    pavementClass->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->update(); });
    x += 170 + kMargin;
    minBase = settingField(x, kDialogW - kMargin - x, "Kantava vähintään, mm");
    // The item order must match the indices that update() and showMeasurement() map: 0 is the
    // optimal split, 1 is cumulative differences.
    method = new Fl_Choice(kMargin, kStationsY, 200, kFieldH, "Menetelmä");
    method->align(FL_ALIGN_TOP_LEFT);
    method->add("Optimaalinen jako");         // SectioningMethod::Optimal
    method->add("Kumulatiiviset erotukset");  // SectioningMethod::CumulativeDifference
    method->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->update(); });
    x = kMargin + 200 + kMargin;
    boundaries = settingField(x, 400, "Suunnittelijan rajat, m tai km+m (tyhjä: menetelmän)");
    // settingField places every field on the settings row; this moves the station list fields down
    // to their own row.
    boundaries->resize(x, kStationsY, 400, kFieldH);
    x += 400 + kMargin;
    excluded = settingField(x, kDialogW - kMargin - x, "Pois jätetyt pisteet, paalut");
    excluded->resize(x, kStationsY, kDialogW - kMargin - x, kFieldH);
    plot->tooltip(kPlotTooltip);
    plot->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->plotPicked(); });

    table = new Fl_Browser(kMargin, kTableY, kDialogW - 2 * kMargin, kTableH);
    table->column_widths(kColumnWidths);
    table->column_char('\t');
    status = new Fl_Box(kMargin, kStatusY, kDialogW - 2 * kMargin, kStatusH);
    status->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP);
    create = new Fl_Button(kDialogW - 2 * (kButtonW + kMargin), kButtonsY, kButtonW, kFieldH, "Luo tieosat");
    create->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->createSections(); });
    close = new Fl_Button(kDialogW - kButtonW - kMargin, kButtonsY, kButtonW, kFieldH, "Sulje");
    close->callback(hideDialog);  // the dialog is kept for the measurement's next showing
    finishDialog(this, hideDialog);
}

void MeasurementDialog::showMeasurement(const std::vector<MeasurementPoint>& p, const SectioningSettings& s)
{
    // skippedLines must be set before this call, because it is read here for the status text;
    // importMeasurement fills it and callbackShowMeasurement clears it.
    points = p;
    // The points the file left out for a missing reading, told in the status line.
    skippedText_ = skippedLines.empty() ? std::string()
                                        : " (" + std::to_string(skippedLines.size()) +
                                              " ohitettu, kantavuus puuttuu: " + lineNumbersText(skippedLines) + ")";
    putNumber(minLength, s.minLength);
    putNumber(mergeShare, s.mergeShare * 100);
    putNumber(k, s.k);
    putNumber(seasonFactor, s.seasonFactor);
    putNumber(minBase, s.minBase);
    // A stored class outside 1-4 falls back to the first item, class 1.
    pavementClass->value(s.pluokka >= 1 && s.pluokka <= 4 ? s.pluokka - 1 : 0);
    method->value(s.method == SectioningMethod::CumulativeDifference ? 1 : 0);
    boundaries->value(stationListText(s.boundaries).c_str());
    excluded->value(stationListText(s.excluded).c_str());
    // The fields are filled before settings is replaced, and update() then reads them back. If the
    // text shown for a value does not read back as valid, the old value from s stays in force.
    settings = s;
    update();
}

void MeasurementDialog::update()
{
    // The share is stored as a fraction but edited as a percent. A refused field leaves share at
    // the old percent, so the value divided by 100 is unchanged.
    double share = settings.mergeShare * 100;
    // The results are combined with &= rather than &&, so every field is read and marked even
    // after one has failed.
    bool good = readField(minLength, 0, HUGE_VAL, false, settings.minLength);
    good &= readField(mergeShare, 0, 100, false, share);
    settings.mergeShare = share / 100;
    good &= readField(k, 0, HUGE_VAL, false, settings.k);
    good &= readField(seasonFactor, 0, HUGE_VAL, true, settings.seasonFactor);
    good &= readField(minBase, 0, kMaxSolvedThickness, false, settings.minBase);
    settings.pluokka = pavementClass->value() + 1;
    settings.method = method->value() == 1 ? SectioningMethod::CumulativeDifference : SectioningMethod::Optimal;
    // The station lists: read, then checked on the measurement together.
    SectioningSettings tried = settings;
    std::string bad;
    const bool boundariesRead = readStationList(boundaries->value(), tried.boundaries, bad);
    const bool excludedRead = readStationList(excluded->value(), tried.excluded, bad);
    const StationCheck check = checkDesignerStations(points, tried);
    markField(boundaries, boundariesRead && !(check.fault != StationFault::NoFault && check.boundary));
    markField(excluded, excludedRead && !(check.fault != StationFault::NoFault && !check.boundary));
    std::string stationFault;
    if (!boundariesRead || !excludedRead)
        stationFault = "\"" + bad + "\" ei ole paalu.";
    else if (check.fault != StationFault::NoFault)
        stationFault = stationFaultText(check) + ".";
    else
        settings = tried;

    // Sectioning is recomputed from all points on every change. The plot gets only the measured
    // parts of the sections.
    measured = roadFromMeasurement(points, settings);
    std::vector<HomogeneousSection> sections;
    for (const CreatedSection& c : measured.sections)
        sections.push_back(c.measured);
    plot->show(measurementPlotData(points, settings, std::move(sections)));

    table->clear();
    table->add(kTableHead);
    for (const CreatedSection& c : measured.sections)
        table->add(measurementTableRow(c).c_str());

    int missed = 0;
    for (const CreatedSection& c : measured.sections)
        missed += !c.reached;
    statusText_ = std::to_string(points.size()) + " mittauspistettä" + skippedText_ + ", " +
                  std::to_string(measured.sections.size()) + " tasalaatuista osuutta.";
    if (missed)
        statusText_ += "  " + std::to_string(missed) + " osuutta ei saavuta tavoitetta " +
                       std::to_string(kMaxSolvedThickness) + " mm:n kantavallakaan kerroksella.";
    if (!good)
        statusText_ += "  Punaisella merkitty arvo ei kelpaa; edellinen arvo on voimassa.";
    if (!stationFault.empty())
        statusText_ += "  " + stationFault + " Edelliset rajat ovat voimassa.";
    status->label(statusText_.c_str());
    // The status turns red on any problem: an unreached target, a refused field or a station
    // fault.
    status->labelcolor(missed || !good || !stationFault.empty() ? FL_RED : FL_FOREGROUND_COLOR);
    status->redraw();
    // There is nothing to create without sections.
    if (measured.sections.empty())
        create->deactivate();
    else
        create->activate();
}

std::vector<double> MeasurementDialog::shownBoundaries() const
{
    // The designer's list is used when there is one. Otherwise the method's boundaries are the
    // start of every section but the first; for sections starting at 0, 400 and 900 this gives
    // {400, 900}.
    if (!settings.boundaries.empty())
        return settings.boundaries;
    std::vector<double> out;
    for (std::size_t i = 1; i < measured.sections.size(); ++i)
        out.push_back(measured.sections[i].measured.start);
    return out;
}

void MeasurementDialog::putBoundaries(const std::vector<double>& b)
{
    boundaries->value(stationListText(b).c_str());
    update();
}

void MeasurementDialog::plotPicked()
{
    const MeasurementPlot::Pick& p = plot->pick();
    std::vector<double> b = shownBoundaries();
    // The loop does not stop at the first match, so when two boundaries lie within kPickPixels of
    // the press, the later one is taken.
    int near = -1;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::fabs(plot->pixelOf(b[i]) - p.x) <= kPickPixels)
            near = static_cast<int>(i);
    // Every station set from the plot is rounded to a whole metre.
    const double station = std::round(p.station);  // a whole metre
    // A release ends any drag.
    if (p.event == FL_RELEASE) {
        dragged_ = -1;
        return;
    }
    if (p.event == FL_DRAG) {
        if (dragged_ < 0 || dragged_ >= static_cast<int>(b.size()))
            return;
        // Between its neighbours, so the order stays.
        const double low = dragged_ > 0 ? b[dragged_ - 1] : -HUGE_VAL;
        // For example, with b = {400, 900} and boundary 0 dragged, low is minus infinity and high
        // is 900, so a drag to 950 is ignored.
        const double high = dragged_ + 1 < static_cast<int>(b.size()) ? b[dragged_ + 1] : HUGE_VAL;
        if (station > low && station < high && station != b[dragged_]) {
            b[dragged_] = station;
            putBoundaries(b);
        }
        return;
    }
    if (p.button == FL_LEFT_MOUSE) {
        // A left press on a boundary starts dragging it. Elsewhere it inserts a new boundary in
        // sorted order and then drags that one.
        dragged_ = near;
        if (near >= 0)
            return;
        b.insert(std::upper_bound(b.begin(), b.end(), station), station);
        putBoundaries(b);
        dragged_ = static_cast<int>(std::find(b.begin(), b.end(), station) - b.begin());
        if (settings.boundaries != b)
            dragged_ = -1;  // refused: it is not inside the measured range
        return;
    }
    if (p.button != FL_RIGHT_MOUSE)
        return;
    // A right press on a boundary removes it. Elsewhere it toggles whether the nearest point is
    // left out.
    if (near >= 0) {
        b.erase(b.begin() + near);
        putBoundaries(b);
        return;
    }
    // The point nearest the pointer, when it is near enough: out, or back in.
    const MeasurementPoint* nearest = nullptr;
    // The limit is set half a pixel past kPickPixels so a point exactly 5 pixels away still
    // counts. The strict < keeps the first of several points that are equally near.
    double best = kPickPixels + 0.5;
    for (const MeasurementPoint& q : points) {
        const double d = std::fabs(plot->pixelOf(q.station) - p.x);
        if (d < best) {
            best = d;
            nearest = &q;
        }
    }
    if (!nearest)
        return;
    std::vector<double> out = settings.excluded;
    // A point counts as already left out when a listed station is within kStationTolerance of it,
    // so the list need not hold the exact station.
    const auto at = std::find_if(out.begin(), out.end(),
                                 [&](double e) { return std::fabs(e - nearest->station) <= kStationTolerance; });
    if (at != out.end())
        out.erase(at);
    else
        out.insert(std::upper_bound(out.begin(), out.end(), nearest->station), nearest->station);
    excluded->value(stationListText(out).c_str());
    update();
}

void MeasurementDialog::createSections()
{
    if (measured.sections.empty())
        return;
    // Sections that exist are replaced only when the designer says so,
    // told what is lost; "Peruuta" (or Escape) keeps them and the dialog.
    const std::string question =
        replaceSectionsQuestion(win->shownRoad(), static_cast<int>(measured.road.sections.size()));
    // An empty question means no existing sections would be lost, so nothing is asked. fl_choice
    // returns 1 only for "Korvaa"; "Peruuta" and Escape return otherwise.
    if (!question.empty() && fl_choice("%s", "Peruuta", "Korvaa", nullptr, question.c_str()) != 1)
        return;
    hide();
    // This commits a value still being typed in the main window before the road is replaced.
    win->commitPendingEdit();
    // The whole import is one step back.
    win->session.change([this](Road& r, int& section) {
        // The new sections, the points and the settings replace the road's own in one change, and
        // the first new section becomes the shown one.
        r.sections = measured.road.sections;
        r.measurement = points;
        r.sectioning = settings;
        section = 0;
    });
    win->showSession();
    win->stepShown();
}

MeasurementDialog* measurementDialog(PlWindow* win)
{
    // The dialog is kept, with its settings, while the same window asks for it. A request from
    // another window deletes it and builds a new one.
    if (!theDialog || theDialog->win != win) {
        delete theDialog;
        theDialog = new MeasurementDialog(win);
    }
    return theDialog;
}

namespace {

// Near the main window's top: the plot is tall.
const int kDialogTop = 40;

}  // namespace

MeasurementDialog* importMeasurement(PlWindow* win, const std::string& path)
{
    std::vector<MeasurementPoint> points;
    std::vector<int> skipped;
    std::string error;
    // If the file cannot be read, its error is shown and no dialog opens.
    if (!readMeasurementFile(path, points, error, &skipped)) {
        alertText(error);
        return nullptr;
    }
    MeasurementDialog* dialog = measurementDialog(win);
    dialog->skippedLines = skipped;
    // A new measurement starts from the road's stored sectioning settings. Only when the road has
    // no measurement yet does it take the pavement class shown in the window.
    SectioningSettings settings = win->session.road().sectioning;
    if (win->session.road().measurement.empty())
        settings.pluokka = win->pluokka;  // a new measurement starts from the class shown
    dialog->showMeasurement(points, settings);
    showOver(win, dialog, kDialogTop);
    return dialog;
}

void callbackImportMeasurement(Fl_Widget*, void* data)
{
    PlWindow* win = committedWindow(data);  // the dialog reads the road as committed
    const std::string path =
        chooseFile(win, "Tuo kantavuusmittaus", "Kantavuusmittaus (CSV)\t*.csv", false);
    if (!path.empty())
        importMeasurement(win, path);
}

void callbackShowMeasurement(Fl_Widget* w, void* data)
{
    PlWindow* win = committedWindow(data);
    // When the road has no measurement, showing one turns into importing one.
    if (win->session.road().measurement.empty()) {
        callbackImportMeasurement(w, data);
        return;
    }
    MeasurementDialog* dialog = measurementDialog(win);
    // The stored measurement has no skipped lines to report, so the list from an earlier import is
    // cleared.
    dialog->skippedLines.clear();
    dialog->showMeasurement(win->session.road().measurement, win->session.road().sectioning);
    showOver(win, dialog, kDialogTop);
}
