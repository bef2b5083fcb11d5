# The preview's speed and memory on very long lines and a very large file (see
# preview_bench.cpp). Runs on the offscreen platform.
if(TARGET fif_preview)
  add_executable(preview_bench ${CMAKE_CURRENT_LIST_DIR}/preview_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/preview_clicks.cpp)
  target_link_libraries(preview_bench PRIVATE fif_preview Qt6::Test)
endif()
