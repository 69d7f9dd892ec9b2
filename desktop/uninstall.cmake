# SPDX-License-Identifier: GPL-3.0-or-later
# Removes every file the last `cmake --install` of this build wrote (as listed
# in install_manifest.txt, or the MANIFEST given), and the directories of the
# suite left empty. The children's own copies in their data directories are
# theirs and stay.
if(NOT MANIFEST)
  set(MANIFEST install_manifest.txt)
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: no ${MANIFEST} in this build directory")
endif()
file(STRINGS "${MANIFEST}" files)
set(dirs)
foreach(f IN LISTS files)
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
  endif()
  # every directory from the file's up to the suite's own
  get_filename_component(d "${f}" DIRECTORY)
  while(d MATCHES "/(share/playdisk|share/doc/playdisk|lib/playdisk)(/|$)")
    list(APPEND dirs "${d}")
    get_filename_component(d "${d}" DIRECTORY)
  endwhile()
endforeach()
# Empty directories of the suite's own, deepest first.
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING)
foreach(d IN LISTS dirs)
  file(GLOB left "${d}/*" "${d}/.*")
  if(NOT left AND IS_DIRECTORY "${d}")
    file(REMOVE_RECURSE "${d}")
  endif()
endforeach()
