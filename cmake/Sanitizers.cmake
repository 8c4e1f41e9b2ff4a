# Sanitizer builds share every source with the plain build; only the flags differ.
if(VEXA_SANITIZE)
    # -O1 keeps the instrumented suite quick without hiding much from the sanitizers.
    add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(VEXA_TSAN)
    add_compile_options(-O1 -fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
