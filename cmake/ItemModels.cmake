# The low-poly models of the hand items and the worn armour, with their palette and materials,
# built from the item table into the build's asset folder ("models/...", "Materials/Weapon/...").
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(ITEM_MODEL_STAMP ${TESSARINE_GENERATED_ASSET_DIR}/models/.stamp)
  add_custom_command(
    OUTPUT ${ITEM_MODEL_STAMP}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_item_models.py
            --items ${TESSARINE_ASSET_DIR}/data/items.xml --out ${TESSARINE_GENERATED_ASSET_DIR}
            --stamp ${ITEM_MODEL_STAMP}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_item_models.py ${TESSARINE_ASSET_DIR}/data/items.xml
    COMMENT "Building the item models"
    VERBATIM)
  add_custom_target(item_models ALL DEPENDS ${ITEM_MODEL_STAMP})
  add_dependencies(tessarine_game item_models)
else()
  message(WARNING "python3 not found: the item models are not built")
endif()
