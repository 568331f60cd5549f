# A DESTDIR install of the build, checked as a user meets it:
#  - the binary, desktop entry, metainfo, icons and manual page are where the
#    desktop and man look for them, the icons at the sizes their folders say;
#  - the installed assets are the build tree's, file for file, byte for byte;
#  - desktop-file-validate and appstreamcli (pedantic) report nothing;
#  - the installed binary, run from another working folder, finds its assets
#    and makes the screenshots the metainfo names, at the size it gives them
#    and pixel for pixel as the build tree's binary makes them; a symbolic
#    link to it works as well;
#  - without its asset folder it says so in one line and exits 1.
#
#   -DBUILD_DIR -DWORK -DPREFIX -DBINDIR -DDATADIR -DMANDIR -DAPP_ID -DICON_SIZES
#   -DBUILT_RESIDUE -DSCRIPT -DLSAN_SUPPRESSIONS -DDESKTOP_FILE_VALIDATE -DAPPSTREAMCLI

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} not found: run scripts/deps (it installs desktop-file-utils and appstream)")
  endif()
endforeach()

# Runs the residue binary BINARY in FOLDER with the arguments after the
# keyword ARGS; sets <prefix>_status and <prefix>_output (stdout and stderr).
function(run_residue prefix binary folder)
  cmake_parse_arguments(R "" "" "ARGS" ${ARGN})
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
            "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}:print_suppressions=0"
            "${binary}" ${R_ARGS}
    WORKING_DIRECTORY "${folder}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 240)
  message(STATUS "${binary} ${R_ARGS} (in ${folder}): status ${status}\n${out}${err}")
  set(${prefix}_status "${status}" PARENT_SCOPE)
  set(${prefix}_output "${out}${err}" PARENT_SCOPE)
endfunction()

# Width and height of a PNG file, from its header chunk.
function(png_size file width height)
  file(READ "${file}" head LIMIT 24 HEX)
  if(NOT head MATCHES "^89504e470d0a1a0a........49484452")
    message(FATAL_ERROR "${file} is not a PNG picture")
  endif()
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${width} ${w} PARENT_SCOPE)
  set(${height} ${h} PARENT_SCOPE)
endfunction()

# FILE exists and is a PNG of WIDTH x HEIGHT; WHY says who wants it.
function(expect_png file width height why)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing (${why})")
  endif()
  png_size("${file}" w h)
  if(NOT w EQUAL width OR NOT h EQUAL height)
    message(FATAL_ERROR "${file} is ${w}x${h}, not ${width}x${height} (${why})")
  endif()
endfunction()

# --- the install -------------------------------------------------------------------
file(REMOVE_RECURSE "${WORK}")
set(destdir "${WORK}/root")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir} ${CMAKE_COMMAND} --install "${BUILD_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with status ${status}:\n${out}${err}")
endif()

