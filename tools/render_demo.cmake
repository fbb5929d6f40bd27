add_executable(render_demo render_demo.cpp)
target_link_libraries(render_demo PRIVATE pk_render CLI11::CLI11)
