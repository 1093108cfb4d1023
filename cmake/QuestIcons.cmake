# The quest screens' pictures (button, indicators, alarm, quest topics), drawn into the build's
# asset folder as "icon/quest/..." and "icon/quest_<topic>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(QUEST_ICON_DIR ${TESSARINE_GENERATED_ASSET_DIR}/icon)
  add_custom_command(
    OUTPUT ${QUEST_ICON_DIR}/quest/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_quest_icons.py --out ${QUEST_ICON_DIR}
            --stamp ${QUEST_ICON_DIR}/quest/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_quest_icons.py ${PROJECT_SOURCE_DIR}/tools/pictogram.py ${PROJECT_SOURCE_DIR}/tools/make_hud_icons.py
    COMMENT "Drawing the quest icons"
    VERBATIM)
  add_custom_target(quest_icons ALL DEPENDS ${QUEST_ICON_DIR}/quest/.stamp)
  add_dependencies(tessarine_game quest_icons)
else()
  message(WARNING "python3 not found: the quest icons are not drawn")
endif()
