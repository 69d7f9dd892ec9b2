# SPDX-License-Identifier: GPL-3.0-or-later
# A test binary that drives the programs through playdisk on the built disk:
#   add_scenario_tests(TARGET PREFIX [SCRIPTS] LIBRARIES lib... [DEFINITIONS def...])
# builds every .cpp of the calling folder, tells the tests where the disk
# (PREFIX_DISK), the scripts beside them (PREFIX_SCRIPTS, with SCRIPTS) and
# playdisk (PREFIX_PLAYDISK, when it is built) are, and builds both first.
function(add_scenario_tests target prefix)
  cmake_parse_arguments(arg "SCRIPTS" "" "LIBRARIES;DEFINITIONS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} test_support GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ${prefix}_DISK="${CMAKE_BINARY_DIR}/disk"
                                               ${arg_DEFINITIONS})
  if(arg_SCRIPTS)
    target_compile_definitions(${target} PRIVATE
        ${prefix}_SCRIPTS="${CMAKE_CURRENT_SOURCE_DIR}/scripts")
  endif()
  if(TARGET playdisk)
    target_compile_definitions(${target} PRIVATE ${prefix}_PLAYDISK="$<TARGET_FILE:playdisk>")
    add_dependencies(${target} playdisk)
  endif()
  if(TARGET disk)
    add_dependencies(${target} disk)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
endfunction()
