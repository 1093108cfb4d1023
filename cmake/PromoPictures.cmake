# The main menu's promotion pictures, drawn into the build's asset folder as "UI/Promo/<name>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(PROMO_PICTURE_DIR ${TESSARINE_GENERATED_ASSET_DIR}/UI/Promo)
  add_custom_command(
    OUTPUT ${PROMO_PICTURE_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_promo_pictures.py --out ${PROMO_PICTURE_DIR}
            --stamp ${PROMO_PICTURE_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_promo_pictures.py ${PROJECT_SOURCE_DIR}/tools/pictogram.py
    COMMENT "Drawing the promotion pictures"
    VERBATIM)
  add_custom_target(promo_pictures ALL DEPENDS ${PROMO_PICTURE_DIR}/.stamp)
  add_dependencies(tessarine_game promo_pictures)
else()
  message(WARNING "python3 not found: the promotion pictures are not drawn")
endif()
