# What `cmake --install` puts where Debian expects it, and the .deb that CPack makes of it
# (scripts/package.sh): the game in bin/, its assets in share/crease/ (found there by the
# installed game), the desktop entry and the icon in their freedesktop folders.

install(TARGETS crease RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CREASE_INSTALL_ASSETS_DIR})
install(FILES packaging/crease.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/icons/crease.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES packaging/icons/crease-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME crease.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crease)
set(CPACK_PACKAGE_VENDOR "The Crease developers")
set(CPACK_PACKAGE_CONTACT "The Crease developers <crease@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cricket game played ball by ball")
set(CPACK_PACKAGE_DESCRIPTION "Crease is a cricket game: quick matches, knockout tournaments, leagues, \
a World Cup and two challenge ladders, played ball by ball on a simulated ground, in a window \
(crease play) or headless from the command line (crease sim).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links become its dependencies (dpkg-shlibdeps). The window's font is read
# from a file and OpenGL is opened at run time (libepoxy), so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
