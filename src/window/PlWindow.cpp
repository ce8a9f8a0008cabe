// The numeric field with its mark of a text that is no number, the main
// window record (reading and showing the design, the Tab key's round, the
// cross-section geometry and layer areas) and the drawing widget.
#include "PlWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Button.H>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <cstring>
#include <filesystem>
#include <string>

#include <FL/Fl_Input.H>

#include "PP_Input_Choice.h"
#include "main.h"
#include "number_text.h"
#include "quantities.h"
#include "road_sections.h"
#include "road_summary.h"
#include "section_drawing.h"
#include "picture_painter.h"
#include "section_scene.h"
#include "solver_dialog.h"

// ---------------------------------------------------------------- PP_Input

const char* const notANumberTooltip = "Ei luku: kentt\xC3\xA4 luetaan tyhj\xC3\xA4ksi";
const Fl_Color notANumberColor = fl_rgb_color(255, 204, 204);

PP_Input::PP_Input(int x, int y, int w, int h)
    : Fl_Input(x, y, w, h), floatText{}, floatValue(0.0f), parWin(nullptr)
{
    value(floatText);
}

int PP_Input::handle(int event)
{
    const int used = Fl_Input::handle(event);
    updateNumberMark();
    if (!parWin || readonly())
        return used;
    // Leaving a field commits what was typed into it, as Enter does; typing
    // alone already makes the design unsaved.
    if (event == FL_UNFOCUS)
        parWin->commitPendingEdit(this);
    else if ((event == FL_KEYBOARD || event == FL_PASTE) && changed())
        parWin->designChanged();
    return used;
}

bool PP_Input::showsFormattedText() const
{
    const size_t shown = static_cast<size_t>(size());
    return shown == std::strlen(floatText) && std::memcmp(value(), floatText, shown) == 0;
}

// A text as last formatted from a finite number is a number: most fields
// show one, and they are passed over without reading the text again.  The
// field's own tooltip is a lasting text (the window's), kept by its pointer.
void PP_Input::updateNumberMark()
{
    const bool formattedNumber = std::isfinite(floatValue) && showsFormattedText();
    const bool wanted = !readonly() && !formattedNumber && notANumberText(value());
    if (wanted == marked_)
        return;
    marked_ = wanted;
    if (wanted) {
        plainColor_ = color();
        plainTooltip_ = tooltip();
        color(notANumberColor);
        tooltip(notANumberTooltip);
    } else {
        color(plainColor_);
        tooltip(plainTooltip_);
    }
    redraw();
}

PP_Input::PP_Input(int x, int y, int w, int h, PlWindow* window) : PP_Input(x, y, w, h)
{
    parWin = window;
}

void PP_Input::putFloatValue(float v)
{
    floatValue = v;
    formatFieldNumber(v, floatText);
    if (std::strcmp(value(), floatText) != 0)
        value(floatText);
    else
        clear_changed();
    updateNumberMark();
}

float PP_Input::getFloatValue() const
{
    return fieldReading(showsFormattedText(), value(), floatValue);
}

void PP_Input::putNoValue()
{
    floatText[0] = '\0';
    floatValue = 0.0f;
    value(floatText);
    updateNumberMark();
}

NumberField PP_Input::content() const
{
    return {std::string(value(), static_cast<size_t>(size())), floatText, floatValue};
}

void PP_Input::showContent(const NumberField& f)
{
    floatValue = f.stored;
    if (f.formatted != floatText) {
        const size_t n = std::min(f.formatted.size(), sizeof floatText - 1);
        std::memcpy(floatText, f.formatted.data(), n);
        floatText[n] = '\0';
    }
    const size_t shown = static_cast<size_t>(size());
    if (f.text.size() != shown || std::memcmp(f.text.data(), value(), shown) != 0)
        value(f.text.data(), static_cast<int>(f.text.size()));
    updateNumberMark();
}

Ink PP_Input::ink() const
{
    if (textcolor() == FL_RED)
        return Ink::Red;
    if (textcolor() == FL_BLACK)
        return Ink::Black;
    return Ink::AsBuilt;
}

// The colour of an ink; a field as built has the toolkit's default text
// colour, which only an opened design file can bring back.
void PP_Input::showInk(Ink ink)
{
    const Fl_Color colour = ink == Ink::Red     ? FL_RED
                            : ink == Ink::Black ? FL_BLACK
                                                : FL_FOREGROUND_COLOR;
    if (textcolor() != colour) {
        textcolor(colour);
        redraw();
    }
}

