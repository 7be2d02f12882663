# Keeps the widget-free libraries widget-free.
#
# Qt's imported targets put Qt's include root on the path, so
# <QtWidgets/QWidget> would compile in a library that links only Qt6::Core.
# vellicor_narrow_qt_core_includes() swaps that root, in Qt6::Core, Qt6::Test
# and the targets under them, for one in the build tree that holds only those
# two modules; Gui and Widgets still bring the whole root to who links them.
# vellicor_check_core_layers() then compiles a widget include with each core
# library's Qt targets and stops the configure if it builds.

function(vellicor_narrow_qt_core_includes)
  get_target_property(core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(narrow_root ${CMAKE_BINARY_DIR}/qt-core-include)
  foreach(dir IN LISTS core_dirs)
    if(IS_DIRECTORY ${dir}/QtCore AND IS_DIRECTORY ${dir}/QtWidgets)
      set(qt_root ${dir})
    endif()
  endforeach()
  if(NOT qt_root)
    message(FATAL_ERROR "Qt's include root not found among Qt6::Core's: ${core_dirs}")
  endif()
  file(MAKE_DIRECTORY ${narrow_root})
  foreach(module QtCore QtTest)
    file(CREATE_LINK ${qt_root}/${module} ${narrow_root}/${module} SYMBOLIC)
  endforeach()
  foreach(target Qt6::Platform Qt6::GlobalConfig Qt6::Core Qt6::Test)
    if(TARGET ${target})
      get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
      list(TRANSFORM dirs REPLACE "^${qt_root}$" "${narrow_root}")
      set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
    endif()
  endforeach()
endfunction()

# The imported targets a target compiles with, through our own libraries.
function(_vellicor_imported_links target out)
  set(found)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      list(APPEND found ${current})
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
      get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
      list(APPEND links ${interface_links})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> carries no include paths; other expressions are skipped.
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_vellicor_probe result qt_targets header)
  string(MD5 key "${qt_targets}")
  set(dir ${CMAKE_BINARY_DIR}/layer-probe/${key})
  file(WRITE ${dir}/probe.cpp "#include <${header}>\nint main() { return 0; }\n")
  try_compile(builds ${dir}/build SOURCES ${dir}/probe.cpp
              LINK_LIBRARIES ${qt_targets}
              CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
              NO_CACHE)
  set(${result} ${builds} PARENT_SCOPE)
endfunction()

# vellicor_check_core_layers(target...): targets that share their Qt targets
# share one probe.
function(vellicor_check_core_layers)
  set(probed)
  foreach(target IN LISTS ARGN)
    _vellicor_imported_links(${target} qt_targets)
    list(SORT qt_targets)
    string(JOIN "," key ${qt_targets})
    if(key IN_LIST probed)
      continue()
    endif()
    list(APPEND probed "${key}")
    # A core header must build, or the probe proves nothing.
    _vellicor_probe(core_builds "${qt_targets}" QtCore/QString)
    if(NOT core_builds)
      message(FATAL_ERROR "Layer probe for ${target} cannot even include QtCore/QString")
    endif()
    _vellicor_probe(widget_builds "${qt_targets}" QtWidgets/QWidget)
    if(widget_builds)
      message(FATAL_ERROR "${target} must stay free of widgets, but a widget header builds with it")
    endif()
  endforeach()
  message(STATUS "Free of widgets: ${ARGN}")
endfunction()
