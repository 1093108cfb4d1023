# The HUD's pictograms (action button, bars, buttons), drawn into the build's asset folder as
# "UI/Hud/<name>", the map markers of the activators as "icon/Map<name>" and the offer list's
# pictures as "icon/offer/<icon>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(HUD_ICON_DIR ${TESSARINE_GENERATED_ASSET_DIR}/UI/Hud)
  add_custom_command(
    OUTPUT ${HUD_ICON_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_hud_icons.py --out ${HUD_ICON_DIR}
            --map-out ${TESSARINE_GENERATED_ASSET_DIR}/icon
            --offer-out ${TESSARINE_GENERATED_ASSET_DIR}/icon/offer --stamp ${HUD_ICON_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_hud_icons.py ${PROJECT_SOURCE_DIR}/tools/pictogram.py
    COMMENT "Drawing the HUD icons"
    VERBATIM)
  add_custom_target(hud_icons ALL DEPENDS ${HUD_ICON_DIR}/.stamp)
  add_dependencies(tessarine_game hud_icons)
else()
  message(WARNING "python3 not found: the HUD icons are not drawn")
endif()
