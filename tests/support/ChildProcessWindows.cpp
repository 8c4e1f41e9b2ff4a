#include "ChildProcessPlatform.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace vexa::test::native
{

struct StartedProcess::Native
{
    HANDLE process = nullptr;
    DWORD processId = 0;
    HANDLE output = nullptr, error = nullptr;   // the read ends of the pipes
    bool ended = false;
    int exitCode = -1;
};

namespace
{
    std::wstring wide (const std::string& utf8)
    {
        if (utf8.empty())
            return {};

        const int length = MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), nullptr, 0);
        std::wstring text ((size_t) length, L'\0');
        MultiByteToWideChar (CP_UTF8, 0, utf8.data(), (int) utf8.size(), text.data(), length);
        return text;
    }

    /** One argument as the C runtime of the child splits the command line back into
        arguments: quoted when it has a space, a tab or a quote, or is empty; a quote and
        the backslashes before it, or before the closing quote, escaped. */
    std::wstring quoted (const std::wstring& argument)
    {
        if (! argument.empty() && argument.find_first_of (L" \t\n\v\"") == std::wstring::npos)
            return argument;

        std::wstring text (1, L'"');

        for (auto it = argument.begin();; ++it)
        {
            size_t backslashes = 0;

            while (it != argument.end() && *it == L'\\')
            {
                ++it;
                ++backslashes;
            }

            if (it == argument.end())
            {
                text.append (backslashes * 2, L'\\');
                break;
            }

            text.append (*it == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            text.push_back (*it);
        }

        return text + L'"';
    }

    std::wstring upper (std::wstring text)
    {
        std::transform (text.begin(), text.end(), text.begin(), [] (wchar_t c) { return (wchar_t) std::towupper (c); });
        return text;
    }

    /** The name of an entry "NAME=value"; the hidden entries of the current folders per
        drive ("=C:=C:\\...") keep their first "=" in the name. */
    std::wstring nameOf (const std::wstring& entry)
    {
        return upper (entry.substr (0, entry.find (L'=', 1)));
    }

    /** The test's own environment with the launch's entries set, as CreateProcessW takes
        it: sorted by name regardless of case, each entry ending in a zero, one more zero
        at the end. Names are the same whatever their case, as on Windows. */
    std::wstring environmentFor (const ProgramLaunch& launch)
    {
        std::vector<std::wstring> entries;

        if (auto* block = GetEnvironmentStringsW())
        {
            for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen (entry) + 1)
            {
                const std::wstring text (entry);
                bool replaced = false;

                for (const auto& added : launch.environment)
                    replaced = replaced || upper (wide (added.first)) == nameOf (text);

                if (! replaced)
                    entries.push_back (text);
            }

            FreeEnvironmentStringsW (block);
        }

        for (const auto& [name, value] : launch.environment)
            entries.push_back (wide (name) + L"=" + wide (value));

        std::stable_sort (entries.begin(), entries.end(), [] (const auto& a, const auto& b) { return nameOf (a) < nameOf (b); });

        std::wstring block;
        for (const auto& entry : entries)
            block += entry + L'\0';

        return block + L'\0';
    }

    void closeIfOpen (HANDLE& handle)
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
        handle = nullptr;
    }

    std::string lastError (const char* what)
    {
        return std::string (what) + " failed with error " + std::to_string (GetLastError());
    }
}

StartedProcess::StartedProcess (std::unique_ptr<Native> state) : native (std::move (state)) {}

