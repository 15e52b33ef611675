qivo_add_test(tst_analysiscore tst_analysiscore.cpp)
qivo_add_test(tst_recordedpicks tst_recordedpicks.cpp)
qivo_add_test(tst_analysisrun tst_analysisrun.cpp ../databases/ProFixture.h)

# The window tests include the main window's generated form class from the program's build.
set_target_properties(tst_analysisrun PROPERTIES AUTOUIC OFF)
target_include_directories(tst_analysisrun PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The analysis page's workflow, level bars, entry choice, templates and resonance analysis.
foreach(test tst_analysisworkflow tst_levelbars tst_entrychoice tst_analysistemplates tst_resonance tst_resultrows)
    qivo_add_test(${test} ${test}.cpp ../databases/ProFixture.h)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# The first data set, the level editor, digit and letter sums.
foreach(test tst_dataset tst_leveleditor tst_digitsums)
    qivo_add_test(${test} ${test}.cpp)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# The content of the first data set as built into the program.
qivo_add_test(tst_datasetcontent tst_datasetcontent.cpp)

# The filing page's source trees, content searches, preview reads and databases from the filing list.
qivo_add_test(tst_filingsources tst_filingsources.cpp ../databases/ProFixture.h)

# Test repetition: the rules of the follow-up document, the window on a 1920 by 1080 screen,
# its print, and the road from the main window through the camera into the analysis file.
qivo_add_test(tst_testwiederholung_document tst_testwiederholung_document.cpp FollowUpFixture.h)
foreach(test tst_testwiederholung tst_testwiederholung_print tst_testwiederholung_road)
    qivo_add_test(${test} ${test}.cpp FollowUpFixture.h)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
set_tests_properties(tst_testwiederholung PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen_1920x1080.json")
