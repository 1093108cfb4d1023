# The tutorial overlay's pictures (frame, hand, glows, marker), drawn into the build's asset folder
# as "UI/Tutorial/<name>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(TUTORIAL_PICTURE_DIR ${TESSARINE_GENERATED_ASSET_DIR}/UI/Tutorial)
  add_custom_command(
    OUTPUT ${TUTORIAL_PICTURE_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_tutorial_pictures.py --out ${TUTORIAL_PICTURE_DIR}
            --stamp ${TUTORIAL_PICTURE_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_tutorial_pictures.py ${PROJECT_SOURCE_DIR}/tools/pictogram.py
    COMMENT "Drawing the tutorial pictures"
    VERBATIM)
  add_custom_target(tutorial_pictures ALL DEPENDS ${TUTORIAL_PICTURE_DIR}/.stamp)
  add_dependencies(tessarine_game tutorial_pictures)
else()
  message(WARNING "python3 not found: the tutorial pictures are not drawn")
endif()
