#include "BinaryStandardOutput.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

namespace vexa::cli
{

// Whatever was written before in text mode goes out first, with its line ends
// translated; the mode changes only between writes.
BinaryStandardOutput::BinaryStandardOutput()
{
    std::cout.flush();
    std::fflush (stdout);
    previousMode = _setmode (_fileno (stdout), _O_BINARY);
}

BinaryStandardOutput::~BinaryStandardOutput()
{
    std::cout.flush();
    std::fflush (stdout);

    if (previousMode != -1)
        _setmode (_fileno (stdout), previousMode);
}

} // namespace vexa::cli
