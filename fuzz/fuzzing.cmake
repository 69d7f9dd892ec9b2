# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by every fuzz folder: the libraries under test are built with the
# same sanitizers and coverage as the targets, so a stray read or write inside
# the decoders is caught where it happens, not only in the harness.
include_guard(GLOBAL)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang++ (libFuzzer): "
                      "CC=clang CXX=clang++ cmake ... -DPLAYDISK_FUZZ=ON")
endif()

set(PLAYDISK_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

# Every library a target links, instrumented once; whatever links them
# (the playdisk command too) is linked with the sanitizer runtimes.
foreach(library pc pc_fonts bgi playlib menu_program trace_program orbit_program inkpot_program
        compass_program phrase_program ledger_program playdisk_base playdisk_host)
  if(TARGET ${library})
    target_compile_options(${library} PRIVATE ${PLAYDISK_SANITIZERS} -fsanitize=fuzzer-no-link)
    target_link_options(${library} INTERFACE ${PLAYDISK_SANITIZERS})
  endif()
endforeach()

# playdisk_fuzz_target(NAME SOURCE LIBRARIES...)
function(playdisk_fuzz_target name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${PLAYDISK_SANITIZERS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE ${PLAYDISK_SANITIZERS} -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