// ---------------------------------------------------------------- PlWindow

PlWindow::PlWindow(int w, int h, const char* title)
    : Fl_Window(w, h, title),
      kluokka(session.draft().kluokka),
      pluokka(session.draft().pluokka),
      trackChanges(0),
      applyMaterDefaults(0),
      area1(session.draft().area[0]),
      area2(session.draft().area[1]),
      area3(session.draft().area[2]),
      area4(session.draft().area[3]),
      areaTotal(session.draft().areaTotal),
      halfPavementWidth(session.draft().halfPavementWidth),
      crossfall(session.draft().crossfall),
      sideSlope(session.draft().sideSlope),
      ditchInnerSlope(session.draft().ditchInnerSlope),
      ditchOuterSlope(session.draft().ditchOuterSlope),
      ditchDepth(session.draft().ditchDepth)
{
    // The session's design in view starts as a design record does: no
    // classes, no areas, a half width of 2.0, a crossfall of 0.05 and
    // gradients and a ditch depth of 0.5.
}

// Hiding the window tells its widgets that it goes, and the section choice
// reads its menu then, as on every event: the lines it points into are
// members of the window, gone before the toolkit's own part of the window
// hides it.  So the window hides first, and the choice lets go of its lines.
PlWindow::~PlWindow()
{
    hide();
    if (sectionChoice)
        sectionChoice->menu(nullptr);
}

int PlWindow::handle(int event)
{
    if (Fl_Window::handle(event))
        return 1;
    // The toolkit moves the focus within the control group and gives up at
    // its ends; the group taking the focus anew starts at its first field
    // for Tab, at its last for Shift+Tab (the display's ISO_Left_Tab).
    const int isoLeftTab = 0xfe20;
    const int key = Fl::event_key();
    if (event == FL_KEYBOARD && (key == FL_Tab || key == isoLeftTab) &&
        controlGroup->contains(Fl::focus()))
        return controlGroup->take_focus();
    return 0;
}

namespace {

const int kNumberFields = 32;

// Every numeric field of the window beside its place in the design record
// (D is Design or const Design).
template <class D>
auto numberPairs(const PlWindow* w, D& d)
    -> std::array<std::pair<PP_Input*, decltype(&d.thickTotal)>, kNumberFields>
{
    return {{{w->ymod1, &d.ymod[0]},          {w->ymod2, &d.ymod[1]},
             {w->ymod3, &d.ymod[2]},          {w->ymod4, &d.ymod[3]},
             {w->ymod5, &d.ymod[4]},          {w->thick1, &d.thick[0]},
             {w->thick2, &d.thick[1]},        {w->thick3, &d.thick[2]},
             {w->thick4, &d.thick[3]},        {w->bearing1, &d.bearing[0]},
             {w->bearing2, &d.bearing[1]},    {w->bearing3, &d.bearing[2]},
             {w->bearing4, &d.bearing[3]},    {w->thickTotal, &d.thickTotal},
             {w->bearingTotal, &d.bearingTotal}, {w->roadLength, &d.roadLength},
             {w->volume1, &d.volume[0]},      {w->volume2, &d.volume[1]},
             {w->volume3, &d.volume[2]},      {w->volume4, &d.volume[3]},
             {w->volumeTotal, &d.volumeTotal}, {w->massCoef1, &d.massCoef[0]},
             {w->massCoef2, &d.massCoef[1]},  {w->massCoef3, &d.massCoef[2]},
             {w->massCoef4, &d.massCoef[3]},  {w->mass1, &d.mass[0]},
             {w->mass2, &d.mass[1]},          {w->mass3, &d.mass[2]},
             {w->mass4, &d.mass[3]},          {w->massTotal, &d.massTotal},
             {w->pavementWidth, &d.pavementWidth}, {w->ditchSlope, &d.ditchSlope}}};
}

std::array<PP_Input_Choice*, 2 * kRows> choicesOf(const PlWindow* w)
{
    return {{w->layer1, w->layer2, w->layer3, w->layer4, w->layer5, w->mater1, w->mater2,
             w->mater3, w->mater4, w->mater5}};
}

template <class D>
auto& choiceOf(D& d, int i)  // i as in choicesOf
{
    return i < kRows ? d.layer[i] : d.mater[i - kRows];
}

void showChoice(PP_Input_Choice* choice, const ChoiceState& c)
{
    // The text first: the toolkit may select the item of that label and
    // clear the pick flag; the item and the flag are then set as recorded.
    Fl_Menu_Button* menu = choice->menubutton();
    if (c.text != choice->value())
        choice->value(c.text.c_str());
    if (menu->value() != c.index) {
        const bool selectable = c.index >= 0 && c.index < menu->size() - 1;
        menu->value(selectable ? menu->menu() + c.index : nullptr);
    }
    if ((menu->changed() != 0) != c.pickArmed) {
        if (c.pickArmed)
            menu->set_changed();
        else
            menu->clear_changed();
    }
}

void setActive(Fl_Widget* w, bool active)
{
    if (active)
        w->activate();
    else
        w->deactivate();
}

}  // namespace

