# The program as `cmake --install` lays it out, run on its own: everything it
# looks for (template, stencil, the new-settings file) must have been
# installed in share/cabledraw, and the desktop entry's command must draw on
# an English desktop, where the shipped settings' decimal commas are no
# numbers of the process's locale.
#   cmake -DBUILD=DIR -DSOURCE=DIR -DWORK=DIR -P installed_program.cmake
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file share/cabledraw/velmora.vst share/cabledraw/velmora.vstx share/cabledraw/default.fnv
             share/cabledraw/orvanta.vssx
             share/icons/hicolor/scalable/apps/cabledraw.svg share/applications/cabledraw.desktop)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB in_bin RELATIVE ${prefix}/bin ${prefix}/bin/*)
if(NOT in_bin STREQUAL "cabledraw")
  message(FATAL_ERROR "bin/ holds more than the program: ${in_bin}")
endif()

set(entry ${prefix}/share/applications/cabledraw.desktop)
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${entry} RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "the desktop entry is not valid:\n${said}")
  endif()
endif()
file(STRINGS ${entry} exec_line REGEX "^Exec=")
file(STRINGS ${entry} try_exec_line REGEX "^TryExec=")
if(NOT try_exec_line STREQUAL "TryExec=${prefix}/bin/cabledraw")
  message(FATAL_ERROR "TryExec is not the installed program: ${try_exec_line}")
endif()
string(REGEX REPLACE "^Exec=" "" command "${exec_line}")
separate_arguments(command UNIX_COMMAND "${command}")
# The file the menu passes for %f, and the click the window's user makes.
file(COPY ${SOURCE}/samples/office/journal.xlsx DESTINATION ${WORK}/journal)
list(TRANSFORM command REPLACE "^%f$" "${WORK}/journal/journal.xlsx")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_NUMERIC LANG=en_US.UTF-8
                        ${command} --headless --click Нарисовать
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "error:" OR err MATCHES "error:" OR NOT out MATCHES "операция завершена"
   OR NOT EXISTS ${WORK}/journal/journal.vsdx)
  message(FATAL_ERROR "the desktop entry's command (${command}) did not draw the sample (exit ${status}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
