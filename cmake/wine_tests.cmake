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

# qx_wine_prefix(TARGET NAME [WINE_RUN_OPTION...])
# TARGET's test cases (and their listing) run under Wine in a prefix of their
# own, ${QX_WINE_PREFIX}-NAME, made and run with those options of
# scripts/wine-run.sh: a screen density (--dpi 120), a system locale
# (--locale ja_JP.UTF-8), ... Every other Wine program runs in
# ${QX_WINE_PREFIX}, or its lane's copy.
function(qx_wine_prefix target name)
  set(emulator ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --prefix ${QX_WINE_PREFIX}-${name}
               --base ${QX_WINE_PREFIX} ${ARGN})
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${emulator})
  qx_list_wine_prefix(${emulator})
  set_property(TARGET ${target} PROPERTY QX_OWN_PREFIX ${name})
endfunction()

# qx_discover_lane_tests(TARGET PREFIX TIMEOUT [COST])
# TARGET's cases as ctest entries "PREFIX.Suite.Case", each holding a lane
# (and the prefix of its own, if TARGET has one) for at most TIMEOUT seconds.
# COST: seconds a case is known to take, so that ctest starts it early.
function(qx_discover_lane_tests target prefix timeout)
  set(properties RESOURCE_GROUPS lanes:1 TIMEOUT ${timeout})
  get_property(own_prefix TARGET ${target} PROPERTY QX_OWN_PREFIX)
  if(own_prefix)
    list(APPEND properties RESOURCE_LOCK wineprefix-${own_prefix})
  endif()
  if(ARGC GREATER 3)
    list(APPEND properties COST ${ARGV3})
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}." DISCOVERY_MODE PRE_TEST
                       DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()
