# Fails when a file of game folder FOLDER (every .h and .cpp under DIR, minus the subfolders in
# EXCLUDE) includes a game folder outside ALLOWED, a file of no folder in FOLDERS, anything but the
# game's and the engine's headers by their path from the source root (a relative path, tools/ or
# tests/, an absolute path, a path that climbs with "..", a macro), or a library header (SDL, GL,
# Bullet, SQLite and LZF reach the game only through engine/). The folder's staged tree stops most
# of these in the compiler too; this names them in the table's words, and stops what no stage can:
# a folder its row reaches through another but does not name, the climbs and the absolute paths.
# Run at build time for each folder, before its files compile (lists comma-separated):
# cmake -DFOLDER=game/<X> -DALLOWED=<game/A,...> -DFOLDERS=<every game folder> -DDIR=<folder>
#       [-DEXCLUDE=<subfolders>] -P CheckGameIncludes.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" folders "${FOLDERS}")
string(REPLACE "," ";" exclude "${EXCLUDE}")
file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
foreach(sub ${exclude})
    list(FILTER files EXCLUDE REGEX "^${sub}/")
endforeach()
set(library_header "^(SDL2?[/_.]|SDL\\.h|GL/|GLES|epoxy/|bullet/|Bullet|bt[A-Z]|LinearMath/|sqlite3|lzf|liblzf/)")
set(faults "")
foreach(file ${files})
    # A directive may follow a comment that closes on its line, and may open with the digraph.
    file(STRINGS ${file} lines REGEX "^(.*\\*/)?[ \t]*(#|%:)[ \t]*include")
    file(RELATIVE_PATH rel ${DIR} ${file})
    set(where "  ${FOLDER}/${rel}")
    foreach(line ${lines})
        if(NOT line MATCHES "(#|%:)[ \t]*include(_next)?[ \t]*([\"<])([^\">]*)[\">]")
            string(APPEND faults "${where}: an include through a macro, which no check can follow (${line})\n")
            continue()
        endif()
        set(quoted ${CMAKE_MATCH_3})
        set(target ${CMAKE_MATCH_4})
        if(target MATCHES "^/" OR target MATCHES "(^|/)\\.\\.(/|$)")
            string(APPEND faults "${where}: ${target} climbs out of the game's paths; include by the path from the source root (${line})\n")
        elseif(target MATCHES "${library_header}")
            string(APPEND faults "${where}: a library header, which the game reaches only through engine/ (${line})\n")
        elseif(target MATCHES "^game/")
            # The longest folder that holds the included file.
            set(owner "")
            foreach(folder ${folders})
                string(LENGTH "${folder}" length)
                string(LENGTH "${owner}" owner_length)
                if(target MATCHES "^${folder}/" AND length GREATER owner_length)
                    set(owner ${folder})
                endif()
            endforeach()
            if(owner STREQUAL "")
                string(APPEND faults "${where}: ${target} is in no folder of the table (${line})\n")
            elseif(NOT owner STREQUAL FOLDER AND NOT owner IN_LIST allowed)
                string(APPEND faults "${where}: ${owner} is not in its row (${line})\n")
            endif()
        elseif((quoted STREQUAL "\"" AND NOT target MATCHES "^engine/") OR target MATCHES "^(app|bench|tests|tools)/")
            string(APPEND faults "${where}: ${target} is neither game/ nor engine/; include by the path from the source root (${line})\n")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "${FOLDER} includes what docs/modules.md does not allow:\n${faults}")
endif()
