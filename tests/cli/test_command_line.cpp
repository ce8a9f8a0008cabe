// The command line of the real program, run with no display: --help and
// --version, designs taken from the tables or read from files and saved,
// several files into a folder, the outputs dispatched to the solver and the
// CSV, usage errors (status 2) and files that cannot be read or written
// (status 1), each with its message on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bearing_chain.h"
#include "command_line.h"
#include "design.h"
#include "design_file.h"
#include "design_report.h"
#include "measurement_file.h"
#include "measurement_road.h"
#include "measurement_sections.h"
#include "random_road.h"
#include "road.h"
#include "road_report.h"
#include "road_summary.h"
#include "table_fill.h"
#include "test_files.h"
#include "thickness_solver.h"

#ifndef RUVELKO_BINARY
#error "RUVELKO_BINARY must name the program's executable"
#endif

extern char** environ;

namespace {

// Result of one run of the program. The exit status and the full text of standard output and
// standard error are read back from files after the child has ended.
struct Outcome {
    int status = -1;  // the exit status; -1 when killed or not run
    std::string out, err;
};

// The program with `args` in folder `dir`, without DISPLAY in its
// environment; its standard output and error kept.
Outcome ruvelko(const std::vector<std::string>& args, const std::string& dir)
{
    // The status starts at -1 and is replaced only after a normal exit. A failed fork, a failed
    // wait or a signal therefore all leave -1.
    Outcome run;
    // Output goes to files in the test folder rather than pipes. The parent can wait for the child
    // first and read afterwards, and nothing limits how much the child writes.
    const std::string outPath = dir + "/.stdout";
    const std::string errPath = dir + "/.stderr";
    // The environment is copied before the fork, keeping every entry except those starting with
    // "DISPLAY=". The program then sees no display and must run without a window.
    std::vector<std::string> env;
    // The 8 is the length of "DISPLAY=". Because the '=' is part of the match, a variable such as
    // DISPLAYX is kept.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.push_back(*e);
    // fork returns 0 in the child, which sets up its streams and becomes the program. The parent
    // goes on to the wait below.
    const pid_t pid = fork();
    if (pid == 0) {
        // O_TRUNC empties any file left from an earlier run, so a short output is never followed
        // by stale bytes.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The files are opened before chdir, so their paths are used exactly as the parent built
        // them. The chdir then makes the program's relative arguments name files in the test
        // folder. Any failed step ends the child with 127 before exec, and the parent reads that
        // as status 127.
        if (out < 0 || err < 0 || chdir(dir.c_str()) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        // argv[0] is the binary's path. The other entries point into args, which stay alive in the
        // child's memory until execve replaces it.
        std::vector<char*> argv{const_cast<char*>(RUVELKO_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        // &e[0] gives a writable char* into each copied string. env outlives the execve call, so
        // the pointers stay valid.
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);
        // execve returns only when it fails. _exit then ends the child without running the test
        // process's exit handlers or flushing buffers it inherited.
        execve(RUVELKO_BINARY, argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    // The status is taken only when waitpid reaped this very child and the child exited normally.
    // WEXITSTATUS is the 0–255 code the program returned.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    // Both files are read even after a failed run, so the error text is available to the
    // assertions. They are then removed, so the folder holds only what the program itself wrote.
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// Builds the command as text for failure messages. For example, {"--class", "D3"} gives "ruvelko
// --class D3". Nothing is quoted, so an argument containing a blank reads as two.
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
    // Index 1 of thick is row 2 in the comment above. Its text keeps the decimal comma as typed.
    // editsPending marks the edit as not yet taken, and runChainFrom(d, 2) then takes it, as Enter
    // would.
    Design d = tableDesign(5, 2);
    d.name = "Mt 123 paalu 5+200";
    d.thick[1].text = "180,5";
    d.editsPending = true;
    runChainFrom(d, 2);
    return d;
}

// Each test gets a fresh TempDir. SetUp stops the test at once if no folder was made, since every
// run changes into it.
class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    // All runs of one test share one folder. A later run therefore sees the files written by
    // earlier runs, and several tests rely on that.
    Outcome run(const std::vector<std::string>& args) { return ruvelko(args, dir.path()); }
    TempDir dir;
};

TEST_F(CommandLineRun, HelpInFinnishNamesEveryOption)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // rfind(text, 0) can only match at position 0, so comparing the result with 0 checks that the
    // output starts with the usage line.
    EXPECT_EQ(r.out.rfind("Käyttö: ruvelko [TIEDOSTO...]", 0), 0u) << r.out;
    // Each option only has to appear somewhere in the help text, with the value name shown after
    // it. The last entry is the heading of the exit-status section.
    for (const char* option : {"--class KP", "--save OUT", "--solve", "--report", "--csv", "--help", "--version",
                               "--measurements MITTAUS.csv", "--pavement P", "--min-length M", "--merge-share S",
                               "--k K", "--season-factor F", "--min-base MM", "--method M", "--boundaries A,B",
                               "--exclude A,B", "--name TEKSTI", "--designer TEKSTI",
                               "--client TEKSTI", "--project-number TEKSTI", "--vat PROSENTTI", "--csv-style fi",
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
    // kluokka and pluokka are the expected table indices. The letter counts from A as 1, so D is 4
    // and f is 6; the digit is used as given. The third case has no --class and must give 1 and 1.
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
        // Takes the text after '=' in the last argument. For "--save=f4.ruvelko" that is
        // "f4.ruvelko". When there is no '=', find gives npos, npos + 1 wraps to 0, and the whole
        // argument, such as "d3.ruvelko", is taken.
        const std::string saved = c.args.back().substr(c.args.back().find('=') + 1);
        ASSERT_TRUE(readDesignFile(dir / saved, d, error)) << error;
        // The designs are compared as their text form, so any field the writer keeps must match.
        EXPECT_EQ(designToText(d), designToText(tableDesign(c.kluokka, c.pluokka))) << describe(c.args);
    }
}

TEST_F(CommandLineRun, AFileIsSavedAsItWasRead)
{
    // A file of one design is saved as the road of that one section.
    Road road;
    std::string reason;
    // The expected file is the design's text read as a road and written again as road text. A file
    // holding one design is therefore saved in road form, not byte for byte.
    ASSERT_TRUE(roadFromText(designToText(editedDesign()), road, reason)) << reason;
    const std::string text = roadToText(road);
    writeFile(dir / "mt123.ruvelko", designToText(editedDesign()));
    Outcome r = run({"mt123.ruvelko", "--save", "copy.ruvelko"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "copy.ruvelko"), text);
    // The same input is saved to "-", and it must reach standard output with exactly the text the
    // file copy got.
    r = run({"mt123.ruvelko", "--save", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, text) << "\"-\" is standard output";
}

TEST_F(CommandLineRun, SeveralFilesGoIntoAFolderUnderTheirOwnNames)
{
    writeFile(dir / "a.ruvelko", designToText(editedDesign()));
    writeFile(dir / "b.design", designToText(tableDesign(2, 4)));
    // The folder exists before the run. With two inputs, --save must name a folder, and here it is
    // given without a trailing slash while --csv has one.
    mkdir((dir / "out").c_str(), 0700);
    const Outcome r = run({"a.ruvelko", "b.design", "--save", "out", "--csv", "out/"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each saved name is the input's name, with ".ruvelko" added unless it already ends so. For
    // example, "b.design" becomes "b.design.ruvelko", while "a.ruvelko" stays as it is.
    for (const auto& [saved, read] : {std::pair<const char*, const char*>{"out/a.ruvelko", "a.ruvelko"},
                                      {"out/b.design.ruvelko", "b.design"}}) {
        Road road;
        std::string reason;
        ASSERT_TRUE(roadFromText(readFile(dir / read), road, reason)) << reason;
        EXPECT_EQ(readFile(dir / saved), roadToText(road)) << saved;
    }
    // CSV names replace a ".ruvelko" ending with ".csv" ("a.csv") and otherwise append it
    // ("b.design.csv").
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
    // The solver's CSV must equal that of the in-memory design, so writing and reading the file
    // loses nothing the solver uses.
    EXPECT_EQ(r.out, solutionCsv(d));
    r = run({"--class", "B2", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a file, --class B2 is the table design (2, 2), and "-" sends its CSV to standard
    // output.
    EXPECT_EQ(r.out, designCsv(tableDesign(2, 2)));
    r = run({"mt123.ruvelko", "--csv", "table.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "table.csv"), designCsv(d));
}

TEST_F(CommandLineRun, UsageErrorsEndWithStatusTwoAndDoNothing)
{
    // The two files make the cases with input files possible. Every case must still fail before
    // any design is read or written.
    writeFile(dir / "a.ruvelko", designToText(tableDesign(1, 1)));
    writeFile(dir / "b.ruvelko", designToText(tableDesign(1, 2)));
    // Each case lists its arguments and a part of the expected message. The rejected values
    // include a class letter past F, digits 0 and 5, a missing or doubled digit, and an
    // option-like word taken as a value ("--save --solve"). They also include an empty "--csv=",
    // two inputs named the same in different folders, VAT as text, negative, above 100, nan or
    // with a unit, and title options with no output.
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
        {{"a.ruvelko", "toinen/a.ruvelko", "--csv", "x/"}, "\"a.ruvelko\" ja \"toinen/a.ruvelko\" on sama nimi"},
        {{"--solve", "--csv", "-"}, "vain yksi tuloste voi mennä vakiotulosteeseen"},
        {{"--vat", "paljon", "--save", "x.ruvelko"}, "kelvoton arvonlisäveron prosentti \"paljon\""},
        {{"--vat", "-1", "--save", "x.ruvelko"}, "kelvoton arvonlisäveron prosentti \"-1\""},
        {{"--vat", "100,5", "--save", "x.ruvelko"}, "kelvoton arvonlisäveron prosentti \"100,5\""},
        {{"--vat", "nan", "--save", "x.ruvelko"}, "kelvoton arvonlisäveron prosentti"},
        {{"--vat", "24 %", "--save", "x.ruvelko"}, "kelvoton arvonlisäveron prosentti"},
        {{"--vat"}, "valitsimelta \"--vat\" puuttuu arvo"},
        {{"--name", "Kylätie"}, "tarvitsevat tulosteen"},
        {{"--vat", "24"}, "tarvitsevat tulosteen"},
        {{"--csv-style", "en", "--csv", "x.csv"}, "tuntematon CSV-tyyli \"en\""},
        {{"--csv-style", "fi", "--save", "x.ruvelko"}, "--csv-style tarvitsee CSV-tulosteen"},
        {{"--client", "A", "--client", "B", "--save", "x.ruvelko"}, "valitsin \"--client\" on annettu kahdesti"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        // Usage errors must end with status 2 and print nothing on standard output.
        EXPECT_EQ(r.status, 2) << describe(c.args);
        EXPECT_EQ(r.out, "") << describe(c.args);
        // The message on standard error starts with the program's name. The case's fragment can
        // appear anywhere after it.
        EXPECT_EQ(r.err.rfind("ruvelko: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << describe(c.args) << ": " << r.err;
        // Many cases name x.ruvelko as an output, so its absence shows that parsing failed before
        // anything was written.
        EXPECT_FALSE(exists(dir / "x.ruvelko")) << describe(c.args) << " wrote a file";
    }
}

TEST_F(CommandLineRun, FilesThatCannotBeReadOrWrittenEndWithStatusOne)
{
    writeFile(dir / "good.ruvelko", designToText(tableDesign(3, 3)));
    // Valid JSON whose version number is above the one the program reads. Its message names both
    // versions.
    writeFile(dir / "broken.ruvelko", "{\"format\": \"ruvelko-design\", \"version\": 7}");
    mkdir((dir / "out").c_str(), 0700);
    // Here the whole message, including its newline, is compared as a prefix of standard error,
    // not searched for.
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
    // Every case must end with status 1. The last case has one good and one missing input, and
    // writes into out/.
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
    // A fixed seed gives the same random road of two sections on every run.
    std::mt19937 rng(0x4A4F494Eu);
    Road two = randomRoad(rng, 2);
    writeFile(dir / "hiekka.ruvelko", designToText(tableDesign(4, 2)));
    writeFile(dir / "kaksi.ruvelko", roadToText(two));
    writeFile(dir / "savi.ruvelko", designToText(editedDesign()));
    writeFile(dir / "hinnat.csv", "materiaali;eur_per_t\nKaM #0-32;12,50\nHiekka;8\n");
    // The first value after --join is the output file, and the inputs follow in the order the road
    // takes them.
    Outcome r = run({"--join", "tie.ruvelko", "hiekka.ruvelko", "kaksi.ruvelko", "savi.ruvelko", "--prices",
                     "hinnat.csv", "--sections", "-", "--summary", "yhteenveto.csv", "--csv", "kerrokset.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Hiekka is no material of the road; the others lack a price.
    const std::string unmatched =
        "ruvelko: varoitus: hintaluettelon \"hinnat.csv\" rivillä 3 materiaali \"Hiekka\" ei ole tien materiaali\n";
    // Standard error must start with the unmatched-row warning. The missing-price warning must
    // come directly after it.
    EXPECT_EQ(r.err.substr(0, unmatched.size()), unmatched);
    EXPECT_EQ(r.err.substr(unmatched.size()).rfind("ruvelko: varoitus: Hinta puuttuu: ", 0), 0u) << r.err;
    Road road;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "tie.ruvelko", road, error)) << error;
    ASSERT_EQ(road.sections.size(), 4u);
    // Section 0 has the file's name without its extension. Section 1 keeps the name from the road
    // file, and section 3 takes its file's name "savi" even though its design carries a name of
    // its own.
    EXPECT_EQ(road.sections[0].name, "hiekka");
    EXPECT_EQ(road.sections[1].name, two.sections[0].name);
    EXPECT_EQ(road.sections[3].name, "savi");
    EXPECT_EQ(designToText(road.sections[3].design), designToText(editedDesign()));
    // Section 0 starts at 0 m. chainageContiguous checks that each later section starts where the
    // one before it ends.
    EXPECT_EQ(road.sections[0].start, 0.0);
    EXPECT_TRUE(chainageContiguous(road));
    ASSERT_NE(unitPrice(road, "KaM #0-32"), nullptr);
    // "12,50" in the list is read as 12.5, replacing any price the input files had.
    EXPECT_EQ(unitPrice(road, "KaM #0-32")->eurPerTon, 12.5) << "the price list's, not the file's";
    EXPECT_EQ(r.out, sectionsCsv(road));
    // The text up to the first CR is the header row, since rows end with CR LF. It has 13 columns.
    EXPECT_EQ(r.out.substr(0, r.out.find('\r')),
              "section,name,start_m,end_m,length_m,bearing_class,pavement_class,subgrade_modulus_MNm2,"
              "thickness_mm,bearing_MNm2,target_MNm2,reaches,mass_t");
    // Each of the three outputs equals its writer's result for the road read back from
    // tie.ruvelko.
    EXPECT_EQ(readFile(dir / "yhteenveto.csv"), summaryCsv(road));
    EXPECT_EQ(readFile(dir / "kerrokset.csv"), roadCsv(road));
    EXPECT_EQ(readFile(dir / "kerrokset.csv").rfind("section,row,layer,", 0), 0u);

    // The joined road's own report: the summary, then a page per section.
    r = run({"tie.ruvelko", "--report", "tie.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Five pages are one summary page and one page for each of the four sections. The match
    // includes the blank padding of pdfinfo's "Pages:" line, and outputOf runs the shell command
    // in the test folder.
    EXPECT_NE(outputOf("pdfinfo " + dir / "tie.pdf").find("Pages:           5"), std::string::npos);
    // --save keeps the prices set from a list.
    r = run({"hiekka.ruvelko", "--prices", "hinnat.csv", "--save", "hinnoiteltu.ruvelko"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(readRoadFile(dir / "hinnoiteltu.ruvelko", road, error)) << error;
    // Both rows of the list are kept as road prices in file order, including "Hiekka", which
    // matches no material of the road.
    ASSERT_EQ(road.prices.size(), 2u);
    EXPECT_EQ(road.prices[1].material, "Hiekka");
}

// A price list as designers write it: its names matched to the road's
// materials however spelt, a row that matches none named with its file and
// line, the cost total left empty while a material lacks a price; a list
// with no price row refused.
TEST_F(CommandLineRun, PricesAreMatchedAsWrittenAndAnIncompleteCostHasNoTotal)
{
    // A one-section road is built in memory from design (4, 3). Its summary lists the materials
    // that have mass, and the price list is written from those.
    const Design d = tableDesign(4, 3);
    Road one;
    one.sections.resize(1);
    one.sections[0].design = d;
    std::vector<std::string> materials;  // those with mass
    for (const MaterialQuantity& q : roadSummary(one).materials)
        materials.push_back(q.material);
    ASSERT_GE(materials.size(), 2u);
    writeFile(dir / "d.ruvelko", designToText(d));
    // The first material written in lower case with '/' and no '#'.
    std::string written = materials[0];
    written.erase(std::remove(written.begin(), written.end(), '#'), written.end());
    std::replace(written.begin(), written.end(), '-', '/');
    std::transform(written.begin(), written.end(), written.begin(), [](unsigned char c) { return std::tolower(c); });
    writeFile(dir / "osa.csv", "materiaali;hinta\n" + written + ";12,80\nMurske X;5\n");
    Outcome r = run({"d.ruvelko", "--prices", "osa.csv", "--summary", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("ruvelko: varoitus: hintaluettelon \"osa.csv\" rivillä 3 materiaali \"Murske X\" ei ole "
                         "tien materiaali\n"),
              std::string::npos)
        << r.err;
    // The second material has no price row, and the warning names it.
    EXPECT_NE(r.err.find("ruvelko: varoitus: Hinta puuttuu: " + materials[1]), std::string::npos) << r.err;
    // In the summary, the material appears under the road's own spelling right after a row end,
    // and its price appears as 12.80 with a point.
    EXPECT_NE(r.out.find("\r\n" + materials[0] + ","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(",12.80,"), std::string::npos) << r.out;
    // The text from the last "total," to the end is the total row. Ending with ",\r\n" means its
    // final cost cell is empty.
    const std::string total = r.out.substr(r.out.rfind("total,"));
    EXPECT_EQ(total.substr(total.size() - 3), ",\r\n") << "the total's cost cell is empty: " << total;

    // Every material priced: the total is there and nothing is warned.
    std::string all = "material,eur_per_t\n";
    for (const std::string& m : materials)
        all += "\"" + m + "\",1\n";
    writeFile(dir / "kaikki.csv", all);
    r = run({"d.ruvelko", "--prices", "kaikki.csv", "--summary", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string complete = r.out.substr(r.out.rfind("total,"));
    // With every price set, the total row ends with a value, not an empty cell.
    EXPECT_NE(complete.substr(complete.size() - 3), ",\r\n") << complete;

    // A one-line list that is no price row, and a header alone: refused.
    writeFile(dir / "yksi.csv", "KaM #0-32;abc\n");
    r = run({"d.ruvelko", "--prices", "yksi.csv", "--summary", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Hintaluetteloa \"yksi.csv\" ei voi lukea: rivillä 1 hinta \"abc\" ei ole luku"),
              std::string::npos)
        << r.err;
    // A header alone holds no price row and is refused the same way.
    writeFile(dir / "otsikko.csv", "material,eur_per_t\n");
    r = run({"d.ruvelko", "--prices", "otsikko.csv", "--summary", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Hintaluetteloa \"otsikko.csv\" ei voi lukea: siinä ei ole yhtään hintariviä"),
              std::string::npos)
        << r.err;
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
        // No case may leave either output behind, including x.ruvelko, which the --join cases name
        // as their output.
        EXPECT_FALSE(exists(dir / "x.ruvelko") || exists(dir / "x.csv")) << describe(c.args) << " wrote";
    }
    // These cases are usage errors with status 2. They cover --join with no input, --prices with
    // no output, two outputs to "-", and two inputs with a single file as the summary.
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

// ------------------------------------------------------- measurements

// A measured road of three levels along 2.4 km, 50 m apart, with noise, as
// a measurement file has it: a header, `;` and decimal commas.
std::string measurementText(std::vector<MeasurementPoint>& points)
{
    // A fixed seed gives the same series each run. The noise scales each level by a factor between
    // 0.85 and 1.15.
    std::mt19937 rng(0x4D455355u);
    std::uniform_real_distribution<double> noise(0.85, 1.15);
    std::string text = "paalu;kantavuus;huom\n";
    points.clear();
    // This gives 49 points, from station 0 to 2400 m, 50 m apart.
    for (int i = 0; i <= 48; ++i) {
        const double x = 50.0 * i;
        // The level is 80 below 800 m, 45 from 800 m to below 1700 m, and 110 from 1700 m on.
        const double level = x < 800 ? 80 : x < 1700 ? 45 : 110;
        // The value is rounded to one decimal. For example, 80 × 1.0371 = 82.968, which becomes
        // 829.68 when times ten, rounds to 830 and gives 83.0.
        const double value = std::round(level * noise(rng) * 10) / 10;
        points.push_back({x, value});
        // to_string writes six decimals, such as "83.000000". The substr keeps one decimal,
        // "83.0", and the point then becomes a comma, "83,0". Since the value was already rounded,
        // the file and the point hold the same number.
        std::string cell = std::to_string(value);
        cell = cell.substr(0, cell.find('.') + 2);
        cell[cell.find('.')] = ',';
        // The station is written as a whole number. The third column holds a remark the reader
        // must skip.
        text += std::to_string(static_cast<int>(x)) + ";" + cell + ";x\n";
    }
    return text;
}

// The cells of one CSV line.
std::vector<std::string> cells(const std::string& line)
{
    // Splits on every comma, with no handling of quotes, and drops CRs. It starts with one cell,
    // so "a,,b" gives three cells and an empty line gives one.
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == ',')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    return out;
}

// --measurements builds the road of the measurement's homogeneous sections
// under the options given; --sections, --save, --summary and --report work
// on it, and the sections' subgrade modulus is their design value.
TEST_F(CommandLineRun, MeasurementsBuildTheRoadOfItsHomogeneousSections)
{
    std::vector<MeasurementPoint> points;
    writeFile(dir / "mt123.csv", measurementText(points));
    // The settings repeat the command-line options below, so homogeneousSections computed here
    // gives the sections the program must find.
    SectioningSettings settings;
    settings.pluokka = 3;
    settings.minLength = 300;
    settings.k = 0.5;
    settings.seasonFactor = 0.9;
    settings.minBase = 150;
    settings.mergeShare = 0.2;
    mkdir((dir / "out").c_str(), 0700);
    // "--k=0,5" and "--merge-share 0,2" use decimal commas and must read as 0.5 and 0.2. Outputs
    // given as "out/" are named after the measurement file: mt123.ruvelko, mt123.summary.csv and
    // mt123.pdf.
    const Outcome r = run({"--measurements", "mt123.csv", "--pavement", "3", "--min-length", "300", "--k=0,5",
                           "--season-factor", "0.9", "--min-base", "150", "--merge-share", "0,2", "--sections", "-",
                           "--save", "out/", "--summary", "out/", "--report", "out/"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::vector<HomogeneousSection> expected = homogeneousSections(points, settings);
    ASSERT_GE(expected.size(), 2u) << "the series has levels to find";
    Road road;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "out/mt123.ruvelko", road, error)) << error;
    ASSERT_EQ(road.sections.size(), expected.size());
    // The saved road keeps every measured point with its station and bearing as read.
    ASSERT_EQ(road.measurement.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(road.measurement[i].station, points[i].station);
        EXPECT_DOUBLE_EQ(road.measurement[i].bearing, points[i].bearing);
    }
    EXPECT_EQ(road.sectioning.pluokka, 3);
    EXPECT_EQ(road.sectioning.minLength, 300);
    EXPECT_EQ(road.sectioning.k, 0.5);
    EXPECT_EQ(road.sectioning.seasonFactor, 0.9);
    EXPECT_EQ(road.sectioning.minBase, 150);
    EXPECT_EQ(road.sectioning.mergeShare, 0.2);
    EXPECT_EQ(r.out, sectionsCsv(road));

    // One line per section: its chainage, pavement class 3, the design value
    // as the subgrade modulus, a base of at least 150 mm and the target reached.
    std::vector<std::string> lines;
    // Splits on LF; each line keeps its CR, which cells drops. Text after the last LF is not
    // collected.
    for (size_t at = 0, next; (next = r.out.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(r.out.substr(at, next - at));
    // There is one header line plus one line for each section.
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_EQ(cells(lines[0])[7], "subgrade_modulus_MNm2");
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string> c = cells(lines[i + 1]);
        // Column 2 is the start, 3 the end, 6 the pavement class, 7 the subgrade modulus and 11
        // whether the target is reached.
        ASSERT_EQ(c.size(), 13u) << lines[i + 1];
        EXPECT_DOUBLE_EQ(std::stod(c[2]), expected[i].start);
        EXPECT_DOUBLE_EQ(std::stod(c[3]), expected[i].end);
        EXPECT_EQ(c[6], "3");
        // A tolerance of 0.006 allows for the CSV's rounding to two decimals.
        EXPECT_NEAR(std::stod(c[7]), expected[i].designValue, 0.006) << lines[i + 1];
        EXPECT_EQ(c[11], "1") << lines[i + 1];
        // thick[1] is the base, which holds at least the 150 mm of --min-base. The two layers
        // after it stay empty.
        EXPECT_GE(std::stod(road.sections[i].design.thick[1].text), 150.0);
        EXPECT_EQ(road.sections[i].design.thick[2].value(), 0.0f);
        EXPECT_EQ(road.sections[i].design.thick[3].value(), 0.0f);
    }
    EXPECT_EQ(readFile(dir / "out/mt123.summary.csv"), summaryCsv(road));
    // The report's summary pages carry the plot under its heading.
    const std::string text = outputOf("pdftotext -l 2 " + dir / "out/mt123.pdf" + " -");
    EXPECT_NE(text.find("Kantavuusmittaus ja tasalaatuiset osuudet"), std::string::npos) << text;
    EXPECT_NE(text.find("Paalu, m"), std::string::npos) << text;
}

// --boundaries makes the sections the designer's, exactly; --exclude leaves
// the points out of the statistics; --method picks the method; the saved
// road keeps all three.
TEST_F(CommandLineRun, DesignersBoundariesExclusionsAndMethodReachTheRoad)
{
    std::vector<MeasurementPoint> points;
    writeFile(dir / "m.csv", measurementText(points));
    // "0+800" is a chainage read as 800 m, and "1+300" as 1300 m. "--method cda" picks the
    // cumulative difference method.
    const Outcome r = run({"--measurements", "m.csv", "--pavement", "2", "--boundaries", "0+800,1700.5",
                           "--exclude", "1250,1+300", "--method", "cda", "--sections", "-", "--save", "m.ruvelko"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    for (size_t at = 0, next; (next = r.out.find('\n', at)) != std::string::npos; at = next + 1)
        lines.push_back(r.out.substr(at, next - at));
    // There is a header plus three sections for the two boundaries.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The section ends run from the first station, through the two boundaries, to the last
    // station, 2400.
    const double ends[] = {0, 800, 1700.5, 2400};
    for (int i = 0; i < 3; ++i) {
        // Starts are written with two decimals, for example "800.00" and "1700.50".
        EXPECT_EQ(cells(lines[i + 1])[2], ends[i] == 1700.5 ? "1700.50" : std::to_string(static_cast<int>(ends[i])) + ".00");
        EXPECT_DOUBLE_EQ(std::stod(cells(lines[i + 1])[3]), ends[i + 1]);
    }
    // The middle section's design value is of its points but 1250 and 1300:
    // 800, 850, ..., 1700 less two, k = 1, season factor 1.
    double sum = 0, squares = 0;
    int n = 0;
    for (const MeasurementPoint& p : points)
        if (p.station >= 800 && p.station < 1700.5 && p.station != 1250 && p.station != 1300) {
            sum += p.bearing;
            squares += p.bearing * p.bearing;
            ++n;
        }
    ASSERT_EQ(n, 17);
    // s is the sample standard deviation, the square root of (Σx² − n·mean²)/(n − 1). The design
    // value is then mean − s, since k and the season factor default to 1 here.
    const double mean = sum / n, s = std::sqrt((squares - n * mean * mean) / (n - 1));
    EXPECT_NEAR(std::stod(cells(lines[2])[7]), mean - s, 0.006) << lines[2];
    Road road;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "m.ruvelko", road, error)) << error;
    EXPECT_EQ(road.sectioning.method, SectioningMethod::CumulativeDifference);
    // The boundaries and excluded points are kept in metres, in the order given.
    EXPECT_EQ(road.sectioning.boundaries, (std::vector<double>{800, 1700.5}));
    EXPECT_EQ(road.sectioning.excluded, (std::vector<double>{1250, 1300}));
}

// Lists apart at ';' or blanks take a decimal comma; a lone chainage with a
// decimal comma is given with a ';' after it.
TEST_F(CommandLineRun, ChainageListsTakeADecimalCommaWhereSemicolonsOrBlanksPartThem)
{
    std::vector<MeasurementPoint> points;
    writeFile(dir / "m.csv", measurementText(points));
    const struct {
        const char* boundaries;
        const char* exclude;
        std::vector<double> readBoundaries, readExcluded;
    } cases[] = {
        {"0+800; 1+700,5", "1250 1+300", {800, 1700.5}, {1250, 1300}},
        {"1+700,5;", "1+300,", {1700.5}, {1300}},
        {"800,1+700", "1250,1300", {800, 1700}, {1250, 1300}},
    };
    for (const auto& c : cases) {
        const Outcome r = run({"--measurements", "m.csv", "--pavement", "2", "--boundaries", c.boundaries,
                               "--exclude", c.exclude, "--save", "m.ruvelko"});
        ASSERT_EQ(r.status, 0) << c.boundaries << " " << r.err;
        Road road;
        std::string error;
        ASSERT_TRUE(readRoadFile(dir / "m.ruvelko", road, error)) << error;
        EXPECT_EQ(road.sectioning.boundaries, c.readBoundaries) << c.boundaries;
        EXPECT_EQ(road.sectioning.excluded, c.readExcluded) << c.exclude;
    }
}

// A measurement of one homogeneous section is still a road with a summary
// page, for the plot, before its one section's page.
TEST_F(CommandLineRun, AMeasuredRoadOfOneSectionHasItsPlotOnASummaryPage)
{
    // A flat series of four points, comma-separated with an English header, is expected to form
    // one section.
    writeFile(dir / "tasainen.csv", "station_m,bearing_MNm2\n0,50\n50,52\n100,49\n150,51\n");
    const Outcome r = run({"--measurements", "tasainen.csv", "--pavement", "1", "--report", "t.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string info = outputOf("pdfinfo " + dir / "t.pdf");
    // The number is parsed from the text after "Pages:", whose 6 characters are skipped. atoi
    // skips pdfinfo's padding blanks.
    const int pages = std::atoi(info.c_str() + info.find("Pages:") + 6);
    ASSERT_GE(pages, 2) << info;
    // Every page but the last belongs to the summary. It must hold the plot heading and not the
    // section's page title, which must appear on the last page.
    const std::string summary = outputOf("pdftotext -l " + std::to_string(pages - 1) + " " + dir / "t.pdf" + " -");
    EXPECT_NE(summary.find("Kantavuusmittaus"), std::string::npos);
    EXPECT_EQ(summary.find("Tieosa 1/1"), std::string::npos) << "the section's page is the last";
    EXPECT_NE(outputOf("pdftotext -f " + std::to_string(pages) + " " + dir / "t.pdf" + " -").find("Tieosa 1/1"),
              std::string::npos);
}

// Bad option values and combinations end with status 2; a bad measurement
// file with status 1, the importer's message naming the file and the line;
// neither writes anything.
TEST_F(CommandLineRun, BadMeasurementOptionsAndFilesWriteNothing)
{
    std::vector<MeasurementPoint> points;
    writeFile(dir / "m.csv", measurementText(points));
    writeFile(dir / "a.ruvelko", designToText(tableDesign(1, 1)));
    writeFile(dir / "laskeva.csv", "paalu;kantavuus\n0;50\n50;40\n50;45\n");
    writeFile(dir / "nolla.csv", "0,50\n50,0\n");
    writeFile(dir / "teksti.csv", "paalu;kantavuus\n0;50\nx;y\n");
    writeFile(dir / "plus.csv", "paalu;kantavuus\n0;50\n50;+-5\n");
    // Each case gives its own expected status: 2 for options and combinations, 1 for measurement
    // files that cannot be read. Messages reformat values as chainages; for example, 1255 is shown
    // as "1+255", -50 as "-0+050" and 810 as "0+810". The importer's messages use typographic
    // quotes.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"--measurements", "m.csv", "--save", "x.ruvelko"}, 2, "tarvitsee päällysrakenneluokan"},
        {{"--measurements", "m.csv", "--pavement", "5", "--save", "x.ruvelko"}, 2,
         "kelvoton päällysrakenneluokka \"5\""},
        {{"--measurements", "m.csv", "--pavement", "D3", "--save", "x.ruvelko"}, 2, "päällysrakenneluokka \"D3\""},
        {{"--measurements", "m.csv", "--pavement", "2"}, 2, "--measurements tarvitsee tulosteen"},
        {{"--measurements", "m.csv", "--pavement", "2", "a.ruvelko", "--save", "x.ruvelko"}, 2,
         "ei käy TIEDOSTO"},
        {{"--measurements", "m.csv", "--pavement", "2", "--class", "D3", "--save", "x.ruvelko"}, 2,
         "ei käy TIEDOSTO"},
        {{"--pavement", "2", "--save", "x.ruvelko"}, 2, "käyvät vain --measurementsin kanssa"},
        {{"--k", "1", "--save", "x.ruvelko"}, 2, "käyvät vain --measurementsin kanssa"},
        {{"--measurements", "m.csv", "--pavement", "2", "--k", "-1", "--save", "x.ruvelko"}, 2,
         "valitsimen \"--k\" arvo \"-1\" ei käy"},
        {{"--measurements", "m.csv", "--pavement", "2", "--min-length", "lyhyt", "--save", "x.ruvelko"}, 2,
         "\"--min-length\" arvo \"lyhyt\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--min-length", "-5", "--save", "x.ruvelko"}, 2,
         "\"--min-length\" arvo"},
        {{"--measurements", "m.csv", "--pavement", "2", "--merge-share", "10", "--save", "x.ruvelko"}, 2,
         "\"--merge-share\" arvo \"10\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--season-factor", "0", "--save", "x.ruvelko"}, 2,
         "\"--season-factor\" arvo \"0\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--season-factor", "nan", "--save", "x.ruvelko"}, 2,
         "\"--season-factor\" arvo"},
        {{"--measurements", "m.csv", "--pavement", "2", "--min-base", "2010", "--save", "x.ruvelko"}, 2,
         "\"--min-base\" arvo \"2010\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--min-base", "1e2x", "--save", "x.ruvelko"}, 2,
         "\"--min-base\" arvo"},
        {{"--measurements", "m.csv", "--pavement", "2", "--method", "pelt", "--save", "x.ruvelko"}, 2,
         "\"--method\" arvo \"pelt\" ei käy: anna optimal tai cda"},
        {{"--method", "cda", "--save", "x.ruvelko"}, 2, "käyvät vain --measurementsin kanssa"},
        {{"--measurements", "m.csv", "--pavement", "2", "--boundaries", "800,abc", "--save", "x.ruvelko"}, 2,
         "\"--boundaries\" arvo \"abc\" ei ole paalu"},
        {{"--measurements", "m.csv", "--pavement", "2", "--boundaries", ",", "--save", "x.ruvelko"}, 2,
         "\"--boundaries\" arvo \",\" ei ole paalu"},
        {{"--measurements", "m.csv", "--pavement", "2", "--exclude", "1+2000", "--save", "x.ruvelko"}, 2,
         "\"--exclude\" arvo \"1+2000\" ei ole paalu"},
        {{"--measurements", "m.csv", "--pavement", "2", "--boundaries", "800,2+400", "--save", "x.ruvelko"}, 2,
         "--boundaries: raja \"2+400\" ei ole mitatulla välillä"},
        {{"--measurements", "m.csv", "--pavement", "2", "--boundaries", "1500,0+800", "--save", "x.ruvelko"}, 2,
         "--boundaries: raja \"0+800\" ei ole edellistä suurempi"},
        {{"--measurements", "m.csv", "--pavement", "2", "--boundaries", "810,840", "--save", "x.ruvelko"}, 2,
         "--boundaries: rajan \"0+810\" jälkeen ei ole"},
        {{"--measurements", "m.csv", "--pavement", "2", "--exclude", "1255", "--save", "x.ruvelko"}, 2,
         "--exclude: paalulla \"1+255\" ei ole mittauspistettä"},
        {{"--measurements", "m.csv", "--pavement", "2", "--exclude", "-50", "--save", "x.ruvelko"}, 2,
         "--exclude: pois jätetty paalu \"-0+050\" ei ole mitatulla välillä"},
        {{"--measurements", "m.csv", "--measurements", "m.csv", "--pavement", "2", "--save", "x.ruvelko"}, 2,
         "valitsin \"--measurements\" on annettu kahdesti"},
        {{"--measurements", "puuttuu.csv", "--pavement", "2", "--save", "x.ruvelko"}, 1,
         "ruvelko: Mittaustiedostoa “puuttuu.csv” ei voi avata: tiedostoa ei ole."},
        {{"--measurements", "plus.csv", "--pavement", "2", "--save", "x.ruvelko"}, 1,
         "ruvelko: Mittaustiedosto “plus.csv”, rivi 3: kantavuus ei ole luku"},
        {{"--measurements", "m.csv", "--pavement", "2", "--solve"}, 2, "--solve ei käy --measurementsin kanssa"},
        {{"--measurements", "m.csv", "--pavement", "2", "--solve", "--save", "x.ruvelko"}, 2,
         "--solve ei käy --measurementsin kanssa"},
        {{"--measurements", "m.csv", "--pavement", "2", "--min-length", "0x10", "--save", "x.ruvelko"}, 2,
         "\"--min-length\" arvo \"0x10\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--k", "-0", "--save", "x.ruvelko"}, 2,
         "\"--k\" arvo \"-0\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--k", "+-1", "--save", "x.ruvelko"}, 2,
         "\"--k\" arvo \"+-1\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--merge-share", "1,0001", "--save", "x.ruvelko"}, 2,
         "\"--merge-share\" arvo \"1,0001\""},
        {{"--measurements", "m.csv", "--pavement", "2", "--min-base", "2000,01", "--save", "x.ruvelko"}, 2,
         "\"--min-base\" arvo \"2000,01\""},
        {{"--measurements", "m.csv", "--pavement", "0", "--save", "x.ruvelko"}, 2, "päällysrakenneluokka \"0\""},
        {{"--measurements", "laskeva.csv", "--pavement", "2", "--save", "x.ruvelko"}, 1,
         "ruvelko: Mittaustiedosto “laskeva.csv”, rivi 4: "},
        {{"--measurements", "nolla.csv", "--pavement", "2", "--save", "x.ruvelko"}, 1,
         "ruvelko: Mittaustiedosto “nolla.csv”, rivi 2: "},
        {{"--measurements", "teksti.csv", "--pavement", "2", "--save", "x.ruvelko"}, 1,
         "ruvelko: Mittaustiedosto “teksti.csv”, rivi 3: "},
    };
    // Every case, whatever its status, must leave standard output empty and x.ruvelko unwritten.
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << describe(c.args) << ": " << r.err;
        EXPECT_EQ(r.out, "") << describe(c.args);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << describe(c.args) << ": " << r.err;
        EXPECT_FALSE(exists(dir / "x.ruvelko")) << describe(c.args) << " wrote a file";
    }
}

// Each sectioning option at its bounds: a bound that is in the range is
// taken exactly, the next value past it and a signed zero are refused.
TEST(CommandLineOptions, SectioningOptionsTakeTheirBoundsExactly)
{
    // These cases call parseCommandLine directly, with no process. field points to the
    // SectioningSettings member the value must reach, or is null for a refused value.
    const struct {
        const char* option;
        const char* value;
        bool ok;
        double SectioningSettings::*field;
        double expected;
    } cases[] = {
        {"--min-length", "0", true, &SectioningSettings::minLength, 0},
        {"--min-length", "0,5", true, &SectioningSettings::minLength, 0.5},
        {"--min-length", "-0", false, nullptr, 0},
        {"--min-length", "0x10", false, nullptr, 0},
        {"--min-length", "1e2", true, &SectioningSettings::minLength, 100},
        {"--min-length", " 50", true, &SectioningSettings::minLength, 50},
        {"--merge-share", "0", true, &SectioningSettings::mergeShare, 0},
        {"--merge-share", "1", true, &SectioningSettings::mergeShare, 1},
        {"--merge-share", "1.000001", false, nullptr, 0},
        {"--k", "0", true, &SectioningSettings::k, 0},
        {"--k", "+2", true, &SectioningSettings::k, 2},
        {"--k", "inf", false, nullptr, 0},
        {"--season-factor", "0", false, nullptr, 0},
        {"--season-factor", "0,001", true, &SectioningSettings::seasonFactor, 0.001},
        {"--min-base", "0", true, &SectioningSettings::minBase, 0},
        {"--min-base", "2000", true, &SectioningSettings::minBase, 2000},
        {"--min-base", "2000.001", false, nullptr, 0},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        const bool ok = parseCommandLine(
            {"--measurements", "m.csv", "--pavement", "4", c.option, c.value, "--save", "x.ruvelko"}, cl, error);
        EXPECT_EQ(ok, c.ok) << c.option << " " << c.value << ": " << error;
        if (ok && c.field) {
            // .* reads the chosen member. Exact equality holds because "0,5" and "0,001" must
            // parse to the same double as the literals.
            EXPECT_EQ(cl.sectioning.*c.field, c.expected) << c.option << " " << c.value;
            EXPECT_EQ(cl.sectioning.pluokka, 4);
        }
        if (!ok) {
            // Each refusal message quotes the option, followed by the word for its value.
            EXPECT_NE(error.find(std::string("\"") + c.option + "\" arvo"), std::string::npos) << error;
        }
    }
    // The pavement class at its ends.
    for (const char* p : {"1", "4"}) {
        CommandLine cl;
        std::string error;
        EXPECT_TRUE(parseCommandLine({"--measurements", "m.csv", "--pavement", p, "--save", "x"}, cl, error));
        // p[0] - '0' turns "1" and "4" into 1 and 4, the lowest and highest pavement classes
        // accepted.
        EXPECT_EQ(cl.sectioning.pluokka, p[0] - '0');
    }
}

// The title block and the VAT rate given on the command line are the
// road's before any output: in the report's title block, in the summary's
// VAT rows, and kept by --save; a decimal comma reads as the point.
TEST_F(CommandLineRun, TitleBlockAndVatOptionsSetTheRoadBeforeItsOutputs)
{
    std::mt19937 rng(0x54495445u);
    const Road given = randomRoad(rng, 3);
    writeFile(dir / "tie.ruvelko", roadToText(given));
    // Every material priced, so that the cost total and its VAT are complete.
    std::string list;
    for (const MaterialQuantity& q : roadSummary(given).materials)
        list += q.material + ";" + std::to_string(10 + list.size() % 7) + "\n";
    writeFile(dir / "hinnat.csv", list);
    // --project-number is given with '=', and "14,0" must read as 14.0.
    const Outcome r = run({"tie.ruvelko", "--name", "Yksityistie Mäkelä", "--designer", "Maija Mittari",
                           "--client", "Mäkelän tiekunta", "--project-number=T-2026-7", "--vat", "14,0",
                           "--prices", "hinnat.csv", "--save", "uusi.ruvelko", "--report", "uusi.pdf",
                           "--summary", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    Road road;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "uusi.ruvelko", road, error)) << error;
    EXPECT_EQ(road.name, "Yksityistie Mäkelä");
    EXPECT_EQ(road.designer, "Maija Mittari");
    EXPECT_EQ(road.client, "Mäkelän tiekunta");
    EXPECT_EQ(road.projectNumber, "T-2026-7");
    EXPECT_EQ(road.vatPercent, 14.0);

    const std::string first = outputOf("pdftotext -l 1 " + dir / "uusi.pdf" + " -");
    // The first page carries the title block, and the VAT rate is shown with two decimals and a
    // comma.
    for (const char* text : {"Yksityistie Mäkelä", "Maija Mittari", "Mäkelän tiekunta", "T-2026-7", "14,00 %"})
        EXPECT_NE(first.find(text), std::string::npos) << text << " in\n" << first;

    // The summary's last rows: the VAT at 14 % of the total, and the sum.
    std::vector<std::vector<std::string>> rows;
    // The summary is split on CR LF into rows of cells.
    for (size_t at = 0, next; (next = r.out.find("\r\n", at)) != std::string::npos; at = next + 2)
        rows.push_back(cells(r.out.substr(at, next - at)));
    ASSERT_GE(rows.size(), 4u);
    // The last three rows are the total, the VAT and the total with VAT, with the cost in column
    // 4.
    const auto& total = rows[rows.size() - 3];
    const auto& vat = rows[rows.size() - 2];
    const auto& withVat = rows.back();
    ASSERT_EQ(total[0], "total");
    ASSERT_EQ(vat[0], "vat");
    ASSERT_EQ(withVat[0], "total_with_vat");
    // The VAT is 14 % of the total, within the CSV's rounding to two decimals.
    EXPECT_NEAR(std::stod(vat[4]), std::stod(total[4]) * 0.14, 0.006);
    EXPECT_NEAR(std::stod(withVat[4]), std::stod(total[4]) * 1.14, 0.006);
}

// CSV as a Finnish spreadsheet opens it: a byte-order mark, ";" between
// fields and a decimal comma, cell for cell the default CSV's content; the
// default stays as it was.  Without a price the VAT rows' costs are empty.
TEST_F(CommandLineRun, FinnishCsvStyleIsSemicolonsAndDecimalCommas)
{
    std::mt19937 rng(0x46494E4Eu);
    const Road given = randomRoad(rng, 3);
    writeFile(dir / "tie.ruvelko", roadToText(given));
    std::string list;
    for (const MaterialQuantity& q : roadSummary(given).materials)
        list += q.material + ";10,5\n";
    writeFile(dir / "hinnat.csv", list);
    // The default style writes a, b and c. The second run writes the same outputs in the Finnish
    // style under the same names with "f" in front.
    Outcome r = run({"tie.ruvelko", "--prices", "hinnat.csv", "--csv", "a.csv", "--sections", "b.csv",
                     "--summary", "c.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run({"tie.ruvelko", "--prices", "hinnat.csv", "--csv-style", "fi", "--csv", "fa.csv", "--sections",
             "fb.csv", "--summary", "fc.csv"});
    ASSERT_EQ(r.status, 0) << r.err;

    // A CSV read back: quoted fields, doubled quotes, CR LF rows.
    const auto readCsv = [](const std::string& text, char separator) {
        std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
        bool quoted = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (quoted) {
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                    rows.back().back() += text[++i];
                else if (c == '"')
                    quoted = false;
                else
                    rows.back().back() += c;
            } else if (c == '"') {
                quoted = true;
            } else if (c == separator) {
                rows.back().emplace_back();
            } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                rows.emplace_back(1);
            } else {
                rows.back().back() += c;
            }
        }
        // The final CR LF opens an empty row, which is removed here. A file not ending in CR LF
        // would lose its last real row instead.
        rows.pop_back();  // after the last CR LF
        return rows;
    };
    for (const char* name : {"a.csv", "b.csv", "c.csv"}) {
        SCOPED_TRACE(name);
        const std::string plain = readFile(dir / name);
        const std::string finnish = readFile(dir / ("f" + std::string(name)));
        ASSERT_EQ(finnish.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte-order mark first";
        EXPECT_EQ(plain.find("\xEF\xBB\xBF"), std::string::npos);
        const auto p = readCsv(plain, ',');
        // The three bytes of the byte-order mark are skipped before parsing with ';'.
        const auto f = readCsv(finnish.substr(3), ';');
        ASSERT_EQ(f.size(), p.size());
        size_t numbers = 0;
        for (size_t row = 0; row < p.size(); ++row) {
            ASSERT_EQ(f[row].size(), p[row].size()) << "row " << row << " has its columns";
            for (size_t col = 0; col < p[row].size(); ++col) {
                const std::string& a = p[row][col];
                const std::string& b = f[row][col];
                char* end = nullptr;
                const double v = std::strtod(a.c_str(), &end);
                // A cell counts as a decimal number only if strtod consumes all of it and it has a
                // point. Whole numbers and texts fall to the equality check, so they must be
                // written the same in both styles.
                if (!a.empty() && *end == '\0' && a.find('.') != std::string::npos) {
                    ++numbers;
                    // The Finnish cell must have no point. With its commas turned back into
                    // points, it must parse to the same double, as "12,80" does for "12.80".
                    EXPECT_EQ(b.find('.'), std::string::npos) << b;
                    std::string pointed = b;
                    std::replace(pointed.begin(), pointed.end(), ',', '.');
                    EXPECT_EQ(std::strtod(pointed.c_str(), nullptr), v) << a << " as " << b;
                } else {
                    EXPECT_EQ(b, a) << "a text stays as it is";
                }
            }
        }
        // More than three decimal cells must have been compared for each file, so the check above
        // is not empty.
        EXPECT_GT(numbers, 3u) << "decimal numbers were compared";
    }
    // In fc.csv the VAT row is second to last, and its cost cell is filled because every material
    // has a price.
    const auto summary = readCsv(readFile(dir / "fc.csv").substr(3), ';');
    ASSERT_GE(summary.size(), 3u);
    EXPECT_EQ(summary[summary.size() - 2][0], "vat");
    EXPECT_NE(summary[summary.size() - 2][4], "") << "a price is set";
    r = run({"tie.ruvelko", "--csv-style", "fi", "--summary", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without --prices, the VAT row and the total-with-VAT row have only their label and four
    // empty ';'-separated cells.
    EXPECT_NE(r.out.find("\r\nvat;;;;\r\ntotal_with_vat;;;;\r\n"), std::string::npos) << r.out;
}

}  // namespace
