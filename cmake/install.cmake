# Installing the game as a Linux desktop game: `cmake --install BUILD --prefix
# P` puts the programs in P/bin, the data they read in P/share/varnholt (where
# a program looks for it, ../share/varnholt from its own folder), and the
# menu entry, icons, AppStream metadata and manual page where desktops and
# package tools look. `cpack` (the `package` target) makes a Debian package of
# the same files under /usr.

# AppStream wants a reverse-DNS name and screenshots on the web. The project
# has no web home of its own yet: these name the one it is expected to have,
# and are the only places to change when it does.
set(VARNHOLT_APPSTREAM_ID "io.github.varnholt.varnholt" CACHE STRING "The AppStream component ID")
set(VARNHOLT_SCREENSHOT_URL "https://raw.githubusercontent.com/varnholt/varnholt/main/docs"
    CACHE STRING "Where the pictures of docs/ are published, for the AppStream screenshots")
set(VARNHOLT_RELEASE_DATE "2026-12-15")

set(VARNHOLT_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
configure_file(${VARNHOLT_PACKAGING_DIR}/varnholt.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/varnholt.metainfo.xml
               @ONLY)
configure_file(${VARNHOLT_PACKAGING_DIR}/varnholt.6.in ${CMAKE_BINARY_DIR}/packaging/varnholt.6 @ONLY)

install(TARGETS varnholt RUNTIME DESTINATION bin)
# The demo's build keeps its short name; installed beside other programs it
# says what it is.
install(PROGRAMS $<TARGET_FILE:corvane_demo> DESTINATION bin RENAME corvane-demo)

# Only what the programs read: the generators leave nothing else in data/,
# and a stray file there stays out of the package.
install(DIRECTORY ${VARNHOLT_DATA_DIR}/ DESTINATION share/varnholt
        FILES_MATCHING PATTERN "*.xml" PATTERN "*.png" PATTERN "*.gif" PATTERN "*.bmp" PATTERN "*.cur"
        PATTERN "*.mp3" PATTERN "*.fx")

install(FILES ${VARNHOLT_PACKAGING_DIR}/varnholt.desktop DESTINATION share/applications)
foreach(size 32 64 128 256)
  install(FILES ${VARNHOLT_PACKAGING_DIR}/icons/varnholt-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME varnholt.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/varnholt.metainfo.xml DESTINATION share/metainfo)
# Manual pages are installed compressed, as Debian's policy asks; the demo's
# page points into the game's, which describes both programs.
set(VARNHOLT_MAN_DIR ${CMAKE_BINARY_DIR}/packaging)
file(WRITE ${VARNHOLT_MAN_DIR}/corvane-demo.6 ".so man6/varnholt.6\n")
add_custom_command(OUTPUT ${VARNHOLT_MAN_DIR}/varnholt.6.gz ${VARNHOLT_MAN_DIR}/corvane-demo.6.gz
  COMMAND gzip -9nkf varnholt.6 corvane-demo.6
  DEPENDS ${VARNHOLT_MAN_DIR}/varnholt.6 ${VARNHOLT_MAN_DIR}/corvane-demo.6
  WORKING_DIRECTORY ${VARNHOLT_MAN_DIR} VERBATIM)
add_custom_target(varnholt_manual_pages ALL DEPENDS ${VARNHOLT_MAN_DIR}/varnholt.6.gz
                                                    ${VARNHOLT_MAN_DIR}/corvane-demo.6.gz)
install(FILES ${VARNHOLT_MAN_DIR}/varnholt.6.gz ${VARNHOLT_MAN_DIR}/corvane-demo.6.gz DESTINATION share/man/man6)

# The installed game, started the way a player starts it, and the files the
# desktop reads, checked by their own validators.
if(VARNHOLT_TESTS)
  add_test(NAME Install.InstalledGameStartsAnywhereAndItsFilesValidate
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${VARNHOLT_DATA_DIR} ${PROJECT_VERSION})
  set_tests_properties(Install.InstalledGameStartsAnywhereAndItsFilesValidate PROPERTIES TIMEOUT 300)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based tactics for two to four players at one keyboard")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnholt is a turn-based tactics game for two to four players who take turns
at one keyboard and screen. Players move units over terrain, attack, bombard,
lay ambushes, capture buildings for their glory and buy new units with it,
and play cards from their own decks, under fog of war, until one player's
headquarters is left standing.
.
The package also holds corvane-demo, a small demonstration of the game's
framework.")
set(CPACK_PACKAGE_CONTACT "Varnholt developers")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are found through fontconfig by name, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
include(CPack)
