# Checks the help document Grafopt.pdf against its Markdown source: every
# heading of the source is in the PDF's text (extracted with pdftotext),
# and every picture the source names is in it (listed by pdfimages).
# Usage: cmake -DSOURCE=grafopt_help.md -DPDF=Grafopt.pdf -P check_help_pdf.cmake
foreach(tool pdftotext pdfimages)
  find_program(${tool}_path ${tool} REQUIRED)
endforeach()
execute_process(COMMAND ${pdftotext_path} -enc UTF-8 ${PDF} -
                OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pdftotext cannot read ${PDF}")
endif()
string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
# The typesetting joins f and i (or l) into one ligature glyph (U+FB01, U+FB02).
string(REPLACE "ﬁ" "fi" text "${text}")
string(REPLACE "ﬂ" "fl" text "${text}")

file(STRINGS ${SOURCE} headings REGEX "^#+ ")
list(LENGTH headings count)
if(count LESS 8)
  message(FATAL_ERROR "${SOURCE} has only ${count} headings")
endif()
foreach(heading ${headings})
  string(REGEX REPLACE "^#+ +" "" title "${heading}")
  string(FIND "${text}" "${title}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the section \"${title}\" is not in ${PDF}")
  endif()
endforeach()

file(STRINGS ${SOURCE} pictures REGEX "!\\[[^]]*\\]\\([a-z]+:[0-9]+\\)")
list(LENGTH pictures wanted)
execute_process(COMMAND ${pdfimages_path} -list ${PDF}
                OUTPUT_VARIABLE images RESULT_VARIABLE failed)
string(REGEX MATCHALL "\n +[0-9]+ +[0-9]+ +image" found "${images}")
list(LENGTH found held)
if(failed OR held LESS wanted)
  message(SEND_ERROR "${PDF} holds ${held} pictures, its source names ${wanted}")
endif()
message(STATUS "${PDF}: ${count} sections and ${held} pictures")
