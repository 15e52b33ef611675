qivo_add_test(tst_editortable tst_editortable.cpp EditorFixture.h)
qivo_add_test(tst_editorfiles tst_editorfiles.cpp EditorFixture.h)
qivo_add_test(tst_editorspreadsheet tst_editorspreadsheet.cpp EditorFixture.h)
qivo_add_test(tst_editorendtoend tst_editorendtoend.cpp EditorFixture.h)
# The import's replace step, killed at each of its steps.
qivo_add_test(tst_importreplacement tst_importreplacement.cpp EditorFixture.h ../support/KillAfterName.cpp)

# The tests reach into the editor's generated form class from the program's build.
foreach(test tst_editortable tst_editorfiles tst_editorspreadsheet tst_editorendtoend tst_importreplacement)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
# Its hostile workbooks are packed by the test itself.
target_link_libraries(tst_editorspreadsheet PRIVATE QuaZip::QuaZip)
# Its windows are laid out at sizes up to 1600 px wide: a screen that holds them.
set_tests_properties(tst_editorfiles PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")