Design PlWindow::design() const
{
    Design d = session.draft();
    d.name = kohde ? kohde->value() : "";
    d.editsPending = btnCancel->active() != 0;
    for (auto& pair : numberPairs(this, d))
        *pair.second = pair.first->content();
    const auto choices = choicesOf(this);
    for (int i = 0; i < 2 * kRows; ++i) {
        ChoiceState& c = choiceOf(d, i);
        c.index = choices[i]->menubutton()->value();
        c.text = choices[i]->value();
        c.pickArmed = choices[i]->menubutton()->changed() != 0;
    }
    PP_Input* const ymods[] = {ymod1, ymod2, ymod3, ymod4};
    for (int row = 0; row < kLayerRows; ++row)
        d.ymodInk[row] = ymods[row]->ink();
    d.slopeInk = ditchSlope->ink();
    return d;
}

Road PlWindow::shownRoad() const
{
    Road r = session.road();
    putInView(r, session.section(), design());
    return r;
}

void PlWindow::showSession()
{
    Design d = session.inView().design;
    d.name = session.road().name;
    showDesign(d);
    updateSectionBar();
    updateTitle();
    plWidget->redrawIfChanged();
}

void PlWindow::showRoad(const Road& r, int section)
{
    session.change([&r, section](Road& road, int& current) {
        road = r;
        current = section;
    });
    showSession();
}

void PlWindow::stepShown()
{
    session.settleInView(design());
    unsaved = session.differsFromSaved();
    updateTitle();
}

void PlWindow::showDesign(const Design& d)
{
    session.draftInView(d);
    if (kohde && d.name != kohde->value()) {
        kohde->value(d.name.c_str());
        updateTitle();
    }
    for (auto& pair : numberPairs(this, d))
        pair.first->showContent(*pair.second);
    if (sectionChoice && roadLength->getFloatValue() != sectionBarLength_)
        updateSectionBar();  // the current section's chainage has changed
    const auto choices = choicesOf(this);
    for (int i = 0; i < 2 * kRows; ++i)
        showChoice(choices[i], choiceOf(d, i));
    PP_Input* const ymods[] = {ymod1, ymod2, ymod3, ymod4};
    for (int row = 0; row < kLayerRows; ++row)
        ymods[row]->showInk(d.ymodInk[row]);
    ditchSlope->showInk(d.slopeInk);

    PP_Round_Button* const bearingButtons[] = {kluokkaBtnA, kluokkaBtnB, kluokkaBtnC,
                                               kluokkaBtnD, kluokkaBtnE, kluokkaBtnF};
    PP_Round_Button* const pavementButtons[] = {pluokkaBtn1, pluokkaBtn2, pluokkaBtn3,
                                                pluokkaBtn4};
    if (kluokka >= 1 && kluokka <= 6 && !bearingButtons[kluokka - 1]->value())
        bearingButtons[kluokka - 1]->setonly();
    if (pluokka >= 1 && pluokka <= 4 && !pavementButtons[pluokka - 1]->value())
        pavementButtons[pluokka - 1]->setonly();
    setActive(btnCancel, d.editsPending);
    setActive(kluokkaGroup, !d.editsPending);
    setActive(pluokkaGroup, !d.editsPending);

    showVerdict(verdict, d);
}

void PlWindow::designChanged()
{
    if (!unsaved) {
        unsaved = true;
        updateTitle();
    }
}

// ---------------------------------------------------------------- undo

