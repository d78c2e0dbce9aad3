# The packer stops the build with a message naming the picture when a generated picture is broken or missing, or
# keyed yet partly transparent. The pictures' names and sizes come from the manifest.
#     cmake -DPACK=<picture_pack> -DMANIFEST=<pictures.json> -DPICTURES=<generated folder> -DWORK=<scratch> -P ...
function(expect_refusal what expected_words)
    execute_process(
        COMMAND ${PACK} ${MANIFEST} ${WORK}/pictures ${WORK}/pixels.bin ${WORK}/table.cpp
        RESULT_VARIABLE status ERROR_VARIABLE message)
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
execute_process(COMMAND ${PACK} ${MANIFEST} ${WORK}/pictures ${WORK}/pixels.bin ${WORK}/table.cpp
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the packer refused the pictures as they are")
endif()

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
