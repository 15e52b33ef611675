qivo_add_test(tst_appcore tst_appcore.cpp)
qivo_add_test(tst_theme tst_theme.cpp)
# The writers of every folder on a full disk: the text-block window's form is read by name.
qivo_add_test(tst_filewriting tst_filewriting.cpp)
set_target_properties(tst_filewriting PROPERTIES AUTOUIC OFF)
target_include_directories(tst_filewriting PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
qivo_add_test(tst_crash tst_crash.cpp)
qivo_add_test(tst_recovery tst_recovery.cpp)
qivo_add_test(tst_startup tst_startup.cpp ProgramRun.cpp ProgramRun.h)
qivo_add_test(tst_termination tst_termination.cpp ProgramRun.cpp ProgramRun.h)
qivo_add_test(tst_privatedata tst_privatedata.cpp ProgramRun.cpp ProgramRun.h)
qivo_add_test(tst_crashrecovery tst_crashrecovery.cpp ProgramRun.cpp ProgramRun.h)
qivo_add_test(tst_folderwalk tst_folderwalk.cpp)
# The window tour with its legibility checks, on a screen of 1920×1080.
qivo_add_test(tst_windowlegibility tst_windowlegibility.cpp)
set_tests_properties(tst_windowlegibility PROPERTIES TIMEOUT 900 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")
# A data folder whose data files are FIFOs or oversized sparse files, walked by the window tour.
qivo_add_test(tst_datafilesweep tst_datafilesweep.cpp)
set_target_properties(tst_datafilesweep PROPERTIES AUTOUIC OFF)
target_include_directories(tst_datafilesweep PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
set_tests_properties(tst_datafilesweep PROPERTIES TIMEOUT 900)
