# Source files are listed by name in each target, never globbed, so that a
# build holds exactly what its lists say. The other side of that: a file that
# no target lists would silently stay out of the build. This check, run once
# every target is made, fails the configuration instead, naming every such
# .cpp or .c file under the given folders in one line. Its glob is re-checked
# at each build, so a file added later fails the next build the same way.
#
#   residue_check_sources_listed(ROOTS folder... [EXCLUDE folder...])
#
# Folders are relative to the top source folder; EXCLUDE names folders whose
# files are not meant to be built (test fixtures).
function(residue_check_sources_listed)
  cmake_parse_arguments(CHECK "" "" "ROOTS;EXCLUDE" ${ARGN})
  set(listed "")
  set(folders "${CMAKE_SOURCE_DIR}")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(sources ${target} SOURCES)
      if(NOT sources)
        continue()
      endif()
      get_target_property(target_folder ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        if(source MATCHES "\\$<")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${target_folder}" NORMALIZE OUTPUT_VARIABLE path)
        list(APPEND listed "${path}")
      endforeach()
    endforeach()
  endwhile()

  set(patterns "")
  foreach(root IN LISTS CHECK_ROOTS)
    list(APPEND patterns "${CMAKE_SOURCE_DIR}/${root}/*.cpp" "${CMAKE_SOURCE_DIR}/${root}/*.c")
  endforeach()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${patterns})
  list(SORT found)
  set(unlisted "")
  foreach(file IN LISTS found)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${file}")
    set(excluded FALSE)
    foreach(folder IN LISTS CHECK_EXCLUDE)
      if(relative MATCHES "^${folder}/")
        set(excluded TRUE)
      endif()
    endforeach()
    if(NOT excluded AND NOT file IN_LIST listed)
      list(APPEND unlisted "${relative}")
    endif()
  endforeach()
  if(unlisted)
    list(JOIN unlisted ", " names)
    # The leading space keeps CMake from wrapping the message over several lines.
    message(FATAL_ERROR " no target builds ${names}: name each in a target's source list "
                        "(the CMakeLists.txt of its folder or the one above)")
  endif()
endfunction()
