# WebAssembly with Debian's emscripten. Every program this build makes other
# than the page's module (the tests, the page generator, the scenario player)
# runs under Node as the cross-compiling emulator, which emscripten's own
# platform file sets.
find_program(TREMVIK_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${TREMVIK_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE TREMVIK_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${TREMVIK_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# No exception runtime: the sheet returns what a calculation came to, and
# nothing in the page's module throws. A test's own throw (a scenario naming
# no control) aborts the test, which fails it all the same.
# Linking with optimisation runs emscripten's JavaScript optimiser, which
# needs the acorn parser; a Node that is not Debian's does not look in the
# folder Debian installs Node modules into, so the linker is told where.
find_path(TREMVIK_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TREMVIK_NODE_MODULES)
  message(FATAL_ERROR "The acorn parser for Node is missing (Debian package node-acorn)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TREMVIK_NODE_MODULES})

# emscripten's platform looks for headers in its own system root only; the
# core's decimal reader is the host's, header-only, and the core sees its one
# folder and no other host header.
find_path(TREMVIK_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h PATHS /usr/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
