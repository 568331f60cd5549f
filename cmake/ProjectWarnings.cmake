# Warnings for the project's own targets (not for third-party headers).
function(residue_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(RESIDUE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
