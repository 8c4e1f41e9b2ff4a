# What the Windows installer and the portable zip hold (cmake/windows/Packaging.cmake):
# the editor and vexa-cli side by side at the top of the folder, so that the one finds
# the other and a user finds both, and the licence as a text file Notepad opens.

# Installing (and CPack) takes what is built and builds nothing itself: "everything"
# would also mean every test. scripts/package-windows builds the two programs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# install(TARGETS), not install(PROGRAMS): CPack's stripping (CPACK_STRIP_FILES) reaches
# only targets, and the symbols are most of a MinGW program's size.
install(TARGETS vexa_app vexa-cli RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
