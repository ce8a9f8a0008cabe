// The command line: its options read and checked, and the runs without a
// window, which touch no display: designs read from files or taken from the
// design tables, saved, solved, reported and written as CSV.
#include "command_line.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "atomic_file.h"
#include "design.h"
#include "design_file.h"
#include "design_report.h"
#include "table_fill.h"
#include "thickness_solver.h"

const char* const programVersion = "1.0";

const char* const usageText =
    "Käyttö: ruvelko [TIEDOSTO...] [--class KP] [--save OUT] [--solve]\n"
    "                [--report OUT.pdf|KANSIO/] [--csv OUT.csv|KANSIO/|-]\n"
    "\n"
    "Päällysrakenteen mitoitus kantavuuden perusteella.  Ilman valitsimia\n"
    "--save, --solve, --report ja --csv Ruvelko avaa ikkunan ja näyttää siinä\n"
    "TIEDOSTOn tai luokkien mitoituksen; niiden kanssa se toimii ilman ikkunaa.\n"
    "\n"
    "  TIEDOSTO          mitoitustiedosto (.ruvelko), joka avataan\n"
    "  --class KP        luokkien mitoitus suunnittelutaulukoista: kantavuusluokka\n"
    "                    K (A–F) ja päällysrakenneluokka P (1–4), esim. --class D3\n"
    "  --save OUT        tallenna mitoitus tiedostoon OUT\n"
    "  --solve           tulosta rivien 2–4 pienimmät paksuudet, joilla mitoitus\n"
    "                    saavuttaa tavoitekantavuuden (CSV)\n"
    "  --report OUT.pdf  kirjoita mitoitusraportti (PDF)\n"
    "  --csv OUT.csv     kirjoita kerrostaulukko ja määrät (CSV)\n"
    "  --help            näytä tämä ohje\n"
    "  --version         näytä versio\n"
    "\n"
    "OUT \"-\" on vakiotuloste (vain yhdelle tulosteelle kerrallaan).  OUT, joka\n"
    "päättyy \"/\" tai on kansio, saa jokaisesta mitoituksesta tiedoston NIMI.ruvelko,\n"
    "NIMI.pdf tai NIMI.csv, missä NIMI on TIEDOSTOn nimi ilman päätettä tai\n"
    "luokat (esim. D3).  Usealle TIEDOSTOlle tulosteen pitää olla kansio.\n"
    "Ilman TIEDOSTOa ja --classia mitoitus on luokkien A ja 1, kuten ikkunassa.\n"
    "\n"
    "Paluuarvo: 0 onnistui, 1 tiedostoa ei voitu lukea tai kirjoittaa,\n"
    "2 virheellinen komento.\n";

namespace {

std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An output that takes one file per design, named after it.
bool isFolderOutput(const std::string& out)
{
    return !out.empty() && out != "-" && (out.back() == '/' || isDirectory(out));
}

// "D3" of bearing class D and pavement class 3; false if not such a pair.
bool parseClasses(const std::string& text, int& kluokka, int& pluokka)
{
    if (text.size() != 2)
        return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'F' || text[1] < '1' || text[1] > '4')
        return false;
    kluokka = letter - 'A' + 1;
    pluokka = text[1] - '0';
    return true;
}

std::string classCode(int kluokka, int pluokka)
{
    return std::string(1, static_cast<char>('A' + kluokka - 1)) + std::to_string(pluokka);
}

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// The name a design's outputs take in a folder: its file's name without
// the folders and the design file extension.
std::string stemOf(const std::string& file)
{
    const std::filesystem::path path(file);
    return (path.extension() == designFileExtension ? path.stem() : path.filename()).string();
}

std::string outputPath(const std::string& out, const std::string& stem, const char* extension)
{
    if (!isFolderOutput(out))
        return out;
    return out + (out.back() == '/' ? "" : "/") + stem + extension;
}

