# Cross-building for Windows with Debian's MinGW-w64. Included by the two
# per-architecture toolchain files, which set TREMVIK_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TREMVIK_MINGW_PROCESSOR})

# The posix thread model: GoogleTest needs std::mutex, which the win32 model
# of GCC 12 lacks. With -static its winpthread is linked in, no DLL follows.
set(CMAKE_C_COMPILER ${TREMVIK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TREMVIK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TREMVIK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TREMVIK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with nothing beside it: the C and C++ runtimes are linked in, so a
# user copies a single file.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# What users copy carries no symbols: the debugging sections of the static
# runtime alone would more than double the file.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
