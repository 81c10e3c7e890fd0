# SPDX-License-Identifier: GPL-3.0-or-later
# The Python the build runs its generators with: the system's, with fontTools (Debian:
# python3-fonttools), which cuts the font subsets of the program folder
# (tools/font_subsets), and Unicode's character data (Debian: unicode-data), from which the
# table of CJK radicals the printed PDF files are mended with is made (tools/radical_table).
# Both are required: without the subsets the programs draw every text from the whole
# installed faces.
set(SUITE_PYTHON "")
foreach(candidate /usr/bin/python3 python3)
  find_program(_suite_python NAMES ${candidate} NO_CACHE)
  if(_suite_python)
    execute_process(COMMAND ${_suite_python} -c "import fontTools.subset"
                    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
    if(NOT no_fonttools)
      set(SUITE_PYTHON ${_suite_python})
      break()
    endif()
  endif()
  unset(_suite_python)
endforeach()
if(NOT SUITE_PYTHON)
  message(FATAL_ERROR "Python's fontTools is missing: install the Debian package python3-fonttools "
                      "(scripts/install-deps.sh installs every package the build needs). "
                      "The build cuts the font subsets of the program folder with it.")
endif()

set(SUITE_UNICODE_DATA /usr/share/unicode)
foreach(file UnicodeData.txt EquivalentUnifiedIdeograph.txt Blocks.txt)
  if(NOT EXISTS ${SUITE_UNICODE_DATA}/${file})
    message(FATAL_ERROR "Unicode's character data is missing (${SUITE_UNICODE_DATA}/${file}): install the "
                        "Debian package unicode-data (scripts/install-deps.sh installs every package the build needs).")
  endif()
endforeach()
