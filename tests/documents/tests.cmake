# Print documents: templates, charts, the document build and the rich-text editor.
qivo_add_test(tst_printdocument tst_printdocument.cpp)
qivo_add_test(tst_textedit tst_textedit.cpp)
qivo_add_test(tst_printsetup tst_printsetup.cpp)

# The rich-text editor's tools: text blocks and formatting controls; invoices and filed print
# documents.
foreach(test tst_editortools tst_invoicedocuments)
    qivo_add_test(${test} ${test}.cpp)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
