# Installing the game as a Linux desktop game: `cmake --install BUILD --prefix
# P` puts the programs in P/bin, the data they read in P/share/varnholt (where
# a program looks for it, ../share/varnholt from its own folder), and the
# menu entry, icons, AppStream metadata, manual page, licence and changelog
# where desktops and package tools look. `cpack` (the `package` target) makes
# a Debian package of the same files under /usr, except that the programs go
# to /usr/games, Debian's place for the programs of games; from there too the
# data is ../share/varnholt. An install from source keeps P/bin, which is on
# every user's PATH (~/.local/games is not).
#
# Components: `shared` is in both; `programs` (P/bin) only in an install from
# source; `debian` (/usr/games and the menu entry naming it) only in the
# package, which installs `shared` and `debian`.

# AppStream wants a reverse-DNS name and screenshots on the web. The project
# has no web home of its own yet: these name the one it is expected to have,
# and are the only places to change when it does.
set(VARNHOLT_APPSTREAM_ID "io.github.varnholt.varnholt" CACHE STRING "The AppStream component ID")
set(VARNHOLT_SCREENSHOT_URL "https://raw.githubusercontent.com/varnholt/varnholt/main/docs"
    CACHE STRING "Where the pictures of docs/ are published, for the AppStream screenshots")
# Who answers for the package: the Debian package's maintainer, and the
# contact of its copyright file and changelog. The project has no mail
# address yet: the reserved domain says so until one is set here.
set(VARNHOLT_MAINTAINER "Varnholt developers <maintainers@varnholt.invalid>"
    CACHE STRING "The package's maintainer, as \"Name <e-mail>\"")
# A new release also gets an entry in packaging/changelog.in.
set(VARNHOLT_RELEASE_DATE "2026-12-15")

set(VARNHOLT_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
configure_file(${VARNHOLT_PACKAGING_DIR}/varnholt.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/varnholt.metainfo.xml
               @ONLY)
configure_file(${VARNHOLT_PACKAGING_DIR}/varnholt.6.in ${CMAKE_BINARY_DIR}/packaging/varnholt.6 @ONLY)
configure_file(${VARNHOLT_PACKAGING_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${VARNHOLT_PACKAGING_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
# The package's own prefix: the menu entry of the package names its program
# there.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The two programs into `folder` of the prefix. The demo's build keeps its
# short name; installed beside other programs it says what it is. It is no
# target of its own name, so it is stripped here, as targets are
# (`cmake --install --strip`, and always in the package).
function(varnholt_install_programs folder component)
  install(TARGETS varnholt RUNTIME DESTINATION ${folder} COMPONENT ${component} ${ARGN})
  install(PROGRAMS $<TARGET_FILE:corvane_demo> DESTINATION ${folder} RENAME corvane-demo COMPONENT ${component}
          ${ARGN})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/corvane-demo\")
endif()" COMPONENT ${component} ${ARGN})
endfunction()
varnholt_install_programs(bin programs)
varnholt_install_programs(games debian EXCLUDE_FROM_ALL)

# The menu entry starts the program by its name from source (PREFIX/bin is on
# the PATH) and by its full path from the package (not every session's PATH
# holds /usr/games).
foreach(kind programs debian)
  if(kind STREQUAL "debian")
    set(VARNHOLT_DESKTOP_EXEC "${CPACK_PACKAGING_INSTALL_PREFIX}/games/varnholt")
    set(exclude EXCLUDE_FROM_ALL)
  else()
    set(VARNHOLT_DESKTOP_EXEC "varnholt")
    set(exclude "")
  endif()
  configure_file(${VARNHOLT_PACKAGING_DIR}/varnholt.desktop.in ${CMAKE_BINARY_DIR}/packaging/${kind}/varnholt.desktop
                 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${kind}/varnholt.desktop DESTINATION share/applications
          COMPONENT ${kind} ${exclude})
endforeach()

# Only what the programs read: the generators leave nothing else in data/,
# and a stray file there stays out of the package.
install(DIRECTORY ${VARNHOLT_DATA_DIR}/ DESTINATION share/varnholt COMPONENT shared
        FILES_MATCHING PATTERN "*.xml" PATTERN "*.png" PATTERN "*.gif" PATTERN "*.bmp" PATTERN "*.cur"
        PATTERN "*.mp3" PATTERN "*.wav" PATTERN "*.fx")

foreach(size 32 64 128 256)
  install(FILES ${VARNHOLT_PACKAGING_DIR}/icons/varnholt-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME varnholt.png COMPONENT shared)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/varnholt.metainfo.xml DESTINATION share/metainfo COMPONENT shared)
# Manual pages and the changelog are installed compressed, as Debian's policy
# asks (gzip -n: the same bytes at every build); the demo's page points into
# the game's, which describes both programs.
set(VARNHOLT_MAN_DIR ${CMAKE_BINARY_DIR}/packaging)
file(WRITE ${VARNHOLT_MAN_DIR}/corvane-demo.6 ".so man6/varnholt.6\n")
add_custom_command(OUTPUT ${VARNHOLT_MAN_DIR}/varnholt.6.gz ${VARNHOLT_MAN_DIR}/corvane-demo.6.gz
  COMMAND gzip -9nkf varnholt.6 corvane-demo.6
  DEPENDS ${VARNHOLT_MAN_DIR}/varnholt.6 ${VARNHOLT_MAN_DIR}/corvane-demo.6
  WORKING_DIRECTORY ${VARNHOLT_MAN_DIR} VERBATIM)
add_custom_command(OUTPUT ${VARNHOLT_MAN_DIR}/changelog.gz
  COMMAND gzip -9nkf changelog
  DEPENDS ${VARNHOLT_MAN_DIR}/changelog
  WORKING_DIRECTORY ${VARNHOLT_MAN_DIR} VERBATIM)
add_custom_target(varnholt_compressed_docs ALL DEPENDS ${VARNHOLT_MAN_DIR}/varnholt.6.gz
                                                    ${VARNHOLT_MAN_DIR}/corvane-demo.6.gz ${VARNHOLT_MAN_DIR}/changelog.gz)
install(FILES ${VARNHOLT_MAN_DIR}/varnholt.6.gz ${VARNHOLT_MAN_DIR}/corvane-demo.6.gz DESTINATION share/man/man6
        COMPONENT shared)
# The licence and the history, in the machine-readable forms Debian reads.
install(FILES ${VARNHOLT_MAN_DIR}/copyright ${VARNHOLT_MAN_DIR}/changelog.gz DESTINATION share/doc/varnholt
        COMPONENT shared)

# The installed game, started the way a player starts it, and the files the
# desktop reads, checked by their own validators.
if(VARNHOLT_TESTS)
  add_test(NAME Install.InstalledGameStartsAnywhereAndItsFilesValidate
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${VARNHOLT_DATA_DIR} ${PROJECT_VERSION} ${CMAKE_CPACK_COMMAND})
  set_tests_properties(Install.InstalledGameStartsAnywhereAndItsFilesValidate PROPERTIES TIMEOUT 600)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Varnholt;shared;/" "${CMAKE_BINARY_DIR};Varnholt;debian;/")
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
set(CPACK_PACKAGE_CONTACT "${VARNHOLT_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are found through fontconfig by name, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
include(CPack)
