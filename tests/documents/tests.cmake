# The rich-text editor's tools: text blocks and formatting controls.
qivo_add_test(tst_editortools tst_editortools.cpp)
set_target_properties(tst_editortools PROPERTIES AUTOUIC OFF)
target_include_directories(tst_editortools PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
