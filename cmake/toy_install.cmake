# The installed layout: the program in bin/, its content in share/toycomputer/, and what a
# desktop needs to offer it (menu entry, icons, AppStream metainfo, manual page). The
# program finds its content from its own place, so a staged install (DESTDIR) or a moved
# prefix works as well as the final one.
include(GNUInstallDirs)

# The AppStream id wants a reverse domain name the project controls; the address serves
# the screenshots. Both stand in until the project has a home of its own.
set(TOY_APP_ID "org.example.toycomputer" CACHE STRING "AppStream id of the application")
set(TOY_HOMEPAGE "https://toycomputer.example.org/" CACHE STRING "Home page (ends with /)")
set(TOY_RELEASE_DATE "2027-01-01")

set(TOY_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/toycomputer)
file(RELATIVE_PATH toy_content_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TOY_INSTALL_CONTENT_DIR})
if(TARGET toy_storage)
  target_compile_definitions(toy_storage PRIVATE TOY_INSTALLED_CONTENT="${toy_content_from_program}")
endif()

if(TARGET toycomputer)
  install(TARGETS toycomputer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The window's icon, built in: the 128 px PNG as bytes.
  set(icon ${CMAKE_SOURCE_DIR}/packaging/icons/128x128/toycomputer.png)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon})
  file(READ ${icon} icon_hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," icon_bytes "${icon_hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         icon_bytes "${icon_bytes}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/app/app_icon.cpp CONTENT [[
// Made by the build from packaging/icons/128x128/toycomputer.png.
#include "app_icon.h"

namespace {
const uint8_t kPng[] = {
@icon_bytes@
};
}  // namespace

std::span<const uint8_t> appIconPng() { return kPng; }
]] @ONLY)
  target_sources(toycomputer PRIVATE ${CMAKE_BINARY_DIR}/app/app_icon.cpp)
  target_include_directories(toycomputer PRIVATE ${CMAKE_SOURCE_DIR}/app)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${TOY_INSTALL_CONTENT_DIR})

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
# The entry names the program by its full path: a Debian package puts it in /usr/games,
# which not every desktop session has on its PATH.
configure_file(${packaging}/toycomputer.desktop.in ${CMAKE_BINARY_DIR}/toycomputer.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/toycomputer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${packaging}/icons/${size}x${size}/toycomputer.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${packaging}/icons/toycomputer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${packaging}/toycomputer.metainfo.xml.in ${CMAKE_BINARY_DIR}/${TOY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TOY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# What every Debian package carries in its documentation folder.
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9nc ${packaging}/changelog > ${changelog}
                   DEPENDS ${packaging}/changelog)
add_custom_target(toycomputer_changelog ALL DEPENDS ${changelog})
install(FILES ${packaging}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page, from the built program's --help (so not when the program cannot run here,
# nor from a sanitized build, whose leak check has its own say in the exit code).
if(TARGET toycomputer AND NOT CMAKE_CROSSCOMPILING AND NOT TOY_SANITIZE)
  set(man_page ${CMAKE_BINARY_DIR}/toycomputer.6.gz)
  add_custom_command(
    OUTPUT ${man_page}
    COMMAND ${packaging}/make_man_page.sh $<TARGET_FILE:toycomputer> ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}/toycomputer.6
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/toycomputer.6
    DEPENDS toycomputer ${packaging}/make_man_page.sh
    COMMENT "Writing the manual page")
  add_custom_target(toycomputer_man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# The staged install and the installed program, checked as a package would hold them.
# Sanitized builds skip it: it checks the layout, not the code.
if(TOY_BUILD_TESTS AND TARGET toycomputer AND NOT TOY_SANITIZE)
  add_test(NAME toycomputer_installed
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed_program_test.sh ${CMAKE_BINARY_DIR} ${TOY_APP_ID})
endif()

include(cmake/toy_package.cmake)
