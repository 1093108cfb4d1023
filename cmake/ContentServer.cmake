# A sample of the maker's content server (banner and other-games lists, banners, icons), drawn into
# the build folder's "content-server" for developers to serve (--content-server) and for the tests.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(CONTENT_SERVER_DIR ${CMAKE_BINARY_DIR}/content-server)
  add_custom_command(
    OUTPUT ${CONTENT_SERVER_DIR}/.stamp
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_content_server.py --out ${CONTENT_SERVER_DIR}
            --bundle com.tovalink.brambleholt --stamp ${CONTENT_SERVER_DIR}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_content_server.py ${PROJECT_SOURCE_DIR}/tools/pictogram.py
    COMMENT "Drawing the content server's sample"
    VERBATIM)
  add_custom_target(content_server_sample ALL DEPENDS ${CONTENT_SERVER_DIR}/.stamp)
  add_dependencies(tessarine_game content_server_sample)
else()
  message(WARNING "python3 not found: the content server's sample is not drawn")
endif()