namespace {

// The typing of every entry field is forgotten: what it shows now is
// committed (its menu's pick flag is part of the design and stays).
void clearTyping(Fl_Group* group)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (auto* field = dynamic_cast<Fl_Input_*>(child))
            field->clear_changed();
        else if (Fl_Group* inner = child->as_group())
            clearTyping(inner);
    }
}

}  // namespace

RoadView PlWindow::shownState() const
{
    return {shownRoad(), session.section()};
}

bool PlWindow::typingPending() const
{
    const Design d = design();
    return d.name != session.road().name || d != session.inView().design;
}

namespace {

bool anyPickArmed(const Design& d)
{
    for (int row = 0; row < kRows; ++row)
        if (d.layer[row].pickArmed || d.mater[row].pickArmed)
            return true;
    return false;
}

}  // namespace

void PlWindow::recordUndoStep()
{
    typingUndoneIn_ = nullptr;
    const Design d = design();
    if (session.editInView(d)) {
        // A step taken with a menu's pick flag up (inside the menu's
        // reaction) takes the flag as the toolkit leaves it after the event.
        stepOpen_ = anyPickArmed(d);
        unsaved = session.differsFromSaved();
        updateTitle();
    }
}

void PlWindow::recordPickStep()
{
    recordUndoStep();
    stepOpen_ = true;
}

void PlWindow::settleStep()
{
    if (!stepOpen_)
        return;
    stepOpen_ = false;
    // Only the menus' pick flags settle: anything else the widgets show by
    // now is typing that is not committed yet.
    Design settled = session.inView().design;
    const Design shown = design();
    for (int row = 0; row < kRows; ++row) {
        settled.layer[row].pickArmed = shown.layer[row].pickArmed;
        settled.mater[row].pickArmed = shown.mater[row].pickArmed;
    }
    if (session.settleInView(settled)) {
        unsaved = session.differsFromSaved();
        updateTitle();
    }
}

void PlWindow::afterMouseEvent()
{
    settleStep();
    Fl_Widget* focused = Fl::focus();
    auto* field = focused && contains(focused) ? dynamic_cast<Fl_Input_*>(focused) : nullptr;
    if (!field || !field->changed())
        recordUndoStep();
}

void PlWindow::commitPendingEdit(Fl_Widget* edited)
{
    Fl_Widget* focused = edited ? edited : Fl::focus();
    auto* field = focused && contains(focused) ? dynamic_cast<Fl_Input_*>(focused) : nullptr;
    // The name is taken as typed; a numeric or material field runs what its
    // Enter runs, and a choice's entry hands on to the choice's reaction.
    if (field && field != kohde && !field->readonly() && field->changed())
        field->do_callback();
    recordUndoStep();
}

void PlWindow::showCommitted()
{
    typingUndoneIn_ = nullptr;
    if (session.onlyDesignInViewMoved()) {
        // The section bar's lines stand (a new length redoes them in showDesign).
        Design d = session.inView().design;
        d.name = session.road().name;
        showDesign(d);
        updateTitle();
        plWidget->redrawIfChanged();
    } else {
        showSession();
    }
    clearTyping(this);
    unsaved = session.differsFromSaved();
    updateTitle();
}

void PlWindow::undoKey()
{
    Fl_Widget* focused = Fl::focus();
    auto* field = focused && contains(focused) ? dynamic_cast<Fl_Input_*>(focused) : nullptr;
    if (field && !field->readonly() && typingPending()) {
        // The typing first: the toolkit's own undo once, then the text as
        // last committed.
        if (typingUndoneIn_ != field && field->undo()) {
            typingUndoneIn_ = field;
            if (field == kohde)
                updateTitle();
            if (typingPending()) {
                refreshUnsavedMark();
                return;
            }
        }
        showCommitted();
        return;
    }
    undoStep();
}

bool PlWindow::undoStep()
{
    settleStep();
    commitPendingEdit();
    if (!session.undo())
        return false;
    showCommitted();
    return true;
}

bool PlWindow::redoStep()
{
    settleStep();
    commitPendingEdit();
    if (!session.redo())
        return false;
    showCommitted();
    return true;
}

void PlWindow::startHistory()
{
    typingUndoneIn_ = nullptr;
    stepOpen_ = false;
    clearTyping(this);
    // A session opened on the road shown (a file just opened) starts as it
    // is: no second copy of a long road and its measurement.
    bool asOpened = !typingPending() && !session.canUndo() && !session.canRedo() && !session.differsFromSaved();
    for (const RoadSection& s : session.road().sections)
        asOpened = asOpened && s.design.name == session.road().name;
    if (!asOpened)
        session.open(shownRoad(), session.section());
    unsaved = false;
    updateTitle();
}

