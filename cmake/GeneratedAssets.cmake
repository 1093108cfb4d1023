# What the build makes from the shipped content with the scripts in tools/: pictures, icons and
# models in the build's asset folder, and a sample content server in the build folder.
# generated_assets(<target> <script> STAMP <file> COMMENT <text> [ARGS ...] [DEPENDS ...]) runs
# tools/<script> with ARGS and "--stamp <file>" again whenever the script or one of DEPENDS changes.
find_package(Python3 COMPONENTS Interpreter)
set(GEN_TOOLS ${PROJECT_SOURCE_DIR}/tools)

function(generated_assets target script)
  cmake_parse_arguments(G "" "STAMP;COMMENT" "ARGS;DEPENDS" ${ARGN})
  if(NOT Python3_Interpreter_FOUND)
    message(WARNING "python3 not found: ${target} is not made")
    return()
  endif()
  add_custom_command(
    OUTPUT ${G_STAMP}
    COMMAND Python3::Interpreter ${GEN_TOOLS}/${script} ${G_ARGS} --stamp ${G_STAMP}
    DEPENDS ${GEN_TOOLS}/${script} ${G_DEPENDS}
    COMMENT ${G_COMMENT}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${G_STAMP})
  add_dependencies(tessarine_game ${target})
endfunction()

set(GEN_OUT ${TESSARINE_GENERATED_ASSET_DIR})

# One icon per item, rendered from its model or shape as "icon/<name>", the wanted-tool pictures
# as "icon/ItemType_<kind>" and the wallet's pictures as "UI/Shop/<currency>".
generated_assets(item_icons make_item_icons.py STAMP ${GEN_OUT}/icon/.stamp COMMENT "Drawing the item icons"
  ARGS --items ${TESSARINE_ASSET_DIR}/data/items.xml --out ${GEN_OUT}/icon --currency-out ${GEN_OUT}/UI/Shop
  DEPENDS ${GEN_TOOLS}/icon_render.py ${GEN_TOOLS}/pictogram.py ${GEN_TOOLS}/icon_shapes.py ${GEN_TOOLS}/icon_buildings.py
          ${GEN_TOOLS}/make_item_models.py ${TESSARINE_ASSET_DIR}/data/items.xml)

# The HUD's pictograms (action button, bars, buttons) as "UI/Hud/<name>", the map markers of the
# activators as "icon/Map<name>" and the offer list's pictures as "icon/offer/<icon>".
generated_assets(hud_icons make_hud_icons.py STAMP ${GEN_OUT}/UI/Hud/.stamp COMMENT "Drawing the HUD icons"
  ARGS --out ${GEN_OUT}/UI/Hud --map-out ${GEN_OUT}/icon --offer-out ${GEN_OUT}/icon/offer
  DEPENDS ${GEN_TOOLS}/pictogram.py)

# The news window's pictures as "UI/News/<name>".
generated_assets(news_pictures make_news_pictures.py STAMP ${GEN_OUT}/UI/News/.stamp COMMENT "Drawing the news pictures"
  ARGS --out ${GEN_OUT}/UI/News DEPENDS ${GEN_TOOLS}/pictogram.py)

# The main menu's promotion pictures as "UI/Promo/<name>".
generated_assets(promo_pictures make_promo_pictures.py STAMP ${GEN_OUT}/UI/Promo/.stamp
  COMMENT "Drawing the promotion pictures" ARGS --out ${GEN_OUT}/UI/Promo DEPENDS ${GEN_TOOLS}/pictogram.py)

# A sample of the maker's content server (banner and other-games lists, banners, icons) in the build
# folder's "content-server", for developers to serve (--content-server) and for the tests.
generated_assets(content_server_sample make_content_server.py STAMP ${CMAKE_BINARY_DIR}/content-server/.stamp
  COMMENT "Drawing the content server's sample"
  ARGS --out ${CMAKE_BINARY_DIR}/content-server --bundle com.tovalink.brambleholt DEPENDS ${GEN_TOOLS}/pictogram.py)

# The quest screens' pictures (button, indicators, alarm, quest topics) as "icon/quest/..." and
# "icon/quest_<topic>".
generated_assets(quest_icons make_quest_icons.py STAMP ${GEN_OUT}/icon/quest/.stamp COMMENT "Drawing the quest icons"
  ARGS --out ${GEN_OUT}/icon DEPENDS ${GEN_TOOLS}/pictogram.py ${GEN_TOOLS}/make_hud_icons.py)

# The tutorial overlay's pictures (frame, hand, glows, marker) as "UI/Tutorial/<name>".
generated_assets(tutorial_pictures make_tutorial_pictures.py STAMP ${GEN_OUT}/UI/Tutorial/.stamp
  COMMENT "Drawing the tutorial pictures" ARGS --out ${GEN_OUT}/UI/Tutorial DEPENDS ${GEN_TOOLS}/pictogram.py)

# The pet screens' pictures, rendered from the creatures' body plans, as "UI/Dinosaurs/icon/<name>_icon",
# "UI/Dinosaurs/<name>_<COLOUR>" and "UI/Dinosaurs/skin/<COLOUR>".
generated_assets(pet_pictures make_pet_pictures.py STAMP ${GEN_OUT}/UI/Dinosaurs/.stamp COMMENT "Drawing the pet pictures"
  ARGS --npcs ${TESSARINE_ASSET_DIR}/data/npcs.xml --out ${GEN_OUT}/UI/Dinosaurs
  DEPENDS ${GEN_TOOLS}/icon_render.py ${GEN_TOOLS}/pictogram.py ${GEN_TOOLS}/icon_shapes.py ${GEN_TOOLS}/make_item_models.py
          ${TESSARINE_ASSET_DIR}/data/npcs.xml)

# The low-poly models of the hand items and the worn armour, with their palette and materials,
# built from the item table ("models/...", "Materials/Weapon/...").
generated_assets(item_models make_item_models.py STAMP ${GEN_OUT}/models/.stamp COMMENT "Building the item models"
  ARGS --items ${TESSARINE_ASSET_DIR}/data/items.xml --out ${GEN_OUT} DEPENDS ${TESSARINE_ASSET_DIR}/data/items.xml)
