# The symbol half of a game row's link check. The row libraries carry the rows they name as PUBLIC
# links, so a link alone also finds a symbol of a row its row only reaches through another; this
# holds each check to the rows it names.
# - MODE=defined: writes to OUT the row ROW and the global symbols the objects listed in OBJECTS
#   (one path a line) define, one a line.
# - MODE=check: fails when an object listed in OBJECTS uses a symbol that it, and the rows whose
#   defined lists are given in NAMED (comma-separated), do not define but another game row does
#   (every *.defined in GAME), naming the object, the symbol and the row it stands in. Removes
#   PROGRAM (the link check's program) on failure, so that the next build checks again.
# cmake -DMODE=defined -DNM=<nm> -DOBJECTS=<file> -DROW=<game/X> -DOUT=<file> -P CheckGameLinks.cmake
# cmake -DMODE=check -DNM=<nm> [-DCXXFILT=<c++filt>] -DOBJECTS=<file> -DNAMED=<files> -DGAME=<folder>
#       -DROW=<game/X> -DPROGRAM=<file> -P CheckGameLinks.cmake
cmake_minimum_required(VERSION 3.20)
file(STRINGS ${OBJECTS} objects)

# nm's portable format: "<name> <type> [<value> <size>]", and "<file>:" before each object's.
# `type` is D for defined (any type letter but U), U for undefined.
function(read_symbols out type)
    execute_process(COMMAND ${NM} -g -P ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "nm failed: ${error}")
    endif()
    if(type STREQUAL "U")
        set(letters "U")
    else()
        set(letters "A-TV-Za-tv-z")
    endif()
    string(REGEX MATCHALL "(^|\n)[^ \n]+ [${letters}]" symbols "${text}")
    list(TRANSFORM symbols REPLACE "^\n?([^ ]+) .$" "\\1")
    set(${out} ${symbols} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "defined")
    set(defined "")
    if(objects)
        read_symbols(defined D ${objects})
    endif()
    list(JOIN defined "\n" text)
    file(WRITE ${OUT} "${ROW}\n${text}\n")
    return()
endif()

# Each symbol this row and the rows it names define, and the row of every other game symbol.
string(REPLACE "," ";" named "${NAMED}")
read_symbols(own D ${objects})
foreach(symbol ${own})
    set("allowed.${symbol}" 1)
endforeach()
foreach(list ${named})
    file(STRINGS ${list} symbols)
    list(POP_FRONT symbols)
    foreach(symbol ${symbols})
        set("allowed.${symbol}" 1)
    endforeach()
endforeach()
file(GLOB lists ${GAME}/*.defined)
foreach(list ${lists})
    file(STRINGS ${list} symbols)
    list(POP_FRONT symbols row)
    foreach(symbol ${symbols})
        set("owner.${symbol}" ${row})
    endforeach()
endforeach()

set(faults "")
foreach(object ${objects})
    read_symbols(used U ${object})
    foreach(symbol ${used})
        if(NOT DEFINED "allowed.${symbol}" AND DEFINED "owner.${symbol}")
            set(shown ${symbol})
            if(CXXFILT)
                execute_process(COMMAND ${CXXFILT} ${symbol} OUTPUT_VARIABLE shown OUTPUT_STRIP_TRAILING_WHITESPACE)
            endif()
            get_filename_component(name ${object} NAME)
            string(APPEND faults "  ${name}: uses ${shown}, of ${owner.${symbol}}\n")
        endif()
    endforeach()
endforeach()
if(faults)
    file(REMOVE ${PROGRAM})
    message(FATAL_ERROR "${ROW} uses the code of a row its row in docs/modules.md does not name:\n${faults}")
endif()
