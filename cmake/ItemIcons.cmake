# One icon per item, rendered from its model or shape into the build's asset folder as
# "icon/<name>", the wanted-tool pictures as "icon/ItemType_<kind>" and the wallet's pictures as
# "UI/Shop/<currency>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(ITEM_ICON_DIR ${TESSARINE_GENERATED_ASSET_DIR}/icon)
  add_custom_command(
    OUTPUT ${ITEM_ICON_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_item_icons.py
            --items ${TESSARINE_ASSET_DIR}/data/items.xml --out ${ITEM_ICON_DIR}
            --currency-out ${TESSARINE_GENERATED_ASSET_DIR}/UI/Shop --stamp ${ITEM_ICON_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_item_icons.py ${PROJECT_SOURCE_DIR}/tools/icon_render.py
            ${PROJECT_SOURCE_DIR}/tools/pictogram.py
            ${PROJECT_SOURCE_DIR}/tools/icon_shapes.py ${PROJECT_SOURCE_DIR}/tools/icon_buildings.py
            ${PROJECT_SOURCE_DIR}/tools/make_item_models.py ${TESSARINE_ASSET_DIR}/data/items.xml
    COMMENT "Drawing the item icons"
    VERBATIM)
  add_custom_target(item_icons ALL DEPENDS ${ITEM_ICON_DIR}/.stamp)
  add_dependencies(tessarine_game item_icons)
else()
  message(WARNING "python3 not found: the item icons are not drawn")
endif()
