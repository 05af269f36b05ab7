# The Debian package (cpack -G DEB in the build folder): what cmake --install
# puts under /usr, its dependencies on libraries found by dpkg-shlibdeps,
# and those that no program links: the Qt platform plugins that open the
# windows. The programs are stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grafopt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Grafopt developers")
set(CPACK_PACKAGE_CONTACT "The Grafopt developers <grafopt@grafopt.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "linear programming with two variables, by the graphical method")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Grafopt is a teaching tool for linear programming. A student types the
constraints of an exercise and its objective; Grafopt draws the feasible
region, letters its vertexes with the value of the objective at each, and
marks the maximum and the minimum. Exercises, their statements and solved
reports are kept as files in the user's Grafopt folder, which the first
start fills with a collection of eight exercises and the help document.
.
The package also holds grafopt-solve, a command-line companion that solves
and explains exercises for handouts and scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# xdg-open opens the help, the Prbls folder and the statements of the Tools menu.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
