/*
 * Reports nothing here: no watch is kept and no open or read is ever seen.
 */
#include "FileWatch.h"

namespace vexa::test
{

FileWatch::FileWatch (const juce::File&) {}
FileWatch::~FileWatch() = default;

bool FileWatch::canTell()          { return false; }
bool FileWatch::wasTouched() const { return false; }

} // namespace vexa::test
