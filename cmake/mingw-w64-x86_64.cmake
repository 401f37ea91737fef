# Cross-building the Windows programs on Linux with mingw-w64 (Debian's
# g++-mingw-w64-x86-64-posix: the "posix" flavour has the C++ threads the
# writing thread needs). `make windows` passes this file to CMake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOLMET_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOLMET_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOLMET_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DOLMET_MINGW_PREFIX}-windres)

# Libraries and headers come from the cross tree only; programs (the build
# tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DOLMET_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
