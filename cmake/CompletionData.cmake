# Puts tarkun-cli's completion data, made from its command table, into the completion script.
#   cmake -DCLI=... -DTEMPLATE=... -DOUTPUT=... -P CompletionData.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${CLI} --bash-completion-data
                OUTPUT_VARIABLE data RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLI} --bash-completion-data failed: ${result}")
endif()
file(READ ${TEMPLATE} script)
string(REPLACE "@TARKUN_CLI_COMPLETION_DATA@\n" "${data}" script "${script}")
file(WRITE ${OUTPUT}.new "${script}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
