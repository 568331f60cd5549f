# The desktop entry and the metainfo as the build makes them: their texts in
# every language of po/LINGUAS (from the PO files), keyboard control, a bug
# tracker and a source address listed, and no StartupNotify, which SDL's
# windows on X never answer.
#
#   -DDESKTOP=<.desktop> -DMETAINFO=<.metainfo.xml> -DLINGUAS=<po/LINGUAS>

file(READ "${DESKTOP}" desktop)
file(READ "${METAINFO}" metainfo)
file(STRINGS "${LINGUAS}" languages REGEX "^[a-z]")
list(LENGTH languages count)
if(count LESS 21)
  message(FATAL_ERROR "expected the 21 translated languages in ${LINGUAS}, found ${count}")
endif()
set(faults "")
foreach(language IN LISTS languages)
  foreach(key IN ITEMS GenericName Comment Keywords)
    if(NOT desktop MATCHES "\n${key}\\[${language}\\]=[^\n]+")
      string(APPEND faults "\n  the desktop entry has no ${key}[${language}]")
    endif()
  endforeach()
  if(NOT metainfo MATCHES "<summary xml:lang=\"${language}\">[^<]+</summary>")
    string(APPEND faults "\n  the metainfo has no summary in ${language}")
  endif()
  string(REGEX MATCHALL "<p xml:lang=\"${language}\">[^<]+</p>" paragraphs "${metainfo}")
  list(LENGTH paragraphs paragraph_count)
  if(NOT paragraph_count EQUAL 2)
    string(APPEND faults "\n  the metainfo's description has ${paragraph_count} paragraphs in ${language}, not 2")
  endif()
endforeach()
if(desktop MATCHES "StartupNotify")
  string(APPEND faults "\n  the desktop entry asks for StartupNotify")
endif()
foreach(needed IN ITEMS "<control>keyboard</control>" "<url type=\"bugtracker\">" "<url type=\"vcs-browser\">"
                        "<project_license>MIT</project_license>" "<metadata_license>CC0-1.0</metadata_license>")
  string(FIND "${metainfo}" "${needed}" at)
  if(at EQUAL -1)
    string(APPEND faults "\n  the metainfo lacks ${needed}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message(STATUS "the desktop entry and the metainfo speak all ${count} translated languages")
