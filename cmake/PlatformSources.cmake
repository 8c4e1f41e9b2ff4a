# Platform files: code that only one operating system has sits in a file of its own,
# named after it, beside the shared code: SingleInstanceLockLinux.cpp and
# SingleInstanceLockWindows.cpp (a macOS build adds ...Mac.cpp). The build takes the
# current platform's and leaves the others out; a test file may carry the platform before
# its "Tests" (NonRegularFileLinuxTests.cpp).
#
# In the framework's module format (modules/) the platform comes after an underscore
# (tarvo_core_platform_Linux.cpp), which the framework's own CMake functions filter the
# same way.
#
# vexa_platform_sources(VARIABLE): keeps in the list VARIABLE only this platform's files.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(VEXA_PLATFORM Windows)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
    set(VEXA_PLATFORM Mac)
else()
    set(VEXA_PLATFORM Linux)
endif()

function(vexa_platform_sources variable)
    set(kept)
    foreach(source IN LISTS ${variable})
        get_filename_component(name "${source}" NAME_WE)
        if(name MATCHES "(Linux|Windows|Mac)(Tests)?$" AND NOT CMAKE_MATCH_1 STREQUAL VEXA_PLATFORM)
            continue()
        endif()
        if(name MATCHES "(Linux|Windows|Mac)(Tests)?$")
            # A platform file includes the system's own headers, whose macros (X11's
            # KeyPress, windows.h's min and max) must not reach the files compiled after it.
            set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
        list(APPEND kept "${source}")
    endforeach()
    set(${variable} ${kept} PARENT_SCOPE)
endfunction()
