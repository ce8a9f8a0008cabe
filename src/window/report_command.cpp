// The road's report exported from the window as a PDF: the save dialog, the
// report written by the report part and a failure told in Finnish.
#include "report_command.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <strings.h>

#include <filesystem>

#include "PlWindow.h"
#include "dialog_frame.h"
#include "design_report.h"
#include "file_commands.h"
#include "road_report.h"

namespace {

std::string baseName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// What the dialog offers first: the design file's name, or else the
// design's own, with ".pdf".
std::string suggestedName(const PlWindow* win)
{
    std::string name = std::filesystem::path(win->filePath).stem().string();
    if (name.empty())
        name = win->kohde ? win->kohde->value() : "";
    for (char& c : name)
        if (c == '/')
            c = '-';
    return (name.empty() ? "mitoitus" : name) + ".pdf";
}

}  // namespace

std::string withPdfExtension(const std::string& path)
{
    const bool hasIt = path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".pdf") == 0;
    return hasIt ? path : path + ".pdf";
}

bool exportDesignPdf(const PlWindow* win, const std::string& path, std::string& error)
{
    const ReportSource source{baseName(win->filePath), reportDate()};
    return writeRoadReport(win->shownRoad(), source, withPdfExtension(path), error);
}

void callbackExportPdf(Fl_Widget*, void* data)
{
    PlWindow* win = committedWindow(data);  // the report shows what the window computed
    Fl_Native_File_Chooser chooser;
    chooser.title("Vie PDF");
    chooser.type(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.filter("PDF\t*.pdf");
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::NEW_FOLDER);
    const std::string suggested = suggestedName(win);
    chooser.preset_file(suggested.c_str());
    const std::string folder = chooserFolder(win->filePath);
    chooser.directory(folder.c_str());
    const int chosen = chooser.show();
    if (chosen == -1)
        fl_alert("Tallennusikkunaa ei voitu avata.\n%s", chooser.errmsg());
    if (chosen != 0 || !chooser.filename() || !*chooser.filename())
        return;  // cancelled, or no dialog
    std::string error;
    if (!exportDesignPdf(win, chooser.filename(), error))
        fl_alert("PDF-raporttia ei voitu tallentaa.\n%s", error.c_str());
}
