# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads, for
# std::thread and std::mutex). The C++ runtime is linked in statically, so
# the program needs only the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CABLEDRAW_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CABLEDRAW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CABLEDRAW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CABLEDRAW_MINGW_TRIPLE}-windres)
# What the package's cabledraw.exe is stripped with.
set(CMAKE_STRIP ${CABLEDRAW_MINGW_TRIPLE}-strip)

set(CMAKE_FIND_ROOT_PATH /usr/${CABLEDRAW_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs (and gtest's discovery) run under Wine on the build machine.
find_program(CABLEDRAW_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CABLEDRAW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CABLEDRAW_WINE})
endif()
