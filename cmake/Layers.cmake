# cmake -DROOT=<source dir> -P cmake/Layers.cmake: fails on an include that runs against the
# layer order. The engine never includes game/; inside game/ a folder includes only itself and
# the folders below it.

cmake_minimum_required(VERSION 3.25)

# game/ folders, lowest first.
set(order common levels menu services dive profile)

# Includes that may still run upwards, each "file -> header"; none is left.
set(known)

function(layer_of path out)
  string(REGEX MATCH "^game/([^/]+)/" m "${path}")
  list(FIND order "${CMAKE_MATCH_1}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(problems)
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp
  ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
foreach(file ${sources})
  file(STRINGS ${ROOT}/${file} lines REGEX "^#include \"game/")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    set(edge "${file} -> ${header}")
    if(file MATCHES "^engine/")
      list(APPEND problems "${edge}: the engine includes the game")
      continue()
    endif()
    layer_of(${file} from)
    layer_of(${header} to)
    if(from EQUAL -1)
      list(APPEND problems "${edge}: ${file} is in no layer")
    elseif(to GREATER from)
      if(edge IN_LIST known)
        list(REMOVE_ITEM known "${edge}")
      else()
        list(GET order ${to} upper)
        list(APPEND problems "${edge}: includes upwards, into ${upper}")
      endif()
    endif()
  endforeach()
endforeach()
foreach(edge ${known})
  list(APPEND problems "${edge}: gone, take it off the known list")
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  list(JOIN order ", " names)
  message(FATAL_ERROR "game layers (${names}, lowest first):\n  ${text}")
endif()
