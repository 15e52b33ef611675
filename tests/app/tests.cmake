qivo_add_test(tst_appcore tst_appcore.cpp)
qivo_add_test(tst_theme tst_theme.cpp)
# The writers of every folder on a full disk: the text-block window's form is read by name.
qivo_add_test(tst_filewriting tst_filewriting.cpp ProgramRun.cpp ProgramRun.h)
set_target_properties(tst_filewriting PROPERTIES AUTOUIC OFF)
target_include_directories(tst_filewriting PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
qivo_add_test(tst_crash tst_crash.cpp)
qivo_add_test(tst_recovery tst_recovery.cpp)
qivo_add_test(tst_startup tst_startup.cpp ProgramRun.cpp ProgramRun.h)
qivo_add_test(tst_termination tst_termination.cpp ProgramRun.cpp ProgramRun.h)
qivo_add_test(tst_privatedata tst_privatedata.cpp ProgramRun.cpp ProgramRun.h)
# The open probe refuses the settings folder's changes in a child run; it replaces the C
# library's functions, so it is a source of this executable.
qivo_add_test(tst_crashrecovery tst_crashrecovery.cpp ProgramRun.cpp ProgramRun.h ../support/OpenProbe.cpp
    ../support/OpenProbe.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../support/OpenProbe.cpp TARGET_DIRECTORY tst_crashrecovery
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
qivo_add_test(tst_folderwalk tst_folderwalk.cpp)
# The window tour with its legibility and keyboard checks, on a screen of 1920×1080. A walk of
# the tour is one test function; Qt Test's limit for one function is raised to the test's.
qivo_add_test(tst_windowlegibility tst_windowlegibility.cpp)
set_tests_properties(tst_windowlegibility PROPERTIES TIMEOUT 900 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json;QTEST_FUNCTION_TIMEOUT=840000")
# The same tour on a laptop screen of 1366×768, maximised and at the main window's own size; a
# test of its own so that both screens are walked at the same time.
add_test(NAME tst_windowlegibility_1366x768 COMMAND tst_windowlegibility everyWindowIsLegible)
set_tests_properties(tst_windowlegibility_1366x768 PROPERTIES TIMEOUT 900 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen_1366x768.json;QTEST_FUNCTION_TIMEOUT=840000")
# The tour at the largest type on the laptop screen, maximised and not, and at the main window's
# own size (1134×803) on the large screen; and at the smallest type on the large screen. Each
# walk is a test of its own, so that they run side by side.
foreach(tour IN ITEMS "1366x768_150_max|screen_1366x768.json|150|1366x768 maximiert 150 %"
                      "1366x768_150|screen_1366x768.json|150|1366x768 Vorgabegröße 150 %"
                      "1134x803_150|../analysis/screen_1920x1080.json|150|1134x803 150 %"
                      "1920x1080_75|../analysis/screen_1920x1080.json|75|1920x1080 75 %")
    string(REPLACE "|" ";" parts "${tour}")
    list(GET parts 0 name)
    list(GET parts 1 screen)
    list(GET parts 2 type)
    list(GET parts 3 row)
    add_test(NAME tst_windowlegibility_${name} COMMAND tst_windowlegibility "everyWindowIsLegible:${row}")
    set_tests_properties(tst_windowlegibility_${name} PROPERTIES TIMEOUT 900 ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/${screen};QIVO_TOUR_TYPE=${type};QTEST_FUNCTION_TIMEOUT=840000")
endforeach()
# Windows that fit a usual screen: the same tests on a screen of 1920×1080 and on a laptop's
# 1366×768.
qivo_add_test(tst_windowfit tst_windowfit.cpp ../databases/ProFixture.h)
set_target_properties(tst_windowfit PROPERTIES AUTOUIC OFF)
target_include_directories(tst_windowfit PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
set_tests_properties(tst_windowfit PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")
add_test(NAME tst_windowfit_laptop COMMAND tst_windowfit)
set_tests_properties(tst_windowfit_laptop PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen_1366x768.json")
# The main window at the largest type with a long client name, started with it and set to it:
# on a screen of 1920×1080 (the window at its own size) and on a laptop's 1366×768.
qivo_add_test(tst_largetype tst_largetype.cpp ../databases/ProFixture.h ../clients/ClientDbFixture.h)
set_target_properties(tst_largetype PROPERTIES AUTOUIC OFF)
target_include_directories(tst_largetype PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
set_tests_properties(tst_largetype PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")
add_test(NAME tst_largetype_laptop COMMAND tst_largetype)
set_tests_properties(tst_largetype_laptop PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen_1366x768.json")
# Hostile outside text through every window. The open probe replaces the C library's open
# functions, so it is a source of this executable alone, compiled without the shared header.
qivo_add_test(tst_hostiletext tst_hostiletext.cpp ../support/OpenProbe.cpp ../support/OpenProbe.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../support/OpenProbe.cpp TARGET_DIRECTORY tst_hostiletext
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
set_target_properties(tst_hostiletext PROPERTIES AUTOUIC OFF)
target_include_directories(tst_hostiletext PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# The sweep's own watchdog fails a frozen window after minutes; Qt Test's limit for the whole
# function is raised above it.
set_tests_properties(tst_hostiletext PROPERTIES TIMEOUT 1500 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json;QTEST_FUNCTION_TIMEOUT=1400000")
# Writers past the checked write routine, found while the window tour walks the program.
qivo_add_test(tst_writesweep tst_writesweep.cpp WriteWatch.cpp WriteWatch.h)
set_tests_properties(tst_writesweep PROPERTIES TIMEOUT 900)
target_compile_definitions(tst_writesweep PRIVATE QIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
# A data folder whose data files are FIFOs or oversized sparse files, walked by the window tour.
qivo_add_test(tst_datafilesweep tst_datafilesweep.cpp)
set_target_properties(tst_datafilesweep PROPERTIES AUTOUIC OFF)
target_include_directories(tst_datafilesweep PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
set_tests_properties(tst_datafilesweep PROPERTIES TIMEOUT 900)
# Pictures as large as cameras and scanners make them, through every place that stores them and
# back (made once at the start of the run).
qivo_add_test(tst_pictureroundtrip tst_pictureroundtrip.cpp)
set_tests_properties(tst_pictureroundtrip PROPERTIES TIMEOUT 600)
set_target_properties(tst_pictureroundtrip PROPERTIES AUTOUIC OFF)
target_include_directories(tst_pictureroundtrip PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# Its scan of the picture dialogs reads the program's sources.
target_compile_definitions(tst_pictureroundtrip PRIVATE QIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")

# Every write into an SQLite database through its window on a full disk and on a read-only
# database file, and the scan that names each such write. The open probe makes the file
# read-only; it replaces the C library's open functions, so it is a source of this executable.
qivo_add_test(tst_databasesweep tst_databasesweep.cpp ../support/OpenProbe.cpp ../support/OpenProbe.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../support/OpenProbe.cpp TARGET_DIRECTORY tst_databasesweep
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
set_target_properties(tst_databasesweep PROPERTIES AUTOUIC OFF)
target_include_directories(tst_databasesweep PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
target_compile_definitions(tst_databasesweep PRIVATE QIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
set_tests_properties(tst_databasesweep PROPERTIES TIMEOUT 600)

# Every removal and rename that something else follows, through its window on a folder that
# refuses the change, and the scan that names each such call. The open probe refuses the
# changes; it replaces the C library's functions, so it is a source of this executable.
qivo_add_test(tst_removalsweep tst_removalsweep.cpp ../support/OpenProbe.cpp ../support/OpenProbe.h)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../support/OpenProbe.cpp TARGET_DIRECTORY tst_removalsweep
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
set_target_properties(tst_removalsweep PROPERTIES AUTOUIC OFF)
target_include_directories(tst_removalsweep PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
target_compile_definitions(tst_removalsweep PRIVATE QIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
