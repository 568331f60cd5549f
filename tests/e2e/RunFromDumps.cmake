# Runs the residue binary twice with one seed, each run on a fresh store: the
# first script dumps what the app tells of its state, and the second script is
# made from a template in which every @STEM.FACT@ is replaced by the fact
# FACT of the first run's dump STEM.json (so "tap @q1.quiz.rightOption@" taps
# the option that held the right answer when q1.json was dumped). Both runs
# must agree on every fact they both dumped, or the runs were not repeatable.
# The second run's store rows are then checked against ROWS: one
# "key|value" line per row, the value a regular expression; a row may name a
# fact of the second run's dumps as @STEM.FACT@ (such as the amino acid a
# question asked), and the rows are put in key order once those are filled in;
# EXTRA_ROWS adds rows of the same form (a list) to those of ROWS.
# With EXPORT_ROWS, the second run's store is then exported with
# --export-progress: the CSV's lines must match EXPORT_ROWS (one regular
# expression a line), the store's bytes must be the same before and after,
# and an export to a path that cannot be written must fail in one line.
#
# With FRAME_TIMES both runs cut their frames as --frame-times does, and every
# wait of a second or more is waited twice: feedback and entrances then take a
# few frames longer, and the store must still end with the same rows.
#
#   -DRESIDUE=<binary> -DSQLITE3=<sqlite3 shell> -DWORK=<folder> -DSEED=<n>
#   -DFIRST=<script> -DTEMPLATE=<script template> -DROWS=<file> [-DEXTRA_ROWS=<rows>] [-DEXPORT_ROWS=<file>]
#   [-DFRAME_TIMES=<pattern>]

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/first" "${WORK}/second")
if(NOT SQLITE3)
  message(FATAL_ERROR "the sqlite3 shell is needed to read the store (Debian package sqlite3)")
endif()

set(frames "")
if(FRAME_TIMES)
  set(frames --frame-times "${FRAME_TIMES}")
endif()

