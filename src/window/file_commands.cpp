// Opening and saving design files from the window, and closing it without
// losing work: the file chooser, FLTK's dialogs in Finnish, the question
// about unsaved changes, the window's close button, Escape and Ctrl+Q.
#include "file_commands.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>
#include <FL/Fl_PostScript.H>
#include <FL/Fl_Printer.H>

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "PP_Input_Choice.h"
#include "PlWindow.h"
#include "dialog_frame.h"
#include "table_fill.h"
#include "design.h"
#include "design_file.h"

namespace {

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The desktop's (GTK) file chooser speaks the language of the messages
// locale: Finnish wherever the system has a Finnish locale.  Only the
// messages change; numbers keep the C locale's point.
void finnishDesktopChooser()
{
    const char* const candidates[] = {"fi_FI.UTF-8", "fi_FI.utf8", "fi_FI"};
    for (const char* name : candidates) {
        if (locale_t l = newlocale(LC_MESSAGES_MASK, name, static_cast<locale_t>(nullptr))) {
            freelocale(l);
            setenv("LC_MESSAGES", name, 1);
            setenv("LANGUAGE", "fi", 1);
            if (const char* all = std::getenv("LC_ALL"); all && *all)
                setenv("LC_ALL", name, 1);
            setlocale(LC_MESSAGES, name);
            return;
        }
    }
}

// FLTK's dialogs, its print dialog and its own file chooser in Finnish.
void finnishDialogs()
{
    fl_close = "Sulje";
    fl_ok = "OK";
    fl_cancel = "Peruuta";
    fl_yes = "Kyllä";
    fl_no = "Ei";
    fl_message_title_default("Ruvelko");
    Fl_File_Chooser::add_favorites_label = "Lisää suosikkeihin";
    Fl_File_Chooser::all_files_label = "Kaikki tiedostot (*)";
    Fl_File_Chooser::custom_filter_label = "Oma suodatin";
    Fl_File_Chooser::existing_file_label = "Valitse olemassa oleva tiedosto.";
    Fl_File_Chooser::favorites_label = "Suosikit";
    Fl_File_Chooser::filename_label = "Tiedosto:";
    Fl_File_Chooser::filesystems_label = "Levyt";
    Fl_File_Chooser::manage_favorites_label = "Järjestä suosikit";
    Fl_File_Chooser::new_directory_label = "Uuden kansion nimi:";
    Fl_File_Chooser::new_directory_tooltip = "Uusi kansio";
    Fl_File_Chooser::preview_label = "Esikatselu";
    Fl_File_Chooser::save_label = "Tallenna";
    Fl_File_Chooser::show_label = "Näytä:";
    Fl_File_Chooser::hidden_label = "Näytä piilotiedostot";
    Fl_Printer::dialog_title = "Tulosta";
    Fl_Printer::dialog_printer = "Tulostin:";
    Fl_Printer::dialog_range = "Tulostusalue";
    Fl_Printer::dialog_copies = "Kopiot";
    Fl_Printer::dialog_all = "Kaikki";
    Fl_Printer::dialog_pages = "Sivut";
    Fl_Printer::dialog_from = "Alkaen:";
    Fl_Printer::dialog_to = "Päättyen:";
    Fl_Printer::dialog_properties = "Ominaisuudet…";
    Fl_Printer::dialog_copyNo = "Kopioita:";
    Fl_Printer::dialog_print_button = "Tulosta";
    Fl_Printer::dialog_cancel_button = "Peruuta";
    Fl_Printer::dialog_print_to_file = "Tulosta tiedostoon";
    Fl_Printer::property_title = "Tulostimen ominaisuudet";
    Fl_Printer::property_pagesize = "Paperikoko:";
    Fl_Printer::property_mode = "Suunta:";
    Fl_Printer::property_use = "Käytä";
    Fl_Printer::property_save = "Tallenna";
    Fl_Printer::property_cancel = "Peruuta";
    Fl_PostScript_File_Device::file_chooser_title = "Valitse PostScript-tiedosto";
    finnishDesktopChooser();
}

}  // namespace

