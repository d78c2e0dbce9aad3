# A layer's headers as its users include them ("scene/Scene.h"): each target offers its own layer's folder and no
# other, through forwarding headers in the build tree, so that a layer cannot reach one it does not link.
#
#     contalino_layer_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <layer>...)
#
# Each layer is a folder of the source tree. A forwarding header whose header is gone from the folder is removed, so
# that nothing can go on including a header that no longer exists.
function(contalino_layer_headers target scope)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    foreach(layer IN LISTS ARGN)
        file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${layer}/*.h)
        file(GLOB forwarded RELATIVE ${root} ${root}/${layer}/*.h)
        foreach(stale IN LISTS forwarded)
            if(NOT stale IN_LIST headers)
                file(REMOVE ${root}/${stale})
            endif()
        endforeach()
        foreach(header IN LISTS headers)
            file(CONFIGURE OUTPUT ${root}/${header} CONTENT "#include \"${PROJECT_SOURCE_DIR}/${header}\"\n")
        endforeach()
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()
