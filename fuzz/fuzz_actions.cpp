// libFuzzer target: every input is a sequence of the designer's actions on
// the real window (started once as the program starts it, classes A and 1
// filled), decoded by the same driver as the seeded property test: Tab, a
// click in another field, Ctrl+Z and Ctrl+Y among them.  After every action
// its step is undone and redone against the states around it and all
// invariants are checked; a broken one aborts with the
// actions that led to it, so libFuzzer keeps the input.
#include <FL/Fl.H>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "PlWindow.h"
#include "actions.h"
#include "invariants.h"
#include "main.h"

namespace {

PlWindow* window = nullptr;
ActionDriver* driver = nullptr;
long inputs = 0;

void reportTotals()
{
    if (driver)
        std::fprintf(stderr, "fuzz_actions: %ld actions in %ld inputs\n", driver->actions(),
                     inputs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    window = startRuvelko();
    driver = new ActionDriver(window);
    std::atexit(reportTotals);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ++inputs;
    driver->restart();
    BufferBytes bytes(data, size);
    std::deque<std::string> recent;
    while (!bytes.exhausted()) {
        recent.push_back(driver->step(bytes));
        if (recent.size() > 20)
            recent.pop_front();
        const std::string broken = checkAfter(*driver, window);
        if (!broken.empty()) {
            std::fprintf(stderr, "fuzz_actions: invariant broken: %s\nthe last actions:\n",
                         broken.c_str());
            for (const std::string& done : recent)
                std::fprintf(stderr, "  %s\n", done.c_str());
            std::abort();
        }
    }
    return 0;
}
