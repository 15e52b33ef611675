qivo_add_test(tst_clientdatabase tst_clientdatabase.cpp ClientDbFixture.h)
qivo_add_test(tst_clientbackup tst_clientbackup.cpp ClientDbFixture.h)
qivo_add_test(tst_clientrepair tst_clientrepair.cpp ClientDbFixture.h)
qivo_add_test(tst_clientfolders tst_clientfolders.cpp ClientDbFixture.h)
qivo_add_test(tst_clientlist tst_clientlist.cpp ClientDbFixture.h)
qivo_add_test(tst_klient tst_klient.cpp ClientDbFixture.h)

# The client window test includes the main window's generated form class from the program's build.
set_target_properties(tst_klient PROPERTIES AUTOUIC OFF)
target_include_directories(tst_klient PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
qivo_add_test(tst_clienttimeline tst_clienttimeline.cpp KlientFixture.h ClientDbFixture.h)
qivo_add_test(tst_clientletter tst_clientletter.cpp KlientFixture.h ClientDbFixture.h)
qivo_add_test(tst_clientmaintenance tst_clientmaintenance.cpp KlientFixture.h ClientDbFixture.h)
qivo_add_test(tst_clientplainbackup tst_clientplainbackup.cpp KlientFixture.h ClientDbFixture.h)
qivo_add_test(tst_clientrename tst_clientrename.cpp KlientFixture.h ClientDbFixture.h)
# The register at start when SQLite cannot make its log beside it (a folder that refuses new
# files, a full disk). The open probe makes the folder refuse; it replaces the C library's open
# functions, so it is a source of this executable.
qivo_add_test(tst_clientregisterstart tst_clientregisterstart.cpp KlientFixture.h ClientDbFixture.h
    ../support/OpenProbe.cpp ../support/OpenProbe.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../support/OpenProbe.cpp TARGET_DIRECTORY tst_clientregisterstart
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
