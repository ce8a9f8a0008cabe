// The road's summary dialog: the core's road summary shown as a sections
// table and a table of materials with their unit prices, costs and VAT.
#include "summary_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Scroll.H>
#include <FL/fl_ask.H>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "PlWindow.h"
#include "dialog_frame.h"
#include "number_text.h"

namespace {

// Dialog metrics (pixels).
const int kDialogW = 940;
const int kMargin = 10;
const int kLineH = 24;
const int kRowStep = 26;
const int kSectionsH = 180;
// The materials area is six rows tall; with more materials the vertical scroll shows the rest.
const int kMaterialsH = 6 * kRowStep;
const int kNoteLines = 2;  // the price notes under the totals
// The materials table's columns.
const int kMaterialX = kMargin, kMaterialW = 300;
const int kVolumeX = 320, kVolumeW = 110;
const int kMassX = 440, kMassW = 110;
const int kPriceX = 570, kPriceW = 120;
const int kCostX = 700, kCostW = 150;
// The sections table's column widths, each header whole; the last takes the rest.
const int kSectionColumns[] = {150, 130, 78, 90, 108, 150, 80, 0};

Fl_Box* textBox(int x, int y, int w, const char* text, Fl_Align align = FL_ALIGN_LEFT)
{
    auto* box = new Fl_Box(x, y, w, kLineH);
    box->copy_label(text);
    // FL_ALIGN_CLIP keeps a long text inside its own box instead of drawing over the next column.
    box->align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP | align);
    return box;
}

Fl_Box* figureBox(int x, int y, int w)
{
    // Figure boxes start empty and right-aligned; refresh fills them.
    return textBox(x, y, w, "", FL_ALIGN_RIGHT);
}

Fl_Box* headBox(int x, int y, int w, const char* text, Fl_Align align = FL_ALIGN_LEFT)
{
    Fl_Box* box = textBox(x, y, w, text, align);
    box->labelfont(FL_HELVETICA_BOLD);
    return box;
}

// A label shows its text as it is: '@' draws no symbol.
std::string literal(const std::string& text)
{
    // Each '@' is doubled, which FLTK's label drawing shows as one '@': "A@B" becomes "A@@B".
    std::string out;
    for (char c : text) {
        if (c == '@')
            out += '@';
        out += c;
    }
    return out;
}

void showFigure(Fl_Box* box, const std::string& text)
{
    // The label is copied only when it is null or differs, so unchanged figures are not set again.
    if (!box->label() || text != box->label())
        box->copy_label(text.c_str());
}

// The unit price as its field shows it: two decimals, empty without one.
std::string priceText(const Road& road, const std::string& material)
{
    const MaterialPrice* p = unitPrice(road, material);
    // A material with no price gives an empty string, the same text an emptied field has.
    return p ? twoDecimals(p->eurPerTon) : std::string();
}

// A non-negative number as typed, a decimal comma allowed, blanks around it.
bool readAmount(const char* text, double& v)
{
    return readPlainNumber(text, v, Sign::NonNegative);
}

bool blank(const char* text)
{
    // Only spaces and tabs count as blank, and an empty string is blank, so an emptied field
    // clears the price.
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t')
            return false;
    return true;
}

// A browser line's cells, each shown as it is, red for a section that misses its target.
std::string sectionLine(const SectionRow& r)
{
    // Each cell begins with browser format codes: "@C1" draws it in colour 1, red in FLTK's colour
    // map, and "@." ends the codes so a name containing '@' shows as it is.
    const std::string cell = r.targetKnown && !r.reaches ? "@C1@." : "@.";
    const std::string cells[] = {
        std::to_string(r.number) + (r.name.empty() ? "" : "  " + r.name),
        chainageText(r.start) + "\xE2\x80\x93" + chainageText(r.end),
        twoDecimals(r.length),
        r.classes,
        r.thickness,
        r.bearing,
        r.targetKnown ? twoDecimals(r.target) : std::string(),
        r.verdict,
    };
    std::string line;
    for (const std::string& c : cells) {
        // Cells are joined by tabs, the column character set in the constructor, so each lands in
        // its column.
        if (!line.empty())
            line += '\t';
        line += cell + c;
    }
    return line;
}

SummaryDialog* dialogOf(Fl_Widget* w)
{
    return static_cast<SummaryDialog*>(w->window());
}

void priceEntered(Fl_Widget* w, void* data)
{
    auto* field = static_cast<Fl_Input*>(w);
    // Here data is the material line's index, as set when the row was built.
    enterUnitPrice(dialogOf(w), static_cast<size_t>(reinterpret_cast<std::intptr_t>(data)), field->value());
}

