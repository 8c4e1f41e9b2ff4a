#include "BinaryStandardOutput.h"

namespace vexa::cli
{

// A Linux file descriptor has no text mode: bytes always pass unchanged.
BinaryStandardOutput::BinaryStandardOutput() = default;
BinaryStandardOutput::~BinaryStandardOutput() = default;

} // namespace vexa::cli
