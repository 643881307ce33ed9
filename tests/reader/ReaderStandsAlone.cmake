# cmake -DREADER_DIR=<src/reader> -P ReaderStandsAlone.cmake
# The reader child's code parses the downloaded bytes and runs alone in its sandbox: it includes
# nothing of the program's folders and no Qt header, so that the dependency runs one way only.
file(GLOB sources ${READER_DIR}/*.h ${READER_DIR}/*.cpp)
set(found "")
foreach(source ${sources})
    file(STRINGS ${source} includes
         REGEX "^#include +(<Q|\"(common|store|widgets|ticket|sync|recent|stats|browser|printing|settings|checker|wheel|shell)/)")
    foreach(line ${includes})
        list(APPEND found "${source}: ${line}")
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "the reader includes what it must not:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} reader files include nothing of the program")