// The checks between options, once all are read.
bool checkCombination(CommandLine& cl, const std::string& classes, std::string& error)
{
    if (!classes.empty() && !parseClasses(classes, cl.kluokka, cl.pluokka)) {
        error = "kelvoton luokka " + quoted(classes) +
                ": anna kantavuusluokka A–F ja päällysrakenneluokka 1–4, esimerkiksi D3";
        return false;
    }
    if (!classes.empty() && !cl.files.empty()) {
        error = "anna joko TIEDOSTO tai --class, ei molempia";
        return false;
    }
    if (!cl.windowless() && cl.files.size() > 1) {
        error = "ikkunaan voi avata vain yhden tiedoston";
        return false;
    }
    if (cl.files.size() > 1) {
        if (cl.solve) {
            error = "--solve käy vain yhdelle mitoitukselle";
            return false;
        }
        for (const auto& [name, out] : {std::pair<const char*, const std::string&>{"--save", cl.save},
                                        {"--report", cl.report},
                                        {"--csv", cl.csv}}) {
            if (!out.empty() && !isFolderOutput(out)) {
                error = std::string("usealle tiedostolle valitsimen ") + quoted(name) +
                        " tulosteen pitää olla kansio (päättyy \"/\")";
                return false;
            }
        }
    }
    const int toStandardOutput = (cl.save == "-") + (cl.report == "-") + (cl.csv == "-") + cl.solve;
    if (toStandardOutput > 1) {
        error = "vain yksi tuloste voi mennä vakiotulosteeseen";
        return false;
    }
    return true;
}

void complain(const std::string& message)
{
    std::fprintf(stderr, "ruvelko: %s\n", message.c_str());
}

// Every design to every output asked for; the exit status.
int runOutputs(const CommandLine& cl)
{
    struct Source {
        std::string file;  // empty: the design tables
        std::string stem;
    };
    std::vector<Source> sources;
    const int kluokka = cl.kluokka ? cl.kluokka : 1;
    const int pluokka = cl.pluokka ? cl.pluokka : 1;
    if (cl.files.empty())
        sources.push_back({"", classCode(kluokka, pluokka)});
    for (const std::string& file : cl.files)
        sources.push_back({file, stemOf(file)});

    int status = exitOk;
    for (const Source& source : sources) {
        Design d;
        std::string error;
        if (source.file.empty())
            d = tableDesign(kluokka, pluokka);
        else if (!readDesignFile(source.file, d, error)) {
            complain(error);
            status = exitFileFailed;
            continue;
        }
        const bool written =
            (cl.save.empty() || writeDesignFile(outputPath(cl.save, source.stem, designFileExtension), d, error)) &&
            (!cl.solve || writeFileAtomically("-", solutionCsv(d), error)) &&
            (cl.report.empty() ||
             writeDesignReport(d, ReportSource{fileName(source.file), reportDate()},
                               outputPath(cl.report, source.stem, ".pdf"), error)) &&
            (cl.csv.empty() || writeFileAtomically(outputPath(cl.csv, source.stem, ".csv"), designCsv(d), error,
                                                     Flush::RenameOnly));
        if (!written) {
            complain(error);
            status = exitFileFailed;
        }
    }
    return status;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& cl, std::string& error)
{
    std::string classes;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            cl.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--save OUT" or "--save=OUT".
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        bool* const flag = name == "--help"      ? &cl.help
                           : name == "--version" ? &cl.version
                           : name == "--solve"   ? &cl.solve
                                                 : nullptr;
        std::string* const value = name == "--class"    ? &classes
                                   : name == "--save"   ? &cl.save
                                   : name == "--report" ? &cl.report
                                   : name == "--csv"    ? &cl.csv
                                                        : nullptr;
        if (flag && equals == std::string::npos) {
            *flag = true;
            continue;
        }
        if (flag || !value) {
            error = "tuntematon valitsin " + quoted(arg);
            return false;
        }
        std::string given;
        if (equals != std::string::npos)
            given = arg.substr(equals + 1);
        else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
            given = args[++i];
        if (given.empty()) {
            error = "valitsimelta " + quoted(name) + " puuttuu arvo";
            return false;
        }
        if (!value->empty()) {
            error = "valitsin " + quoted(name) + " on annettu kahdesti";
            return false;
        }
        *value = given;
    }
    return cl.help || cl.version || checkCombination(cl, classes, error);
}

bool runWithoutWindow(int argc, char** argv, CommandLine& cl, int& status)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    if (!parseCommandLine(args, cl, error)) {
        complain(error);
        std::fputs("Ohje: ruvelko --help\n", stderr);
        status = exitUsage;
        return true;
    }
    if (cl.help || cl.version) {
        if (cl.help)
            std::fputs(usageText, stdout);
        else
            std::printf("Ruvelko %s\n", programVersion);
        status = std::fflush(stdout) == 0 ? exitOk : exitFileFailed;
        return true;
    }
    if (!cl.windowless())
        return false;
    status = runOutputs(cl);
    return true;
}
