# The Debian package (make package: build/kalvor_<version>_amd64.deb): the
# program in /usr/bin, its menu entry, icon and AppStream metadata, the manual
# page made from the usage text, and the user manual in /usr/share/kalvor/docs,
# where "Uputstva" of an installed program finds it. A program beside
# <prefix>/share/kalvor is an installed one: a read-only install whose default
# database lives in the user's data folder.
include(GNUInstallDirs)

set(KALVOR_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KALVOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)

# The manual page, from `kalvor --help`, compressed as Debian keeps them.
add_custom_command(
  OUTPUT ${KALVOR_GENERATED_DIR}/kalvor.1 ${KALVOR_GENERATED_DIR}/kalvor.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVOR_GENERATED_DIR}
  COMMAND $<TARGET_FILE:kalvor_manpage> $<TARGET_FILE:kalvor> ${PROJECT_VERSION} ${KALVOR_GENERATED_DIR}/kalvor.1
  COMMAND gzip -9nkf ${KALVOR_GENERATED_DIR}/kalvor.1
  DEPENDS kalvor kalvor_manpage
  COMMENT "Stranica priručnika kalvor.1"
  VERBATIM)
configure_file(${KALVOR_PACKAGING_DIR}/changelog.in ${KALVOR_GENERATED_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${KALVOR_GENERATED_DIR}/changelog.gz
  COMMAND gzip -9nkf ${KALVOR_GENERATED_DIR}/changelog
  DEPENDS ${KALVOR_GENERATED_DIR}/changelog
  VERBATIM)
configure_file(${KALVOR_PACKAGING_DIR}/example.kalvor.kalvor.metainfo.xml.in
               ${KALVOR_GENERATED_DIR}/example.kalvor.kalvor.metainfo.xml @ONLY)
add_custom_target(packaging_files ALL
  DEPENDS ${KALVOR_GENERATED_DIR}/kalvor.1.gz ${KALVOR_GENERATED_DIR}/changelog.gz)

install(TARGETS kalvor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KALVOR_PACKAGING_DIR}/kalvor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KALVOR_PACKAGING_DIR}/kalvor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KALVOR_GENERATED_DIR}/example.kalvor.kalvor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KALVOR_GENERATED_DIR}/kalvor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KALVOR_MANUAL_PDF} DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvor/docs)
install(FILES ${KALVOR_PACKAGING_DIR}/copyright ${KALVOR_GENERATED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalvor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Kalvor <kalvor@kalvor.example>")
set(CPACK_DEBIAN_FILE_NAME "kalvor_${PROJECT_VERSION}_amd64.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kalvor.example/)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "travel orders and cash desk of a road-freight company
Kalvor keeps the travel orders of a haulier's vehicles and crews: route
sections, daily allowances for one or several countries, the crew's
settlement, advances and receipts in foreign currencies. Around them it
keeps a foreign-currency cash desk with its journal, currencies with the
central bank's rates, vehicles with their service, insurance, registration
and fuel records, employees and partners, and prints every document of an
order. Its screens and printouts are in Croatian; its data live in a
Firebird database, on the machine or on a server shared by several users.")
# The libraries the program links (Qt, the Firebird client) from the program
# itself; what it loads at run time by name: the Qt platform plugins, Qt's
# Croatian texts, the embedded engine for local database files, and the font
# that the printouts' Arial resolves to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, firebird3.0-server-core, fonts-liberation2")
# "Uputstva" opens the manual through the desktop's opener in whatever PDF
# viewer the user has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, evince | pdf-viewer")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-utils")
include(CPack)
