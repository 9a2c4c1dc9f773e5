# Cross-builds for 64-bit Windows with Debian's MinGW-w64 and runs what it
# builds under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
# The POSIX thread model: GoogleTest needs std::mutex, which GCC's win32
# thread model leaves out, and Qt needs it too.
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
# The Qt that scripts/build-qt-windows made (the windows-gui preset).
if(VSWR_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VSWR_QT_WINDOWS})
  list(APPEND CMAKE_PREFIX_PATH ${VSWR_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VSWR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VSWR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VSWR_WINE})
endif()
