# The browser page: quillmoor.html with its .js and .wasm. The content is packaged by scripts/web
# (quillmoor.data and its loader, quillmoor-data.js, loaded before the game).
add_executable(quillmoor web/main.cpp)
target_link_libraries(quillmoor PRIVATE quillmoor_app)
set_target_properties(quillmoor PROPERTIES SUFFIX ".html")
set(page_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(quillmoor PRIVATE
  --shell-file ${page_dir}/shell.html
  --pre-js ${page_dir}/pre.js
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sMAXIMUM_MEMORY=2147483648
  -sTOTAL_STACK=8388608
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sMINIFY_HTML=0)
set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS ${page_dir}/shell.html ${page_dir}/pre.js)
