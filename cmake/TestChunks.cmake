# vexa_add_test_chunks(TARGET CHUNK_SIZE N [EXCLUDE Suite.Test ...] [PROPERTIES name value ...])
#
# Registers a GoogleTest binary with CTest a few tests to an entry: the tests of one
# suite, in runs of at most N, each run one process. A process per test would start the
# framework, load the factory maps and the fonts once for every one of some five hundred
# tests, which costs more CPU than the tests themselves; a process per suite would leave
# the long suites (the fault matrix) on one core while the other waits. An entry is named
# after its suite ("Transfer"), with "#k" when the suite takes several runs
# ("EveryPhaseAgainstEveryFault/WizardFaults#3"); its output names each test of the run
# and the one that failed. Its COST, the number of its tests, lets a first run (without
# CTest's record of earlier times) start the fuller runs first and end on short ones.
#
# The binary's tests are listed when CTest starts and the binary is newer than the last
# listing (TestChunksDiscovery.cmake), as gtest_discover_tests does with PRE_TEST. A
# cross-built binary is listed and run through the target's emulator (the Windows
# build's wine-run). EXCLUDE leaves out tests that cannot run on the build's system.
set(VEXA_TEST_CHUNKS_DISCOVERY "${CMAKE_CURRENT_LIST_DIR}/TestChunksDiscovery.cmake")

function(vexa_add_test_chunks target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "CHUNK_SIZE" "EXCLUDE;PROPERTIES")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_chunks_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(chunks_executable [==[$<TARGET_FILE:${target}>]==])
set(chunks_emulator [==[$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>]==])
set(chunks_include_file [==[${include_file}]==])
set(chunks_working_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(chunks_tests_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_chunks_tests.cmake]==])
set(chunks_size ${ARG_CHUNK_SIZE})
set(chunks_properties [==[${ARG_PROPERTIES}]==])
set(chunks_exclude [==[${ARG_EXCLUDE}]==])
include([==[${VEXA_TEST_CHUNKS_DISCOVERY}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
