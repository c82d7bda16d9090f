# Writes a C++ source holding a text file's bytes:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P embed_text.cmake
# defines `extern const char name[]` (zero-terminated) and `name_size`.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," chars "${bytes}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n  " chars "${chars}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by panels/embed_text.cmake; do not edit.\n"
  "#include <cstddef>\n"
  "extern const char ${SYMBOL}[] = {\n  ${chars}'\\0'};\n"
  "extern const size_t ${SYMBOL}_size = ${size};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
