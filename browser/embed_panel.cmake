# Turns the 4,000-byte panel image into a C++ source that defines PanelTemplate.
# Usage: cmake -DINPUT=panel.bin -DOUTPUT=panel_image.cpp -P embed_panel.cmake
file(SIZE ${INPUT} image_bytes)
if(NOT image_bytes EQUAL 4000)
    message(FATAL_ERROR "${INPUT} holds ${image_bytes} bytes; a panel image is 4000")
endif()
file(READ ${INPUT} image_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," image_bytes_listed "${image_hex}")
# One row of the screen (80 cells, 160 bytes) to a line.
string(REGEX REPLACE "((0x..,){160})" "\\1\n    " image_rows "${image_bytes_listed}")
file(WRITE ${OUTPUT}
"// Generated from browser/panel.bin when the program is built; do not edit.
#include \"browser/panel.h\"

unsigned char PanelTemplate[frame_bytes] = {
    ${image_rows}
};
")
