# The installed layout: the program in bin/, its content in share/toycomputer/. The
# program finds that folder from its own place, so a staged install (DESTDIR) or a
# moved prefix works as well as the final one.
include(GNUInstallDirs)

set(TOY_INSTALL_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/toycomputer)
file(RELATIVE_PATH toy_content_from_program ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TOY_INSTALL_CONTENT_DIR})
if(TARGET toy_storage)
  target_compile_definitions(toy_storage PRIVATE TOY_INSTALLED_CONTENT="${toy_content_from_program}")
endif()

if(TARGET toycomputer)
  install(TARGETS toycomputer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${TOY_INSTALL_CONTENT_DIR})

# The staged install and the installed program, checked as a package would hold them.
# Sanitized builds skip it: it checks the layout, not the code.
if(TOY_BUILD_TESTS AND TARGET toycomputer AND NOT TOY_SANITIZE)
  add_test(NAME toycomputer_installed
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed_program_test.sh ${CMAKE_BINARY_DIR})
endif()
