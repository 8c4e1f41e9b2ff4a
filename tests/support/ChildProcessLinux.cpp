/*
 * Starts a child program on Linux through posix_spawn, with input from /dev/null and its standard
 * output and error each in a pipe of its own. The child gets its own process group, so kill can
 * signal everything it started. Native holds the pid, the parent's read ends of the two pipes and
 * the reaped exit status. After waitForEnd or the destructor has reaped the child, the ended flag
 * stops any further signal or wait on a pid that may have been reused.
 */
#include "ChildProcessPlatform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vexa::test::native
{

struct StartedProcess::Native
{
    pid_t pid = -1;
    int output = -1, error = -1;   // the read ends of the pipes
    // Set only after waitpid has reaped the child; exitCode is meaningful only from then on.
    bool ended = false;
    int exitCode = -1;
};

namespace
{
    /** A pipe whose ends no other child inherits (the child gets its copy through dup2). */
    bool makePipe (int ends[2])
    {
        return ::pipe2 (ends, O_CLOEXEC) == 0;
    }

    void closeIfOpen (int& fd)
    {
        if (fd >= 0)
            ::close (fd);
        fd = -1;
    }

    /** The test's own environment with the launch's entries set. */
    std::vector<std::string> environmentFor (const ProgramLaunch& launch)
    {
        std::vector<std::string> entries;

        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            const std::string text (*entry);
            // An entry's name is everything before its first '='; an entry without any '=' is its
            // own name.
            const auto name = text.substr (0, text.find ('='));
            bool replaced = false;

            // Entries whose names the launch sets are left out here and added after the loop, so
            // the launch's values win. Repeated names in launch.environment are all added.
            for (const auto& added : launch.environment)
                replaced = replaced || added.first == name;

            if (! replaced)
                entries.push_back (text);
        }

        for (const auto& [name, value] : launch.environment)
            entries.push_back (name + "=" + value);

        return entries;
    }

    // The pointers point into the strings' own buffers, so the strings must stay unchanged until
    // posix_spawn returns. The closing nullptr ends argv and envp.
    std::vector<char*> pointersTo (std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;

        for (auto& text : texts)
            pointers.push_back (text.data());

        pointers.push_back (nullptr);
        return pointers;
    }
}

StartedProcess::StartedProcess (std::unique_ptr<Native> state) : native (std::move (state)) {}

std::unique_ptr<StartedProcess> StartedProcess::start (const ProgramLaunch& launch, std::string& problem)
{
    int output[2] = { -1, -1 }, error[2] = { -1, -1 };

    if (! makePipe (output) || ! makePipe (error))
    {
        problem = std::strerror (errno);
        // When the first pipe fails, the second is never made; closeIfOpen skips the ends that are
        // still -1.
        for (int* fd : { &output[0], &output[1], &error[0], &error[1] })
            closeIfOpen (*fd);
        return nullptr;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    // dup2 clears close-on-exec on the child's 1 and 2, so only those copies survive exec and the
    // O_CLOEXEC originals close.
    posix_spawn_file_actions_adddup2 (&actions, output[1], 1);
    posix_spawn_file_actions_adddup2 (&actions, error[1], 2);
    if (! launch.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np (&actions, launch.workingDirectory.c_str());

    // A process group of its own, so that ending it ends whatever it started; signals as
    // a freshly started program has them, whatever the test process changed.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t none, defaults;
    sigemptyset (&none);
    sigemptyset (&defaults);
    sigaddset (&defaults, SIGPIPE);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &defaults);
    // Group id 0 makes the child's pid its group id, which kill signals as -pid.
    posix_spawnattr_setpgroup (&attributes, 0);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> arguments { launch.program };
    arguments.insert (arguments.end(), launch.arguments.begin(), launch.arguments.end());
    auto environment = environmentFor (launch);
    auto argv = pointersTo (arguments);
    auto envp = pointersTo (environment);

    auto state = std::make_unique<Native>();
    // posix_spawn returns its error number instead of setting errno, which is why strerror takes
    // result below.
    const int result = posix_spawn (&state->pid, launch.program.c_str(), &actions, &attributes, argv.data(), envp.data());

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    // The parent's write ends are closed so that read reports the end once the child and its
    // descendants close theirs.
    closeIfOpen (output[1]);
    closeIfOpen (error[1]);

    if (result != 0)
    {
        problem = std::strerror (result);
        closeIfOpen (output[0]);
        closeIfOpen (error[0]);
        return nullptr;
    }

    state->output = output[0];
    state->error = error[0];
    return std::make_unique<StartedProcess> (std::move (state));
}

StartedProcess::~StartedProcess()
{
    if (! native->ended)
    {
        kill();
        int status = 0;
        // Reaping here keeps the killed child from lingering as a zombie; EINTR only retries the
        // wait.
        while (::waitpid (native->pid, &status, 0) < 0 && errno == EINTR) {}
    }

    closeIfOpen (native->output);
    closeIfOpen (native->error);
}

long long StartedProcess::id() const
{
    return (long long) native->pid;
}

size_t StartedProcess::read (Output which, char* buffer, size_t size)
{
    const int fd = which == Output::standard ? native->output : native->error;

    for (;;)
    {
        const auto n = ::read (fd, buffer, size);

        if (n >= 0)
            return (size_t) n;
        // Any error other than an interrupt is reported like the end of the output.
        if (errno != EINTR)
            return 0;
    }
}

bool StartedProcess::waitForEnd (int timeoutMs, int& exitCode)
{
    const auto start = std::chrono::steady_clock::now();
    auto pause = std::chrono::milliseconds (1);

    while (! native->ended)
    {
        int status = 0;
        const auto result = ::waitpid (native->pid, &status, WNOHANG);

        if (result == native->pid)
        {
            native->ended = true;
            // A child ended by a signal reports 128 plus the signal number, so SIGKILL (9) gives
            // 137.
            native->exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
            break;
        }

        if (result < 0 && errno != EINTR)
            return false;

        // A timeout of 0 still checks once, and -1 never expires. Pauses grow 1, 2, 4, 8, then
        // stay at 10 ms.
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds (timeoutMs))
            return false;

        std::this_thread::sleep_for (pause);
        pause = std::min (pause * 2, std::chrono::milliseconds (10));
    }

    exitCode = native->exitCode;
    return true;
}

void StartedProcess::kill()
{
    // Once it has been waited for, its id may already be another process's.
    if (native->ended)
        return;

    ::kill (-native->pid, SIGKILL);
    ::kill (native->pid, SIGKILL);
}

} // namespace vexa::test::native
