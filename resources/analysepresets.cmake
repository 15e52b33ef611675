# The built-in analysis presets under ":/analysepresets/", written by
# tools/make_analyse_presets.py.

file(GLOB qivo_analysepreset_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/analysepresets/*.json)
list(SORT qivo_analysepreset_files)
qt_add_resources(qivo_core "qivo_analysepresets" PREFIX "/analysepresets"
    BASE ${CMAKE_CURRENT_LIST_DIR}/analysepresets FILES ${qivo_analysepreset_files})
