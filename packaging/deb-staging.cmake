# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged files of the Debian
# package, before they are packed.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# As dh_strip leaves a program: without the compilers' comments.
execute_process(COMMAND "${CPACK_MTE_STRIP}" --remove-section=.comment --remove-section=.note
  "${usr}/bin/melodrex-theme-edit" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CPACK_MTE_STRIP} failed on ${usr}/bin/melodrex-theme-edit")
endif()

set(overrides "# The game reads its pictures by their content, whatever their names say;
# the demo game's skins show that.
melodrex-theme-edit: image-file-has-conflicting-name (is JPEG) [usr/share/melodrex-theme-edit/demo-game/Skins/*]
melodrex-theme-edit: image-file-has-unexpected-name (is JPEG) [usr/share/melodrex-theme-edit/demo-game/Skins/*]
")
if(CPACK_MTE_LOCAL_CONTACT)
  string(APPEND overrides "# Built without a contact of its own (MTE_PACKAGE_CONTACT), the package
# names the local one: no public address exists yet.
melodrex-theme-edit: bogus-mail-host Maintainer melodrex-theme-edit@localhost
melodrex-theme-edit: bogus-mail-host-in-debian-changelog melodrex-theme-edit@localhost *
")
endif()
file(WRITE "${usr}/share/lintian/overrides/melodrex-theme-edit" "${overrides}")
