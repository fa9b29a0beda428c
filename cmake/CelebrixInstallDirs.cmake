# Where an installed Celebrix keeps its files, after the GNU conventions:
# the two programs in bin, the Jet converter and the private reports library
# in a folder of their own under lib, the read-only data under share.
include(GNUInstallDirs)
set(CELEBRIX_INSTALL_PRIVATEDIR "${CMAKE_INSTALL_LIBDIR}/celebrix")
set(CELEBRIX_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/celebrix")

# The programs find those folders from their own, so an installed tree works
# wherever it was installed to and names no folder of the build.
file(RELATIVE_PATH CELEBRIX_BIN_TO_PRIVATEDIR "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/celebrix")
file(RELATIVE_PATH CELEBRIX_BIN_TO_DATADIR "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/celebrix")
