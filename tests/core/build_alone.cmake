# Configures and builds the core from its own folder into BINARY, with the compiler COMPILER and
# the generator GENERATOR, and nothing of the top level; fails with the build's output.
file(REMOVE_RECURSE ${BINARY})
foreach(step configure build)
  if(step STREQUAL configure)
    set(command ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER})
  else()
    set(command ${CMAKE_COMMAND} --build ${BINARY} --parallel)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "the core alone does not ${step}:\n${output}")
  endif()
endforeach()
