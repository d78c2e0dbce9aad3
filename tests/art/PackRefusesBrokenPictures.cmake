# The packer stops the build with a message naming the picture when a generated picture is broken or missing, or
# keyed yet partly transparent; it packs each pixel in the byte order it is asked for, at the manifest's scales. The
# pictures' names and sizes come from the manifest.
# The copies it packs are those the manifest module lists for the manifest, and they must be the ones the scene draws.
#     cmake -DPACK=<picture_pack> -DPYTHON=<python3> -DMODULE=<manifest.py> -DMANIFEST=<pictures.json>
#           -DPICTURES=<generated folder> -DWORK=<scratch> -P ...
function(pack manifest_file order)
    execute_process(
        COMMAND ${PYTHON} ${MODULE} --manifest ${manifest_file} copies --out ${WORK}/copies.txt
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${PACK} ${manifest_file} ${WORK}/copies.txt ${WORK}/pictures ${order}
                ${WORK}/pixels-${order}.bin ${WORK}/table-${order}.cpp
        RESULT_VARIABLE status ERROR_VARIABLE message)
    set(status "${status}" PARENT_SCOPE)
    set(message "${message}" PARENT_SCOPE)
endfunction()

function(expect_refusal what expected_words)
    set(manifest_file ${MANIFEST})
    set(order LITTLE_ENDIAN)
    cmake_parse_arguments(PARSE_ARGV 2 with "" "MANIFEST;ORDER" "")
    if(with_MANIFEST)
        set(manifest_file ${with_MANIFEST})
    endif()
    if(with_ORDER)
        set(order ${with_ORDER})
    endif()
    pack(${manifest_file} ${order})
    if(status EQUAL 0)
        message(FATAL_ERROR "${what}: the packer accepted it")
    endif()
    foreach(word IN LISTS expected_words)
        string(FIND "${message}" "${word}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${what}: the message does not say \"${word}\": ${message}")
        endif()
    endforeach()
    message(STATUS "${what}: ${message}")
endfunction()

# Facts of the manifest: a picture's first shown size as "<width>x<height>", and the name of the picture with a key.
file(READ ${MANIFEST} manifest)
string(JSON picture_count LENGTH "${manifest}" pictures)
math(EXPR last_picture "${picture_count} - 1")
function(manifest_entry name entry_variable)
    foreach(index RANGE ${last_picture})
        string(JSON entry GET "${manifest}" pictures ${index})
        string(JSON found GET "${entry}" name)
        if(found STREQUAL name)
            set(${entry_variable} "${entry}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${name} is not in ${MANIFEST}")
endfunction()
function(first_shown name size_variable)
    manifest_entry(${name} entry)
    string(JSON width GET "${entry}" shown 0 0)
    string(JSON height GET "${entry}" shown 0 1)
    set(${size_variable} "${width}x${height}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(COPY ${PICTURES}/ DESTINATION ${WORK}/pictures)
foreach(order LITTLE_ENDIAN BIG_ENDIAN)
    pack(${MANIFEST} ${order})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the packer refused the pictures as they are, packing ${order}: ${message}")
    endif()
endforeach()

# The same pixels either way, each 32-bit word's bytes reversed: a stretch from the middle, where pictures lie.
file(SIZE ${WORK}/pixels-LITTLE_ENDIAN.bin little_size)
math(EXPR middle "${little_size} / 8 * 4")
set(stretch 64)
file(READ ${WORK}/pixels-LITTLE_ENDIAN.bin little OFFSET ${middle} LIMIT ${stretch} HEX)
file(READ ${WORK}/pixels-BIG_ENDIAN.bin big OFFSET ${middle} LIMIT ${stretch} HEX)
string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" little_reversed "${little}")
if(NOT big STREQUAL little_reversed OR big STREQUAL little)
    message(FATAL_ERROR "big-endian pixels are not the little-endian ones reversed word by word:\n${little}\n${big}")
endif()
file(SIZE ${WORK}/pixels-BIG_ENDIAN.bin big_size)
if(NOT little_size EQUAL big_size)
    message(FATAL_ERROR "the two byte orders give ${little_size} and ${big_size} bytes")
endif()
file(STRINGS ${WORK}/table-BIG_ENDIAN.cpp big_check REGEX "static_assert")
if(NOT big_check MATCHES "std::endian::big")
    message(FATAL_ERROR "the big-endian table does not insist on a big-endian machine: ${big_check}")
endif()

expect_refusal("an unknown byte order" "byte order;MIDDLE_ENDIAN" ORDER MIDDLE_ENDIAN)

# The scales come from the manifest: one more asks for copies that art/generate never made.
string(JSON scale_count LENGTH "${manifest}" scales)
math(EXPR last_scale "${scale_count} - 1")
string(JSON largest_scale GET "${manifest}" scales ${last_scale})
math(EXPR extra_scale "${largest_scale} + 1")
string(JSON one_more_scale SET "${manifest}" scales ${scale_count} ${extra_scale})
file(WRITE ${WORK}/one_more_scale.json "${one_more_scale}")
expect_refusal("a scale with no pictures" "missing;/${extra_scale}x/" MANIFEST ${WORK}/one_more_scale.json)

# The manifest's shown sizes must be those at which the scene shows each picture: none missing, none extra.
function(index_of name index_variable)
    foreach(index RANGE ${last_picture})
        string(JSON found GET "${manifest}" pictures ${index} name)
        if(found STREQUAL name)
            set(${index_variable} ${index} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
index_of(pronto pronto_index)
string(JSON unshown SET "${manifest}" pictures ${pronto_index} shown "[]")
file(WRITE ${WORK}/unshown.json "${unshown}")
expect_refusal("a picture listed only at a size nothing shows" "pronto;nothing in the scene shows"
               MANIFEST ${WORK}/unshown.json)
index_of(predatore_diagonale hunter_index)
string(JSON one_size_short REMOVE "${manifest}" pictures ${hunter_index} shown 1)
file(WRITE ${WORK}/one_size_short.json "${one_size_short}")
expect_refusal("a size the scene shows that the manifest lacks" "predatore_diagonale;missing from the manifest"
               MANIFEST ${WORK}/one_size_short.json)

first_shown(pronto pronto_size)
file(WRITE ${WORK}/pictures/1x/pronto@${pronto_size}.png "not a picture")
expect_refusal("a picture that cannot be decoded" "pronto;cannot be decoded")
file(COPY ${PICTURES}/1x/pronto@${pronto_size}.png DESTINATION ${WORK}/pictures/1x)

first_shown(nanna nanna_size)
file(REMOVE ${WORK}/pictures/2x/nanna@${nanna_size}.png)
expect_refusal("a missing picture" "nanna;missing")
file(COPY ${PICTURES}/2x/nanna@${nanna_size}.png DESTINATION ${WORK}/pictures/2x)

# The cursor is keyed and square; the icon of its size, with its soft edges, put in its place is a keyed picture
# with partly transparent pixels.
manifest_entry(manina cursor)
string(JSON cursor_side GET "${cursor}" size 0)
manifest_entry(icona icon)
string(JSON icon_sizes GET "${icon}" icon_sizes)
if(NOT icon_sizes MATCHES "(^|[^0-9])${cursor_side}([^0-9]|$)")
    message(FATAL_ERROR "no icon of the cursor's size ${cursor_side} to stand in for it")
endif()
file(COPY_FILE ${PICTURES}/icona/${cursor_side}.png ${WORK}/pictures/1x/manina.png)
expect_refusal("a keyed picture with a partly transparent pixel" "manina;partly transparent")
file(REMOVE_RECURSE ${WORK})
