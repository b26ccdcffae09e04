# Installs the game the way a Linux desktop expects it and packs it as a .deb.
# Nothing here names a folder of the build machine: the game finds its content relative to
# its executable (bin/../share/fernwick/content), so any prefix works.
include(GNUInstallDirs)

install(TARGETS fernwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content DESTINATION ${CMAKE_INSTALL_DATADIR}/fernwick)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fernwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# Debian keeps manual pages compressed, without a time stamp (-n) so builds are repeatable.
configure_file(${PROJECT_SOURCE_DIR}/packaging/fernwick.6 ${PROJECT_BINARY_DIR}/packaging/fernwick.6 @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/fernwick.6.gz
  COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/packaging/fernwick.6
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/fernwick.6)
add_custom_target(fernwick_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/fernwick.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/fernwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fernwick RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fernwick)
set(CPACK_PACKAGE_VENDOR "Fernwick developers")
set(CPACK_PACKAGE_CONTACT "Fernwick developers <fernwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 3D deer-life game")
set(CPACK_PACKAGE_DESCRIPTION "You are a deer in an open forest: walk, run, swim and jump; bite animals; eat
plants and carcasses; gain experience, levels and coins; take quests and raise a family.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the exact library packages (SDL2, SDL2_mixer, epoxy, Bullet, Box2D,
# Recast, stb) from what the executable links; the fonts are read at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
# A window needs an OpenGL driver; headless play does not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libegl1, libgl1-mesa-dri")
include(CPack)
