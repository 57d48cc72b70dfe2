# Manual pages, shell completion, AppStream metainfo, licence and change log, and the
# Debian package made by "cpack -G DEB".

# Manual pages from their scdoc sources, compressed as Debian ships them.
find_program(TARKUN_SCDOC scdoc REQUIRED)
find_program(TARKUN_GZIP gzip REQUIRED)
set(_pages tarkun-cli)
if(TARKUN_GUI)
  list(APPEND _pages tarkun)
endif()
set(_man_outputs)
foreach(page IN LISTS _pages)
  set(_src ${PROJECT_SOURCE_DIR}/docs/man/${page}.1.scd)
  set(_out ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    # Not a pipe: a page scdoc refuses must fail the build, not install half of it.
    COMMAND sh -c "\"$0\" < \"$1\" > \"$3.tmp\" && \"$2\" -9n < \"$3.tmp\" > \"$3\" && rm \"$3.tmp\"" ${TARKUN_SCDOC} ${_src} ${TARKUN_GZIP} ${_out}
    DEPENDS ${_src}
    COMMENT "Making the manual page ${page}(1)"
    VERBATIM)
  list(APPEND _man_outputs ${_out})
endforeach()
add_custom_target(tarkun_man ALL DEPENDS ${_man_outputs})
install(FILES ${_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The bash completion, its options and operands put in from tarkun-cli's command table.
set(_completion ${PROJECT_BINARY_DIR}/completion/tarkun-cli)
add_custom_command(
  OUTPUT ${_completion}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/completion
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:tarkun-cli> -DTEMPLATE=${PROJECT_SOURCE_DIR}/resources/completion/tarkun-cli
          -DOUTPUT=${_completion} -P ${PROJECT_SOURCE_DIR}/cmake/CompletionData.cmake
  DEPENDS tarkun-cli ${PROJECT_SOURCE_DIR}/resources/completion/tarkun-cli ${PROJECT_SOURCE_DIR}/cmake/CompletionData.cmake
  COMMENT "Making the bash completion from tarkun-cli's command table"
  VERBATIM)
add_custom_target(tarkun_completion ALL DEPENDS ${_completion})
install(FILES ${_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(TARKUN_GUI)
  install(FILES resources/desktop/io.github.tarkun.tarkun.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
# The Debian package's maintainer (name and address) and the date of this version's release.
set(_contact_default "The Tarkun developers <tarkun@users.noreply.github.com>")
set(TARKUN_PACKAGE_CONTACT "${_contact_default}" CACHE STRING "Maintainer of the Debian package: Name <address>")
if(NOT TARKUN_PACKAGE_CONTACT MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(WARNING "TARKUN_PACKAGE_CONTACT is \"${TARKUN_PACKAGE_CONTACT}\", not \"Name <address>\": "
                  "the package names \"${_contact_default}\" instead")
  set(TARKUN_PACKAGE_CONTACT "${_contact_default}" CACHE STRING "Maintainer of the Debian package: Name <address>" FORCE)
endif()
set(TARKUN_RELEASE_DATE "Thu, 24 Dec 2026 12:00:00 +0000")

# The licence and the changes, with the Debian-format change log and copyright file a
# package needs (the copyright file holds the licence's text).
set(_changelog ${PROJECT_BINARY_DIR}/debian/changelog)
configure_file(cmake/debian/changelog.in ${_changelog} @ONLY)
add_custom_command(
  OUTPUT ${_changelog}.gz
  COMMAND ${TARKUN_GZIP} -9nc ${_changelog} > ${_changelog}.gz
  DEPENDS ${_changelog}
  VERBATIM)
add_custom_target(tarkun_changelog ALL DEPENDS ${_changelog}.gz)
install(FILES CHANGELOG.md cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarkun)
install(FILES ${_changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarkun)
# lintian's overrides, each with its reason.
install(FILES cmake/debian/lintian-overrides RENAME tarkun DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# The installed programs without the compilers' version strings (.comment), as Debian's
# own packaging tools strip them.
if(CMAKE_OBJCOPY)
  set(_programs tarkun-cli)
  if(TARKUN_GUI)
    list(APPEND _programs tarkun)
  endif()
  foreach(program IN LISTS _programs)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")")
  endforeach()
endif()

# cpack -G DEB, from a build configured with -DCMAKE_INSTALL_PREFIX=/usr.
set(CPACK_PACKAGE_NAME tarkun)
set(CPACK_PACKAGE_VENDOR "The Tarkun developers")
set(CPACK_PACKAGE_CONTACT "${TARKUN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HOG archive tool for Descent level designers")
# Lines of at most 80 characters (Debian's control file).
set(CPACK_PACKAGE_DESCRIPTION
    "Open, edit and re-write the HOG archives of the Descent games; write
mission files, and generate, edit and check briefings. With tarkun-cli,
the same operations for scripts.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tarkun/tarkun")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The zip library and the synthesiser are opened with dlopen on first use, so shlibdeps does not
# see them: named here by the versions the build found (Debian's package names follow them).
set(_runtime_depends "libarchive${TARKUN_LIBARCHIVE_SOVERSION}")
if(TARKUN_FLUIDSYNTH_SOVERSION)
  string(APPEND _runtime_depends ", libfluidsynth${TARKUN_FLUIDSYNTH_SOVERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_runtime_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, qt6-translations-l10n")
include(CPack)
