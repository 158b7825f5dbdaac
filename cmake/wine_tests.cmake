# How the Windows test programs run under Wine (scripts/wine-run.sh is their
# emulator).
#
# Lanes: cases that take the desktop (windows found by title, the atom table,
# the clipboard) or the player's port 4769 each hold one of ctest's "lanes".
# Lane N has a Wine prefix of its own (wine-run.sh --lanes), and in the test
# session's private network a loopback of its own, so one such case runs in
# each lane at a time, side by side with the other lanes and with the cases
# that need neither. Where no network namespace can be made, the lanes would
# share the machine's port: then there is one lane.
set(QX_WINE_LANES 3 CACHE STRING "Lanes for the Wine tests that take the desktop or the port")
if(CMAKE_HOST_UNIX)
  execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(user STREQUAL "0")
    execute_process(COMMAND unshare -n true RESULT_VARIABLE no_namespace OUTPUT_QUIET ERROR_QUIET)
  else()
    execute_process(COMMAND unshare -rn true RESULT_VARIABLE no_namespace OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
set(lanes 1)
if(no_namespace EQUAL 0)
  set(lanes ${QX_WINE_LANES})
endif()
set(ids "")
foreach(id RANGE 1 ${lanes})
  list(APPEND ids "{ \"id\": \"${id}\", \"slots\": 1 }")
endforeach()
list(JOIN ids ", " ids)
# The test preset "win64" hands this file to ctest.
file(WRITE ${CMAKE_BINARY_DIR}/wine_lanes.json
     "{ \"version\": { \"major\": 1, \"minor\": 0 }, \"local\": [ { \"lanes\": [ ${ids} ] } ] }\n")

# The prefixes the tests run in, for scripts/wine-prefixes.sh, which makes
# them all while the tests are being built: each as the command that runs a
# program there, one word to a line, and an empty line after it.
set(QX_WINE_PREFIXES ${CMAKE_BINARY_DIR}/wine_prefixes)
file(WRITE ${QX_WINE_PREFIXES} "")
function(qx_list_wine_prefix)
  list(JOIN ARGN "\n" words)
  file(APPEND ${QX_WINE_PREFIXES} "${words}\n\n")
endfunction()
foreach(id RANGE 1 ${lanes})
  qx_list_wine_prefix(${CMAKE_CROSSCOMPILING_EMULATOR} --lane ${id})
endforeach()

# qx_discover_lane_tests(TARGET PREFIX TIMEOUT [COST SECONDS] [SUITES SUITE...]
#                        [OWN_PREFIX NAME [WINE_RUN_OPTION...]])
# TARGET's cases as ctest entries "PREFIX.Suite.Case", each holding a lane
# for at most TIMEOUT seconds.
# COST: seconds a case is known to take, so that ctest starts it early.
# SUITES: only the cases of these test suites (a test program may hold the
# cases of several entries).
# OWN_PREFIX: the cases run under Wine in a prefix of their own,
# ${QX_WINE_PREFIX}-NAME, made and run with those options of
# scripts/wine-run.sh: a screen density (--dpi 120), a system locale
# (--locale ja_JP.UTF-8), ... Every other case runs in ${QX_WINE_PREFIX}, or
# its lane's copy.
function(qx_discover_lane_tests target prefix timeout)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "COST" "SUITES;OWN_PREFIX")
  set(properties RESOURCE_GROUPS lanes:1 TIMEOUT ${timeout})
  if(arg_COST)
    list(APPEND properties COST ${arg_COST})
  endif()
  set(filter "*")
  if(arg_SUITES)
    list(TRANSFORM arg_SUITES APPEND ".*")
    list(JOIN arg_SUITES ":" filter)
  endif()
  if(arg_OWN_PREFIX)
    list(GET arg_OWN_PREFIX 0 name)
    set(options --own-prefix ${arg_OWN_PREFIX})
    list(JOIN options " " words)
    list(APPEND properties RESOURCE_LOCK wineprefix-${name} ENVIRONMENT "QX_WINE_OPTIONS=${words}")
    qx_list_wine_prefix(${CMAKE_CROSSCOMPILING_EMULATOR} ${options})
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}." TEST_FILTER "${filter}"
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()
