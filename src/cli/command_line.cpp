// The command line: its options read and checked, and the runs without a
// window, which touch no display: roads read from files (or joined from
// several) or designs taken from the design tables, priced from a price
// list, saved, solved, reported and written as CSV; or the road built from
// a bearing measurement, one section for each homogeneous stretch.
#include "command_line.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "atomic_file.h"
#include "design.h"
#include "design_file.h"
#include "design_report.h"
#include "measurement_file.h"
#include "measurement_road.h"
#include "number_text.h"
#include "measurement_sections.h"
#include "price_list.h"
#include "road.h"
#include "road_report.h"
#include "road_summary.h"
#include "table_fill.h"
#include "thickness_solver.h"

const char* const programVersion = "1.0";

const char* const usageText =
    "Käyttö: ruvelko [TIEDOSTO...] [--class KP] [--join OUT] [--prices HINNAT.csv]\n"
    "                [--save OUT] [--solve] [--report OUT.pdf|KANSIO/]\n"
    "                [--csv OUT.csv|KANSIO/|-] [--sections OUT.csv|KANSIO/|-]\n"
    "                [--summary OUT.csv|KANSIO/|-]\n"
    "       ruvelko --measurements MITTAUS.csv --pavement P [--min-length M]\n"
    "                [--merge-share S] [--k K] [--season-factor F] [--min-base MM]\n"
    "                [--method optimal|cda] [--boundaries A,B...] [--exclude A,B...]\n"
    "                [--save OUT] [--report OUT.pdf] [--sections OUT] [--summary OUT]...\n"
    "       kummassakin lisäksi [--name TEKSTI] [--designer TEKSTI] [--client TEKSTI]\n"
    "                [--project-number TEKSTI] [--vat PROSENTTI] [--csv-style fi]\n"
    "\n"
    "Päällysrakenteen mitoitus kantavuuden perusteella.  Ilman tulosteita\n"
    "(--save, --solve, --report, --csv, --sections, --summary, --join) Ruvelko\n"
    "avaa ikkunan ja näyttää siinä TIEDOSTOn tai luokkien mitoituksen; niiden\n"
    "kanssa se toimii ilman ikkunaa.  TIEDOSTO on tie, jossa on yksi tai useampi\n"
    "tieosa; vanha yhden mitoituksen tiedosto on yhden tieosan tie.\n"
    "\n"
    "  TIEDOSTO          mitoitustiedosto (.ruvelko), joka avataan\n"
    "  --class KP        luokkien mitoitus suunnittelutaulukoista: kantavuusluokka\n"
    "                    K (A–F) ja päällysrakenneluokka P (1–4), esim. --class D3\n"
    "  --join OUT        liitä TIEDOSTOjen tieosat järjestyksessä yhdeksi tieksi\n"
    "                    ja tallenna se tiedostoon OUT; muut tulosteet ovat\n"
    "                    tämän tien\n"
    "  --prices HINNAT   lue yksikköhinnat (rivit materiaali,eur_per_t; erotin\n"
    "                    \",\" tai \";\"; desimaalipilkku käy; otsikkorivi saa olla)\n"
    "  --save OUT        tallenna tie tiedostoon OUT\n"
    "  --solve           tulosta rivien 2–4 pienimmät paksuudet, joilla mitoitus\n"
    "                    saavuttaa tavoitekantavuuden (CSV, yhden tieosan tie)\n"
    "  --report OUT.pdf  kirjoita raportti (PDF): usean tieosan tielle ensin\n"
    "                    yhteenveto, sitten sivu kustakin tieosasta\n"
    "  --csv OUT.csv     kirjoita kerrostaulukko ja määrät (CSV); usean tieosan\n"
    "                    tielle ensimmäinen sarake \"section\" on tieosan numero\n"
    "  --sections OUT    kirjoita tieosien taulukko (CSV, rivi tieosaa kohden)\n"
    "  --summary OUT     kirjoita määrät ja kustannukset materiaaleittain (CSV)\n"
    "  --measurements MITTAUS.csv\n"
    "                    tee tie kantavuusmittauksesta (CSV: paalu m ja\n"
    "                    kantavuus MN/m²): tieosa kutakin tasalaatuista osuutta\n"
    "                    kohden (--method); rivi 5 on\n"
    "                    \"Kantavuustulos\" osuuden mitoitusarvolla, rivit 3–4 0 mm\n"
    "                    ja rivi 2 ohuin 10 mm:n askelin, jolla tavoite täyttyy\n"
    "  --pavement P      tieosien päällysrakenneluokka P (1–4), --measurementsin\n"
    "                    kanssa pakollinen\n"
    "  --min-length M    lyhin osuus, m (oletus 200); lyhyempi yhdistetään\n"
    "                    naapuriin, jonka keskiarvo on lähempänä\n"
    "  --merge-share S   naapurit, joiden keskiarvot eroavat vähemmän kuin\n"
    "                    osuuden S suuremmasta, yhdistetään (0–1, oletus 0,1)\n"
    "  --k K             mitoitusarvo = (keskiarvo − K·keskihajonta) · F\n"
    "                    (K ≥ 0, oletus 1)\n"
    "  --season-factor F vuodenaikakerroin F > 0 (oletus 1; esim. 0,9 kesän\n"
    "                    mittauksesta keväälle)\n"
    "  --min-base MM     kantavan kerroksen (rivi 2) pienin paksuus, mm\n"
    "                    (0–2000, oletus 100)\n"
    "  --method M        tasalaatuisten osuuksien menetelmä: optimal (oletus;\n"
    "                    pienimmän neliösumman optimaalinen jako ln-kantavuudesta,\n"
    "                    rajasakko sarjan omasta kohinasta) tai cda\n"
    "                    (kumulatiiviset erotukset ja yhdistämissäännöt)\n"
    "  --boundaries A,B  suunnittelijan rajat (m tai km+m, esim. 800,1+500,\n"
    "                    kasvavat, mitatun välin sisällä); menetelmä laskee\n"
    "                    vain osuuksien arvot\n"
    "  --exclude A,B     pois jätettävien mittauspisteiden paalut (rumpu,\n"
    "                    routanousu); niitä ei lasketa\n"
    "                    Luettelon paalut erotetaan pilkuin (800,1+500) tai\n"
    "                    puolipistein tai välilyönnein, jolloin pilkku on\n"
    "                    desimaalipilkku (\"1+250,5; 1+300\", yksi: \"1+250,5;\")\n"
    "  --name TEKSTI     tien nimi (kohde) otsikkoon\n"
    "  --designer TEKSTI suunnittelija otsikkoon\n"
    "  --client TEKSTI   tilaaja otsikkoon\n"
    "  --project-number TEKSTI\n"
    "                    työnumero otsikkoon\n"
    "  --vat PROSENTTI   arvonlisäveron prosentti 0–100 (esim. 25,5)\n"
    "                    --save tallentaa nämä tiehen\n"
    "  --csv-style fi    CSV-tulosteet suomalaiselle taulukkolaskennalle:\n"
    "                    erotin \";\", desimaalipilkku, UTF-8 BOM-merkillä\n"
    "  --help            näytä tämä ohje\n"
    "  --version         näytä versio\n"
    "\n"
    "OUT \"-\" on vakiotuloste (vain yhdelle tulosteelle kerrallaan).  OUT, joka\n"
    "päättyy \"/\" tai on kansio, saa jokaisesta tiestä tiedoston NIMI.ruvelko,\n"
    "NIMI.pdf, NIMI.csv, NIMI.sections.csv tai NIMI.summary.csv, missä NIMI on\n"
    "TIEDOSTOn nimi ilman päätettä tai luokat (esim. D3).  Usealle TIEDOSTOlle\n"
    "tulosteen pitää olla kansio, paitsi --joinin kanssa.\n"
    "Ilman TIEDOSTOa ja --classia mitoitus on luokkien A ja 1, kuten ikkunassa.\n"
    "Luvuissa käy desimaalipilkku.  Mittauksen tulosteiden NIMI on MITTAUKSEN\n"
    "nimi ilman päätettä.\n"
    "\n"
    "Paluuarvo: 0 onnistui, 1 tiedostoa ei voitu lukea tai kirjoittaa,\n"
    "2 virheellinen komento.\n";

