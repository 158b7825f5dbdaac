# Cross build for 64-bit Windows with MinGW-w64 (POSIX thread model, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Links by LLVM's lld where it is installed: about twenty times faster than
# binutils' ld, which links each test program in about five seconds.
find_program(QX_LD_LLD ld.lld)
if(QX_LD_LLD)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -B${CMAKE_CURRENT_LIST_DIR}/mingw-lld/")
endif()
# Archives by LLVM's llvm-ar where it is installed: binutils' ar indexes the
# symbols of a test library's thousands of sections in seconds (GoogleTest's
# in about three), llvm-ar in a tenth of a second. Both linkers read its
# archives.
find_program(QX_LLVM_AR llvm-ar)
find_program(QX_LLVM_RANLIB llvm-ranlib)
if(QX_LLVM_AR AND QX_LLVM_RANLIB)
  set(CMAKE_AR ${QX_LLVM_AR} CACHE FILEPATH "Archiver")
  set(CMAKE_RANLIB ${QX_LLVM_RANLIB} CACHE FILEPATH "Archive indexer")
endif()
# Each section of a program starts on a page of its file, as in Wine's own
# DLLs: Wine then maps the sections, where at the linker's default of 512 it
# reads the whole program into memory at every start.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--file-alignment=4096")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test programs run under Wine, in a private prefix inside the build folder
# (or its copy for their lane: cmake/wine_tests.cmake).
set(QX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh;--prefix;${QX_WINE_PREFIX};--lanes)
