# 32-bit Windows (Windows 7 machines are still in use), with Debian's MinGW-w64.
set(TREMVIK_MINGW_TRIPLET i686-w64-mingw32)
set(TREMVIK_MINGW_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
