# What every package of the program says about it and its maker: the Debian package
# (Install.cmake, Packaging.cmake) and the Windows installer and zip (windows/Install.cmake,
# windows/Packaging.cmake). The version is project()'s, in CMakeLists.txt.
set(VEXA_PRODUCT_NAME "Dorren Zave Vexa")
set(VEXA_VENDOR Tarvo)
set(VEXA_MAINTAINER "Vexa Maintainers <vexa@tarvo.example>")
set(VEXA_HOMEPAGE "https://tarvo.example/")
set(VEXA_SUMMARY "editor for the MIDI mappings of the Dorren Zave control surface")
