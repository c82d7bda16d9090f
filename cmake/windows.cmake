# The Windows build (toolchain cmake/mingw-i686.cmake): the gauge module as
# the 32-bit DLL Kestrovan_Instr.gau and the Windows panel bench
# kestrovan-panel.exe (verbs list and script; no render, no OpenAL), both on
# the Win32 platform layer of platform/win32/.
#
# The pictures are drawn by the art generator of a Linux build tree
# (KESTROVAN_ART_BUILD_DIR, default build/): its resources/bitmaps.rc and
# resources/bitmaps/. The resource script itself, resources/kestrovan_instr.rc,
# is the one the Linux build embeds, compiled here by windres.

set(KESTROVAN_ART_BUILD_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "Linux build tree whose resources/ holds the generated pictures")

# Doubles as on x86-64: SSE2 arithmetic, not the x87 unit's 80-bit
# intermediates, which change the last digits of needle angles and offsets.
add_compile_options(-msse2 -mfpmath=sse)
# g++ 12 sees overlapping copies in std::string's inlined appends at -O3
# that cannot happen (its bug 105329); the warning says nothing about ours.
add_compile_options(-Wno-restrict)

# Everything static: the DLL and the program import nothing but system DLLs.
set(windows_static_link -static -static-libgcc -static-libstdc++)

# --- module code ---------------------------------------------------------

