# `cpack` builds a Debian package, vellicor_<version>_amd64.deb, whose
# dependencies dpkg-shlibdeps reads from the libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellicor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vellicor developers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "batch file renamer for the desktop
Vellicor lists the files of a folder, derives a new name for each from a
pattern (numbering, case changes, random names, a new extension, find and
replace) and renames them all in one pass, setting their attributes and
dates; the last run can be undone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the window's layout is measured with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
