qivo_add_test(tst_mainwindow_form tst_mainwindow_form.cpp)
qivo_add_test(tst_mainwindow_language tst_mainwindow_language.cpp)
qivo_add_test(tst_germanfirst tst_germanfirst.cpp)
qivo_add_test(tst_customtablewidget tst_customtablewidget.cpp)
qivo_add_test(tst_camerasettings tst_camerasettings.cpp)

# The form tests include the main window's generated form class from the program's build.
foreach(test tst_mainwindow_form tst_mainwindow_language tst_germanfirst tst_camerasettings)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# The shell's behaviour: utilities and window events, closing, navigation and clients.
foreach(test tst_shellutilities tst_closing tst_navigation tst_menuactions tst_startinput)
    qivo_add_test(${test} ${test}.cpp)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# The filing page's source tabs, content searches, database preview and databases from the filing list.
qivo_add_test(tst_filingpage tst_filingpage.cpp ../databases/ProFixture.h)
set_target_properties(tst_filingpage PROPERTIES AUTOUIC OFF)
target_include_directories(tst_filingpage PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The full backup of the data folder and the backup service.
qivo_add_test(tst_fullbackup tst_fullbackup.cpp)
qivo_add_test(tst_backupservice tst_backupservice.cpp)

# Tick boxes and headers stay legible on the main window (pixels of offscreen grabs).
qivo_add_test(tst_legibility tst_legibility.cpp ../databases/ProFixture.h)
set_target_properties(tst_legibility PROPERTIES AUTOUIC OFF)
target_include_directories(tst_legibility PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# Every entry of the translation files names a source text of the program in its context, and
# every text of the sending window has its German.
add_test(NAME translation_sources
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_translation_sources.py
        --lupdate $<TARGET_FILE:Qt6::lupdate> --src ${PROJECT_SOURCE_DIR}/src
        --ts-dir ${PROJECT_SOURCE_DIR}/resources/translations
        --complete ${PROJECT_SOURCE_DIR}/src/sending)
set_tests_properties(translation_sources PROPERTIES TIMEOUT 120)

# The filing area's document, snapshot, file names and state rules (no window).
qivo_add_test(tst_ablagedocument tst_ablagedocument.cpp ../databases/ProFixture.h MessageLog.h)

# The filing area in the main window, to the send area and back.
qivo_add_test(tst_ablage tst_ablage.cpp ../databases/ProFixture.h ../clients/KlientFixture.h MessageLog.h)
set_target_properties(tst_ablage PROPERTIES AUTOUIC OFF)
target_include_directories(tst_ablage PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The print workspace: selection table, options, modes, PDF export and letterhead setup.
qivo_add_test(tst_printworkspace tst_printworkspace.cpp)
set_target_properties(tst_printworkspace PROPERTIES AUTOUIC OFF)
target_include_directories(tst_printworkspace PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# German everywhere: the windows show no English text; the result table names its row widgets.
qivo_add_test(tst_germantexts tst_germantexts.cpp)
set_target_properties(tst_germantexts PROPERTIES AUTOUIC OFF)
target_include_directories(tst_germantexts PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# It reads the tr() texts of the filing area's and the global search's sources.
target_compile_definitions(tst_germantexts PRIVATE QIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
