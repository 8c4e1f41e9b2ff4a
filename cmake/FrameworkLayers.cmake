# The framework's modules and ours are JUCE modules: CMake targets that carry their
# sources and make every target that links them compile those sources again. To compile
# each module once per build type, the layer libraries below do not link the modules;
# each compiles the sources of the modules that belong to it, and passes the modules'
# include paths, definitions and system libraries on to whoever links the layer.
#
# vexa_compile_modules(TARGET MODULE...): compiles exactly the named modules' own
# sources into TARGET (not those of the modules they depend on, which a lower layer
# compiles) and publishes what a user of the modules needs.
function(vexa_compile_modules target)
    foreach(module IN LISTS ARGN)
        if(TARGET juce::${module})
            set(module_target juce::${module})
        else()
            set(module_target ${module})
        endif()

        get_target_property(sources ${module_target} INTERFACE_SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.(c|cpp|mm)$")
        target_sources(${target} PRIVATE ${sources})
        # A module's source is already one translation unit of its whole module, and two
        # modules together in one would define the framework's internals twice.
        set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

        foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
            get_target_property(values ${module_target} INTERFACE_${property})
            if(values)
                set_property(TARGET ${target} APPEND PROPERTY ${property} ${values})
                set_property(TARGET ${target} APPEND PROPERTY INTERFACE_${property} ${values})
            endif()
        endforeach()

        # System libraries of the module (pkg-config targets, -lrt and the like); the
        # other modules it names are some layer's business.
        get_target_property(libraries ${module_target} INTERFACE_LINK_LIBRARIES)
        if(libraries)
            foreach(library IN LISTS libraries)
                if(library MATCHES "^(juce::)?(juce|tarvo)_[a-z_]+$" AND NOT library MATCHES "_wrapper$")
                    continue()
                endif()
                target_link_libraries(${target} PUBLIC ${library})
            endforeach()
        endif()
    endforeach()
endfunction()
