# The window's translations: translations/tarkun_LANG.ts compiled by Qt's lrelease
# (Debian's qt6-l10n-tools) into share/tarkun/translations/, beside the build's programs as
# where they are installed. scripts/update-translations.sh brings the .ts files up to date.
find_program(TARKUN_LRELEASE NAMES lrelease-qt6 lrelease HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin
             ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS})
file(GLOB _ts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/tarkun_*.ts)
if(NOT TARKUN_LRELEASE)
  message(WARNING "No lrelease (Debian's package qt6-l10n-tools): the window is built in English only")
  return()
endif()
set(_qm_dir ${PROJECT_BINARY_DIR}/share/tarkun/translations)
set(_qms)
foreach(ts IN LISTS _ts)
  get_filename_component(_name ${ts} NAME_WE)
  set(_qm ${_qm_dir}/${_name}.qm)
  add_custom_command(
    OUTPUT ${_qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_qm_dir}
    COMMAND ${TARKUN_LRELEASE} -silent ${ts} -qm ${_qm}
    DEPENDS ${ts}
    COMMENT "Compiling the translation ${_name}"
    VERBATIM)
  list(APPEND _qms ${_qm})
endforeach()
add_custom_target(tarkun_translations ALL DEPENDS ${_qms})
install(FILES ${_qms} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarkun/translations)
