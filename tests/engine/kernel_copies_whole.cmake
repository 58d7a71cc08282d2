# cmake -DNM=nm -DLIBRARY=libvellacor_engine.a -P kernel_copies_whole.cmake
# Fails where correlation.cc or jacobi.cc has a function out of line that is
# not a level's copy of a kernel or an entry point. Such a helper is
# compiled once, for the build's baseline, and every level's copy calls it:
# the wider levels would run the baseline's code, passing it vectors in
# another calling convention. The kernels' helpers are always_inline so that
# each copy holds its own.
#
# The symbols are read as the compiler mangles them, so that a helper is
# found by what it is, whatever its return type or template arguments (nm -C
# prints a template's return type first): any function in the files'
# anonymous namespace or declared static there, or local to one (a lambda),
# and any weak function outside the standard library (an inline function or
# template of the headers, such as Load and Store). A name's clones and cold
# parts (".isra.0", ".cold") count as the function they come from.
execute_process(COMMAND ${NM} --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${symbols}")
set(anonymous_namespace "_GLOBAL__N_1")
string(LENGTH "${anonymous_namespace}" length)
set(own "^_ZZ?(N[rVKRO]*${length}${anonymous_namespace}|L)")
set(standard_library "^_ZZ?N?[rVKRO]*(St|S[absiod]|9__gnu_cxx)")
set(member "")
set(copies 0)
set(helpers "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.+\\.o):$")
    set(member "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(NOT member MATCHES "^(correlation|jacobi)\\.cc\\.o$"
     OR NOT line MATCHES "^[0-9a-f]+ ([tTwWiI]) ([^.]+)")
    continue()
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  # A level's copy, Kernel_kLevel in the anonymous namespace, no template.
  if(name MATCHES "^_ZN${length}${anonymous_namespace}([0-9]+)")
    set(digits "${CMAKE_MATCH_1}")
    string(LENGTH "_ZN${length}${anonymous_namespace}${digits}" start)
    string(SUBSTRING "${name}" ${start} ${digits} copy)
    math(EXPR after "${start} + ${digits}")
    string(SUBSTRING "${name}" ${after} 1 next)
    if(copy MATCHES "^[A-Za-z]+_k[A-Z][A-Za-z0-9]*$" AND next STREQUAL "E")
      math(EXPR copies "${copies} + 1")
      continue()
    endif()
  endif()
  if(name MATCHES "${own}"
     OR (type MATCHES "[wW]" AND name MATCHES "^_Z" AND NOT name MATCHES "${standard_library}"))
    list(APPEND helpers "${name}")
  endif()
endforeach()
if(copies EQUAL 0)
  message(FATAL_ERROR "No level's copy of a kernel found in ${LIBRARY}")
endif()
if(helpers)
  list(REMOVE_DUPLICATES helpers)
  find_program(CXXFILT c++filt)
  if(CXXFILT)
    execute_process(COMMAND ${CXXFILT} ${helpers} OUTPUT_VARIABLE demangled)
    string(STRIP "${demangled}" demangled)
    string(REPLACE "\n" "\n  " demangled "${demangled}")
  else()
    list(JOIN helpers "\n  " demangled)
  endif()
  message(FATAL_ERROR
          "Kernel helpers compiled out of line (make them always_inline):\n  ${demangled}")
endif()
message(STATUS "${copies} level copies, no helper out of line")
