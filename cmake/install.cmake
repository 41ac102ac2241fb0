# What `cmake --install` puts where, and the .deb package made from it.
#   <prefix>/bin                   tavrik, orvane, brannic
#   <prefix>/share/vorn-tools      the help documents
#   <prefix>/share/man/man1        a manual page per program
# The build tree holds the same share/ layout (build/share/...), so a
# program run from build/<area>/ finds its help documents the same way an
# installed one does: in ../share/vorn-tools beside its own folder.

file(GLOB VORN_DOCUMENTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.Hlp
     ${PROJECT_SOURCE_DIR}/data/*.Doc)
foreach(document ${VORN_DOCUMENTS})
  get_filename_component(name ${document} NAME)
  configure_file(${document} ${PROJECT_BINARY_DIR}/share/${VORN_DATA_FOLDER}/${name} COPYONLY)
endforeach()
install(FILES ${VORN_DOCUMENTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/${VORN_DATA_FOLDER})

set(VORN_PROGRAMS tavrik orvane brannic)
foreach(program ${VORN_PROGRAMS})
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in
                 ${PROJECT_BINARY_DIR}/share/man/man1/${program}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/share/man/man1/${program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# Installing (and packaging) takes what is built and builds nothing: the
# install step must not start a build of every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# `cpack -G DEB` in a build tree makes the package; the libraries it needs
# are found by dpkg-shlibdeps (package dpkg-dev) and declared as its
# dependencies.
set(CPACK_PACKAGE_NAME ${VORN_DATA_FOLDER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vorn ][ modding tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Save-game editor, scenario editor and archive tool for modding Vorn ][")
set(CPACK_PACKAGE_DESCRIPTION
    "tavrik edits the units and buildings of saved games, orvane edits scenario\n\
files and their 64 x 64 map, brannic lists, extracts and creates the game's PAK\n\
archives. Terminal programs with the screens and keys of the DOS tools.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vorn ][ modding tools <vorn-tools@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window backend loads SDL2 when a window is asked for: the programs do
# not link it, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.10)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db")
set(CPACK_GENERATOR DEB)
include(CPack)
