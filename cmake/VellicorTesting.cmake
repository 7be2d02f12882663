find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
include(GoogleTest)

# vellicor_add_test(NAME SOURCES src... LIBS lib...)
# Every test binary gets the shared main (offscreen platform, pinned locale and
# time zone) and the temporary-directory fixture.
function(vellicor_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vellicor_test_support ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# vellicor_add_test_in_env(TARGET NAME ENV var=value...)
# Runs an existing test binary once more, whole, under another locale or zone.
function(vellicor_add_test_in_env target name)
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}" TIMEOUT 300)
endfunction()
