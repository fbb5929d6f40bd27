# What `cmake --install` puts where, and the Debian package made from it (cpack -G DEB).
# The installed game finds its data in ../share/parkour beside bin/ (app/asset_paths.cpp).
include(GNUInstallDirs)

install(TARGETS parkour RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PARKOUR_SOURCE_ASSETS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/parkour)
install(DIRECTORY ${PARKOUR_GENERATED_ASSETS}/audio DESTINATION ${CMAKE_INSTALL_DATADIR}/parkour)
install(DIRECTORY ${PARKOUR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PARKOUR_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(PARKOUR_VERSION ${PROJECT_VERSION})
include(${CMAKE_CURRENT_LIST_DIR}/metainfo.cmake)
set(PARKOUR_SCREENSHOT_URL_BASE "" CACHE STRING
  "http(s) folder where packaging/screenshots/*.png are published; empty: no screenshots listed")
parkour_write_metainfo(${CMAKE_SOURCE_DIR}/packaging/${PARKOUR_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${PARKOUR_APP_ID}.metainfo.xml ${PROJECT_VERSION}
  "${PARKOUR_SCREENSHOT_URL_BASE}" metainfo_error)
if(metainfo_error)
  message(FATAL_ERROR "${metainfo_error}")
endif()
if(PARKOUR_SCREENSHOT_URL_BASE STREQUAL "")
  message(STATUS "metainfo: no screenshots listed (set PARKOUR_SCREENSHOT_URL_BASE to where "
    "packaging/screenshots/ is published)")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/parkour.6 ${CMAKE_BINARY_DIR}/packaging/parkour.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PARKOUR_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/parkour.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# An install copies what the build made; it does not build (the tests install while others run).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parkour)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D obstacle-course game with a shooting range")
set(CPACK_PACKAGE_DESCRIPTION "Pick a character, pick a course of the forest, the desert or the \
warehouse, or the shooting range, and one of its ten levels, then beat the countdown.")
set(CPACK_PACKAGE_CONTACT "Parkour Course Studio <games@parkour-course.example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://parkour-course.example.com/)
# The libraries the program links come from dpkg-shlibdeps; those it opens at run time (SDL with
# the window or the sound card, the mixer, the web library, SQLite with the preference store),
# the font it draws text with and the OpenGL library the window asks for are named here. The
# versions are the first with every function the game looks up (platform/sdl/sdl_library.h:
# SDL_ResetHint; platform/store/sqlite_library.h: sqlite3_prepare_v3).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0 (>= 2.24.0), libsdl2-mixer-2.0-0 (>= 2.0.2), libsqlite3-0 (>= 3.20.0), libcurl4 (>= 7.68), fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