set(root "${destdir}${PREFIX}")
set(binary "${root}/${BINDIR}/residue")
set(assets "${root}/${DATADIR}/residue")
set(desktop "${root}/${DATADIR}/applications/${APP_ID}.desktop")
set(metainfo "${root}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
set(icons "${root}/${DATADIR}/icons/hicolor")
foreach(file IN ITEMS "${binary}" "${assets}/scene.json" "${desktop}" "${metainfo}"
                      "${icons}/scalable/apps/${APP_ID}.svg" "${root}/${MANDIR}/man1/residue.1.gz")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(size IN LISTS ICON_SIZES)
  expect_png("${icons}/${size}x${size}/apps/${APP_ID}.png" ${size} ${size} "the icon theme's ${size}x${size} folder")
endforeach()

# The installed assets are exactly what the build-tree binary uses.
file(GLOB_RECURSE built LIST_DIRECTORIES false RELATIVE "${BUILD_DIR}/assets" "${BUILD_DIR}/assets/*")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${assets}" "${assets}/*")
if(NOT built)
  message(FATAL_ERROR "${BUILD_DIR}/assets is empty: build the project first")
endif()
set(missing ${built})
if(installed)
  list(REMOVE_ITEM missing ${installed})
endif()
set(extra ${installed})
list(REMOVE_ITEM extra ${built})
if(missing OR extra)
  message(FATAL_ERROR "the installed assets differ from build/assets: not installed: ${missing}; only installed: ${extra}")
endif()
foreach(file IN LISTS built)
  file(SHA256 "${BUILD_DIR}/assets/${file}" want)
  file(SHA256 "${assets}/${file}" got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "the installed ${file} differs from build/assets/${file}")
  endif()
endforeach()
list(LENGTH built asset_count)
message(STATUS "${asset_count} assets installed as built")

# --- validators -----------------------------------------------------------------------
# Clean means no errors, no warnings and no hints.
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${desktop} (status ${status}):\n${out}${err}")
endif()
foreach(check IN ITEMS "validate;${metainfo}" "validate-tree;${root}")
  list(GET check 0 command)
  list(GET check 1 target)
  execute_process(COMMAND "${APPSTREAMCLI}" ${command} --no-net --pedantic --no-color "${target}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "^[^\n]*Validation was successful\\.\n*$")
    message(FATAL_ERROR "appstreamcli ${command} ${target} (status ${status}):\n${out}${err}")
  endif()
endforeach()

# --- the installed binary, from another working folder -------------------------------
# The screenshots the metainfo names, with the size it gives each.
file(READ "${metainfo}" xml)
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${xml}")
if(NOT images)
  message(FATAL_ERROR "${metainfo} names no screenshot")
endif()
set(run_args --headless --script "${SCRIPT}" --data-dir data --seed 1)
run_residue(installed "${binary}" "${WORK}/elsewhere" ARGS ${run_args})
if(NOT installed_status EQUAL 0)
  message(FATAL_ERROR "the installed binary failed with status ${installed_status}:\n${installed_output}")
endif()
if(installed_output MATCHES "[Ee]rror|[Cc]annot|[Mm]issing|not found|does not exist")
  message(FATAL_ERROR "the installed binary reported a fault:\n${installed_output}")
endif()
run_residue(built "${BUILT_RESIDUE}" "${WORK}/build-tree" ARGS ${run_args})
if(NOT built_status EQUAL 0)
  message(FATAL_ERROR "the build-tree binary failed with status ${built_status}:\n${built_output}")
endif()
foreach(image IN LISTS images)
  string(REGEX MATCH "/([^/<]+)</image>" ignored "${image}")
  set(name "${CMAKE_MATCH_1}")
  string(REGEX MATCH "width=\"([0-9]+)\"" ignored "${image}")
  set(want_w "${CMAKE_MATCH_1}")
  string(REGEX MATCH "height=\"([0-9]+)\"" ignored "${image}")
  set(want_h "${CMAKE_MATCH_1}")
  set(shot "${WORK}/elsewhere/${name}")
  expect_png("${shot}" ${want_w} ${want_h} "a screenshot that the metainfo names, to be made by ${SCRIPT}")
  # A screen of one colour packs into a few kilobytes; a drawn screen into hundreds.
  file(SIZE "${shot}" bytes)
  if(bytes LESS 50000)
    message(FATAL_ERROR "${name} holds only ${bytes} bytes: the screen was not drawn")
  endif()
  file(SHA256 "${shot}" got)
  file(SHA256 "${WORK}/build-tree/${name}" want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "the installed binary drew ${name} differently from the build-tree binary")
  endif()
  message(STATUS "${name}: ${want_w}x${want_h}, ${bytes} bytes, as the build tree draws it")
endforeach()

# Through a symbolic link elsewhere the binary still finds its own assets.
file(MAKE_DIRECTORY "${WORK}/links")
file(CREATE_LINK "${binary}" "${WORK}/links/residue" SYMBOLIC)
run_residue(linked "${WORK}/links/residue" "${WORK}/elsewhere" ARGS --headless --frames 2 --data-dir data)
if(NOT linked_status EQUAL 0)
  message(FATAL_ERROR "a symbolic link to the installed binary failed with status ${linked_status}:\n${linked_output}")
endif()

# --- without its asset folder -----------------------------------------------------------
file(RENAME "${assets}" "${assets}.moved")
run_residue(bare "${binary}" "${WORK}/elsewhere" ARGS --headless --frames 1 --data-dir data)
file(RENAME "${assets}.moved" "${assets}")
if(NOT bare_status EQUAL 1)
  message(FATAL_ERROR "without assets the binary exited with status ${bare_status}, not 1:\n${bare_output}")
endif()
string(FIND "${bare_output}" "residue: error: the asset folder ${assets} does not exist" at)
string(REGEX MATCHALL "\n" lines "${bare_output}")
list(LENGTH lines line_count)
if(NOT at EQUAL 0 OR NOT line_count EQUAL 1)
  message(FATAL_ERROR "without assets the binary should say so in one line naming ${assets}; it said:\n${bare_output}")
endif()
