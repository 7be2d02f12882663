# vellicor_add_headers_alone_test(): every project header compiled on its own,
# one translation unit each, so a header that builds only thanks to what an
# includer happened to include first fails a test instead of a later change.
function(vellicor_add_headers_alone_test)
  set(units)
  foreach(folder IN LISTS VELLICOR_FOLDERS ITEMS tests bench)
    file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      set(unit ${CMAKE_BINARY_DIR}/headers-alone/${header}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
      list(APPEND units ${unit})
    endforeach()
  endforeach()
  # A folder of the order may hold another (app holds app/window).
  list(REMOVE_DUPLICATES units)
  add_library(vellicor_headers_alone OBJECT EXCLUDE_FROM_ALL ${units})
  # Only compiled, never linked or run: moc has nothing to do here.
  set_target_properties(vellicor_headers_alone PROPERTIES AUTOMOC OFF)
  target_include_directories(vellicor_headers_alone PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(vellicor_headers_alone PRIVATE vellicor_options Qt6::Widgets Qt6::PrintSupport Qt6::Test
                                                       GTest::gtest)
  add_test(NAME headers_alone
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target vellicor_headers_alone)

  # clang includes less behind the scenes than g++ (a defaulted <=> without
  # <compare>), so the same units go through it too where it is installed.
  find_program(CLANG_CXX NAMES clang++ clang++-14)
  if(CLANG_CXX)
    set(flags ${CMAKE_BINARY_DIR}/headers-alone/clang-flags.rsp)
    set(target vellicor_headers_alone)
    file(GENERATE OUTPUT ${flags} CONTENT
         "-std=c++20\n-fsyntax-only\n-fPIC\n-I$<JOIN:$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^/usr/include$>,\n-I>\n-D$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,\n-D>\n")
    string(REPLACE ";" "\n" unit_lines "${units}")
    file(WRITE ${CMAKE_BINARY_DIR}/headers-alone/units.txt "${unit_lines}\n")
    add_test(NAME headers_alone_clang
             COMMAND sh -c "xargs -P \"$(nproc)\" -n 1 '${CLANG_CXX}' @'${flags}' < '${CMAKE_BINARY_DIR}/headers-alone/units.txt'")
  endif()
endfunction()
