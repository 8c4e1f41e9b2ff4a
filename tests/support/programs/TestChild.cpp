// The program the tests of the child-program runner start (tests/unit/support/
// ChildProgramTests.cpp). It reports what it was given and writes, waits and ends as
// asked; standard output is binary, standard error text (CR LF line ends on Windows):
//
//   args A B ...     each argument, ending in a zero byte
//   cwd              its working folder
//   env NAME         the value of NAME; exit status 3 when it has none
//   write STATUS     the bytes 0 to 255 and "\n\r\n", two lines on standard error, and
//                    ends with that exit status
//   flood BYTES      that many bytes on each output, by turns, in pieces
//   sleep MS         waits, then ends
//
// Everything that reaches it (arguments, folder, environment) arrives as UTF-8.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>
 #include <shellapi.h>
 #include <fcntl.h>
 #include <io.h>
#else
 #include <unistd.h>
#endif

namespace
{
#ifdef _WIN32
    std::string utf8 (const wchar_t* text)
    {
        const int length = WideCharToMultiByte (CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        std::string result ((size_t) (length > 0 ? length - 1 : 0), '\0');
        if (length > 1)
            WideCharToMultiByte (CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
        return result;
    }

    std::vector<std::string> argumentsOf (int, char**)
    {
        int count = 0;
        wchar_t** arguments = CommandLineToArgvW (GetCommandLineW(), &count);
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i)
            result.push_back (utf8 (arguments[i]));
        LocalFree (arguments);
        return result;
    }

    std::string workingFolder()
    {
        wchar_t buffer[32768];
        const auto length = GetCurrentDirectoryW (32768, buffer);
        return length > 0 && length < 32768 ? utf8 (buffer) : std::string();
    }

    bool environmentValue (const std::string& name, std::string& value)
    {
        std::wstring wideName (name.begin(), name.end());   // the tests' names are ASCII
        wchar_t buffer[32768];
        const auto length = GetEnvironmentVariableW (wideName.c_str(), buffer, 32768);
        if (length == 0 || length >= 32768)
            return false;
        value = utf8 (buffer);
        return true;
    }

    void makeOutputBinary() { _setmode (_fileno (stdout), _O_BINARY); }
#else
    std::vector<std::string> argumentsOf (int argc, char** argv) { return { argv, argv + argc }; }

    std::string workingFolder()
    {
        char buffer[4096];
        return ::getcwd (buffer, sizeof (buffer)) != nullptr ? std::string (buffer) : std::string();
    }

    bool environmentValue (const std::string& name, std::string& value)
    {
        const char* found = std::getenv (name.c_str());
        if (found == nullptr)
            return false;
        value = found;
        return true;
    }

    void makeOutputBinary() {}
#endif

    void out (const std::string& bytes)  { std::fwrite (bytes.data(), 1, bytes.size(), stdout); }
}

int main (int argc, char** argv)
{
    makeOutputBinary();
    const auto arguments = argumentsOf (argc, argv);
    const auto mode = arguments.size() > 1 ? arguments[1] : std::string();
    const auto value = arguments.size() > 2 ? arguments[2] : std::string();

    if (mode == "args")
    {
        for (size_t i = 2; i < arguments.size(); ++i)
            out (arguments[i] + '\0');
        return 0;
    }

    if (mode == "cwd")
    {
        out (workingFolder());
        return 0;
    }

    if (mode == "env")
    {
        std::string found;
        if (! environmentValue (value, found))
            return 3;
        out (found);
        return 0;
    }

    if (mode == "write")
    {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            bytes += (char) b;
        out (bytes + "\n\r\n");
        std::fputs ("first line\nsecond line\n", stderr);
        return std::atoi (value.c_str());
    }

    if (mode == "flood")
    {
        const std::string piece (1000, 'x');
        for (long left = std::atol (value.c_str()); left > 0; left -= (long) piece.size())
        {
            out (piece.substr (0, (size_t) std::min (left, (long) piece.size())));
            std::fwrite (piece.data(), 1, (size_t) std::min (left, (long) piece.size()), stderr);
        }
        return 0;
    }

    if (mode == "sleep")
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (std::atol (value.c_str())));
        return 0;
    }

    std::fputs ("usage: vexa_test_child args|cwd|env|write|flood|sleep ...\n", stderr);
    return 2;
}
