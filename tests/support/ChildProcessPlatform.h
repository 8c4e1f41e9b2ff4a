#pragma once

// What each system's file (ChildProcessLinux.cpp, ChildProcessWindows.cpp) gives the
// runner of child programs (ChildProgram.h): one started program and its two output
// pipes. Standard types and UTF-8 text only, nothing of the framework, so that a system's
// file can be built and tried on its own.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexa::test::native
{

struct ProgramLaunch
{
    std::string program;                   // the program's file, a full path; no search
    std::vector<std::string> arguments;    // those after the program's own name
    std::string workingDirectory;          // empty: the test's own
    std::vector<std::pair<std::string, std::string>> environment;   // added to the test's own, or replacing its entries
};

enum class Output { standard, error };

class StartedProcess
{
public:
    /** Starts the program with an empty input (the null device) and each output into a
        pipe of its own; nullptr, with the reason in `problem`, when it does not start. */
    static std::unique_ptr<StartedProcess> start (const ProgramLaunch& launch, std::string& problem);

    /** Ends the process if it still runs and waits for it. Nobody may be reading then. */
    ~StartedProcess();

    long long id() const;

    /** Waits for bytes of that output: how many arrived, 0 at its end. One thread for
        each output may wait here while another calls the rest. */
    size_t read (Output output, char* buffer, size_t size);

    /** Waits at most this long (-1: as long as it takes) for the end; true, with its
        exit code, once it has ended. */
    bool waitForEnd (int timeoutMs, int& exitCode);

    /** Ends it at once. */
    void kill();

    struct Native;
    explicit StartedProcess (std::unique_ptr<Native> state);

private:
    std::unique_ptr<Native> native;

    StartedProcess (const StartedProcess&) = delete;
    StartedProcess& operator= (const StartedProcess&) = delete;
};

} // namespace vexa::test::native
