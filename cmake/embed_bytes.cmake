# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P embed_bytes.cmake
# Writes a C++ source defining lwk::embedded::<SYMBOL> as a span over the file's bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT}; do not edit.
#include \"ui/embedded_fonts.h\"

namespace lwk::embedded {
namespace {
alignas(4) const unsigned char data[${size}] = {
${bytes}
};
}  // namespace
const std::span<const unsigned char> ${SYMBOL}{data, ${size}};
}  // namespace lwk::embedded
")
