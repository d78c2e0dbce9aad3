# The copies of the pictures that the game draws and their files, as the manifest's module lists them
# (art/pipeline/manifest.py copies): the packer and the page builder both take them from there, so that the two never
# disagree on a copy or its name. Sets <variable> to the list's file, made in the calling directory's build folder.
set(CONTALINO_ART_MODULE ${PROJECT_SOURCE_DIR}/art/pipeline/manifest.py)

function(contalino_art_copies variable)
    set(copies ${CMAKE_CURRENT_BINARY_DIR}/copies.txt)
    add_custom_command(OUTPUT ${copies}
        COMMAND ${Python3_EXECUTABLE} ${CONTALINO_ART_MODULE} --manifest ${CONTALINO_ART_MANIFEST} copies
            --out ${copies}
        DEPENDS ${CONTALINO_ART_MODULE} ${CONTALINO_ART_MANIFEST}
        COMMENT "Listing the pictures' copies"
        VERBATIM)
    set(${variable} ${copies} PARENT_SCOPE)
endfunction()