# frame/ as on Linux: everything but host_calls.cpp, which goes into the DLL.
file(GLOB frame_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/frame/*.cpp)
list(FILTER frame_sources EXCLUDE REGEX "/host_calls.cpp$")
add_library(frame STATIC ${frame_sources})
target_include_directories(frame PUBLIC ${PROJECT_SOURCE_DIR})

# The Win32 platform, in two parts: what the module calls (resources, RIFF,
# DirectSound, window lookup, program name) and what only the bench calls
# (the loader and its watch on the module's sound).
add_library(platform_win32 STATIC
  platform/win32/resources_win32.cpp platform/win32/riff_reader_win32.cpp
  platform/win32/sound_output_win32.cpp platform/win32/program_file_win32.cpp
  platform/win32/top_level_windows_win32.cpp platform/win32/working_block_win32.cpp
  platform/win32/file_bytes_win32.cpp platform/sound_choice.cpp
  platform/ms_adpcm.cpp platform/bitmap_info.cpp platform/version_info.cpp)
target_include_directories(platform_win32 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_win32 PUBLIC dsound winmm user32 kernel32)

file(GLOB sound_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sound/*.cpp)
add_library(sound STATIC ${sound_sources})
target_link_libraries(sound PUBLIC frame platform_win32)

file(GLOB_RECURSE gauge_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gauges/*.cpp)
add_library(gauge_records OBJECT ${gauge_sources})
target_link_libraries(gauge_records PUBLIC frame sound)

# --- resources -----------------------------------------------------------

set(art_resources ${KESTROVAN_ART_BUILD_DIR}/resources)
set(windres_includes -I ${PROJECT_SOURCE_DIR}/resources)
if(EXISTS ${art_resources}/bitmaps.rc)
  list(PREPEND windres_includes -I ${art_resources})
  set(bitmap_script ${art_resources}/bitmaps.rc)
else()
  message(WARNING "No pictures: ${art_resources}/bitmaps.rc is missing (build the Linux tree "
                  "first, or set KESTROVAN_ART_BUILD_DIR); the DLL gets no bitmaps")
  set(bitmap_script ${CMAKE_CURRENT_BINARY_DIR}/no_pictures/bitmaps.rc)
  file(WRITE ${bitmap_script} "// No pictures: no art build tree was found.\n")
  list(PREPEND windres_includes -I ${CMAKE_CURRENT_BINARY_DIR}/no_pictures)
endif()
file(GLOB wave_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/waves/*.wav)
set(module_resource_object ${CMAKE_CURRENT_BINARY_DIR}/kestrovan_instr_rc.o)
add_custom_command(
  OUTPUT ${module_resource_object}
  COMMAND ${CMAKE_RC_COMPILER} ${windres_includes} --input-format=rc --output-format=coff
          -i ${PROJECT_SOURCE_DIR}/resources/kestrovan_instr.rc -o ${module_resource_object}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/kestrovan_instr.rc ${bitmap_script} ${wave_files}
  COMMENT "Compiling the module's resource script with windres"
  VERBATIM)
add_custom_target(module_resource_object DEPENDS ${module_resource_object})

# --- the DLL -------------------------------------------------------------

add_library(Kestrovan_Instr SHARED $<TARGET_OBJECTS:gauge_records> frame/host_calls.cpp
  ${module_resource_object} ${PROJECT_SOURCE_DIR}/cmake/kestrovan_instr.def)
set_target_properties(Kestrovan_Instr PROPERTIES
  PREFIX "" SUFFIX ".gau" RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_link_libraries(Kestrovan_Instr PRIVATE frame sound platform_win32)
# Stripped: the file the simulator loads carries no symbol table.
target_link_options(Kestrovan_Instr PRIVATE ${windows_static_link} -s -Wl,--no-undefined)
add_dependencies(Kestrovan_Instr module_resource_object)

# --- the bench -----------------------------------------------------------

add_library(platform_win32_bench STATIC
  platform/win32/module_loader_win32.cpp platform/win32/sound_watch.cpp)
target_link_libraries(platform_win32_bench PUBLIC platform_win32 dxguid uuid)

# The protocol speaks JSON: nlohmann's header, found outside the mingw root
# and given to the compiler through a folder of its own (not /usr/include).
find_path(NLOHMANN_JSON_HEADER_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_CURRENT_BINARY_DIR}/json_include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${NLOHMANN_JSON_HEADER_DIR}/nlohmann ${json_include}/nlohmann SYMBOLIC)

add_subdirectory(${PROJECT_SOURCE_DIR}/panels ${PROJECT_BINARY_DIR}/panels)

# The host engine without the renderer (cairo) and the live FlightGear feed
# (POSIX sockets): host/render/, host/flights/flightgear_feed.cpp, the video
# encoder (it reads cairo's frames) and the render command stay out, and the live cockpit's server (it draws), and so do
# the verbs that need them
# (apps/win32/windows_verbs.cpp answers for them).
file(GLOB_RECURSE host_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*.cpp)
list(FILTER host_sources EXCLUDE REGEX
     "/host/render/|/host/server/|/host/flights/flightgear_feed.cpp$|/host/flights/video_encoder.cpp$|/host/protocol/render_command.cpp$")
add_library(host STATIC ${host_sources})
target_include_directories(host PUBLIC ${PROJECT_SOURCE_DIR} ${json_include})
target_link_libraries(host PUBLIC frame platform_win32_bench)

# The verbs' command lines are read by CLI11, header only, found the same way.
find_path(CLI11_HEADER_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(cli11_include ${CMAKE_CURRENT_BINARY_DIR}/cli11_include)
file(MAKE_DIRECTORY ${cli11_include})
file(CREATE_LINK ${CLI11_HEADER_DIR}/CLI ${cli11_include}/CLI SYMBOLIC)

add_executable(kestrovan-panel
  apps/main.cpp apps/bench_options.cpp apps/verb_command_line.cpp apps/list_command.cpp
  apps/describe_command.cpp apps/script_command.cpp apps/win32/windows_verbs.cpp)
target_include_directories(kestrovan-panel SYSTEM PRIVATE ${cli11_include})
target_link_libraries(kestrovan-panel PRIVATE host panels)
target_link_options(kestrovan-panel PRIVATE ${windows_static_link} -s)
set_target_properties(kestrovan-panel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# Beside the program, as an installed bench keeps its module.
target_compile_definitions(kestrovan-panel PRIVATE
  KESTROVAN_DEFAULT_MODULE_PATH="Kestrovan_Instr.gau" KESTROVAN_BENCH_VERSION="${PROJECT_VERSION}")
add_dependencies(kestrovan-panel Kestrovan_Instr)

# The RIFF reader's walk, compared with the Linux one under Wine.
add_executable(kestrovan-riff-walk tests/windows/riff_walk.cpp)
target_link_libraries(kestrovan-riff-walk PRIVATE platform_win32_bench)
target_link_options(kestrovan-riff-walk PRIVATE ${windows_static_link})
set_target_properties(kestrovan-riff-walk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
