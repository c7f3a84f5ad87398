# Pictures are drawn as SVG in res/art/ and rendered by the build at their exact sizes.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
find_program(MAGICK convert REQUIRED)

set(ZELK_ART_DIR ${PROJECT_BINARY_DIR}/art)
file(MAKE_DIRECTORY ${ZELK_ART_DIR})

# zelk_icon(OUTPUT name.ico SVG file.svg SIZES 16 32 ...)
function(zelk_icon)
    cmake_parse_arguments(I "" "OUTPUT;SVG" "SIZES" ${ARGN})
    set(pngs)
    set(steps)
    foreach(size ${I_SIZES})
        set(png ${ZELK_ART_DIR}/${I_OUTPUT}-${size}.png)
        list(APPEND pngs ${png})
        list(APPEND steps COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${I_SVG})
    endforeach()
    add_custom_command(OUTPUT ${ZELK_ART_DIR}/${I_OUTPUT} ${steps}
        COMMAND ${ICOTOOL} -c -o ${ZELK_ART_DIR}/${I_OUTPUT} ${pngs}
        DEPENDS ${I_SVG} VERBATIM)
endfunction()

# zelk_png(OUTPUT name.png SVG file.svg WIDTH w HEIGHT h)
function(zelk_png)
    cmake_parse_arguments(P "" "OUTPUT;SVG;WIDTH;HEIGHT" "" ${ARGN})
    add_custom_command(OUTPUT ${ZELK_ART_DIR}/${P_OUTPUT}
        COMMAND ${RSVG_CONVERT} -w ${P_WIDTH} -h ${P_HEIGHT} -o ${ZELK_ART_DIR}/${P_OUTPUT} ${P_SVG}
        DEPENDS ${P_SVG} VERBATIM)
endfunction()

# zelk_silence(OUTPUT name.wav CHANNELS n RATE hz BITS b FRAMES f MASK m): a WAVE file of silence.
function(zelk_silence)
    cmake_parse_arguments(S "" "OUTPUT;CHANNELS;RATE;BITS;FRAMES;MASK" "" ${ARGN})
    set(script ${PROJECT_SOURCE_DIR}/res/art/silence.sh)
    add_custom_command(OUTPUT ${ZELK_ART_DIR}/${S_OUTPUT}
        COMMAND sh ${script} ${ZELK_ART_DIR}/${S_OUTPUT} ${S_CHANNELS} ${S_RATE} ${S_BITS} ${S_FRAMES} ${S_MASK}
        DEPENDS ${script} VERBATIM)
endfunction()
