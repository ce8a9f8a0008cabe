// Benchmark support: the program run as a designer runs it from the shell,
// without a display, in a temporary folder removed afterwards.
#pragma once

#include <benchmark/benchmark.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// A private folder under /tmp, removed with everything in it at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        char pattern[] = "/tmp/ruvelko-bench-XXXXXX";
        if (mkdtemp(pattern))
            path_ = pattern;
    }
    ~BenchFolder()
    {
        if (!path_.empty())
            nftw(path_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); },
                 16, FTW_DEPTH | FTW_PHYS);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs args (args[0] the program) with no display and its standard output
// thrown away; true when it exits with 0.
inline bool runProgram(std::vector<std::string> args)
{
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times whole runs of the program, from exec to its exit, as the
// benchmark's manual time; one run first must succeed, or the benchmark
// is skipped with failure as its reason.
inline void timeProgramRuns(benchmark::State& state, const std::vector<std::string>& args,
                            const char* failure)
{
    if (!runProgram(args)) {
        state.SkipWithError(failure);
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runProgram(args);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
