# Runs the residue binary twice on one store (--data-dir) and checks the
# store's rows after each run against a list of "key|value" lines.
#
#   -DRESIDUE=<binary> -DSQLITE3=<sqlite3 shell> -DWORK=<folder>
#   -DFIRST=<script> -DFIRST_ROWS=<file> -DSECOND=<script> -DSECOND_ROWS=<file>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT SQLITE3)
  message(FATAL_ERROR "the sqlite3 shell is needed to read the store (Debian package sqlite3)")
endif()

function(run_and_check script rows)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
            "${RESIDUE}" --headless --script "${script}" --data-dir "${WORK}/data"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  message(STATUS "residue ${script}\n${out}${err}--- status ${status}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed with status ${status}")
  endif()
  execute_process(
    COMMAND "${SQLITE3}" -readonly "${WORK}/data/store.sqlite" "SELECT key || '|' || value FROM entries ORDER BY key"
    RESULT_VARIABLE status OUTPUT_VARIABLE actual ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the store could not be read: ${err}")
  endif()
  file(READ "${rows}" expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "after ${script} the store holds\n${actual}\ninstead of\n${expected}")
  endif()
endfunction()

run_and_check("${FIRST}" "${FIRST_ROWS}")
run_and_check("${SECOND}" "${SECOND_ROWS}")
