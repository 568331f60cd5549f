# Runs the residue binary once for an end-to-end test, in a fresh work folder
# (removed and made again each run, so no earlier run's store or files count),
# and checks its exit status, its standard error and the files it should make.
#
#   -DRESIDUE=<binary> -DWORK=<folder> [-DSCRIPT=<file>] [-DARGS=a|b|c]
#   [-DEXPECT_STATUS=0] [-DEXPECT_OUTPUT=<regex on stdout+stderr>] [-DEXPECT_FILES=f1|f2]
#   [-DSEED_FILE=<source>|<path in WORK>]  a file placed in the work folder before the run
#   [-DEXPECT_ONCE=<regex>]  must match the output exactly once
#   [-DEXPECT_ASIDE=<path in WORK>]  that file must have been moved aside beside itself, bytes intact

if(NOT DEFINED EXPECT_STATUS)
  set(EXPECT_STATUS 0)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(SEED_FILE)
  string(REPLACE "|" ";" seed "${SEED_FILE}")
  list(GET seed 0 seed_source)
  list(GET seed 1 seed_target)
  get_filename_component(seed_folder "${WORK}/${seed_target}" DIRECTORY)
  file(MAKE_DIRECTORY "${seed_folder}")
  file(COPY_FILE "${seed_source}" "${WORK}/${seed_target}")
endif()

string(REPLACE "|" ";" arguments "${ARGS}")
if(SCRIPT)
  list(APPEND arguments --headless --script "${SCRIPT}" --data-dir "${WORK}/data")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
          "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
          "${RESIDUE}" ${arguments}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)

message(STATUS "residue ${arguments}\n--- stdout ---\n${out}--- stderr ---\n${err}--- status ${status}")
if(NOT "${status}" STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "expected exit status ${EXPECT_STATUS}, got ${status}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()
string(REPLACE "|" ";" files "${EXPECT_FILES}")
foreach(f IN LISTS files)
  if(NOT EXISTS "${WORK}/${f}")
    message(FATAL_ERROR "expected file ${WORK}/${f} was not made")
  endif()
  file(SIZE "${WORK}/${f}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "file ${WORK}/${f} is empty")
  endif()
endforeach()
if(DEFINED EXPECT_ONCE)
  # Semicolons would split the matches into more list entries than there are lines.
  string(REPLACE ";" "," text "${out}${err}")
  string(REGEX MATCHALL "${EXPECT_ONCE}" matches "${text}")
  list(LENGTH matches count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one line matching ${EXPECT_ONCE}, found ${count}")
  endif()
endif()
if(DEFINED EXPECT_ASIDE)
  file(GLOB aside "${WORK}/${EXPECT_ASIDE}.*")
  list(LENGTH aside count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected ${EXPECT_ASIDE} moved aside once beside itself, found: ${aside}")
  endif()
  file(SHA256 "${aside}" kept)
  file(SHA256 "${seed_source}" original)
  if(NOT kept STREQUAL original)
    message(FATAL_ERROR "the file moved aside does not hold the original bytes")
  endif()
endif()
