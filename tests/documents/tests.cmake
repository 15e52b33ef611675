# Print documents: templates, charts, the document build and the rich-text editor.
qivo_add_test(tst_printdocument tst_printdocument.cpp)
qivo_add_test(tst_textedit tst_textedit.cpp)
qivo_add_test(tst_printsetup tst_printsetup.cpp)
