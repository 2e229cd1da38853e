# Makes a C++ header of a text file: the constant NAME holds the file's text
# as a raw string literal. Run as a build step, so that a change to the text
# file rebuilds what includes the header:
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<identifier> -P EmbedText.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the end of the raw string: )embedded\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} by EmbedText.cmake; do not edit.\n"
  "static const char* const ${NAME} = R\"embedded(${text})embedded\";\n")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.tmp")
