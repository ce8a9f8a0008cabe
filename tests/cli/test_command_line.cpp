// The command line of the real program, run with no display: --help and
// --version, designs taken from the tables or read from files and saved,
// several files into a folder, the outputs dispatched to the solver and the
// CSV, usage errors (status 2) and files that cannot be read or written
// (status 1), each with its message on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bearing_chain.h"
#include "design.h"
#include "design_file.h"
#include "design_report.h"
#include "random_road.h"
#include "road.h"
#include "road_report.h"
#include "table_fill.h"
#include "test_files.h"
#include "thickness_solver.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

extern char** environ;

namespace {

struct Outcome {
    int status = -1;  // the exit status; -1 when killed or not run
    std::string out, err;
};

// The program with `args` in folder `dir`, without DISPLAY in its
// environment; its standard output and error kept.
Outcome ruvelko(const std::vector<std::string>& args, const std::string& dir)
{
    Outcome run;
    const std::string outPath = dir + "/.stdout";
    const std::string errPath = dir + "/.stderr";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || chdir(dir.c_str()) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        std::vector<char*> argv{const_cast<char*>(RUVELKO_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        execve(RUVELKO_BINARY, argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

std::string describe(const std::vector<std::string>& args)
{
    std::string text = "ruvelko";
    for (const std::string& a : args)
        text += " " + a;
    return text;
}

// An edited design: a thickness typed with a decimal comma in row 2, Enter.
Design editedDesign()
{
    Design d = tableDesign(5, 2);
    d.name = "Mt 123 paalu 5+200";
    d.thick[1].text = "180,5";
    d.editsPending = true;
    runChainFrom(d, 2);
    return d;
}

class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    Outcome run(const std::vector<std::string>& args) { return ruvelko(args, dir.path()); }
    TempDir dir;
};

TEST_F(CommandLineRun, HelpInFinnishNamesEveryOption)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Käyttö: ruvelko [TIEDOSTO...]", 0), 0u) << r.out;
    for (const char* option : {"--class KP", "--save OUT", "--solve", "--report", "--csv", "--help", "--version",
                               "Paluuarvo"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(CommandLineRun, VersionIsOnePointZero)
{
    const Outcome r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Ruvelko 1.0\n");
    EXPECT_EQ(r.err, "");
}

// The table design of the classes asked for, as the window shows it after
// their buttons; without --class that of A and 1, as the window starts.
TEST_F(CommandLineRun, ClassesAreSavedAsTheirTableDesign)
{
    const struct {
        std::vector<std::string> args;
        int kluokka, pluokka;
    } cases[] = {{{"--class", "D3", "--save", "d3.ruvelko"}, 4, 3},
                 {{"--class=f4", "--save=f4.ruvelko"}, 6, 4},
                 {{"--save", "a1.ruvelko"}, 1, 1}};
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        ASSERT_EQ(r.status, 0) << describe(c.args) << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        Design d;
        std::string error;
        const std::string saved = c.args.back().substr(c.args.back().find('=') + 1);
        ASSERT_TRUE(readDesignFile(dir / saved, d, error)) << error;
        EXPECT_EQ(designToText(d), designToText(tableDesign(c.kluokka, c.pluokka))) << describe(c.args);
    }
}

TEST_F(CommandLineRun, AFileIsSavedAsItWasRead)
{
    // A file of one design is saved as the road of that one section.
    Road road;
    std::string reason;
    ASSERT_TRUE(roadFromText(designToText(editedDesign()), road, reason)) << reason;
    const std::string text = roadToText(road);
    writeFile(dir / "mt123.ruvelko", designToText(editedDesign()));
    Outcome r = run({"mt123.ruvelko", "--save", "copy.ruvelko"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "copy.ruvelko"), text);
    r = run({"mt123.ruvelko", "--save", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, text) << "\"-\" is standard output";
}

TEST_F(CommandLineRun, SeveralFilesGoIntoAFolderUnderTheirOwnNames)
{
    writeFile(dir / "a.ruvelko", designToText(editedDesign()));
    writeFile(dir / "b.design", designToText(tableDesign(2, 4)));
    mkdir((dir / "out").c_str(), 0700);
    const Outcome r = run({"a.ruvelko", "b.design", "--save", "out", "--csv", "out/"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& [saved, read] : {std::pair<const char*, const char*>{"out/a.ruvelko", "a.ruvelko"},
                                      {"out/b.design.ruvelko", "b.design"}}) {
        Road road;
        std::string reason;
        ASSERT_TRUE(roadFromText(readFile(dir / read), road, reason)) << reason;
        EXPECT_EQ(readFile(dir / saved), roadToText(road)) << saved;
    }
    EXPECT_TRUE(exists(dir / "out/a.csv") && exists(dir / "out/b.design.csv"));
}

// The outputs reach the solver and the CSV of the design read; what they
// hold is theirs to test.
TEST_F(CommandLineRun, SolveAndCsvAreOfTheDesignRead)
{
    const Design d = editedDesign();
    writeFile(dir / "mt123.ruvelko", designToText(d));
    Outcome r = run({"mt123.ruvelko", "--solve"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, solutionCsv(d));
    r = run({"--class", "B2", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, designCsv(tableDesign(2, 2)));
    r = run({"mt123.ruvelko", "--csv", "table.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "table.csv"), designCsv(d));
}

TEST_F(CommandLineRun, UsageErrorsEndWithStatusTwoAndDoNothing)
{
    writeFile(dir / "a.ruvelko", designToText(tableDesign(1, 1)));
    writeFile(dir / "b.ruvelko", designToText(tableDesign(1, 2)));
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "tuntematon valitsin \"--frobnicate\""},
        {{"-s", "x.ruvelko"}, "tuntematon valitsin \"-s\""},
        {{"--help=yes"}, "tuntematon valitsin \"--help=yes\""},
        {{"--class", "Z9", "--save", "x.ruvelko"}, "kelvoton luokka \"Z9\""},
        {{"--class", "D5", "--save", "x.ruvelko"}, "kelvoton luokka \"D5\""},
        {{"--class", "G1", "--save", "x.ruvelko"}, "kelvoton luokka \"G1\""},
        {{"--class", "A0", "--save", "x.ruvelko"}, "kelvoton luokka \"A0\""},
        {{"--class", "D", "--save", "x.ruvelko"}, "kelvoton luokka \"D\""},
        {{"--class", "D33", "--save", "x.ruvelko"}, "kelvoton luokka \"D33\""},
        {{"--class"}, "valitsimelta \"--class\" puuttuu arvo"},
        {{"--save"}, "valitsimelta \"--save\" puuttuu arvo"},
        {{"--save", "--solve"}, "valitsimelta \"--save\" puuttuu arvo"},
        {{"--csv="}, "valitsimelta \"--csv\" puuttuu arvo"},
        {{"--class", "D3", "--class", "A1", "--save", "x.ruvelko"}, "valitsin \"--class\" on annettu kahdesti"},
        {{"a.ruvelko", "--class", "D3", "--save", "x.ruvelko"}, "anna joko TIEDOSTO tai --class"},
        {{"a.ruvelko", "b.ruvelko"}, "ikkunaan voi avata vain yhden tiedoston"},
        {{"a.ruvelko", "b.ruvelko", "--save", "x.ruvelko"}, "\"--save\" tulosteen pitää olla kansio"},
        {{"a.ruvelko", "b.ruvelko", "--solve"}, "--solve käy vain yhdelle mitoitukselle"},
        {{"--solve", "--csv", "-"}, "vain yksi tuloste voi mennä vakiotulosteeseen"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << describe(c.args);
        EXPECT_EQ(r.out, "") << describe(c.args);
        EXPECT_EQ(r.err.rfind("ruvelko: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << describe(c.args) << ": " << r.err;
        EXPECT_FALSE(exists(dir / "x.ruvelko")) << describe(c.args) << " wrote a file";
    }
}

TEST_F(CommandLineRun, FilesThatCannotBeReadOrWrittenEndWithStatusOne)
{
    writeFile(dir / "good.ruvelko", designToText(tableDesign(3, 3)));
    writeFile(dir / "broken.ruvelko", "{\"format\": \"ruvelko-design\", \"version\": 7}");
    mkdir((dir / "out").c_str(), 0700);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"missing.ruvelko", "--save", "x.ruvelko"},
         "ruvelko: Tiedostoa \"missing.ruvelko\" ei voi avata: tiedostoa ei ole.\n"},
        {{"broken.ruvelko", "--save", "x.ruvelko"},
         "ruvelko: Tiedostoa \"broken.ruvelko\" ei voi avata: se on uudemman Ruvelkon tiedosto (versio 7); "
         "tämä Ruvelko lukee version 2.\n"},
        {{"--class", "C2", "--save", "nowhere/x.ruvelko"},
         "ruvelko: Tiedostoa \"nowhere/x.ruvelko\" ei voi kirjoittaa: kansiota \"nowhere\" ei ole.\n"},
        {{"--class", "C2", "--save", "good.ruvelko/x.ruvelko"},
         "ruvelko: Tiedostoa \"good.ruvelko/x.ruvelko\" ei voi kirjoittaa: \"good.ruvelko\" ei ole kansio.\n"},
        {{"good.ruvelko", "missing.ruvelko", "--save", "out/"},
         "ruvelko: Tiedostoa \"missing.ruvelko\" ei voi avata: tiedostoa ei ole.\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << describe(c.args) << ": " << r.err;
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << describe(c.args);
    }
    // The good file of the last run was written all the same.
    EXPECT_TRUE(exists(dir / "out/good.ruvelko"));
}

// ------------------------------------------------------------- roads

// --join puts the files' sections in order into one road, each following
// section starting where the one before ends, unnamed sections named after
// their files; its prices come from the price list; --sections and
// --summary are of that road, and --csv carries the section's number.
TEST_F(CommandLineRun, JoinMakesOneRoadOfTheFilesInOrder)
{
    std::mt19937 rng(0x4A4F494Eu);
    Road two = randomRoad(rng, 2);
    writeFile(dir / "hiekka.ruvelko", designToText(tableDesign(4, 2)));
    writeFile(dir / "kaksi.ruvelko", roadToText(two));
    writeFile(dir / "savi.ruvelko", designToText(editedDesign()));
    writeFile(dir / "hinnat.csv", "materiaali;eur_per_t\nKaM #0-32;12,50\nHiekka;8\n");
    Outcome r = run({"--join", "tie.ruvelko", "hiekka.ruvelko", "kaksi.ruvelko", "savi.ruvelko", "--prices",
                     "hinnat.csv", "--sections", "-", "--summary", "yhteenveto.csv", "--csv", "kerrokset.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Road road;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "tie.ruvelko", road, error)) << error;
    ASSERT_EQ(road.sections.size(), 4u);
    EXPECT_EQ(road.sections[0].name, "hiekka");
    EXPECT_EQ(road.sections[1].name, two.sections[0].name);
    EXPECT_EQ(road.sections[3].name, "savi");
    EXPECT_EQ(designToText(road.sections[3].design), designToText(editedDesign()));
    EXPECT_EQ(road.sections[0].start, 0.0);
    EXPECT_TRUE(chainageContiguous(road));
    ASSERT_NE(unitPrice(road, "KaM #0-32"), nullptr);
    EXPECT_EQ(unitPrice(road, "KaM #0-32")->eurPerTon, 12.5) << "the price list's, not the file's";
    EXPECT_EQ(r.out, sectionsCsv(road));
    EXPECT_EQ(r.out.substr(0, r.out.find('\r')),
              "section,name,start_m,end_m,length_m,bearing_class,pavement_class,subgrade_modulus_MNm2,"
              "thickness_mm,bearing_MNm2,target_MNm2,reaches,mass_t");
    EXPECT_EQ(readFile(dir / "yhteenveto.csv"), summaryCsv(road));
    EXPECT_EQ(readFile(dir / "kerrokset.csv"), roadCsv(road));
    EXPECT_EQ(readFile(dir / "kerrokset.csv").rfind("section,row,layer,", 0), 0u);

    // The joined road's own report: the summary, then a page per section.
    r = run({"tie.ruvelko", "--report", "tie.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(outputOf("pdfinfo " + dir / "tie.pdf").find("Pages:           5"), std::string::npos);
    // --save keeps the prices set from a list.
    r = run({"hiekka.ruvelko", "--prices", "hinnat.csv", "--save", "hinnoiteltu.ruvelko"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(readRoadFile(dir / "hinnoiteltu.ruvelko", road, error)) << error;
    ASSERT_EQ(road.prices.size(), 2u);
    EXPECT_EQ(road.prices[1].material, "Hiekka");
}

// A bad price row or a file that cannot be read ends with status 1, the
// file and the line named, and nothing written.
TEST_F(CommandLineRun, BadPriceRowsAndFilesNameTheFileAndLineAndWriteNothing)
{
    writeFile(dir / "a.ruvelko", designToText(tableDesign(1, 1)));
    writeFile(dir / "hinnat.csv", "KaM #0-32,12\nHiekka;x;y\n");
    writeFile(dir / "rikki.ruvelko", "{\n  \"format\": \"ruvelko-design\",\n  oops\n}\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"a.ruvelko", "--prices", "hinnat.csv", "--summary", "x.csv"},
         "ruvelko: Hintaluetteloa \"hinnat.csv\" ei voi lukea: rivillä 2 "},
        {{"--join", "x.ruvelko", "a.ruvelko", "rikki.ruvelko"},
         "ruvelko: Tiedostoa \"rikki.ruvelko\" ei voi avata: se ei ole JSON-muotoa (virhe rivillä 3"},
        {{"--join", "x.ruvelko", "a.ruvelko", "puuttuu.ruvelko"},
         "ruvelko: Tiedostoa \"puuttuu.ruvelko\" ei voi avata: tiedostoa ei ole."},
        {{"a.ruvelko", "--prices", "puuttuu.csv", "--save", "x.ruvelko"},
         "ruvelko: Hintaluetteloa \"puuttuu.csv\" ei voi lukea: tiedostoa ei ole."},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << describe(c.args);
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << describe(c.args) << ": " << r.err;
        EXPECT_FALSE(exists(dir / "x.ruvelko") || exists(dir / "x.csv")) << describe(c.args) << " wrote";
    }
    for (const auto& [args, message] :
         {std::pair<std::vector<std::string>, const char*>{{"--join", "x.ruvelko"}, "--join tarvitsee"},
          {{"a.ruvelko", "--prices", "hinnat.csv"}, "--prices tarvitsee tulosteen"},
          {{"a.ruvelko", "--sections", "-", "--summary", "-"}, "vain yksi tuloste"},
          {{"a.ruvelko", "a.ruvelko", "--summary", "x.csv"}, "\"--summary\" tulosteen pitää olla kansio"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << describe(args);
        EXPECT_NE(r.err.find(message), std::string::npos) << describe(args) << ": " << r.err;
    }
}

}  // namespace
