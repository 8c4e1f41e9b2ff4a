#!/usr/bin/env bash
# Prints the project's version as CMakeLists.txt declares it (the one place it is written).
sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
