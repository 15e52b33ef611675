# The image-analysis module: its form, theme and typography, and its place in the main window.
foreach(test tst_moduleform tst_moduletheme tst_modulemainwindow)
    qivo_add_test(${test} ${test}.cpp)
    # The tests include the generated form classes from the program's build.
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# Image templates: the template file and folders, the settings dialog, the healing course.
qivo_add_test(tst_imagetemplates tst_imagetemplates.cpp)
qivo_add_test(tst_healingcourse tst_healingcourse.cpp)

# Colour and symbol system files and the built-in palettes.
qivo_add_test(tst_systemfiles tst_systemfiles.cpp)
