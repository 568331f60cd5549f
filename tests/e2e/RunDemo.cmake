# The demonstration headless, shortened to its first language: a learner's
# store is made by a first run, the demonstration plays over it in screenshot
# mode and in recording mode, and then
#  - each run exits with status 0 and logs no error;
#  - screenshot mode leaves Screenshots/1080x1920/English/Screenshot_0..5.png
#    and nothing for any other language; recording mode saves no picture;
#  - the learner's store file is the same, byte for byte, after both;
#  - a demonstration with no store behind it leaves none behind.
#
#   -DRESIDUE=<binary> -DWORK=<folder> -DLEARNER=<script that makes the learner's store>
#   [-DFRAME_TIMES=<pattern>]  the demonstrations' frames as --frame-times cuts them

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(frames "")
if(FRAME_TIMES)
  set(frames --frame-times "${FRAME_TIMES}")
endif()

function(run)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
            "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
            "${RESIDUE}" ${ARGN}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  message(STATUS "residue ${ARGN}\n${out}${err}--- status ${status}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "residue ${ARGN} failed with status ${status}")
  endif()
  if("${out}${err}" MATCHES "residue: error:")
    message(FATAL_ERROR "residue ${ARGN} logged an error")
  endif()
endfunction()

function(expect_store_unchanged after_what)
  file(SHA256 "${WORK}/data/store.sqlite" now)
  if(NOT now STREQUAL learner)
    message(FATAL_ERROR "the ${after_what} changed the learner's store")
  endif()
endfunction()

run(--headless --script "${LEARNER}" --data-dir "${WORK}/data")
file(SHA256 "${WORK}/data/store.sqlite" learner)

run(--headless ${frames} --demo screenshots --demo-languages 1 --size 1080x1920 --screenshots-dir shots --data-dir "${WORK}/data")
foreach(n RANGE 0 5)
  set(picture "${WORK}/shots/Screenshots/1080x1920/English/Screenshot_${n}.png")
  if(NOT EXISTS "${picture}")
    message(FATAL_ERROR "the demonstration did not save ${picture}")
  endif()
  file(READ "${picture}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${picture} is not a PNG file")
  endif()
endforeach()
file(GLOB_RECURSE pictures RELATIVE "${WORK}/shots" "${WORK}/shots/*")
list(LENGTH pictures count)
if(NOT count EQUAL 6)
  message(FATAL_ERROR "expected the six pictures of English only, found: ${pictures}")
endif()
expect_store_unchanged("screenshot demonstration")

run(--headless ${frames} --demo recording --demo-languages 1 --screenshots-dir recorded --data-dir "${WORK}/data")
if(EXISTS "${WORK}/recorded")
  message(FATAL_ERROR "recording mode saved pictures")
endif()
expect_store_unchanged("recording demonstration")

run(--headless ${frames} --demo screenshots --demo-languages 1 --screenshots-dir shots2 --data-dir "${WORK}/none")
if(EXISTS "${WORK}/none/store.sqlite")
  message(FATAL_ERROR "a demonstration without a store left one behind")
endif()
