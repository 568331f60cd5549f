# Warnings for the project's own targets (not for third-party headers); with
# RESIDUE_WERROR, as CI builds, any warning fails the build.
function(residue_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                         $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
  # A unity build includes each source file into a batch file, and GCC then
  # takes a coroutine's frame (which may hold a lambda or a type of the file's
  # own) for a type in a header: the warning is about the batching, not the code.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  if(RESIDUE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
