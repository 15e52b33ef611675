# The image-analysis module: its form, theme and typography, and its place in the main window.
foreach(test tst_moduleform tst_moduletheme tst_modulemainwindow tst_moduleshell)
    qivo_add_test(${test} ${test}.cpp)
    # The tests include the generated form classes from the program's build.
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
# The module in the main window at the sizes a practitioner has: on a screen of 1920×1080.
set_tests_properties(tst_modulemainwindow PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")

# Image templates: the template file and folders, the settings dialog, the healing course.
qivo_add_test(tst_imagetemplates tst_imagetemplates.cpp)
qivo_add_test(tst_healingcourse tst_healingcourse.cpp)

# The records of templates and of the module's features, and the module's small helper classes.
qivo_add_test(tst_imagerecords tst_imagerecords.cpp)
qivo_add_test(tst_modulehelpers tst_modulehelpers.cpp)

# The analysis view's algorithms without a window: the value pipeline with the image-guided
# grouping, the automatic points, the keys and texts of database results.
foreach(test tst_valuepipeline tst_autopoints tst_databasetexts)
    qivo_add_test(${test} ${test}.cpp)
endforeach()

# Colour and symbol system files and the built-in palettes.
qivo_add_test(tst_systemfiles tst_systemfiles.cpp)

# The harmonization: its effect and overlays, its records and their table, its video encoder.
qivo_add_test(tst_harmonizeeffect tst_harmonizeeffect.cpp)
qivo_add_test(tst_harmonizerecords tst_harmonizerecords.cpp)
qivo_add_test(tst_harmonizetable tst_harmonizetable.cpp)
qivo_add_test(tst_harmonizevideo tst_harmonizevideo.cpp)
# The harmonization run in the analysis view and in the main window.
qivo_add_test(tst_harmonizerun tst_harmonizerun.cpp DefaultPresetFixture.h)
set_target_properties(tst_harmonizerun PROPERTIES AUTOUIC OFF)
target_include_directories(tst_harmonizerun PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The database layer without its dialogs: reading entries, the seeded draw, the browser of the
# databases folder and the overlay geometry.
foreach(test tst_dblayerentries tst_dblayerdraw tst_dblayerbrowser)
    qivo_add_test(${test} ${test}.cpp DbLayerFixture.h ../databases/ProFixture.h)
endforeach()
qivo_add_test(tst_dblayeroverlay tst_dblayeroverlay.cpp)
# The database layer in the analysis view: draw, overlays, results list.
qivo_add_test(tst_dblayerscene tst_dblayerscene.cpp DbLayerFixture.h ../databases/ProFixture.h DefaultPresetFixture.h)
set_target_properties(tst_dblayerscene PROPERTIES AUTOUIC OFF)
target_include_directories(tst_dblayerscene PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The pool dialog of the database layer with its database browser, and the panel button that
# opens it.
qivo_add_test(tst_dblayerdialogs tst_dblayerdialogs.cpp DbLayerFixture.h ../databases/ProFixture.h)
set_target_properties(tst_dblayerdialogs PROPERTIES AUTOUIC OFF)
target_include_directories(tst_dblayerdialogs PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The drawing helpers that the template editor and the analysis view share.
qivo_add_test(tst_editordrawing tst_editordrawing.cpp)

# The template editor's scene, driven with mouse and keys.
qivo_add_test(tst_editorscene tst_editorscene.cpp)
set_target_properties(tst_editorscene PROPERTIES AUTOUIC OFF)
target_include_directories(tst_editorscene PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# Template projects: new, open, save (as), the save shortcut, the client-folder pictures.
qivo_add_test(tst_templateprojects tst_templateprojects.cpp)
set_target_properties(tst_templateprojects PROPERTIES AUTOUIC OFF)
target_include_directories(tst_templateprojects PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The system lists of the analysis view and the questions of a display change.
qivo_add_test(tst_systemchoice tst_systemchoice.cpp)
set_target_properties(tst_systemchoice PROPERTIES AUTOUIC OFF)
target_include_directories(tst_systemchoice PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The analysis view: values and their markers up to the main window, selecting, hit-testing and
# hiding regions, labels and legend, the edits and context menus of one region; the template
# editor's selection, regions table, groups and inspector.
foreach(test tst_analysisvalues tst_valuemarkers tst_analysisselection tst_analysislabels tst_editorselection
        tst_regionoverrides tst_regioncontextmenus)
    qivo_add_test(${test} ${test}.cpp)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# Widget-free cores of the template editor and the presets: the label layout solver with the
# editor's label placement, the preset store, the system preview strips.
foreach(test tst_labellayout tst_presetstore tst_previewstrips)
    qivo_add_test(${test} ${test}.cpp)
endforeach()

# The automatic point placement dialog and the polygon of its radionic tab.
foreach(test tst_autopunktdialog tst_polygoneditor)
    qivo_add_test(${test} ${test}.cpp)
endforeach()

# The analysis view kept as a picture (file, print workspace, screenshots), the analyse panel's
# upkeep, and the harmonization video's frames.
qivo_add_test(tst_analysisexport tst_analysisexport.cpp)
set_target_properties(tst_analysisexport PROPERTIES AUTOUIC OFF)
target_include_directories(tst_analysisexport PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
qivo_add_test(tst_videoframes tst_videoframes.cpp)

# The template editor's label placement buttons and shared labels, and the boxes of the
# database overlays in the analysis view; free texts and free pictures in the template editor,
# the label box, shared labels and free texts of the analysis scene; the palette editor and the
# value assignment through a colour or symbol system.
foreach(test tst_labelplacement tst_sharedannotations tst_dboverlayboxes tst_freetexts tst_analysissharedlabels
        tst_paletteeditor tst_paletteassign)
    qivo_add_test(${test} ${test}.cpp)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
# The analysis panel: the inspector over the targeted regions, fitting the view, and the display
# options with their redraws and the question whether the analysis still fits.
qivo_add_test(tst_analysispanel tst_analysispanel.cpp)
set_target_properties(tst_analysispanel PROPERTIES AUTOUIC OFF)
target_include_directories(tst_analysispanel PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# The analysis presets in the analysis view: list, applying, manage menu, preview labels, the
# drawing of the preset entries, and a preset chosen after an analysis in the main window.
qivo_add_test(tst_presetlist tst_presetlist.cpp DefaultPresetFixture.h DbLayerFixture.h ../databases/ProFixture.h)
set_target_properties(tst_presetlist PROPERTIES AUTOUIC OFF)
target_include_directories(tst_presetlist PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# The template's background picture: import, replacement with the layout scaled, the logo mark;
# the editor view's zoom and fit; the whole road in the main window.
qivo_add_test(tst_editorbackground tst_editorbackground.cpp)
set_target_properties(tst_editorbackground PROPERTIES AUTOUIC OFF)
target_include_directories(tst_editorbackground PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# The database layer around its draw: the entry pick dialog and the hand pick of a region, the
# start of an analysis with its refusals, the summary and the transfer to the filing area.
qivo_add_test(tst_dblayerpick tst_dblayerpick.cpp DefaultPresetFixture.h DbLayerFixture.h ../databases/ProFixture.h)
set_target_properties(tst_dblayerpick PROPERTIES AUTOUIC OFF)
target_include_directories(tst_dblayerpick PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)

# The dialogs before a harmonization (target, schedule, manual target) and the module's helpers
# that the harmonization reads.
qivo_add_test(tst_harmonizedialogs tst_harmonizedialogs.cpp)
set_target_properties(tst_harmonizedialogs PROPERTIES AUTOUIC OFF)
target_include_directories(tst_harmonizedialogs PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
# The start dialog of a harmonization on a laptop's screen of 1366×768, lower than its first step
# at the largest type.
add_test(NAME tst_harmonizedialogs_1366x768 COMMAND tst_harmonizedialogs stepsWholeInOneSizeOnALowScreen)
set_tests_properties(tst_harmonizedialogs_1366x768 PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../app/screen_1366x768.json")

# The image-analysis module by keyboard and screen reader at the largest type: the main window at
# its own size (1134×803) on a large screen, and maximised on a laptop's 1366×768.
qivo_add_test(tst_modulekeyboard tst_modulekeyboard.cpp)
set_target_properties(tst_modulekeyboard PROPERTIES AUTOUIC OFF)
target_include_directories(tst_modulekeyboard PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
set_tests_properties(tst_modulekeyboard PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../analysis/screen_1920x1080.json")
add_test(NAME tst_modulekeyboard_1366x768 COMMAND tst_modulekeyboard)
set_tests_properties(tst_modulekeyboard_1366x768 PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/../app/screen_1366x768.json")
