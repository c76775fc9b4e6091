# The program as `cmake --install` lays it out, run on its own: everything it
# looks for beside itself (template, stencil, the new-settings file) must
# have been installed with it.
#   cmake -DBUILD=DIR -DSOURCE=DIR -DWORK=DIR -P installed_program.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
file(COPY ${SOURCE}/samples/office/journal.xlsx DESTINATION ${WORK}/journal)
execute_process(COMMAND ${WORK}/prefix/bin/cabledraw --headless --workbook ${WORK}/journal/journal.xlsx
                        --locale ru_RU --click Нарисовать
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "error:" OR NOT out MATCHES "операция завершена"
   OR NOT EXISTS ${WORK}/journal/journal.vsdx)
  message(FATAL_ERROR "the installed program did not draw the sample (exit ${status}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
