# The Debian package: `cpack -G DEB` in the build folder makes
# celebrix_<version>_<arch>.deb from the install rules. Its dependencies are
# computed from the shared libraries the programs load; to them come the
# programs Celebrix starts by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME celebrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision of the package: made by its own packaging rather than
# by Debian from an upstream release, it has the changelog.Debian.gz that its
# first entry names.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "The Celebrix developers")
set(CELEBRIX_PACKAGE_MAINTAINER "The Celebrix developers <developers@celebrix.org>" CACHE STRING "The maintainer the Debian package names")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CELEBRIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planning program for weddings and other events")
set(CPACK_PACKAGE_DESCRIPTION "Celebrix is a desktop program for professional planners of weddings and
other events. It keeps clients and their events with sub-events, guests by
family, invitations and replies, seating, checklists and timelines, budgets,
quotes, payments and invoices, preferred event professionals, stationery,
labels and envelopes, and reports, all in one database per planner.
.
The package holds the program Celebrix5 and the template loader Stencilo,
which adds event-type templates to a planner's database.")
# Installed binaries carry no debug information (nor the build's paths in it).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The web pages and new mail messages the program opens go to the desktop's own
# programs through xdg-open, and the browser check asks xdg-mime.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
# Word documents in the stationery designer open and save through LibreOffice
# when it is installed; the About box's System Info button starts the first
# of these system information programs that is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
    "libreoffice-writer, gnome-system-monitor | kinfocenter | mate-system-monitor | xfce4-taskmanager | hardinfo")

include(CPack)
