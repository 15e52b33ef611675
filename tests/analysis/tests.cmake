qivo_add_test(tst_analysiscore tst_analysiscore.cpp)
qivo_add_test(tst_analysisrun tst_analysisrun.cpp ../databases/ProFixture.h)

# The window tests include the main window's generated form class from the program's build.
set_target_properties(tst_analysisrun PROPERTIES AUTOUIC OFF)
target_include_directories(tst_analysisrun PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
