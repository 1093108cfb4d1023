# The pet screens' pictures, rendered from the creatures' body plans into the build's asset folder
# as "UI/Dinosaurs/icon/<name>_icon", "UI/Dinosaurs/<name>_<COLOUR>" and "UI/Dinosaurs/skin/<COLOUR>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(PET_PICTURE_DIR ${TESSARINE_GENERATED_ASSET_DIR}/UI/Dinosaurs)
  add_custom_command(
    OUTPUT ${PET_PICTURE_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_pet_pictures.py
            --npcs ${TESSARINE_ASSET_DIR}/data/npcs.xml --out ${PET_PICTURE_DIR} --stamp ${PET_PICTURE_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_pet_pictures.py ${PROJECT_SOURCE_DIR}/tools/icon_render.py
            ${PROJECT_SOURCE_DIR}/tools/pictogram.py
            ${PROJECT_SOURCE_DIR}/tools/icon_shapes.py ${PROJECT_SOURCE_DIR}/tools/make_item_models.py
            ${TESSARINE_ASSET_DIR}/data/npcs.xml
    COMMENT "Drawing the pet pictures"
    VERBATIM)
  add_custom_target(pet_pictures ALL DEPENDS ${PET_PICTURE_DIR}/.stamp)
  add_dependencies(tessarine_game pet_pictures)
else()
  message(WARNING "python3 not found: the pet pictures are not drawn")
endif()
