# The tools the build runs (the asset baker, the icon painter) must run on the
# build machine. A native build runs its own; a cross build runs those of a
# tools-only build made for the build machine first (-DSWISH_TOOLS_ONLY=ON),
# which exports them as host::NAME in SwishHostTools.cmake, named here in
# SWISH_HOST_TOOLS. That is how debian/rules cross-builds.
include_guard(GLOBAL)

if(SWISH_HOST_TOOLS)
  include(${SWISH_HOST_TOOLS})
elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR
    "A cross build runs the build machine's baker and icon painter: build them with "
    "-DSWISH_TOOLS_ONLY=ON and pass -DSWISH_HOST_TOOLS=<that build>/SwishHostTools.cmake")
endif()

# Sets `var` to what a custom command runs for the tool `name`; defines the
# tool from `sources` when this build makes its own.
function(swish_build_tool name var)
  if(SWISH_HOST_TOOLS)
    set(${var} host::${name} PARENT_SCOPE)
    return()
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE swish_assets)
  swish_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY SWISH_TOOLS ${name})
  set(${var} ${name} PARENT_SCOPE)
endfunction()

# What a tools-only build leaves for the cross build.
function(swish_export_tools)
  get_property(tools GLOBAL PROPERTY SWISH_TOOLS)
  export(TARGETS ${tools} NAMESPACE host:: FILE ${CMAKE_BINARY_DIR}/SwishHostTools.cmake)
endfunction()
