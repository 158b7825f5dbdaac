# How the program's and the tools' own sources are built: with the build
# type's flags, and from headers compiled once for many of them. Most of such
# a source's compile is its headers: windows.h alone takes about two seconds at
# -O2 -g. A source reads the shared headers before its own includes, which
# changes nothing in what it compiles to: no source sets a switch of windows.h
# or of the standard library before it includes them.
#
# The Win32 sources share windows.h and the common controls. The portable
# sources share the standard headers that most of them include, except where
# GCC optimises: GCC 12 then warns about the standard library's own
# std::string code (-Warray-bounds) as if it were ours. (The socket layer, one
# source that includes winsock2.h before windows.h, builds without either.)

# qx_add_shared_headers(NAME HEADER...): the headers, compiled once, for
# targets to reuse with target_precompile_headers(... REUSE_FROM NAME), which
# must be built with the same flags.
function(qx_add_shared_headers name)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled_headers.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"))
  qx_add_shared_headers(qx_program_headers <algorithm> <chrono> <cstdint> <functional> <mutex>
                        <optional> <stdexcept> <string> <string_view> <thread> <vector>)
endif()
if(WIN32)
  qx_add_shared_headers(qx_win32_program_headers <windows.h> <commctrl.h>)
endif()

# qx_program_code(TARGET [WIN32]): TARGET is the program's or a tool's code;
# WIN32: its sources are Win32 sources.
function(qx_program_code target)
  if(ARGV1 STREQUAL "WIN32")
    target_precompile_headers(${target} REUSE_FROM qx_win32_program_headers)
  elseif(TARGET qx_program_headers)
    target_precompile_headers(${target} REUSE_FROM qx_program_headers)
  endif()
endfunction()