std::string chooserFolder(const std::string& filePath)
{
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::current_path(failed);
    if (!filePath.empty())
        folder = std::filesystem::absolute(filePath, failed).parent_path();
    if (failed || folder.empty())
        return "";
    std::string text = folder.string();
    if (text.back() != '/')
        text += '/';
    return text;
}

std::string chooseFile(PlWindow* win, const char* title, const char* filter, bool saving,
                       const std::string& suggested)
{
    Fl_Native_File_Chooser chooser(saving ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                          : Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title);
    chooser.filter(filter);
    const std::string folder = chooserFolder(win->filePath);
    chooser.directory(folder.c_str());
    if (saving && !suggested.empty())
        chooser.preset_file(suggested.c_str());
    switch (chooser.show()) {
    case 0:
        return chooser.filename();
    case -1:
        fl_alert("Tiedostovalitsin ei auennut: %s", chooser.errmsg());
        return "";
    default:
        return "";
    }
}

namespace {

// The design file the designer picks to open or to save into; empty when
// the chooser is cancelled.
std::string chooseDesignFile(PlWindow* win, bool saving)
{
    return chooseFile(win, saving ? "Tallenna mitoitus" : "Avaa mitoitus", "Ruvelko-mitoitus\t*.ruvelko",
                      saving, suggestedDesignFileName(win->filePath, win->kohde->value()));
}

bool saveAs(PlWindow* win)
{
    std::string path = chooseDesignFile(win, true);
    if (path.empty())
        return false;
    path = withOneDesignExtension(path);
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) && fl_choice("Tiedosto \"%s\" on jo olemassa. Korvataanko se?", "Peruuta",
                                  "Korvaa", nullptr, path.c_str()) != 1)
        return false;
    return saveDesignFile(win, path);
}

bool save(PlWindow* win)
{
    return win->filePath.empty() ? saveAs(win) : saveDesignFile(win, win->filePath);
}

// With unsaved changes: save, discard or go back?  True when the window may
// go on to what was asked (the changes saved or discarded).
bool unsavedChangesSettled(PlWindow* win)
{
    if (!win->unsaved)
        return true;
    const std::string name = win->kohde->value();
    const std::string question =
        !name.empty()              ? "Tallennetaanko kohteen \"" + name + "\" muutokset?"
        : !win->filePath.empty()   ? "Tallennetaanko tiedoston \"" + fileName(win->filePath) + "\" muutokset?"
                                   : std::string("Tallennetaanko mitoituksen muutokset?");
    // Escape goes back, Enter saves.
    switch (fl_choice("%s", "Palaa", "&Tallenna", "&Hylkää", question.c_str())) {
    case 1:
        return save(win);
    case 2:
        return true;
    default:
        return false;
    }
}

// Forgets what was done in every entry field of the design shown before:
// changed flags, undo, selections and cursors, which stand where a freshly
// filled window has them.
void forgetEdits(Fl_Group* group)
{
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (auto* field = dynamic_cast<Fl_Input_*>(child)) {
            field->value(field->value(), field->size());  // the same text: no undo, not changed
            const bool inChoice = dynamic_cast<Fl_Input_Choice*>(group) != nullptr;
            field->position(inChoice ? 0 : field->size());
        } else if (Fl_Group* inner = child->as_group()) {
            forgetEdits(inner);
        }
    }
}

void windowClosing(Fl_Widget* w, void*)
{
    // Escape that no widget took reaches the window as a shortcut: it never closes it.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
        return;
    closeRequested(static_cast<PlWindow*>(w));
}

bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Ctrl+Q in any of the program's windows closes the main window (the one
// that last had an event), unless a dialog is open.
int quitShortcut(int event)
{
    if (event != FL_SHORTCUT || Fl::modal() || !Fl::test_shortcut(FL_CTRL + 'q'))
        return 0;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        if (auto* win = dynamic_cast<PlWindow*>(w)) {
            closeRequested(win);
            return 1;
        }
    }
    return 0;
}

}  // namespace

std::string withOneDesignExtension(const std::string& typed)
{
    const std::string ext = designFileExtension;
    std::string stem = typed;
    while (endsWith(stem, ext) && stem.size() > ext.size() && stem[stem.size() - ext.size() - 1] != '/')
        stem.resize(stem.size() - ext.size());
    if (endsWith(stem, ext))
        return stem;  // nothing but the extension: a file named so
    return stem + ext;
}

