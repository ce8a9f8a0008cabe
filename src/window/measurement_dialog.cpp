// The measurement dialog: the plot of the measured bearing with the sections'
// boundaries, design values and target; the sectioning settings under it;
// the table of the sections and their bases; "Luo tieosat" and "Sulje".
#include "measurement_dialog.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PlWindow.h"
#include "file_commands.h"
#include "measurement_file.h"
#include "measurement_plot.h"
#include "measurement_plot_view.h"
#include "thickness_solver.h"

namespace {

const int kDialogW = 900;
const int kMargin = 10;
const int kPlotH = 300;
const int kFieldH = 24;
const int kSettingsY = kMargin + kPlotH + 26;  // the fields; their labels above
const int kTableY = kSettingsY + kFieldH + 12;
const int kTableH = 190;
const int kStatusY = kTableY + kTableH + 6;
const int kButtonsY = kStatusY + kFieldH + 6;
const int kDialogH = kButtonsY + kFieldH + kMargin;
const int kButtonW = 110;

// The table's columns: chainage, n, mean, s, minimum, design value, base.
const int kColumnWidths[] = {170, 60, 110, 110, 110, 130, 120, 0};
const char* const kTableHead =
    "@bPaaluväli, m\t@bn\t@bKeskiarvo\t@bs\t@bMinimi\t@bMitoitusarvo\t@bKantava, mm";

const Fl_Color kBadValue = fl_rgb_color(255, 200, 200);

MeasurementDialog* theDialog = nullptr;

// A setting field: its label above it; every change updates the dialog.
Fl_Input* settingField(int x, int w, const char* label)
{
    auto* field = new Fl_Input(x, kSettingsY, w, kFieldH, label);
    field->align(FL_ALIGN_TOP_LEFT);
    field->when(FL_WHEN_CHANGED);
    field->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->update(); });
    return field;
}

// The field's text as a number in [least, most] (least excluded when
// `open`), a decimal comma allowed; marks the field when it is not.
bool readField(Fl_Input* field, double least, double most, bool open, double& value)
{
    std::string text = field->value();
    for (char& c : text)
        if (c == ',')
            c = '.';
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const bool good = !text.empty() && *end == '\0' && std::isfinite(v) && v >= least && v <= most &&
                      !(open && v == least);
    const Fl_Color colour = good ? FL_BACKGROUND2_COLOR : kBadValue;
    if (field->color() != colour) {
        field->color(colour);
        field->redraw();
    }
    if (good)
        value = v;
    return good;
}

void putNumber(Fl_Input* field, double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    field->value(buf);
}

std::string number(double v, const char* format = "%.1f")
{
    char buf[40];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

void closeDialog(Fl_Widget* w, void*)
{
    Fl_Window* dialog = w->as_window() ? w->as_window() : w->window();
    dialog->hide();
}

}  // namespace

std::string measurementTableRow(const CreatedSection& c)
{
    const HomogeneousSection& h = c.measured;
    return number(h.start, "%.0f") + "–" + number(h.end, "%.0f") + "\t" + std::to_string(h.count) + "\t" +
           number(h.mean) + "\t" + number(h.s) + "\t" + number(h.minimum) + "\t" + number(h.designValue) +
           "\t" + (c.reached ? std::to_string(c.baseThickness) : std::string("@C1ei saavuteta"));
}

MeasurementDialog::MeasurementDialog(PlWindow* window)
    : Fl_Double_Window(kDialogW, kDialogH, "Kantavuusmittaus"), win(window)
{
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

    table = new Fl_Browser(kMargin, kTableY, kDialogW - 2 * kMargin, kTableH);
    table->column_widths(kColumnWidths);
    table->column_char('\t');
    status = new Fl_Box(kMargin, kStatusY, kDialogW - 2 * kMargin, kFieldH);
    status->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    create = new Fl_Button(kDialogW - 2 * (kButtonW + kMargin), kButtonsY, kButtonW, kFieldH, "Luo tieosat");
    create->callback([](Fl_Widget* w, void*) { static_cast<MeasurementDialog*>(w->window())->createSections(); });
    close = new Fl_Button(kDialogW - kButtonW - kMargin, kButtonsY, kButtonW, kFieldH, "Sulje");
    close->callback(closeDialog);
    end();
    callback(closeDialog);  // the close box and Escape
    set_modal();
}

