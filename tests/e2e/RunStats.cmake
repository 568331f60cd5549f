# Checks --stats headless: the frames counted equal --frames, an idle title
# screen without the drift redraws nothing once its entrance is over (a
# longer run redraws no more frames than a shorter one), with the drift
# every frame after the entrance is redrawn, and the first frame is timed
# from the program's start, or from the launch a launcher states.
#
#   -DRESIDUE=<binary> -DWORK=<folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_stats frames extra out_redrawn)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${launch} "${RESIDUE}" --headless --frames ${frames} --stats --size 270x480 --data-dir "${WORK}/data-${frames}${extra}" ${extra}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  message(STATUS "residue --frames ${frames} ${extra}\n${out}${err}--- status ${status}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run failed with status ${status}")
  endif()
  foreach(line "frames: ${frames}\n" "update CPU per frame: median [0-9.]+ ms, p95 [0-9.]+ ms, max [0-9.]+ ms\n"
               "draw CPU per frame: median [0-9.]+ ms, p95 [0-9.]+ ms, max [0-9.]+ ms\n"
               "longest gap between presented frames: [0-9.]+ ms\n")
    if(NOT out MATCHES "${line}")
      message(FATAL_ERROR "no line matching '${line}' in the statistics")
    endif()
  endforeach()
  if(NOT out MATCHES "frames redrawn: ([0-9]+)\n")
    message(FATAL_ERROR "no 'frames redrawn' line in the statistics")
  endif()
  set(${out_redrawn} ${CMAKE_MATCH_1} PARENT_SCOPE)
  if(NOT out MATCHES "start to first frame: ([0-9]+)\\.[0-9] ms\n")
    message(FATAL_ERROR "no 'start to first frame' line in the statistics")
  endif()
  set(first_frame_ms ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

run_stats(150 "--memory-mb=1024" still_short)
run_stats(300 "--memory-mb=1024" still_long)
if(NOT still_short EQUAL still_long)
  message(FATAL_ERROR "an idle screen without the drift redrew ${still_short} frames in 150 and ${still_long} in 300")
endif()
if(still_short LESS 1)
  message(FATAL_ERROR "the entrance of the title screen was never drawn")
endif()
if(first_frame_ms GREATER 60000)
  message(FATAL_ERROR "the first frame came ${first_frame_ms} ms after the start")
endif()
# A launch stated 20 s ago counts from then (whole seconds: at least 19 s).
string(TIMESTAMP now "%s" UTC)
math(EXPR launched "${now} - 20")
set(launch "RESIDUE_LAUNCH_TIME=${launched}.0")
run_stats(300 "" drifting)
if(first_frame_ms LESS 19000 OR first_frame_ms GREATER 80000)
  message(FATAL_ERROR "with the launch 20 s ago the first frame came ${first_frame_ms} ms after it")
endif()
math(EXPR more "${drifting} - ${still_long}")
if(more LESS 120)
  message(FATAL_ERROR "with the drift only ${drifting} of 300 frames were redrawn")
endif()
