// Opening and saving design files from the window, and closing it without losing work.
#pragma once

#include <FL/Fl_Widget.H>

#include <string>

class PlWindow;
struct Design;
struct Road;

// "Avaa…" (Ctrl+O), "Tallenna" (Ctrl+S; without a file it asks for one) and
// "Tallenna nimellä…" (Ctrl+Shift+S); data is the window.
void callbackOpen(Fl_Widget* w, void* data);
void callbackSave(Fl_Widget* w, void* data);
void callbackSaveAs(Fl_Widget* w, void* data);
// "Uusi" (Ctrl+N): asks first about unsaved changes, then starts a new
// design of classes A and 1 with no name and no file.
void callbackNew(Fl_Widget* w, void* data);

// The folder a file chooser starts in: that of the file shown (a relative
// name taken from the current folder), else the current folder; always
// ending in "/", so the desktop's chooser opens there and not at its list
// of recently used files.  Empty when neither can be found.
std::string chooserFolder(const std::string& filePath);
// The file the designer picks in the desktop's chooser (FLTK's own where it
// has none), starting in chooserFolder(the window's design file); the
// suggested name is preset when saving.  Empty when cancelled; an alert
// says why when the chooser cannot open.
std::string chooseFile(PlWindow* win, const char* title, const char* filter, bool saving,
                       const std::string& suggested = "");
// The new design itself, without asking: nothing to undo, nothing unsaved.
void startNewDesign(PlWindow* win);

// A name typed for saving with exactly one design file extension at its end
// ("tie", "tie.ruvelko" and "tie.ruvelko.ruvelko" all give "tie.ruvelko").
std::string withOneDesignExtension(const std::string& typed);
// The name the save chooser offers: the open file's stem, else the design's
// name, with the extension; empty (nothing offered) for neither.
std::string suggestedDesignFileName(const std::string& filePath, const std::string& name);

// The window's closing: its close button and Ctrl+Q ask about unsaved
// changes, Escape never closes it; dialogs speak Finnish.  Called once per
// window when it is built.
void setUpFileCommands(PlWindow* win);

// Shows section `section` of a road as opening a file shows it: exactly
// that design, nothing left of the one shown before (typed edits, cursors,
// colours).  The road replaces the session's as one step; the file stays.
void showRoadAsOpened(PlWindow* win, const Road& road, int section);
// The same for the section in view of the session's road as it stands,
// after a step it took.
void showSessionAsOpened(PlWindow* win);

// Opens a design file in the window.  When it cannot be used an alert says
// why and the window keeps its design and its unsaved mark.
bool openDesignFile(PlWindow* win, const std::string& path);

// Saves the window's design to `path`; an alert says what failed.
bool saveDesignFile(PlWindow* win, const std::string& path);

// The close button or Ctrl+Q: with unsaved changes asks whether to save,
// discard or go back; hides the window unless the designer goes back (or
// the save fails).
void closeRequested(PlWindow* win);