std::unique_ptr<StartedProcess> StartedProcess::start (const ProgramLaunch& launch, std::string& problem)
{
    // The child's ends are inheritable, the test's are not; the list below makes sure the
    // child inherits these three and nothing else the test has open.
    SECURITY_ATTRIBUTES inheritable { sizeof (SECURITY_ATTRIBUTES), nullptr, TRUE };
    HANDLE input = CreateFileW (L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);
    HANDLE outputRead = nullptr, outputWrite = nullptr, errorRead = nullptr, errorWrite = nullptr;

    const auto closeAll = [&]
    {
        for (HANDLE* handle : { &input, &outputRead, &outputWrite, &errorRead, &errorWrite })
            closeIfOpen (*handle);
    };

    if (input == INVALID_HANDLE_VALUE
        || ! CreatePipe (&outputRead, &outputWrite, &inheritable, 0)
        || ! CreatePipe (&errorRead, &errorWrite, &inheritable, 0)
        || ! SetHandleInformation (outputRead, HANDLE_FLAG_INHERIT, 0)
        || ! SetHandleInformation (errorRead, HANDLE_FLAG_INHERIT, 0))
    {
        problem = lastError ("making the pipes");
        closeAll();
        return nullptr;
    }

    HANDLE inherited[] = { input, outputWrite, errorWrite };
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList (nullptr, 1, 0, &listSize);
    std::vector<char> listMemory (listSize);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST> (listMemory.data());

    if (! InitializeProcThreadAttributeList (list, 1, 0, &listSize))
    {
        problem = lastError ("InitializeProcThreadAttributeList");
        closeAll();
        return nullptr;
    }

    STARTUPINFOEXW startup {};
    startup.StartupInfo.cb = sizeof (startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input;
    startup.StartupInfo.hStdOutput = outputWrite;
    startup.StartupInfo.hStdError = errorWrite;
    startup.lpAttributeList = list;

    const auto program = wide (launch.program);
    auto commandLine = quoted (program);
    for (const auto& argument : launch.arguments)
        commandLine += L" " + quoted (wide (argument));

    const auto directory = wide (launch.workingDirectory);
    auto environment = environmentFor (launch);
    PROCESS_INFORMATION started {};

    // No console: the child's three handles are the pipes above. A console of its own,
    // even a hidden one, is a conhost process under Wine that takes the test's own output
    // with it and outlives the child, so that CTest waits for an output that never ends.
    const bool ok = UpdateProcThreadAttribute (list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof (inherited), nullptr, nullptr)
                 && CreateProcessW (program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                    CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT | DETACHED_PROCESS,
                                    environment.data(), directory.empty() ? nullptr : directory.c_str(),
                                    &startup.StartupInfo, &started);

    if (! ok)
        problem = lastError ("CreateProcessW");

    DeleteProcThreadAttributeList (list);

    // Only the child holds the write ends now: its end is the end of the pipes.
    closeIfOpen (input);
    closeIfOpen (outputWrite);
    closeIfOpen (errorWrite);

    if (! ok)
    {
        closeAll();
        return nullptr;
    }

    CloseHandle (started.hThread);

    auto state = std::make_unique<Native>();
    state->process = started.hProcess;
    state->processId = started.dwProcessId;
    state->output = outputRead;
    state->error = errorRead;
    return std::make_unique<StartedProcess> (std::move (state));
}

StartedProcess::~StartedProcess()
{
    if (! native->ended)
    {
        kill();
        WaitForSingleObject (native->process, INFINITE);
    }

    closeIfOpen (native->process);
    closeIfOpen (native->output);
    closeIfOpen (native->error);
}

long long StartedProcess::id() const
{
    return (long long) native->processId;
}

size_t StartedProcess::read (Output which, char* buffer, size_t size)
{
    const HANDLE pipe = which == Output::standard ? native->output : native->error;
    const auto wanted = (DWORD) std::min (size, (size_t) 1 << 20);

    for (;;)
    {
        DWORD got = 0;

        // Fails once every write end is closed (ERROR_BROKEN_PIPE): the end of the output.
        if (! ReadFile (pipe, buffer, wanted, &got, nullptr))
            return 0;

        if (got > 0)
            return (size_t) got;   // (a write of no bytes reads as none: wait for more)
    }
}

bool StartedProcess::waitForEnd (int timeoutMs, int& exitCode)
{
    if (! native->ended)
    {
        if (WaitForSingleObject (native->process, timeoutMs < 0 ? INFINITE : (DWORD) timeoutMs) != WAIT_OBJECT_0)
            return false;

        DWORD code = 0;
        GetExitCodeProcess (native->process, &code);
        native->ended = true;
        native->exitCode = (int) code;
    }

    exitCode = native->exitCode;
    return true;
}

void StartedProcess::kill()
{
    if (! native->ended)
        TerminateProcess (native->process, 1);
}

} // namespace vexa::test::native
