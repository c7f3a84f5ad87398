# Pictures are drawn as SVG in res/art/ and rendered by the build at their exact sizes.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
find_program(MAGICK convert REQUIRED)

set(ZELK_ART_DIR ${PROJECT_BINARY_DIR}/art)
file(MAKE_DIRECTORY ${ZELK_ART_DIR})

# zelk_icon(OUTPUT name.ico SVG file.svg SIZES 16 32 ... [SMALL_SVG small.svg SMALL_SIZES 16 ...]):
# the small sizes, where fine detail blurs, may come from a simpler drawing of their own.
function(zelk_icon)
    cmake_parse_arguments(I "" "OUTPUT;SVG;SMALL_SVG" "SIZES;SMALL_SIZES" ${ARGN})
    set(pngs)
    set(steps)
    foreach(size ${I_SMALL_SIZES} ${I_SIZES})
        set(svg ${I_SVG})
        if(size IN_LIST I_SMALL_SIZES)
            set(svg ${I_SMALL_SVG})
        endif()
        set(png ${ZELK_ART_DIR}/${I_OUTPUT}-${size}.png)
        list(APPEND pngs ${png})
        list(APPEND steps COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
    endforeach()
    add_custom_command(OUTPUT ${ZELK_ART_DIR}/${I_OUTPUT} ${steps}
        COMMAND ${ICOTOOL} -c -o ${ZELK_ART_DIR}/${I_OUTPUT} ${pngs}
        DEPENDS ${I_SVG} ${I_SMALL_SVG} VERBATIM)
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

# zelk_svg(TEMPLATE file.svg.in OUTPUT name.svg [KEY=VALUE ...]): one picture of a family drawn from a
# shared template, its @KEY@ words replaced. The result lands in the art folder for the rules below.
function(zelk_svg)
    cmake_parse_arguments(T "" "TEMPLATE;OUTPUT" "" ${ARGN})
    foreach(pair ${T_UNPARSED_ARGUMENTS})
        string(FIND "${pair}" "=" split)
        string(SUBSTRING "${pair}" 0 ${split} key)
        math(EXPR start "${split} + 1")
        string(SUBSTRING "${pair}" ${start} -1 value)
        set(${key} "${value}")
    endforeach()
    configure_file(${T_TEMPLATE} ${ZELK_ART_DIR}/${T_OUTPUT} @ONLY)
endfunction()

# zelk_bmp(OUTPUT name.bmp SVG file.svg WIDTH w HEIGHT h [KEY colour] [BACKGROUND colour]): a 24-bit
# bitmap. With KEY the picture is colour-keyed: its alpha is cut hard at one half before it is laid on
# the key colour, so that no edge pixel mixes with the key (a pink fringe). Without KEY it is laid on
# BACKGROUND (white unless given).
function(zelk_bmp)
    cmake_parse_arguments(B "" "OUTPUT;SVG;WIDTH;HEIGHT;KEY;BACKGROUND" "" ${ARGN})
    set(png ${ZELK_ART_DIR}/${B_OUTPUT}.png)
    if(B_KEY)
        set(ground -channel A -threshold 50% +channel -background ${B_KEY})
    elseif(B_BACKGROUND)
        set(ground -background ${B_BACKGROUND})
    else()
        set(ground -background white)
    endif()
    add_custom_command(OUTPUT ${ZELK_ART_DIR}/${B_OUTPUT}
        COMMAND ${RSVG_CONVERT} -w ${B_WIDTH} -h ${B_HEIGHT} -o ${png} ${B_SVG}
        COMMAND ${MAGICK} ${png} ${ground} -flatten -alpha off -type TrueColor BMP3:${ZELK_ART_DIR}/${B_OUTPUT}
        DEPENDS ${B_SVG} VERBATIM)
endfunction()

# zelk_cursor(OUTPUT name.cur SVG file.svg SIZE s HOTSPOT_X x HOTSPOT_Y y)
function(zelk_cursor)
    cmake_parse_arguments(C "" "OUTPUT;SVG;SIZE;HOTSPOT_X;HOTSPOT_Y" "" ${ARGN})
    set(png ${ZELK_ART_DIR}/${C_OUTPUT}.png)
    add_custom_command(OUTPUT ${ZELK_ART_DIR}/${C_OUTPUT}
        COMMAND ${RSVG_CONVERT} -w ${C_SIZE} -h ${C_SIZE} -o ${png} ${C_SVG}
        COMMAND ${ICOTOOL} -c --cursor --hotspot-x=${C_HOTSPOT_X} --hotspot-y=${C_HOTSPOT_Y}
                -o ${ZELK_ART_DIR}/${C_OUTPUT} ${png}
        DEPENDS ${C_SVG} VERBATIM)
endfunction()

# zelk_row("cell cell ..." name name ...): the cells of a table row, split at spaces, into variables.
macro(zelk_row row)
    string(REGEX REPLACE " +" ";" _zelk_cells "${row}")
    set(_zelk_index 0)
    foreach(_zelk_name ${ARGN})
        list(GET _zelk_cells ${_zelk_index} ${_zelk_name})
        math(EXPR _zelk_index "${_zelk_index} + 1")
    endforeach()
endmacro()
