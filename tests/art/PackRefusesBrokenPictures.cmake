# The packer stops the build with a message naming the picture when a generated picture is broken or missing.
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

file(REMOVE_RECURSE ${WORK})
file(COPY ${PICTURES}/ DESTINATION ${WORK}/pictures)
execute_process(COMMAND ${PACK} ${MANIFEST} ${WORK}/pictures ${WORK}/pixels.bin ${WORK}/table.cpp
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the packer refused the pictures as they are")
endif()

file(WRITE ${WORK}/pictures/1x/pronto@61x140.png "not a picture")
expect_refusal("a picture that cannot be decoded" "pronto;cannot be decoded")

file(COPY ${PICTURES}/1x/pronto@61x140.png DESTINATION ${WORK}/pictures/1x)
file(REMOVE ${WORK}/pictures/2x/nanna@185x59.png)
expect_refusal("a missing picture" "nanna;missing")
file(REMOVE_RECURSE ${WORK})
