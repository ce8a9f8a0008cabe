// The command line: ruvelko [FILE...] [--class KP] [--join OUT] [--prices
// FILE.csv] [--save OUT] [--solve] [--report OUT.pdf|DIR/] [--csv
// OUT.csv|DIR/|-] [--sections OUT.csv|DIR/|-] [--summary OUT.csv|DIR/|-]
// [--measurements M.csv --pavement P [--min-length M] [--merge-share S]
// [--k K] [--season-factor F] [--min-base MM] [--method optimal|cda]
// [--boundaries A,B...] [--exclude A,B...]] [--name TEXT] [--designer
// TEXT] [--client TEXT] [--project-number TEXT] [--vat PERCENT] [--csv-style
// fi] [--help] [--version].
// What asks for no window runs here without a display.
#pragma once

#include <string>
#include <vector>

#include "design_report.h"
#include "road.h"

// Exit statuses.
const int exitOk = 0;
const int exitFileFailed = 1;  // a file could not be read or written
const int exitUsage = 2;       // an unknown option, a bad class, a missing argument...

struct CommandLine {
    std::vector<std::string> files;  // design files to open
    int kluokka = 0;                 // --class: bearing class 1-6 (A-F), 0 if not given
    int pluokka = 0;                 // and pavement class 1-4
    std::string save, report, csv;   // outputs; empty when not asked for
    std::string sections, summary;   // the road's sections table and its summary by material
    std::string join;                // --join: the road of all FILEs is saved here
    std::string prices;              // --prices: a price list to set the unit prices from
    // --name, --designer, --client, --project-number: the road's title block,
    // each set when given; --vat: its VAT rate, % (vatGiven).
    std::string name, designer, client, projectNumber;
    double vatPercent = 0;
    bool vatGiven = false;
    CsvStyle csvStyle;               // --csv-style fi: the CSVs for a Finnish spreadsheet
    std::string measurements;        // --measurements: the road is built from this bearing measurement
    SectioningSettings sectioning;   // and how it is sectioned: --pavement and the other options' values
    bool solve = false;
    bool help = false;
    bool version = false;

    // Nothing for the window to do: every design goes to an output.
    bool windowless() const
    {
        return !save.empty() || solve || !report.empty() || !csv.empty() || !sections.empty() ||
               !summary.empty() || !join.empty();
    }
};

// The program's version as --version prints it and the title shows it.
extern const char* const programVersion;  // "1.0"
// The text of --help, in Finnish.
extern const char* const usageText;

// Reads the arguments after the program's name.  False with a Finnish
// message on a usage error: an unknown option, a missing argument, a class
// outside A-F/1-4, an option given twice, FILE together with --class,
// several FILEs with a window or (without --join) with an output that is no
// folder, --solve with several designs, more than one output to standard
// output, --join without FILEs, --prices with no output; --measurements
// without --pavement or an output or with FILE, --class, --join or --solve, the
// sectioning options without --measurements or with a value out of range
// (a station list's item that is no chainage; the stations' range is checked
// against the measurement when it is read, also with status 2),
// a VAT rate that is no number 0-100, a CSV style other than "fi", the
// title block, VAT or CSV style options without an output for them.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& cl, std::string& error);

// Everything but the window: usage errors, --help, --version and the
// window-less runs, each road read (a design file of one design is a road of
// one section) or taken from the tables, or all joined into one, its prices
// set from the price list, and written to every output asked for; or the
// road built from a bearing measurement file.  True with the exit status in `status` when
// done; false when the window is wanted (cl then says what to show in it).
bool runWithoutWindow(int argc, char** argv, CommandLine& cl, int& status);
