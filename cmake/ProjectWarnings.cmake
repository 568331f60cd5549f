# Warnings for the project's own targets (not for third-party headers); with
# RESIDUE_WERROR, as CI builds, any warning fails the build.
function(residue_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                         $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
  if(RESIDUE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
