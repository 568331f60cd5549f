# The Debian package of the build: `cpack -G DEB` makes residue_<version>_<arch>.deb
# whose Depends holds the libraries dpkg-shlibdeps found and the fonts, whose
# files lie under /usr (not the /usr/local of a plain install), and whose
# binary, unpacked into another folder, finds the assets unpacked beside it.
# Where lintian is installed, it finds no error and no warning in the
# package, and no sign of missing hardening even among its notes.
#
#   -DBUILD_DIR -DWORK -DCPACK -DDPKG_DEB -DAPP_ID -DLSAN_SUPPRESSIONS [-DLINTIAN]

if(NOT DPKG_DEB)
  message(FATAL_ERROR "dpkg-deb not found: run scripts/deps")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${WORK}" --config "${BUILD_DIR}/CPackConfig.cmake"
                WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed with status ${status}:\n${out}${err}")
endif()
file(GLOB packages "${WORK}/residue_*_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one residue_<version>_<arch>.deb in ${WORK}, found: ${packages}")
endif()
message(STATUS "made ${packages}")

execute_process(COMMAND "${DPKG_DEB}" --field "${packages}" Depends
                RESULT_VARIABLE status OUTPUT_VARIABLE depends ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --field failed: ${err}")
endif()
message(STATUS "Depends: ${depends}")
# Fonts are named explicitly; the libraries only dpkg-shlibdeps can have added.
foreach(dependency IN ITEMS fonts-noto-core fonts-noto-cjk libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpango-1.0-0
                            librsvg2-2 libsqlite3-0 libc6)
  if(NOT depends MATCHES "(^|, )${dependency}( |,|\n|$)")
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${packages}"
                RESULT_VARIABLE status OUTPUT_VARIABLE contents ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed: ${err}")
endif()
foreach(file IN ITEMS usr/bin/residue usr/share/residue/scene.json usr/share/residue/structures/Trp.png
                      usr/share/residue/sounds/correctAnswer.wav usr/share/applications/${APP_ID}.desktop
                      usr/share/metainfo/${APP_ID}.metainfo.xml usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
                      usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg usr/share/man/man1/residue.1.gz
                      usr/share/doc/residue/copyright usr/share/doc/residue/changelog.gz)
  string(REPLACE "." "\\." pattern "${file}")
  if(NOT contents MATCHES " \\./${pattern}\n")
    message(FATAL_ERROR "the package lacks /${file}:\n${contents}")
  endif()
endforeach()
if(contents MATCHES "\\./usr/local/")
  message(FATAL_ERROR "the package installs under /usr/local:\n${contents}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --extract "${packages}" "${WORK}/unpacked"
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --extract failed: ${err}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
          "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}:print_suppressions=0"
          "${WORK}/unpacked/usr/bin/residue" --headless --frames 2 --data-dir "${WORK}/data"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
  TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the unpacked binary failed with status ${status}:\n${out}${err}")
endif()
# Its sound module is unpacked where it looks for it.
if("${out}${err}" MATCHES "sound module")
  message(FATAL_ERROR "the unpacked binary did not load its sound module:\n${out}${err}")
endif()

# --- lintian ------------------------------------------------------------------------
if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --info --display-info --fail-on error,warning "${packages}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "lintian says:\n${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings in the package (status ${status}):\n${out}${err}")
  endif()
  if(out MATCHES "hardening-")
    message(FATAL_ERROR "lintian finds the package's code built without Debian's hardening:\n${out}")
  endif()
endif()
