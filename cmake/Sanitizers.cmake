# Sanitizer builds share every source with the plain build; only the flags differ. The
# build type decides the optimisation: scripts/test builds them as Debug (-O0), which
# compiles about three times faster than -O1 with the sanitizers on, and the suite's
# time goes mostly into the protocol's waits anyway.
if(VEXA_SANITIZE OR VEXA_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# A sanitizer's report needs only file, line and function of each frame: line tables
# (-g1, after the build type's -g) compile a fifth faster than full debug information.
if(VEXA_SANITIZE OR VEXA_FUZZ OR VEXA_TSAN)
    add_compile_options(-g1)
endif()

if(VEXA_TSAN)
    # ThreadSanitizer is slow without some optimisation.
    add_compile_options(-O1 -fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Fuzzing adds libFuzzer's coverage to the sanitizer build; only the fuzz targets link
# libFuzzer itself (tests/fuzz), the rest of the suite runs as usual. It needs clang;
# Debian's clang 14 ships libFuzzer.
if(VEXA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VEXA_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