std::string suggestedDesignFileName(const std::string& filePath, const std::string& name)
{
    std::string stem = std::filesystem::path(filePath).stem().string();
    if (filePath.empty())
        stem = name;
    if (stem.empty())
        return "";
    for (char& c : stem)
        if (c == '/')
            c = '-';
    return withOneDesignExtension(stem);
}

void setUpFileCommands(PlWindow* win)
{
    static bool once = false;
    if (!once) {
        once = true;
        finnishDialogs();
        Fl::add_handler(quitShortcut);
    }
    win->callback(windowClosing);
}

namespace {

// What follows a design or road shown from a file: no edits to undo, the
// window tracking changes from here, the file's name in the title.
void settleShown(PlWindow* win)
{
    forgetEdits(win);
    win->trackChanges = 1;
    win->applyMaterDefaults = 1;
    win->plWidget->redrawIfChanged();
}

void settleOpened(PlWindow* win, const std::string& path)
{
    settleShown(win);
    win->filePath = path;
    win->startHistory();
}

}  // namespace

void showRoadAsOpened(PlWindow* win, const Road& road, int section)
{
    win->showRoad(road, section);
    settleShown(win);
    win->stepShown();
}

void showSessionAsOpened(PlWindow* win)
{
    win->showSession();
    settleShown(win);
    win->stepShown();
}

bool openDesignFile(PlWindow* win, const std::string& path)
{
    Road road;
    std::string error;
    if (!readRoadFile(path, road, error)) {
        alertText(error);
        return false;
    }
    win->session.open(std::move(road), 0);
    win->showSession();
    settleOpened(win, path);
    return true;
}

namespace {

// Whether the session's road is the road the window shows: nothing typed
// without Enter, every section named as the road.  Saving then writes it
// as it is, with no copy of a long road and its measurement.
bool sessionIsShown(PlWindow* win)
{
    const Road& road = win->session.road();
    const Design shown = win->design();
    if (shown.name != road.name || shown != win->session.inView().design)
        return false;
    for (const RoadSection& s : road.sections)
        if (s.design.name != road.name)
            return false;
    return true;
}

}  // namespace

bool saveDesignFile(PlWindow* win, const std::string& path)
{
    std::string error;
    const bool written = sessionIsShown(win) ? writeRoadFile(path, win->session.road(), error)
                                             : writeRoadFile(path, win->shownRoad(), error);
    if (!written) {
        alertText(error);
        return false;
    }
    win->filePath = path;
    win->markSaved();
    return true;
}

void closeRequested(PlWindow* win)
{
    win->commitPendingEdit();
    if (unsavedChangesSettled(win))
        win->hide();
}

void callbackOpen(Fl_Widget*, void* data)
{
    PlWindow* win = committedWindow(data);
    if (!unsavedChangesSettled(win))
        return;
    const std::string path = chooseDesignFile(win, false);
    if (!path.empty())
        openDesignFile(win, path);
}

void callbackSave(Fl_Widget*, void* data)
{
    save(committedWindow(data));
}

void callbackSaveAs(Fl_Widget*, void* data)
{
    saveAs(committedWindow(data));
}

void startNewDesign(PlWindow* win)
{
    Road fresh;
    fresh.sections.resize(1);
    fresh.sections[0].design = tableDesign(1, 1);
    win->session.open(std::move(fresh), 0);
    win->showSession();
    forgetEdits(win);
    for (PP_Input_Choice* choice : {win->layer1, win->layer2, win->layer3, win->layer4, win->layer5,
                                    win->mater1, win->mater2, win->mater3, win->mater4, win->mater5})
        choice->input()->position(0, 0);
    win->trackChanges = 1;
    win->applyMaterDefaults = 1;
    win->filePath.clear();
    win->startHistory();
}

void callbackNew(Fl_Widget*, void* data)
{
    PlWindow* win = committedWindow(data);
    if (unsavedChangesSettled(win))
        startNewDesign(win);
}
