# `cpack` builds a Debian package, vellicor_<version>_amd64.deb, whose
# dependencies dpkg-shlibdeps reads from the libraries the program links, with
# the copyright file and changelog Debian's tools look for.
set(VELLICOR_PACKAGE_MAINTAINER "Vellicor developers <packager@vellicor.invalid>" CACHE STRING
    "The package's Maintainer, a name and an address: whoever builds the package sets it")
# The changelog's date is the build's, or SOURCE_DATE_EPOCH's where that is set.
string(TIMESTAMP VELLICOR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/copyright.in packaging/copyright @ONLY)
configure_file(packaging/changelog.in packaging/changelog @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${VELLICOR_DOC_DIR})
vellicor_install_gzipped(${PROJECT_BINARY_DIR}/packaging/changelog ${VELLICOR_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellicor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELLICOR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "batch file renamer for the desktop
Vellicor lists the files of a folder, derives a new name for each from a
pattern (numbering, case changes, random names, a new extension, find and
replace) and renames them all in one pass, setting their attributes and
dates; the last run can be undone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the window's layout is measured with, and one that draws the pictures
# a name's control characters are shown as.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-freefont-ttf, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
