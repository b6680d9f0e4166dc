# ks_stage_link(<link> <file>): <link> becomes a symbolic link to <file>, its directories real ones.
function(ks_stage_link link file)
    if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} current)
        if(current STREQUAL file)
            return()
        endif()
    endif()
    get_filename_component(dir ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${file} ${link} SYMBOLIC)
endfunction()

# ks_stage_files(<stage> <root> <files...>): <stage>/<path of each file under root> becomes a link to
# that file, and links of files no longer listed go. A compiler looks a quoted include up beside the
# including file as named, so a file compiled or included through the stage reaches only what the
# stage holds: "../X/Y.h" stays inside the stage, where a link to a directory would lead its ".."
# back into the source tree.
function(ks_stage_files stage root)
    set(wanted "")
    foreach(file ${ARGN})
        file(RELATIVE_PATH rel ${root} ${file})
        list(APPEND wanted ${stage}/${rel})
        ks_stage_link(${stage}/${rel} ${file})
    endforeach()
    file(GLOB_RECURSE present LIST_DIRECTORIES false ${stage}/*)
    if(wanted)
        list(REMOVE_ITEM present ${wanted})
    endif()
    if(present)
        file(REMOVE ${present})
    endif()
endfunction()
