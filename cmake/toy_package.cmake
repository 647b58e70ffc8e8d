# The Debian package, made by CPack from the install rules (scripts/package drives it).
# The libraries it needs come from dpkg-shlibdeps on the installed program; the fonts it
# opens at run time are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toycomputer)
set(CPACK_PACKAGE_VENDOR "The Toy Computer developers")
set(CPACK_PACKAGE_CONTACT "The Toy Computer developers <maintainers@toycomputer.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "toy computer full of little games for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
A game for children of four to seven that looks and plays like a toy computer:
after a short intro the child picks a picture on the menu and plays, with a
finger or the mouse. There are a hair salon, a pet bathroom, a princess dinner,
video calls, a mailbox of chats, ice bubbles, a doll house, a music studio, and
nail and phone-case decorating. Pictures stand in for words, so a child who
cannot read yet finds the way.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOY_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# DejaVu draws every caption; the colour-picture font draws the menu's and the items' pictures.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Only what the program needs: no headers or libraries of the engine are installed.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