# The script text with its long waits doubled when the frames are uneven.
function(stretch_waits text result)
  if(FRAME_TIMES)
    string(REGEX REPLACE "(^|\n)(wait [1-9][0-9.]*)" "\\1\\2\n\\2" text "${text}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(run_script script folder)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${folder}/xdg
            "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
            "${RESIDUE}" --headless --seed ${SEED} ${frames} --script "${script}" --data-dir "${folder}/data"
    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  message(STATUS "residue ${script}\n${out}${err}--- status ${status}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed with status ${status}")
  endif()
endfunction()

# The value of one fact in a dump, or a fatal error naming what is missing.
function(read_fact folder stem fact result)
  set(file "${folder}/${stem}.json")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "the run made no dump ${stem}.json")
  endif()
  file(READ "${file}" json)
  string(JSON value ERROR_VARIABLE error GET "${json}" facts "${fact}")
  if(error)
    message(FATAL_ERROR "dump ${stem}.json has no fact ${fact}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

file(READ "${FIRST}" first_script)
stretch_waits("${first_script}" first_script)
file(WRITE "${WORK}/first.script" "${first_script}")
run_script("${WORK}/first.script" "${WORK}/first")

file(READ "${TEMPLATE}" script)
stretch_waits("${script}" script)
string(REGEX MATCHALL "@[A-Za-z0-9_-]+\\.[A-Za-z0-9_.]+@" placeholders "${script}")
list(REMOVE_DUPLICATES placeholders)
foreach(placeholder IN LISTS placeholders)
  string(REGEX MATCH "^@([^.]+)\\.(.+)@$" _ "${placeholder}")
  read_fact("${WORK}/first" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" value)
  string(REPLACE "${placeholder}" "${value}" script "${script}")
endforeach()
file(WRITE "${WORK}/second.script" "${script}")
run_script("${WORK}/second.script" "${WORK}/second")

# Same seed, same questions: every fact dumped by both runs must agree.
file(GLOB dumps RELATIVE "${WORK}/second" "${WORK}/second/*.json")
foreach(dump IN LISTS dumps)
  if(NOT EXISTS "${WORK}/first/${dump}")
    continue()
  endif()
  file(READ "${WORK}/first/${dump}" first_json)
  file(READ "${WORK}/second/${dump}" second_json)
  string(JSON first_facts ERROR_VARIABLE error GET "${first_json}" facts)
  string(JSON second_facts ERROR_VARIABLE error GET "${second_json}" facts)
  string(JSON count LENGTH "${first_facts}")
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name MEMBER "${first_facts}" ${i})
    string(JSON a GET "${first_facts}" "${name}")
    string(JSON b ERROR_VARIABLE error GET "${second_facts}" "${name}")
    if(NOT "${a}" STREQUAL "${b}")
      message(FATAL_ERROR "${dump}: ${name} was \"${a}\" in the first run and \"${b}\" in the second")
    endif()
  endforeach()
endforeach()

execute_process(
  COMMAND "${SQLITE3}" -readonly "${WORK}/second/data/store.sqlite" "SELECT key || '|' || value FROM entries ORDER BY key"
  RESULT_VARIABLE status OUTPUT_VARIABLE actual ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the store could not be read: ${err}")
endif()
string(REGEX REPLACE "\n$" "" actual "${actual}")
string(REPLACE "\n" ";" actual_rows "${actual}")
file(STRINGS "${ROWS}" expected_rows)
list(APPEND expected_rows ${EXTRA_ROWS})
set(filled_rows "")
foreach(row IN LISTS expected_rows)
  string(REGEX MATCHALL "@[A-Za-z0-9_-]+\\.[A-Za-z0-9_.]+@" row_placeholders "${row}")
  foreach(placeholder IN LISTS row_placeholders)
    string(REGEX MATCH "^@([^.]+)\\.(.+)@$" _ "${placeholder}")
    read_fact("${WORK}/second" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" value)
    string(REPLACE "${placeholder}" "${value}" row "${row}")
  endforeach()
  list(APPEND filled_rows "${row}")
endforeach()
# Keys hold no "|" and none is the start of another, so whole rows sort as their keys do.
list(SORT filled_rows)
set(expected_rows "${filled_rows}")
list(LENGTH actual_rows actual_count)
list(LENGTH expected_rows expected_count)
if(NOT actual_count EQUAL expected_count)
  message(FATAL_ERROR "the store holds ${actual_count} rows instead of ${expected_count}:\n${actual}")
endif()
math(EXPR last "${expected_count} - 1")
foreach(i RANGE ${last})
  list(GET actual_rows ${i} row)
  list(GET expected_rows ${i} pattern)
  string(FIND "${pattern}" "|" bar)
  string(SUBSTRING "${pattern}" 0 ${bar} key)
  math(EXPR value_start "${bar} + 1")
  string(SUBSTRING "${pattern}" ${value_start} -1 value_pattern)
  string(FIND "${row}" "|" row_bar)
  string(SUBSTRING "${row}" 0 ${row_bar} row_key)
  math(EXPR row_value_start "${row_bar} + 1")
  string(SUBSTRING "${row}" ${row_value_start} -1 row_value)
  if(NOT row_key STREQUAL key OR NOT row_value MATCHES "^${value_pattern}$")
    message(FATAL_ERROR "store row ${i}: found \"${row}\", expected \"${pattern}\"\nall rows:\n${actual}")
  endif()
endforeach()

if(NOT EXPORT_ROWS)
  return()
endif()
set(store "${WORK}/second/data/store.sqlite")
file(SHA256 "${store}" before)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/second/xdg
          "${RESIDUE}" --export-progress progress.csv --data-dir data
  WORKING_DIRECTORY "${WORK}/second" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--export-progress failed with status ${status}: ${out}${err}")
endif()
if(NOT out MATCHES "^Wrote [0-9]+ answer histor(y|ies), [0-9]+ best results? and [0-9]+ answer events? to progress.csv.\n$")
  message(FATAL_ERROR "--export-progress said \"${out}${err}\"")
endif()
file(SHA256 "${store}" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "--export-progress changed the store")
endif()
# Every line ends in CR LF: as many CR LF pairs as LFs, and one at the end. (Read
# as bytes: file(READ) as text drops the CRs.)
file(READ "${WORK}/second/progress.csv" hex HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
string(REGEX MATCHALL "0a " line_feeds "${bytes}")
string(REGEX MATCHALL "0d 0a " line_ends "${bytes}")
list(LENGTH line_feeds lf_count)
list(LENGTH line_ends crlf_count)
if(NOT lf_count EQUAL crlf_count OR NOT bytes MATCHES "0d 0a $")
  message(FATAL_ERROR "progress.csv does not end every line in CR LF: ${bytes}")
endif()
file(STRINGS "${WORK}/second/progress.csv" csv_lines)
file(STRINGS "${EXPORT_ROWS}" expected_lines)
list(LENGTH csv_lines csv_count)
list(LENGTH expected_lines expected_count)
if(NOT csv_count EQUAL expected_count)
  message(FATAL_ERROR "progress.csv has ${csv_count} lines instead of ${expected_count}:\n${csv}")
endif()
math(EXPR last "${expected_count} - 1")
foreach(i RANGE ${last})
  list(GET csv_lines ${i} line)
  list(GET expected_lines ${i} pattern)
  if(NOT line MATCHES "^${pattern}$")
    message(FATAL_ERROR "progress.csv line ${i}: found \"${line}\", expected \"${pattern}\"")
  endif()
endforeach()

# A path under a file can be written by no one, root included.
execute_process(
  COMMAND "${RESIDUE}" --export-progress data/store.sqlite/progress.csv --data-dir data
  WORKING_DIRECTORY "${WORK}/second" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 1 OR NOT err MATCHES "^residue: error: Cannot write the progress to data/store.sqlite/progress.csv: [^\n]+\n$")
  message(FATAL_ERROR "an unwritable export gave status ${status} and \"${out}${err}\"")
endif()
file(SHA256 "${store}" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the failed export changed the store")
endif()
