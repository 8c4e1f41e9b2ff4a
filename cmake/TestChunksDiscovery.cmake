# Run by CTest when it starts (see TestChunks.cmake): lists the binary's tests when the
# binary is newer than the last listing, writes the entries, and declares them.

if(NOT EXISTS "${chunks_executable}")
    get_filename_component(chunks_name "${chunks_executable}" NAME_WE)
    add_test("${chunks_name}_NOT_BUILT" "${chunks_name}_NOT_BUILT")
    return()
endif()

# A new binary, or a change to these scripts or to the entries' settings, lists again.
if(NOT EXISTS "${chunks_tests_file}"
   OR "${chunks_executable}" IS_NEWER_THAN "${chunks_tests_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${chunks_tests_file}"
   OR "${chunks_include_file}" IS_NEWER_THAN "${chunks_tests_file}")
    execute_process(COMMAND ${chunks_emulator} "${chunks_executable}" --gtest_list_tests
                    WORKING_DIRECTORY "${chunks_working_directory}"
                    OUTPUT_VARIABLE listing
                    RESULT_VARIABLE status
                    TIMEOUT 120)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${chunks_executable} --gtest_list_tests failed (${status}):\n${listing}")
    endif()

    # "Suite." on a line of its own, then its tests indented by two spaces; either may
    # carry a comment after "  #" (the parameter of a parameterised test).
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\r" "" listing "${listing}")   # Windows' C runtime ends its lines with CR LF
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "  #.*$" "" line "${line}")
        if(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set("tests_of_${suite}" "")
        elseif(line MATCHES "^  ([^ ]+)$")
            set(test "${suite}.${CMAKE_MATCH_1}")
            list(FIND chunks_exclude "${test}" excluded)   # CTest knows no IN_LIST here
            if(excluded EQUAL -1)
                list(APPEND "tests_of_${suite}" "${test}")
            endif()
        endif()
    endforeach()

    set(properties "")
    foreach(property IN LISTS chunks_properties)
        string(APPEND properties " [==[${property}]==]")
    endforeach()

    set(script "")
    set(runner "")
    foreach(part IN LISTS chunks_emulator)
        string(APPEND runner "[==[${part}]==] ")
    endforeach()
    foreach(suite IN LISTS suites)
        list(LENGTH "tests_of_${suite}" count)
        if(count EQUAL 0)
            continue()
        endif()
        math(EXPR runs "(${count} + ${chunks_size} - 1) / ${chunks_size}")
        foreach(run RANGE 1 ${runs})
            math(EXPR first "(${run} - 1) * ${chunks_size}")
            list(SUBLIST "tests_of_${suite}" ${first} ${chunks_size} tests)
            list(JOIN tests ":" filter)
            list(LENGTH tests tests_in_run)
            if(runs EQUAL 1)
                set(name "${suite}")
            else()
                set(name "${suite}#${run}")
            endif()
            string(APPEND script
                "add_test([==[${name}]==] ${runner}[==[${chunks_executable}]==] [==[--gtest_filter=${filter}]==])\n"
                "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${chunks_working_directory}]==] COST ${tests_in_run}${properties})\n")
        endforeach()
    endforeach()

    file(WRITE "${chunks_tests_file}" "${script}")
endif()

include("${chunks_tests_file}")