void MeasurementDialog::showMeasurement(const std::vector<MeasurementPoint>& p, const SectioningSettings& s)
{
    points = p;
    putNumber(minLength, s.minLength);
    putNumber(mergeShare, s.mergeShare * 100);
    putNumber(k, s.k);
    putNumber(seasonFactor, s.seasonFactor);
    putNumber(minBase, s.minBase);
    pavementClass->value(s.pluokka >= 1 && s.pluokka <= 4 ? s.pluokka - 1 : 0);
    settings = s;
    update();
}

void MeasurementDialog::update()
{
    double share = settings.mergeShare * 100;
    bool good = readField(minLength, 0, HUGE_VAL, false, settings.minLength);
    good &= readField(mergeShare, 0, 100, false, share);
    settings.mergeShare = share / 100;
    good &= readField(k, 0, HUGE_VAL, false, settings.k);
    good &= readField(seasonFactor, 0, HUGE_VAL, true, settings.seasonFactor);
    good &= readField(minBase, 0, kMaxSolvedThickness, false, settings.minBase);
    settings.pluokka = pavementClass->value() + 1;

    measured = roadFromMeasurement(points, settings);
    MeasurementPlotData data = measurementPlotData(points, settings);
    plot->show(std::move(data));

    table->clear();
    table->add(kTableHead);
    for (const CreatedSection& c : measured.sections)
        table->add(measurementTableRow(c).c_str());

    int missed = 0;
    for (const CreatedSection& c : measured.sections)
        missed += !c.reached;
    statusText_ = std::to_string(points.size()) + " mittauspistettä, " + std::to_string(measured.sections.size()) +
                  " tasalaatuista osuutta.";
    if (missed)
        statusText_ += "  " + std::to_string(missed) + " osuutta ei saavuta tavoitetta " +
                       std::to_string(kMaxSolvedThickness) + " mm:n kantavallakaan kerroksella.";
    if (!good)
        statusText_ += "  Punaisella merkitty arvo ei kelpaa; edellinen arvo on voimassa.";
    status->label(statusText_.c_str());
    status->labelcolor(missed || !good ? FL_RED : FL_FOREGROUND_COLOR);
    status->redraw();
    if (measured.sections.empty())
        create->deactivate();
    else
        create->activate();
}

void MeasurementDialog::createSections()
{
    if (measured.sections.empty())
        return;
    hide();
    win->commitPendingEdit();
    // The whole import is one step back.
    win->session.change([this](Road& r, int& section) {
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
    if (!theDialog || theDialog->win != win) {
        delete theDialog;
        theDialog = new MeasurementDialog(win);
    }
    return theDialog;
}

namespace {

void showOver(PlWindow* win, MeasurementDialog* dialog)
{
    dialog->position(win->x() + (win->w() - dialog->w()) / 2, win->y() + 40);
    dialog->show();
}

}  // namespace

MeasurementDialog* importMeasurement(PlWindow* win, const std::string& path)
{
    std::vector<MeasurementPoint> points;
    std::string error;
    if (!readMeasurementFile(path, points, error)) {
        fl_alert("%s", error.c_str());
        return nullptr;
    }
    MeasurementDialog* dialog = measurementDialog(win);
    SectioningSettings settings = win->session.road().sectioning;
    if (win->session.road().measurement.empty())
        settings.pluokka = win->pluokka;  // a new measurement starts from the class shown
    dialog->showMeasurement(points, settings);
    showOver(win, dialog);
    return dialog;
}

void callbackImportMeasurement(Fl_Widget*, void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    win->commitPendingEdit();  // the dialog reads the road as committed
    const std::string path =
        chooseFile(win, "Tuo kantavuusmittaus", "Kantavuusmittaus (CSV)\t*.csv", false);
    if (!path.empty())
        importMeasurement(win, path);
}

void callbackShowMeasurement(Fl_Widget* w, void* data)
{
    auto* win = static_cast<PlWindow*>(data);
    win->commitPendingEdit();
    if (win->session.road().measurement.empty()) {
        callbackImportMeasurement(w, data);
        return;
    }
    MeasurementDialog* dialog = measurementDialog(win);
    dialog->showMeasurement(win->session.road().measurement, win->session.road().sectioning);
    showOver(win, dialog);
}
