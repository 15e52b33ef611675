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
