# `make package`: a .deb of what dist/CMakeLists.txt installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numvio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Numvio developers <dev@numvio.gr>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries; the fonts are asked for by name (the program draws in
# Arial, Courier New and Tahoma, which the Liberation fonts stand in for). The result server is
# reached over HTTPS: Qt's TLS backend (the OpenSSL plugin of libqt6network6, which the binaries
# bring in) loads libssl3 only at run time, and checks certificates against the authorities of
# ca-certificates; neither shows in the binaries, so both are asked for by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libssl3, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "helper for filling in Joker lottery tickets
Numvio helps a player fill in tickets for Joker, the Greek numbers game of
five main numbers out of 45 and one joker number out of 20. It strikes out
numbers, draws random columns from the numbers still allowed, shows the
columns and cost of each system, and prints the chosen columns or saves them
as a PDF file.
.
It keeps the draws of the last six years, refreshes them once a day from the
published yearly result files, and shows the latest draws, delay and
repetition statistics and past results by year. The interface is in Greek.")
include(CPack)
