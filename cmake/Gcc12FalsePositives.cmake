# GCC 12's optimiser reports warnings from inside the standard library that are known to be false:
# string concatenation seen as overlapping copies (-Wrestrict), and vector moves and three-way
# compares seen as out of bounds (-Wstringop-overflow, -Wstringop-overread). They are switched off
# only for the files where they show up, only in optimised builds and only on GCC 12.
if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
        AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
  return()
endif()

function(tessarine_gcc12_quiet target warning)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(file ${ARGN})
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${dir} APPEND PROPERTY COMPILE_OPTIONS
                 $<$<NOT:$<CONFIG:Debug>>:-Wno-${warning}>)
  endforeach()
endfunction()

tessarine_gcc12_quiet(engine restrict engine/services/LocalSavedGames.cpp engine/xml/XmlReader.cpp)
tessarine_gcc12_quiet(tessarine_game restrict src/hud/PanelNewReceptMsg.cpp src/player/StatModText.cpp)
tessarine_gcc12_quiet(engine_tests restrict tests/engine/files/BackedUpFileTest.cpp tests/engine/xml/XmlTextTest.cpp
                      tests/engine/xml/XmlConformanceTest.cpp tests/engine/xml/XmlBindingTest.cpp)
tessarine_gcc12_quiet(engine_tests stringop-overflow tests/engine/audio/AudioTest.cpp)
tessarine_gcc12_quiet(items_tests stringop-overread tests/items/ItemTableTest.cpp)
tessarine_gcc12_quiet(creatures_tests stringop-overread tests/creatures/PetPicturesTest.cpp)
tessarine_gcc12_quiet(player_tests stringop-overread tests/player/GatheringTest.cpp)
tessarine_gcc12_quiet(interop_driver restrict tests/interop/InteropDriver.cpp)
tessarine_gcc12_quiet(ui_frame restrict bench/ui_frame.cpp)
