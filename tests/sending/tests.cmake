# The rate of a sending text.
qivo_add_test(tst_ratefromtext tst_ratefromtext.cpp)

# The sending window on its own, its send list, and the sending page reached from the main
# window. They include the generated form classes from the program's build.
qivo_add_test(tst_senden tst_senden.cpp ../mainwindow/MessageLog.h)
qivo_add_test(tst_sendeneditor tst_sendeneditor.cpp SendenFixture.h ../mainwindow/MessageLog.h)
qivo_add_test(tst_sendenpages tst_sendenpages.cpp SendenFixture.h)
qivo_add_test(tst_sendtemplates tst_sendtemplates.cpp SendenFixture.h ../mainwindow/MessageLog.h)
qivo_add_test(tst_sendingpage tst_sendingpage.cpp SendenFixture.h ../capture/CameraFixture.h
              ../clients/KlientFixture.h ../clients/ClientDbFixture.h)
qivo_add_test(tst_sendlist tst_sendlist.cpp)
foreach(test tst_senden tst_sendeneditor tst_sendenpages tst_sendtemplates tst_sendingpage tst_sendlist)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# The schedule record, dates and staggered windows; the cipher and template decoding.
qivo_add_test(tst_sendungschedule tst_sendungschedule.cpp)
qivo_add_test(tst_simplecrypt tst_simplecrypt.cpp)

# The running row of a stored sending.
qivo_add_test(tst_sendungsrow tst_sendungsrow.cpp)

# Starting a sending and the actions of a send-list row.
qivo_add_test(tst_sendactions tst_sendactions.cpp)
set_target_properties(tst_sendactions PROPERTIES AUTOUIC OFF)
target_include_directories(tst_sendactions PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# Sendings for the mobile app against the loopback server.
qivo_add_test(tst_sendmobile tst_sendmobile.cpp
              ../network/NetworkFixture.h)
set_target_properties(tst_sendmobile PROPERTIES AUTOUIC OFF)
target_include_directories(tst_sendmobile PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
target_compile_definitions(tst_sendmobile PRIVATE QIVO_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/../network/fixtures")

# The road of a sending in the main window, from the filing page to the send list and back,
# and to the mobile app over the loopback server.
qivo_add_test(tst_sendingroad tst_sendingroad.cpp ../clients/KlientFixture.h ../network/NetworkFixture.h)
set_target_properties(tst_sendingroad PROPERTIES AUTOUIC OFF)
target_include_directories(tst_sendingroad PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
target_compile_definitions(tst_sendingroad PRIVATE QIVO_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/../network/fixtures")

# The sending page at the largest type on laptop screens, in the main window.
qivo_add_test(tst_sendinglayout tst_sendinglayout.cpp)
set_target_properties(tst_sendinglayout PROPERTIES AUTOUIC OFF)
target_include_directories(tst_sendinglayout PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
set_tests_properties(tst_sendinglayout PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")

# Timed sendings across the changes of the clock and between time zones.
qivo_add_test(tst_sendingclock tst_sendingclock.cpp)
set_target_properties(tst_sendingclock PROPERTIES AUTOUIC OFF)
target_include_directories(tst_sendingclock PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
