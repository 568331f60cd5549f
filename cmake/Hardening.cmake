# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all on amd64), for the code that is installed: the program, its
# sound module and the libraries they are made of. Stack protection, fortified
# libc calls, control-flow protection, and a relocation table that is made
# read-only at start-up (RELRO with BIND_NOW). A sanitizer build is for finding
# faults and keeps its own instrumentation instead.
option(RESIDUE_HARDENING "Build the installed code with Debian's hardening flags" ON)

function(residue_hardening target)
  if(NOT RESIDUE_HARDENING OR RESIDUE_SANITIZE)
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -fstack-protector-strong -fstack-clash-protection -fcf-protection
    -Wformat -Werror=format-security -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
endfunction()
