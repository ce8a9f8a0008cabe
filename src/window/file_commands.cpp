// Opening and saving design files from the window, and closing it without
// losing work: the file chooser, FLTK's dialogs in Finnish, the question
// about unsaved changes, the window's close button, Escape and Ctrl+Q.
#include "file_commands.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <filesystem>
#include <system_error>

#include "PlWindow.h"
#include "design.h"
#include "design_file.h"

namespace {

PlWindow* windowOf(void* data)
{
    return static_cast<PlWindow*>(data);
}

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// FLTK's dialogs and its own file chooser in Finnish.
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
}

// The design file the designer picks to open or to save into; empty when
// the chooser is cancelled.
std::string chooseDesignFile(PlWindow* win, bool saving)
{
    Fl_Native_File_Chooser chooser(saving ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                          : Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(saving ? "Tallenna mitoitus" : "Avaa mitoitus");
    chooser.filter("Ruvelko-mitoitus\t*.ruvelko");
    if (!win->filePath.empty()) {
        const size_t slash = win->filePath.find_last_of('/');
        if (slash != std::string::npos)
            chooser.directory(win->filePath.substr(0, slash + 1).c_str());
        if (saving)
            chooser.preset_file(fileName(win->filePath).c_str());
    }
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

bool saveAs(PlWindow* win)
{
    std::string path = chooseDesignFile(win, true);
    if (path.empty())
        return false;
    if (std::filesystem::path(path).extension() != designFileExtension)
        path += designFileExtension;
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
    win->unsaved = false;
    win->updateTitle();
}

}  // namespace

void showOpenedDesign(PlWindow* win, const Design& d, const std::string& path)
{
    win->showDesign(d);
    settleOpened(win, path);
}

void showRoadAsOpened(PlWindow* win, const Road& road, int section)
{
    win->showRoad(road, section);
    settleShown(win);
    win->updateTitle();
}

bool openDesignFile(PlWindow* win, const std::string& path)
{
    Road road;
    std::string error;
    if (!readRoadFile(path, road, error)) {
        fl_alert("%s", error.c_str());
        return false;
    }
    win->showRoad(road, 0);
    settleOpened(win, path);
    return true;
}

bool saveDesignFile(PlWindow* win, const std::string& path)
{
    std::string error;
    if (!writeRoadFile(path, win->shownRoad(), error)) {
        fl_alert("%s", error.c_str());
        return false;
    }
    win->filePath = path;
    win->unsaved = false;
    win->updateTitle();
    return true;
}

void closeRequested(PlWindow* win)
{
    if (unsavedChangesSettled(win))
        win->hide();
}

void callbackOpen(Fl_Widget*, void* data)
{
    PlWindow* win = windowOf(data);
    if (!unsavedChangesSettled(win))
        return;
    const std::string path = chooseDesignFile(win, false);
    if (!path.empty())
        openDesignFile(win, path);
}

void callbackSave(Fl_Widget*, void* data)
{
    save(windowOf(data));
}

void callbackSaveAs(Fl_Widget*, void* data)
{
    saveAs(windowOf(data));
}
