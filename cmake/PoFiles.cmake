# The translations: po/residue.pot, the template, and one PO file per language
# listed in po/LINGUAS (the gettext tools read that list too). Sets
# RESIDUE_PO_TEMPLATE, RESIDUE_PO_LANGUAGES and RESIDUE_PO_FILES; a PO file that
# LINGUAS does not list, or a listed language without its file, stops the configure.
set(RESIDUE_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(RESIDUE_PO_TEMPLATE ${RESIDUE_PO_DIR}/residue.pot)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RESIDUE_PO_DIR}/LINGUAS)

file(STRINGS ${RESIDUE_PO_DIR}/LINGUAS residue_linguas_lines)
set(RESIDUE_PO_LANGUAGES "")
foreach(line IN LISTS residue_linguas_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" words "${line}")
  list(APPEND RESIDUE_PO_LANGUAGES ${words})
endforeach()

file(GLOB residue_found_po_files CONFIGURE_DEPENDS ${RESIDUE_PO_DIR}/*.po)
set(RESIDUE_PO_FILES "")
foreach(language IN LISTS RESIDUE_PO_LANGUAGES)
  set(file ${RESIDUE_PO_DIR}/${language}.po)
  if(NOT file IN_LIST residue_found_po_files)
    message(FATAL_ERROR "po/LINGUAS lists ${language}, but po/${language}.po is missing")
  endif()
  list(APPEND RESIDUE_PO_FILES ${file})
endforeach()
foreach(file IN LISTS residue_found_po_files)
  if(NOT file IN_LIST RESIDUE_PO_FILES)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    message(FATAL_ERROR "${relative} is not listed in po/LINGUAS")
  endif()
endforeach()
