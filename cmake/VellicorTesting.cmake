find_package(GTest REQUIRED)
include(GoogleTest)

# vellicor_add_test(NAME [CORE] SOURCES src... LIBS lib...)
# Every test binary gets a shared main (pinned locale and time zone) and the
# temporary-directory fixture. CORE tests run on a core application and must
# not link anything beyond Qt6::Core and Qt6::Test; the others get a widget
# application on the offscreen platform.
function(vellicor_add_test name)
  cmake_parse_arguments(ARG "CORE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_CORE)
    target_link_libraries(${name} PRIVATE vellicor_test_support_core ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY VELLICOR_CORE_TESTS ${name})
  else()
    target_link_libraries(${name} PRIVATE vellicor_test_support ${ARG_LIBS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# vellicor_add_test_in_env(TARGET NAME ENV var=value...)
# Runs an existing test binary once more, whole, under another locale or zone.
function(vellicor_add_test_in_env target name)
  cmake_parse_arguments(ARG "" "" "ENV" ${ARGN})
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}" TIMEOUT 300)
endfunction()