void vatEntered(Fl_Widget* w, void*)
{
    enterVatPercent(dialogOf(w), static_cast<Fl_Input*>(w)->value());
}

}  // namespace

SummaryDialog::SummaryDialog(PlWindow* window)
    : Fl_Double_Window(kDialogW, 100, "Yhteenveto"), win(window)
{
    // The summary is taken here too because its material count fixes how many lines are built;
    // refresh recomputes it but adds no lines.
    summary_ = roadSummary(win->shownRoad());
    int y = kMargin;
    headBox(kMargin, y, 300, "Tieosat");
    y += kLineH;
    sections = new Fl_Browser(kMargin, y, kDialogW - 2 * kMargin, kSectionsH);
    sections->column_widths(kSectionColumns);
    sections->column_char('\t');
    sections->add("@bTieosa\t@bPaalut\t@bPituus m\t@bLuokat\t@bPaksuus mm\t@bKantavuus MN/m\xC2\xB2\t"
                  "@bTavoite\t@bTulos");
    y += kSectionsH + kMargin;

    headBox(kMaterialX, y, kMaterialW, "Materiaali");
    headBox(kVolumeX, y, kVolumeW, "Tilavuus m\xC2\xB3", FL_ALIGN_RIGHT);
    headBox(kMassX, y, kMassW, "Massa t", FL_ALIGN_RIGHT);
    headBox(kPriceX, y, kPriceW, "Hinta \xE2\x82\xAC/t", FL_ALIGN_RIGHT);
    headBox(kCostX, y, kCostW, "Kustannus \xE2\x82\xAC", FL_ALIGN_RIGHT);
    y += kLineH;
    // The scroll spans the full dialog width from x 0; each widget made until scroll->end()
    // becomes its child.
    auto* scroll = new Fl_Scroll(0, y, kDialogW, kMaterialsH);
    scroll->type(Fl_Scroll::VERTICAL);
    int rowY = y;
    for (size_t i = 0; i < summary_.materials.size(); ++i) {
        MaterialLine line;
        line.material = summary_.materials[i].material;
        textBox(kMaterialX, rowY, kMaterialW, literal(line.material).c_str());
        line.volume = figureBox(kVolumeX, rowY, kVolumeW);
        line.mass = figureBox(kMassX, rowY, kMassW);
        line.price = new Fl_Input(kPriceX, rowY, kPriceW, kLineH);
        // The callback runs on Enter and when the field loses focus; enterUnitPrice ignores text
        // equal to the price already shown.
        line.price->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
        line.price->callback(priceEntered, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        line.cost = figureBox(kCostX, rowY, kCostW);
        materials.push_back(line);
        rowY += kRowStep;
    }
    // With no materials a placeholder line fills the empty table.
    if (materials.empty())
        textBox(kMaterialX, rowY, kMaterialW, "Ei materiaaleja");
    scroll->end();
    y += kMaterialsH + kMargin / 2;

    headBox(kMaterialX, y, kMaterialW, "Yhteens\xC3\xA4 (alv 0 %)");
    totalVolume = figureBox(kVolumeX, y, kVolumeW);
    totalMass = figureBox(kMassX, y, kMassW);
    totalCost = figureBox(kCostX, y, kCostW);
    totalCost->labelfont(FL_HELVETICA_BOLD);
    y += kRowStep;
    // The "ALV %" label runs from the mass column to 4 pixels before the price column,
    // right-aligned next to its field.
    textBox(kMassX, y, kPriceX - kMassX - 4, "ALV %", FL_ALIGN_RIGHT);
    vatPercent = new Fl_Input(kPriceX, y, kPriceW, kLineH);
    vatPercent->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
    vatPercent->callback(vatEntered);
    vat = figureBox(kCostX, y, kCostW);
    y += kRowStep;
    headBox(kMaterialX, y, kMaterialW, "Yhteens\xC3\xA4 sis. ALV");
    totalWithVat = figureBox(kCostX, y, kCostW);
    totalWithVat->labelfont(FL_HELVETICA_BOLD);
    y += kRowStep;
    // Why no cost total is shown, and prices that have no material here.
    priceNote = new Fl_Box(kMargin, y, kDialogW - 2 * kMargin, kNoteLines * kLineH);
    priceNote->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_CLIP);
    priceNote->labelcolor(FL_RED);
    y += kNoteLines * kLineH + kMargin / 2;
    // The button sits against the right margin: x = 940 - 10 - 90 = 840.
    close = new Fl_Button(kDialogW - kMargin - 90, y, 90, kLineH, "Sulje");
    close->callback(closeDialog);
    y += kLineH + kMargin;
    finishDialog(this);
    // The height given in the initialiser is a placeholder; once the layout is done the dialog is
    // resized to the final y.
    size(kDialogW, y);
    refresh();
}

