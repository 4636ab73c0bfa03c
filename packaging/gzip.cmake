# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DIN=FILE -DOUT=FILE.gz -P gzip.cmake, or include() it for
# mte_gzip(): compressed as Debian ships documents, to the full and without
# the file's time and name, so that a rebuild gives the same bytes.
function(mte_gzip in out)
  execute_process(COMMAND gzip -9nc "${in}" OUTPUT_FILE "${out}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${out}")
    message(FATAL_ERROR "gzip could not compress ${in}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  mte_gzip("${IN}" "${OUT}")
endif()
