# Debian's tools want manual pages and the package changelog compressed, and
# compressed alike on every build: gzip -n leaves out name and time stamp.
find_program(GZIP gzip REQUIRED)

# Installs FILE (built or generated) as FILE.gz into DESTINATION.
function(vellicor_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}
    COMMAND ${GZIP} -n -9 -f ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}
    DEPENDS ${file} VERBATIM)
  add_custom_target(vellicor_gzipped_${name} ALL DEPENDS ${gzipped})
  install(FILES ${gzipped} DESTINATION ${destination})
endfunction()
