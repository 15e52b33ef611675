# The cloud sync: its records, protocol and comparisons without a network (tst_networkcore),
# the transfer workers and the sending upload against a loopback server (tst_transfers), the
# sync centre window (tst_synccenter) and the sync centre reached from the main window
# (tst_syncmainwindow). The server is HttpStub on 127.0.0.1; no test reaches another address.
qivo_add_test(tst_networkcore tst_networkcore.cpp ../mainwindow/MessageLog.h)
qivo_add_test(tst_transfers tst_transfers.cpp NetworkFixture.h ../mainwindow/MessageLog.h)
qivo_add_test(tst_synccenter tst_synccenter.cpp NetworkFixture.h ../mainwindow/MessageLog.h)
qivo_add_test(tst_syncmainwindow tst_syncmainwindow.cpp NetworkFixture.h
              ../databases/ProFixture.h)
foreach(test tst_transfers tst_synccenter tst_syncmainwindow)
    target_compile_definitions(${test} PRIVATE QIVO_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
endforeach()
# The window tests include the generated form classes from the program's build.
foreach(test tst_synccenter tst_syncmainwindow)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
# A download replacing a local file, killed at each step (KillAfterName).
qivo_add_test(tst_downloadreplacement tst_downloadreplacement.cpp ../databases/ProFixture.h
              ../support/KillAfterName.cpp)
# Every replacement of a database file meets a database that another connection holds; one
# open in the editor is let go for a download (tst_databaseinuse).
qivo_add_test(tst_databaseinuse tst_databaseinuse.cpp NetworkFixture.h ../editor/EditorFixture.h
              ../databases/ProFixture.h)
target_compile_definitions(tst_databaseinuse PRIVATE QIVO_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
set_target_properties(tst_databaseinuse PROPERTIES AUTOUIC OFF)
target_include_directories(tst_databaseinuse PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
