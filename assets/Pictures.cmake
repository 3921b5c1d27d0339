# The pictures of the window, which tools/artgen makes; every front end compiles them in.
set(DORVIKS_PICTURES
  background.jpg river.bmp help.ico boat.ico
  piece0.ico piece1.ico piece2.ico piece3.ico piece4.ico piece5.ico)
list(TRANSFORM DORVIKS_PICTURES PREPEND ${CMAKE_CURRENT_LIST_DIR}/ OUTPUT_VARIABLE DORVIKS_PICTURE_FILES)
