# Checks the include directions of the sources in src/ and tools/: the
# portable cores include no operating-system header and nothing of a Win32
# shell, and no layer includes one above it. Run by every build:
#   cmake -DSOURCE_DIR=<repo> -P check_layers.cmake
#
# Each rule: a path pattern (relative to the repository), whether the files
# may include the operating system's own headers, and the project folders
# they may include from. The first matching rule decides. Besides, nothing
# of the program includes net/listening.h, which only the tools and the tests
# use.
cmake_minimum_required(VERSION 3.25)

set(rules
  "^src/net/platform/|os|net/"
  "^src/net/|-|net/"
  "^src/player/|-|player/"
  "^src/win32kit/|os|win32kit/"
  "^src/app/win32/|os|app/ winmsg/ tcplink/ player/ net/ logpane/ win32kit/"
  "^src/app/|-|app/ player/"
  "^src/winmsg/win32/|os|winmsg/ player/ win32kit/"
  "^src/winmsg/|-|winmsg/ player/"
  "^src/tcplink/platform/|os|tcplink/"
  "^src/tcplink/|-|tcplink/ net/ player/"
  "^tools/stand_in_player/win32/tests/|os|stand_in_player/ player/ net/ win32kit/ winmsg/ gtest/"
  "^tools/stand_in_player/win32/|os|stand_in_player/ player/ net/ win32kit/ winmsg/"
  "^tools/stand_in_player/tests/|-|stand_in_player/ player/ net/ gtest/"
  "^tools/stand_in_player/|-|stand_in_player/ player/ net/"
  "^tools/window_probe/|os|app/ win32kit/"
  "^tools/player_double/win32/|os|player_double/ player/ net/ win32kit/ winmsg/"
  "^tools/player_double/|-|player_double/ net/"
  "^src/logpane/win32/|os|logpane/ win32kit/"
  "^src/logpane/|-|logpane/"
)
set(os_headers windows.h winsock2.h ws2tcpip.h commctrl.h windowsx.h shellapi.h
    sys/socket.h netinet/in.h arpa/inet.h poll.h unistd.h fcntl.h)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
set(violations "")
foreach(source IN LISTS sources)
  set(rule_found FALSE)
  foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 pattern)
    if(NOT source MATCHES "${pattern}")
      continue()
    endif()
    list(GET parts 1 os)
    list(GET parts 2 allowed)
    string(REPLACE " " ";" allowed "${allowed}")
    set(rule_found TRUE)
    break()
  endforeach()
  if(NOT rule_found)
    string(APPEND violations "  ${source}: in no layer\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include [<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    string(TOLOWER "${header}" lower)
    if(lower IN_LIST os_headers)
      if(NOT os STREQUAL "os")
        string(APPEND violations "  ${source}: portable code includes <${header}>\n")
      endif()
    elseif(header MATCHES "/(win32|platform)/" AND NOT os STREQUAL "os")
      string(APPEND violations "  ${source}: portable code includes ${header}\n")
    elseif(header STREQUAL "net/listening.h" AND source MATCHES "^src/" AND
           NOT source MATCHES "^src/net/")
      string(APPEND violations "  ${source}: the program includes the tools' listening side\n")
    elseif(header MATCHES "/")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        string(APPEND violations "  ${source}: includes ${header} against the layers\n")
      endif()
    endif()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes that cross the layers the wrong way:\n${violations}")
endif()
