# How the test programs' own code is built. Most of a test source's compile is
# GoogleTest's header (with windows.h, in the Windows tests) and the optimiser
# working on the expansion of its macros: the test code is built without the
# optimiser and from headers compiled once for all the tests. Its debug
# information is the line tables (-g1), which is what a crash's backtrace
# names; with the full information the test headers alone take 155 MB, which
# every test source reads. The code under test, the tools and the benchmark
# keep the build type's flags.

# The headers the test sources share, compiled once per kind of test: the
# portable ones, and the Windows ones with windows.h as the Windows tests
# include it (Winsock left to winsock2.h).
function(qx_add_test_headers name)
  qx_add_shared_headers(${name} <gtest/gtest.h> <string> <vector> <chrono> <optional> ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest)
  qx_test_code_flags(${name})
endfunction()

function(qx_test_code_flags target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0 -g1>)
  # The fuzzer's coverage is for the code under test, which the fuzz targets
  # share. In the test code it would only make the test programs larger, and
  # each of their processes about a tenth slower to start.
  if(QX_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

qx_add_test_headers(qx_test_headers)
if(WIN32)
  qx_add_test_headers(qx_win32_test_headers <windows.h>)
  target_compile_definitions(qx_win32_test_headers PRIVATE WIN32_LEAN_AND_MEAN)
endif()

# qx_test_code(TARGET [WIN32]): TARGET is test code; WIN32: it includes
# windows.h, and leaves Winsock to winsock2.h (WIN32_LEAN_AND_MEAN).
function(qx_test_code target)
  qx_test_code_flags(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest)
  if(ARGV1 STREQUAL "WIN32")
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN)
    target_precompile_headers(${target} REUSE_FROM qx_win32_test_headers)
  else()
    target_precompile_headers(${target} REUSE_FROM qx_test_headers)
  endif()
endfunction()

# GoogleTest, where this build compiles it, is test code too.
foreach(target gtest gtest_main)
  if(TARGET ${target})
    qx_test_code_flags(${target})
  endif()
endforeach()
