# The news window's pictures, drawn into the build's asset folder as "UI/News/<name>".
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(NEWS_PICTURE_DIR ${TESSARINE_GENERATED_ASSET_DIR}/UI/News)
  add_custom_command(
    OUTPUT ${NEWS_PICTURE_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_news_pictures.py --out ${NEWS_PICTURE_DIR}
            --stamp ${NEWS_PICTURE_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_news_pictures.py ${PROJECT_SOURCE_DIR}/tools/pictogram.py
    COMMENT "Drawing the news pictures"
    VERBATIM)
  add_custom_target(news_pictures ALL DEPENDS ${NEWS_PICTURE_DIR}/.stamp)
  add_dependencies(tessarine_game news_pictures)
else()
  message(WARNING "python3 not found: the news pictures are not drawn")
endif()