void PlWindow::markSaved()
{
    // What was typed and saved without Enter is in the file: a step of its own.
    recordUndoStep();
    stepOpen_ = false;
    session.markSaved();
    unsaved = false;
    updateTitle();
}

void PlWindow::refreshUnsavedMark()
{
    const Design d = design();
    if (d.name == session.road().name && d == session.inView().design)
        return;  // nothing typed: the mark stays as the last step left it
    const bool changed = session.differsFromSavedWith(d);
    if (changed != unsaved) {
        unsaved = changed;
        updateTitle();
    }
}

void PlWindow::updateTitle()
{
    std::string name = kohde ? kohde->value() : "";
    if (name.empty() && !filePath.empty())
        name = std::filesystem::path(filePath).filename().string();
    std::string title = "Ruvelko v1.0";
    if (!name.empty())
        title += " – " + name;
    const Road& road = session.road();
    const std::string& section = session.inView().name;
    if (!section.empty())
        title += " – " + section;
    else if (road.sections.size() > 1)
        title += " – Tieosa " + std::to_string(session.section() + 1);
    if (unsaved)
        title += " *";
    if (title != title_) {
        title_ = title;
        label(title_.c_str());
    }
}

namespace {

// A menu label shows its text as it is: '&' underlines nothing, '@' draws no symbol.
std::string menuText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&' || c == '@')
            out += c;
        out += c;
    }
    return out;
}

}  // namespace

void PlWindow::updateSectionBar()
{
    if (!sectionChoice)
        return;
    // Only what the lines show: names, starts and lengths, the current
    // section's length as its field reads.
    const Road& road = session.road();
    Road lines;
    const size_t count = std::max<size_t>(road.sections.size(), 1);
    lines.sections.resize(count);
    for (size_t k = 0; k < road.sections.size(); ++k) {
        lines.sections[k].name = road.sections[k].name;
        lines.sections[k].start = road.sections[k].start;
        lines.sections[k].design.roadLength = road.sections[k].design.roadLength;
    }
    const int current = session.section();
    const double storedEnd = sectionEnd(lines.sections[static_cast<size_t>(current)]);
    lines.sections[static_cast<size_t>(current)].design.roadLength = roadLength->content();
    followSectionEnd(lines, current, storedEnd);
    sectionBarLength_ = roadLength->getFloatValue();

    sectionLabels_.clear();
    for (size_t k = 0; k < count; ++k)
        sectionLabels_.push_back(menuText(sectionLabel(lines, static_cast<int>(k))));
    sectionItems_.assign(count + 1, Fl_Menu_Item{});
    for (size_t k = 0; k < count; ++k)
        sectionItems_[k].text = sectionLabels_[k].c_str();
    sectionChoice->menu(sectionItems_.data());
    sectionChoice->value(current);
    sectionChoice->redraw();
    if (btnDeleteSection)
        setActive(btnDeleteSection, count > 1);
}

LayerThicknesses PlWindow::thicknesses() const
{
    return {thick1->getFloatValue(), thick2->getFloatValue(), thick3->getFloatValue(),
            thick4->getFloatValue()};
}

double PlWindow::updateVolumes()
{
    double total = 0.0;
    compute([&total](Design& d) { total = computeAreas(d); }, false);
    return total;
}

// ---------------------------------------------------------------- PlWidget

PlWidget::PlWidget(int x, int y, int w, int h) : Fl_Widget(x, y, w, h), parWin(nullptr) {}

SectionInputs PlWindow::drawingInputs() const
{
    return {thicknesses(),  halfPavementWidth, crossfall,       sideSlope,
            ditchDepth,     ditchInnerSlope,   ditchOuterSlope, kluokka == 1};
}

SectionScene PlWindow::drawingScene() const
{
    return sectionScene(drawingInputs());
}

void PlWidget::redrawIfChanged()
{
    if (!drawnValid || !(parWin->drawingInputs() == drawn))
        redraw();
}

void PlWidget::draw()
{
    drawn = parWin->drawingInputs();
    drawnValid = true;
    layoutSection(sectionScene(drawn), x(), y(), w(), h(), false, picture_);
    paintPicture(picture_, x(), y(), w(), h());
}
