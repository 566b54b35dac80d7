# The documents of the package: the man pages of the headless tool and of the application, and the
# compressed changelog.
#   cmake -DPAGES=<folder of the pages> -DVERSION=<x.y.z> -DCHANGELOG=<changelog> -DSORTIE=<folder> -P ...
foreach(page numerologie Num2)
  configure_file("${PAGES}/${page}.1.in" "${SORTIE}/${page}.1" @ONLY)
  execute_process(COMMAND gzip -9nf "${SORTIE}/${page}.1" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${page}.1")
  endif()
endforeach()
set(PROJECT_VERSION "${VERSION}")
configure_file("${CHANGELOG}" "${SORTIE}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${SORTIE}/changelog" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip changelog")
endif()
