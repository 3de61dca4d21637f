# Tests and benchmarks that need a tool beyond what the build itself needs
# are left out where the tool is missing, with a line at configure time that
# names the Debian package bringing it: a plain build on a machine set up
# only to build and run the program still configures, builds and passes.
# CI turns TREMVIK_REQUIRE_ALL_TESTS on, so that there a missing tool stops
# the configuration instead of silently leaving a test out.
option(TREMVIK_REQUIRE_ALL_TESTS
  "Stop the configuration when a tool some test or benchmark needs is missing" OFF)

# tremvik_report_missing(RESULT WHAT MISSING...)
# Sets RESULT to TRUE when MISSING is empty. Otherwise it stops the
# configuration (TREMVIK_REQUIRE_ALL_TESTS) or says that WHAT is left out
# and why, and sets RESULT to FALSE. Each entry of MISSING reads
# "TOOL (Debian package PACKAGE)".
function(tremvik_report_missing result what)
  if(NOT ARGN)
    set(${result} TRUE PARENT_SCOPE)
    return()
  endif()
  list(JOIN ARGN ", " missing)
  if(TREMVIK_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "Missing for ${what}: ${missing}. Install it "
      "(scripts/install-deps test installs everything), or configure with "
      "-DTREMVIK_REQUIRE_ALL_TESTS=OFF to leave out what needs it.")
  endif()
  message(STATUS "Leaving out ${what}: missing ${missing}")
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# tremvik_find_programs(RESULT WHAT PROGRAM PACKAGE [PROGRAM PACKAGE...])
# Looks for each program (its path lands in TREMVIK_TOOL_<PROGRAM>) and sets
# RESULT as tremvik_report_missing does.
function(tremvik_find_programs result what)
  set(missing)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs program package)
    string(MAKE_C_IDENTIFIER "${program}" variable)
    find_program(TREMVIK_TOOL_${variable} ${program})
    if(NOT TREMVIK_TOOL_${variable})
      list(APPEND missing "${program} (Debian package ${package})")
    endif()
  endwhile()
  tremvik_report_missing(found "${what}" ${missing})
  set(${result} ${found} PARENT_SCOPE)
endfunction()
