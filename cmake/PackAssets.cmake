# cmake -DASSET_DIR=<assets folder> -DARCHIVE=<output> -P PackAssets.cmake
#
# Writes one archive of every file under ASSET_DIR: a text index, then the
# files' bytes one after the other in the index's order.
#   QUADREL-ASSETS 1\n
#   <count>\n
#   <size> <path>\n      (count lines, paths relative to ASSET_DIR, sorted bytewise)
#   <data>
# Files and folders whose names begin with "." are left out. The same folder
# always gives the same bytes: no dates, no build paths.
cmake_minimum_required(VERSION 3.25)
if(NOT ASSET_DIR OR NOT ARCHIVE)
  message(FATAL_ERROR "PackAssets: ASSET_DIR and ARCHIVE must be given")
endif()

set(files)
if(IS_DIRECTORY ${ASSET_DIR})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
endif()
list(SORT files COMPARE STRING CASE SENSITIVE)

set(index "")
set(count 0)
set(paths)
foreach(f IN LISTS files)
  if(f MATCHES "(^|/)\\.")
    continue()
  endif()
  if(f MATCHES "[\n\r\\\\]" OR NOT EXISTS "${ASSET_DIR}/${f}")
    message(FATAL_ERROR "PackAssets: cannot pack the oddly named file '${f}'")
  endif()
  file(SIZE "${ASSET_DIR}/${f}" size)
  string(APPEND index "${size} ${f}\n")
  math(EXPR count "${count} + 1")
  list(APPEND paths "${ASSET_DIR}/${f}")
endforeach()

get_filename_component(out_dir ${ARCHIVE} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(WRITE ${ARCHIVE}.index "QUADREL-ASSETS 1\n${count}\n${index}")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${ARCHIVE}.index ${paths}
                OUTPUT_FILE ${ARCHIVE}.tmp RESULT_VARIABLE rc)
file(REMOVE ${ARCHIVE}.index)
if(NOT rc EQUAL 0)
  file(REMOVE ${ARCHIVE}.tmp)
  message(FATAL_ERROR "PackAssets: concatenating the assets failed (${rc})")
endif()
file(RENAME ${ARCHIVE}.tmp ${ARCHIVE})
message(STATUS "PackAssets: ${count} files")
