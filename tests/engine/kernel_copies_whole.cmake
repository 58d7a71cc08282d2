# cmake -DNM=nm -DLIBRARY=libvellacor_engine.a -P kernel_copies_whole.cmake
# Fails where a function of the kernels' own (one in an anonymous namespace
# of correlation.cc or jacobi.cc) is compiled out of line but is not a
# level's copy of a kernel. Such a helper is compiled once, for the build's
# baseline, and every level's copy calls it: the wider levels would run the
# baseline's code, passing it vectors in another calling convention. The
# kernels' helpers are always_inline so that each copy holds its own.
execute_process(COMMAND ${NM} -C --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${symbols}")
set(member "")
set(copies 0)
set(helpers "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.+\\.o):$")
    set(member "${CMAKE_MATCH_1}")
  elseif(member MATCHES "^(correlation|jacobi)\\.cc\\.o$"
         AND line MATCHES "^[0-9a-f]+ [tT] \\(anonymous namespace\\)::(.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^[A-Za-z]+_k[A-Za-z0-9]+\\(")
      math(EXPR copies "${copies} + 1")
    else()
      string(APPEND helpers "\n  ${member}: ${name}")
    endif()
  endif()
endforeach()
if(copies EQUAL 0)
  message(FATAL_ERROR "No level's copy of a kernel found in ${LIBRARY}")
endif()
if(NOT helpers STREQUAL "")
  message(FATAL_ERROR "Kernel helpers compiled out of line (make them always_inline):${helpers}")
endif()
message(STATUS "${copies} level copies, no helper out of line")