namespace {

// Wraps in double quotes without escaping quotes inside the text.
std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

bool isDirectory(const std::string& path)
{
    // A failing stat, such as for a path that does not exist, counts as not a directory.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An output that takes one file per design, named after it.
bool isFolderOutput(const std::string& out)
{
    // "-" is standard output and never a folder; a trailing slash makes a folder output even when
    // the folder does not exist yet.
    return !out.empty() && out != "-" && (out.back() == '/' || isDirectory(out));
}

// "D3" of bearing class D and pavement class 3; false if not such a pair.
bool parseClasses(const std::string& text, int& kluokka, int& pluokka)
{
    // Exactly two characters: a letter A–F in either case and a digit 1–4, so "d3" gives kluokka 4
    // and pluokka 3, while "D5" or "D34" fail.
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
    // The inverse of parseClasses for kluokka 1–6: (4, 3) gives "D3".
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
    // Only the design file extension is dropped: "tiet/osa.ruvelko" gives "osa", while a file with
    // another extension keeps it in full.
    return (path.extension() == designFileExtension ? path.stem() : path.filename()).string();
}

std::string outputPath(const std::string& out, const std::string& stem, const char* extension)
{
    // A file or standard-output target is used as given, and stem and extension are ignored.
    if (!isFolderOutput(out))
        return out;
    // A slash is added only when missing: "out" (an existing folder) and "out/" both give
    // "out/D3.pdf" for stem "D3" and extension ".pdf".
    return out + (out.back() == '/' ? "" : "/") + stem + extension;
}

// The sectioning options' texts as given; empty when not given.
struct SectioningTexts {
    std::string pavement, minLength, mergeShare, k, seasonFactor, minBase, method, boundaries, exclude;
    // True when any one of the sectioning options was given.
    bool any() const
    {
        return !pavement.empty() || !minLength.empty() || !mergeShare.empty() || !k.empty() ||
               !seasonFactor.empty() || !minBase.empty() || !method.empty() || !boundaries.empty() ||
               !exclude.empty();
    }
};

// The measurement's options into cl.sectioning.
bool checkSectioning(CommandLine& cl, const SectioningTexts& t, std::string& error)
{
    // Without --measurements the sectioning options make no sense, so giving any of them is an
    // error; with none given the check passes at once.
    if (cl.measurements.empty()) {
        if (t.any()) {
            error = "valitsimet --pavement, --min-length, --merge-share, --k, --season-factor, "
                    "--min-base, --method, --boundaries ja --exclude käyvät vain --measurementsin kanssa";
            return false;
        }
        return true;
    }
    // The pavement class is required with --measurements and must be one digit 1–4; a missing
    // value and a wrong one get separate messages.
    if (t.pavement.size() != 1 || t.pavement[0] < '1' || t.pavement[0] > '4') {
        error = t.pavement.empty() ? std::string("--measurements tarvitsee päällysrakenneluokan: --pavement 1–4")
                                   : "kelvoton päällysrakenneluokka " + quoted(t.pavement) + ": anna 1–4";
        return false;
    }
    cl.sectioning.pluokka = t.pavement[0] - '0';
    // Each numeric option with its bounds: leastIncluded false excludes the lower bound, so
    // --season-factor 0 is rejected while --k 0 is accepted.
    const struct {
        const char* name;
        const std::string& text;
        double* value;
        double least, most;
        bool leastIncluded;
        const char* range;
    } numbers[] = {
        {"--min-length", t.minLength, &cl.sectioning.minLength, 0, HUGE_VAL, true, "luku ≥ 0 (m)"},
        {"--merge-share", t.mergeShare, &cl.sectioning.mergeShare, 0, 1, true, "osuus 0–1, esim. 0,1"},
        {"--k", t.k, &cl.sectioning.k, 0, HUGE_VAL, true, "luku ≥ 0"},
        {"--season-factor", t.seasonFactor, &cl.sectioning.seasonFactor, 0, HUGE_VAL, false, "luku > 0"},
        {"--min-base", t.minBase, &cl.sectioning.minBase, 0, kMaxSolvedThickness, true, "0–2000 (mm)"},
    };
    for (const auto& n : numbers) {
        // An option not given keeps the default already in cl.sectioning.
        if (n.text.empty())
            continue;
        double v = 0;
        // Both a text that is not a non-negative number and a value out of range are rejected:
        // --merge-share 1.5 exceeds 1 and fails.
        if (!readPlainNumber(n.text, v, Sign::NonNegative) || v > n.most || v < n.least || (!n.leastIncluded && v == n.least)) {
            error = std::string("valitsimen ") + quoted(n.name) + " arvo " + quoted(n.text) + " ei käy: anna " +
                    n.range;
            return false;
        }
        *n.value = v;
    }
    // The method is read only when given; otherwise the default stays.
    if (!t.method.empty() && !readSectioningMethod(t.method, cl.sectioning.method)) {
        error = "valitsimen \"--method\" arvo " + quoted(t.method) + " ei käy: anna optimal tai cda";
        return false;
    }
    // --boundaries and --exclude are read by the same station list reader into their own vectors.
    for (const auto& [name, text, stations] :
         {std::tuple<const char*, const std::string&, std::vector<double>&>{"--boundaries", t.boundaries,
                                                                           cl.sectioning.boundaries},
          {"--exclude", t.exclude, cl.sectioning.excluded}}) {
        std::string bad;
        // A non-empty text that yields no station at all is rejected even if the reader reported
        // success.
        if (!readStationList(text, stations, bad) || (!text.empty() && stations.empty())) {
            // When the reader named no bad station, the whole text is quoted in the message.
            if (stations.empty() && bad.empty())
                bad = text;
            error = std::string("valitsimen ") + ::quoted(name) + " arvo " + ::quoted(bad) +
                    " ei ole paalu: anna metrit tai km+m pilkuin erotettuina (800,1+500) tai "
                    "puolipistein tai välilyönnein, jolloin pilkku on desimaalipilkku (1+250,5; 1+300)";
            return false;
        }
    }
    // These combination checks run only with --measurements, since the early return above skips
    // them otherwise.
    if (!cl.files.empty() || cl.kluokka || !cl.join.empty()) {
        error = "--measurements tekee tien itse: sen kanssa ei käy TIEDOSTO, --class eikä --join";
        return false;
    }
    if (cl.solve) {
        error = "--solve ei käy --measurementsin kanssa: mittauksen tieosien kantava kerros on jo mitoitettu";
        return false;
    }
    // A measurement run never opens the window, so without any output there would be nothing to
    // do.
    if (!cl.windowless()) {
        error = "--measurements tarvitsee tulosteen (--save, --report, --sections, --summary...)";
        return false;
    }
    return true;
}

// The checks between options, once all are read.
bool checkCombination(CommandLine& cl, const std::string& classes, const SectioningTexts& sectioning,
                      std::string& error)
{
    // The class text is parsed before the sectioning checks, so cl.kluokka is set when
    // checkSectioning rejects --class alongside --measurements.
    if (!classes.empty() && !parseClasses(classes, cl.kluokka, cl.pluokka)) {
        error = "kelvoton luokka " + quoted(classes) +
                ": anna kantavuusluokka A–F ja päällysrakenneluokka 1–4, esimerkiksi D3";
        return false;
    }
    if (!checkSectioning(cl, sectioning, error))
        return false;
    if (!classes.empty() && !cl.files.empty()) {
        error = "anna joko TIEDOSTO tai --class, ei molempia";
        return false;
    }
    if (!cl.join.empty() && cl.files.empty()) {
        error = "--join tarvitsee liitettävät TIEDOSTOt";
        return false;
    }
    // The title and VAT options only reach outputs, so without a windowless output they would be
    // lost.
    if ((!cl.name.empty() || !cl.designer.empty() || !cl.client.empty() || !cl.projectNumber.empty() ||
         cl.vatGiven) &&
        !cl.windowless()) {
        error = "--name, --designer, --client, --project-number ja --vat tarvitsevat tulosteen (--save, "
                "--report, --summary...)";
        return false;
    }
    // The byte order mark serves here as the sign that --csv-style was given, since that style
    // turns it on.
    if (cl.csvStyle.byteOrderMark && cl.csv.empty() && cl.sections.empty() && cl.summary.empty()) {
        error = "--csv-style tarvitsee CSV-tulosteen (--csv, --sections tai --summary)";
        return false;
    }
    if (!cl.prices.empty() && !cl.windowless()) {
        error = "--prices tarvitsee tulosteen (--save, --report, --summary...)";
        return false;
    }
    // The window opens one road; several files work only with outputs.
    if (!cl.windowless() && cl.files.size() > 1) {
        error = "ikkunaan voi avata vain yhden tiedoston";
        return false;
    }
    // Without --join each file is written separately, so every output must be a folder where each
    // file gets its own name.
    if (cl.files.size() > 1 && cl.join.empty()) {
        if (cl.solve) {
            error = "--solve käy vain yhdelle mitoitukselle";
            return false;
        }
        for (const auto& [name, out] : {std::pair<const char*, const std::string&>{"--save", cl.save},
                                        {"--report", cl.report},
                                        {"--csv", cl.csv},
                                        {"--sections", cl.sections},
                                        {"--summary", cl.summary}}) {
            if (!out.empty() && !isFolderOutput(out)) {
                error = std::string("usealle tiedostolle valitsimen ") + quoted(name) +
                        " tulosteen pitää olla kansio (päättyy \"/\")";
                return false;
            }
        }
        // Each design's outputs are named after its file: two files of one
        // name would write over each other's.
        for (size_t i = 0; i < cl.files.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (stemOf(cl.files[i]) == stemOf(cl.files[j])) {
                    // For example "a/osa.ruvelko" and "b/osa.ruvelko" both give stem "osa" and are
                    // rejected.
                    error = "tiedostoilla " + ::quoted(cl.files[j]) + " ja " + ::quoted(cl.files[i]) +
                            " on sama nimi, joten niiden tulosteet kansiossa kirjoittaisivat toistensa päälle";
                    return false;
                }
    }
    // The joined road is one file, so a folder for --join is refused.
    if (!cl.join.empty() && isFolderOutput(cl.join)) {
        error = "--join tallentaa yhden tiedoston, ei kansiota";
        return false;
    }
    // Each comparison adds 0 or 1; --solve always writes to standard output, so --solve with --csv
    // - makes 2 and is rejected.
    const int toStandardOutput = (cl.save == "-") + (cl.report == "-") + (cl.csv == "-") + cl.solve +
                                 (cl.sections == "-") + (cl.summary == "-") + (cl.join == "-");
    if (toStandardOutput > 1) {
        error = "vain yksi tuloste voi mennä vakiotulosteeseen";
        return false;
    }
    return true;
}

void complain(const std::string& message)
{
    // Every message is prefixed with the program name and goes to standard error.
    std::fprintf(stderr, "ruvelko: %s\n", message.c_str());
}

// The road to every output asked for, named `stem` in a folder output;
// false with the message.
bool writeOutputs(const CommandLine& cl, const Road& road, const std::string& stem, const std::string& file,
                  std::string& error)
{
    // --solve reports one design, so a road of several sections is refused here, after the file
    // has been read.
    if (cl.solve && road.sections.size() != 1) {
        error = "--solve käy vain yhden tieosan tielle; tiessä " + quoted(file) + " on " +
                std::to_string(road.sections.size()) + " tieosaa";
        return false;
    }
    const CsvStyle& style = cl.csvStyle;
    // The report names the source by its file name without folders.
    ReportSource source{fileName(file), reportDate()};
    // The outputs are written in this order and the && chain stops at the first failure, so later
    // outputs are not written and error holds that failure's message; --solve always writes to
    // standard output.
    return (cl.save.empty() || writeRoadFile(outputPath(cl.save, stem, designFileExtension), road, error)) &&
           (!cl.solve || writeFileAtomically("-", solutionCsv(road.sections.front().design), error)) &&
           (cl.report.empty() || writeRoadReport(road, source, outputPath(cl.report, stem, ".pdf"), error)) &&
           (cl.csv.empty() ||
            writeFileAtomically(outputPath(cl.csv, stem, ".csv"), roadCsv(road, style), error, Flush::RenameOnly)) &&
           (cl.sections.empty() || writeFileAtomically(outputPath(cl.sections, stem, ".sections.csv"),
                                                       sectionsCsv(road, style), error, Flush::RenameOnly)) &&
           (cl.summary.empty() || writeFileAtomically(outputPath(cl.summary, stem, ".summary.csv"),
                                                      summaryCsv(road, style), error, Flush::RenameOnly));
}

// The title block and the VAT rate given on the command line into the road.
void applyTitleOptions(const CommandLine& cl, Road& road)
{
    // Only options actually given replace the road's fields, so a file's own title block stays
    // where the command line is silent.
    for (const auto& [given, field] : {std::pair<const std::string&, std::string&>{cl.name, road.name},
                                       {cl.designer, road.designer},
                                       {cl.client, road.client},
                                       {cl.projectNumber, road.projectNumber}})
        if (!given.empty())
            field = given;
    // vatGiven marks the rate as given, since 0 is a valid rate and cannot stand for absence.
    if (cl.vatGiven)
        road.vatPercent = cl.vatPercent;
}

// The road of every file in order: the first file's title block, VAT rate,
// measurement and sectioning; the unit prices of all, the first price of a
// material kept; the sections in order, each after the first starting where
// the one before it ends; a section without a name named after its file.
bool joinRoads(const std::vector<std::string>& files, Road& joined, std::string& error)
{
    for (size_t i = 0; i < files.size(); ++i) {
        Road road;
        // One unreadable file stops the whole join, with the reader's message in error.
        if (!readRoadFile(files[i], road, error))
            return false;
        if (i == 0) {
            // The first road is copied whole for its title block, VAT rate, measurement and
            // sectioning; its sections and prices are cleared so the loops below add them like any
            // other file's.
            joined = road;
            joined.sections.clear();
            joined.prices.clear();
        }
        // A material that already has a price in the joined road keeps it; later files' prices for
        // it are dropped.
        for (const MaterialPrice& p : road.prices)
            if (!unitPrice(joined, p.material))
                joined.prices.push_back(p);
        for (RoadSection& s : road.sections) {
            if (s.name.empty())
                s.name = stemOf(files[i]);
            // Sections are laid end to end whatever their own start: if the previous section ends
            // at 1500, this one starts at 1500.
            if (!joined.sections.empty())
                s.start = sectionEnd(joined.sections.back());
            joined.sections.push_back(std::move(s));
        }
    }
    return true;
}

// The price list as read, each price with its line.
struct PriceListRead {
    std::string path;
    std::vector<MaterialPrice> prices;
    // lines[i] is the price list line that prices[i] came from.
    std::vector<int> lines;
};

// Sets the list's prices on the road; a row that matches no material of
// the road is named in a warning.
void priceRoad(Road& road, const PriceListRead& list, const std::string& roadName)
{
    // applyPriceList returns the indices of rows it could not match, which index both prices and
    // lines.
    for (size_t i : applyPriceList(road, list.prices))
        complain("varoitus: hintaluettelon " + quoted(list.path) + " rivillä " + std::to_string(list.lines[i]) +
                 " materiaali " + quoted(list.prices[i].material) + " ei ole tien" +
                 (roadName.empty() ? std::string() : " " + quoted(roadName)) + " materiaali");
}

// A cost total left out of the summary or the report for a material with
// no price is named in a warning.
void warnUnpriced(const CommandLine& cl, const Road& road)
{
    // Only the summary and the report show costs, so the warning is skipped when neither is asked
    // for.
    if (cl.summary.empty() && cl.report.empty())
        return;
    const std::string note = unpricedNote(roadSummary(road));
    if (!note.empty())
        complain("varoitus: " + note);
}

// The road of the measurement file to every output; the exit status.  A
// section whose base reaches no target is told on standard error, and the
// road is written all the same (its sections show it).
int runMeasurement(const CommandLine& cl, const PriceListRead& prices)
{
    std::vector<MeasurementPoint> points;
    std::vector<int> skipped;
    std::string error;
    // An unreadable measurement file ends the run; rows left out as given by skipped only raise a
    // warning.
    if (!readMeasurementFile(cl.measurements, points, error, &skipped)) {
        complain(error);
        return exitFileFailed;
    }
    if (!skipped.empty())
        complain("varoitus: " + skippedPointsNote(cl.measurements, skipped));
    // Designer stations are checked against the measured points before sectioning, and a fault is
    // a usage error, not a file error.
    const StationCheck check = checkDesignerStations(points, cl.sectioning);
    if (check.fault != StationFault::NoFault) {
        complain(std::string(check.boundary ? "--boundaries" : "--exclude") + ": " + stationFaultText(check) +
                 " (mittaus " + quoted(cl.measurements) + ")");
        return exitUsage;
    }
    MeasuredRoad measured = roadFromMeasurement(points, cl.sectioning);
    // Sections whose base cannot reach the target are only warned about; the road is still built
    // and written.
    for (size_t i = 0; i < measured.sections.size(); ++i)
        if (!measured.sections[i].reached)
            complain("varoitus: tieosa " + std::to_string(i + 1) + " (" + measured.road.sections[i].name +
                     ") ei saavuta tavoitekantavuutta " + std::to_string(kMaxSolvedThickness) +
                     " mm:n kantavallakaan kerroksella");
    priceRoad(measured.road, prices, "");
    applyTitleOptions(cl, measured.road);
    warnUnpriced(cl, measured.road);
    // "mittaus.csv" gives stem "mittaus"; a name without extension is used whole.
    std::filesystem::path stem = std::filesystem::path(cl.measurements).filename();
    if (stem.has_extension())
        stem = stem.stem();
    // The measurement file is passed as the source, so the report names it.
    if (!writeOutputs(cl, measured.road, stem.string(), cl.measurements, error)) {
        complain(error);
        return exitFileFailed;
    }
    return exitOk;
}

// Every road to every output asked for; the exit status.
int runOutputs(const CommandLine& cl)
{
    PriceListRead prices{cl.prices, {}, {}};
    std::string error;
    // The price list is read once for all roads; if it cannot be read, the run stops before any
    // output is written.
    if (!cl.prices.empty() && !readPriceList(cl.prices, prices.prices, error, &prices.lines)) {
        complain(error);
        return exitFileFailed;
    }
    if (!cl.measurements.empty())
        return runMeasurement(cl, prices);
    if (!cl.join.empty()) {
        Road road;
        if (!joinRoads(cl.files, road, error)) {
            complain(error);
            return exitFileFailed;
        }
        priceRoad(road, prices, "");
        applyTitleOptions(cl, road);
        warnUnpriced(cl, road);
        // The joined file is written first and the other outputs follow, named in folders after
        // the join file's stem.
        if (!writeRoadFile(cl.join, road, error) || !writeOutputs(cl, road, stemOf(cl.join), cl.join, error)) {
            complain(error);
            return exitFileFailed;
        }
        return exitOk;
    }

    struct Source {
        std::string file;  // empty: the design tables
        std::string stem;
    };
    std::vector<Source> sources;
    // Without --class the design is of classes A and 1, as in the window.
    const int kluokka = cl.kluokka ? cl.kluokka : 1;
    const int pluokka = cl.pluokka ? cl.pluokka : 1;
    // With no files a single road is made from the design tables, named after its classes, e.g.
    // "A1".
    if (cl.files.empty())
        sources.push_back({"", classCode(kluokka, pluokka)});
    for (const std::string& file : cl.files)
        sources.push_back({file, stemOf(file)});

    int status = exitOk;
    for (const Source& source : sources) {
        Road road;
        if (source.file.empty()) {
            // A table road has one section holding the table design.
            road.sections.resize(1);
            road.sections.front().design = tableDesign(kluokka, pluokka);
        } else if (!readRoadFile(source.file, road, error)) {
            complain(error);
            status = exitFileFailed;
            continue;
        }
        // The road's file is named in price warnings only when there are several roads to tell
        // apart.
        priceRoad(road, prices, sources.size() > 1 ? source.file : "");
        applyTitleOptions(cl, road);
        warnUnpriced(cl, road);
        if (!writeOutputs(cl, road, source.stem, source.file, error)) {
            complain(error);
            status = exitFileFailed;
        }
    }
    // The status is exitFileFailed if any road failed to read or write, even when others
    // succeeded.
    return status;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& cl, std::string& error)
{
    std::string classes, vat, csvStyle;
    SectioningTexts sectioning;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments not starting with "-", a lone "-" and everything after "--" are files.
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
                                   : name == "--sections" ? &cl.sections
                                   : name == "--summary"  ? &cl.summary
                                   : name == "--join"     ? &cl.join
                                   : name == "--prices"   ? &cl.prices
                                   : name == "--measurements"  ? &cl.measurements
                                   : name == "--pavement"      ? &sectioning.pavement
                                   : name == "--min-length"    ? &sectioning.minLength
                                   : name == "--merge-share"   ? &sectioning.mergeShare
                                   : name == "--k"             ? &sectioning.k
                                   : name == "--season-factor" ? &sectioning.seasonFactor
                                   : name == "--min-base"      ? &sectioning.minBase
                                   : name == "--method"        ? &sectioning.method
                                   : name == "--boundaries"    ? &sectioning.boundaries
                                   : name == "--exclude"       ? &sectioning.exclude
                                   : name == "--name"           ? &cl.name
                                   : name == "--designer"       ? &cl.designer
                                   : name == "--client"         ? &cl.client
                                   : name == "--project-number" ? &cl.projectNumber
                                   : name == "--vat"            ? &vat
                                   : name == "--csv-style"      ? &csvStyle
                                                               : nullptr;
        // A flag takes no value, so "--solve=1" falls through and is reported as unknown below.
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
        // Both "--save=" and a value option at the end or followed by another option land here.
        if (given.empty()) {
            error = "valitsimelta " + quoted(name) + " puuttuu arvo";
            return false;
        }
        // A repeated option is an error rather than overriding the first.
        if (!value->empty()) {
            error = "valitsin " + quoted(name) + " on annettu kahdesti";
            return false;
        }
        *value = given;
    }
    // The VAT text is checked after the loop, and vatGiven records that a rate was given.
    if (!vat.empty()) {
        if (!readPlainNumber(vat, cl.vatPercent, Sign::NonNegative) || cl.vatPercent < 0 || cl.vatPercent > 100) {
            error = "kelvoton arvonlisäveron prosentti " + ::quoted(vat) + ": anna luku 0–100, esim. 25,5";
            return false;
        }
        cl.vatGiven = true;
    }
    if (!csvStyle.empty()) {
        if (csvStyle != "fi") {
            error = "tuntematon CSV-tyyli " + ::quoted(csvStyle) + ": anna fi";
            return false;
        }
        cl.csvStyle = kFinnishCsv;
    }
    // --help and --version skip the combination checks, so they answer even beside options that
    // would be rejected.
    return cl.help || cl.version || checkCombination(cl, classes, sectioning, error);
}

bool runWithoutWindow(int argc, char** argv, CommandLine& cl, int& status)
{
    // argv[0] is the program name and is skipped; argc 0 gives no arguments.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    // Returning true tells the caller the run is done and no window should open; usage errors exit
    // with exitUsage.
    if (!parseCommandLine(args, cl, error)) {
        complain(error);
        std::fputs("Ohje: ruvelko --help\n", stderr);
        status = exitUsage;
        return true;
    }
    // --help wins over --version when both are given.
    if (cl.help || cl.version) {
        if (cl.help)
            std::fputs(usageText, stdout);
        else
            std::printf("Ruvelko %s\n", programVersion);
        // A failing flush of standard output, such as a closed pipe, turns into exitFileFailed.
        status = std::fflush(stdout) == 0 ? exitOk : exitFileFailed;
        return true;
    }
    // False means no output was asked for and the caller opens the window.
    if (!cl.windowless())
        return false;
    status = runOutputs(cl);
    return true;
}
