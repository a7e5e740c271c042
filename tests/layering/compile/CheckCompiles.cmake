# Compiles each source of GOOD (must compile) and of BAD (must be refused with an error naming
# PageName), syntax only, with the compiler and include path given.
separate_arguments(good_sources UNIX_COMMAND "${GOOD}")
separate_arguments(bad_sources UNIX_COMMAND "${BAD}")
separate_arguments(include_flags UNIX_COMMAND "${INCLUDES}")
foreach(source ${good_sources})
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${include_flags} ${source}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not compile:\n${errors}")
  endif()
endforeach()
foreach(source ${bad_sources})
  execute_process(COMMAND ${CXX} -std=c++17 -fsyntax-only ${include_flags} ${source}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0)
    message(FATAL_ERROR "${source} compiles, but a page name given as text must not")
  endif()
  if(NOT errors MATCHES "PageName")
    message(FATAL_ERROR "${source} fails for another reason than the page name:\n${errors}")
  endif()
  message(STATUS "${source} is refused as it should be")
endforeach()
