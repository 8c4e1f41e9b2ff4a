// Without libFuzzer (the ordinary builds) every fuzz target is a program that runs its
// function once over each file it is given, or over every file of a folder it is given.
// The tests run the committed seed corpora this way, so that each target builds and runs
// with every compiler and sanitizer of the project, not only in the fuzz build.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);

namespace
{
    int runOne (const std::filesystem::path& file)
    {
        std::ifstream in (file, std::ios::binary);

        if (! in)
        {
            std::fprintf (stderr, "cannot read %s\n", file.c_str());
            return 1;
        }

        const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput (reinterpret_cast<const std::uint8_t*> (bytes.data()), bytes.size());
        return 0;
    }
}

int main (int argc, char** argv)
{
    LLVMFuzzerInitialize (&argc, &argv);

    int failures = 0, inputs = 0;

    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path (argv[i]);

        if (std::filesystem::is_directory (path))
        {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator (path))
                if (entry.is_regular_file())
                    files.push_back (entry.path());

            std::sort (files.begin(), files.end());

            for (const auto& file : files)
            {
                failures += runOne (file);
                ++inputs;
            }
        }
        else
        {
            failures += runOne (path);
            ++inputs;
        }
    }

    std::printf ("%d inputs run\n", inputs);
    return failures == 0 && inputs > 0 ? 0 : 1;
}
