// vexa-cli: the editor's mapping and upgrade code, driven from a terminal.
#include "CommandLine.h"

int main (int argc, char** argv)
{
    return vexa::cli::runProcess (argc, argv);
}