void SummaryDialog::refresh()
{
    // The road is copied once so the summary, the price fields and the notes all read the same
    // road.
    const Road road = win->shownRoad();
    summary_ = roadSummary(road);
    // Browser lines count from 1; removing the last one until one is left clears every section
    // line but the header.
    while (sections->size() > 1)
        sections->remove(sections->size());
    for (const SectionRow& r : summary_.sections)
        sections->add(sectionLine(r).c_str());

    // Both sizes bound the loop, so a summary with a different material count than at construction
    // fills only the lines that exist.
    for (size_t i = 0; i < materials.size() && i < summary_.materials.size(); ++i) {
        const MaterialQuantity& q = summary_.materials[i];
        MaterialLine& line = materials[i];
        showFigure(line.volume, twoDecimals(q.volume));
        showFigure(line.mass, twoDecimals(q.mass));
        // The price field is set from the road on every refresh, so a refused entry is replaced by
        // the price as it was.
        line.price->value(priceText(road, line.material).c_str());
        // An unpriced material shows an empty cost rather than zero.
        showFigure(line.cost, q.priced ? twoDecimals(q.cost) : std::string());
    }
    showFigure(totalVolume, twoDecimals(summary_.volume));
    showFigure(totalMass, twoDecimals(summary_.mass));
    // A total is shown only while every material with mass has its price.
    showFigure(totalCost, summary_.costComplete ? twoDecimals(summary_.cost) : std::string());
    vatPercent->value(twoDecimals(summary_.vatPercent).c_str());
    showFigure(vat, summary_.costComplete ? twoDecimals(summary_.vat) : std::string());
    showFigure(totalWithVat, summary_.costComplete ? twoDecimals(summary_.costWithVat) : std::string());
    const std::string unpriced = unpricedNote(summary_);
    const std::string unmatched = unmatchedPricesNote(road);
    // A line break goes between the two notes only when both have text.
    showFigure(priceNote, literal(unpriced + (unpriced.empty() || unmatched.empty() ? "" : "\n") + unmatched));
}

SummaryDialog* openSummaryDialog(PlWindow* win)
{
    auto* dialog = new SummaryDialog(win);
    showOver(win, dialog, 60);
    return dialog;
}

namespace {

// After a typed price or VAT: the window's step shown when the road changed,
// the dialog's figures anew either way.
bool shownAfter(SummaryDialog* dialog, bool changed)
{
    // The window's step is shown only after a change, but the dialog is refreshed either way,
    // which also restores a field after refused text.
    if (changed)
        dialog->win->stepShown();
    dialog->refresh();
    return changed;
}

}  // namespace

bool enterUnitPrice(SummaryDialog* dialog, size_t line, const char* text)
{
    // An index beyond the built lines does nothing and reports no change.
    if (line >= dialog->materials.size())
        return false;
    PlWindow* win = dialog->win;
    const std::string& material = dialog->materials[line].material;
    bool changed = false;
    double price = 0;
    if (blank(text)) {
        changed = win->session.change([&material](Road& road, int&) { clearUnitPrice(road, material); });
    } else if (text == priceText(win->session.road(), material)) {
        changed = false;  // the price as shown, untouched
    } else if (readAmount(text, price)) {
        changed = win->session.change([&material, price](Road& road, int&) { setUnitPrice(road, material, price); });
    } else {
        // After the alert, changed stays false and the refresh shows the previous price again.
        alertNoNumber("Yksikk\xC3\xB6hinta", text);
    }
    return shownAfter(dialog, changed);
}

bool enterVatPercent(SummaryDialog* dialog, const char* text)
{
    PlWindow* win = dialog->win;
    double percent = 0;
    bool changed = false;
    // As with prices, text equal to the rate as shown with two decimals counts as untouched.
    if (text == twoDecimals(win->session.road().vatPercent)) {
        changed = false;
    } else if (readAmount(text, percent)) {
        changed = win->session.change([percent](Road& road, int&) { road.vatPercent = percent; });
    } else {
        alertNoNumber("ALV-prosentti", text);
    }
    return shownAfter(dialog, changed);
}

void callbackSummary(Fl_Widget*, void* data)
{
    openSummaryDialog(committedWindow(data));  // the summary shows what the window computed
}
