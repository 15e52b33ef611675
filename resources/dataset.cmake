# The first data set, installed into the data folder on the first start: remedy databases
# (":/profiDatenbankenFiles"), level systems (":/Ebenen") and templates (":/Templates").
# The remedy databases are kept as text in resources/dataset/databases/ and written as .pro
# files at build time by a small host tool that uses the program's own .pro writer; the text
# blocks ("textblocks.db" among the templates) are kept in resources/dataset/textblocks.txt and
# written by a second one.

set(qivo_dataset_dir ${CMAKE_CURRENT_LIST_DIR}/dataset)

add_executable(qivo_make_pro
    ${qivo_dataset_dir}/make_pro.cpp
    ${PROJECT_SOURCE_DIR}/src/databases/core/SearchResultDatabase.cpp
    ${PROJECT_SOURCE_DIR}/src/databases/core/ProDatabaseFormat.cpp
    ${PROJECT_SOURCE_DIR}/src/databases/core/DatenbankForm.cpp
    ${PROJECT_SOURCE_DIR}/src/analysis/core/SingleEbeneStruct.cpp)
set_target_properties(qivo_make_pro PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(qivo_make_pro PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(qivo_make_pro PRIVATE Qt6::Gui Qt6::Sql)

file(GLOB qivo_dataset_texts CONFIGURE_DEPENDS ${qivo_dataset_dir}/databases/*.txt)
set(qivo_dataset_pro_dir ${CMAKE_CURRENT_BINARY_DIR}/dataset/profiDatenbankenFiles)
set(qivo_dataset_pros)
foreach(text IN LISTS qivo_dataset_texts)
    get_filename_component(stem ${text} NAME_WLE)
    list(APPEND qivo_dataset_pros ${qivo_dataset_pro_dir}/${stem}.pro)
endforeach()
# One run writes the whole set: starting the tool costs more than writing a database.
add_custom_command(OUTPUT ${qivo_dataset_pros}
    COMMAND qivo_make_pro ${qivo_dataset_pro_dir} ${qivo_dataset_texts}
    DEPENDS qivo_make_pro ${qivo_dataset_texts}
    COMMENT "Writing the remedy databases of the first data set"
    VERBATIM)
add_custom_target(qivo_dataset_pro_files DEPENDS ${qivo_dataset_pros})
add_dependencies(qivo_core qivo_dataset_pro_files)
qt_add_resources(qivo_core "qivo_dataset_databases" PREFIX "/profiDatenbankenFiles"
    BASE ${qivo_dataset_pro_dir} FILES ${qivo_dataset_pros})

file(GLOB qivo_dataset_levels CONFIGURE_DEPENDS ${qivo_dataset_dir}/Ebenen/*.json)
qt_add_resources(qivo_core "qivo_dataset_levels" PREFIX "/Ebenen"
    BASE ${qivo_dataset_dir}/Ebenen FILES ${qivo_dataset_levels})

file(GLOB qivo_dataset_templates CONFIGURE_DEPENDS ${qivo_dataset_dir}/Templates/*)
qt_add_resources(qivo_core "qivo_dataset_templates" PREFIX "/Templates"
    BASE ${qivo_dataset_dir}/Templates FILES ${qivo_dataset_templates})

add_executable(qivo_make_textblocks ${qivo_dataset_dir}/make_textblocks.cpp)
set_target_properties(qivo_make_textblocks PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(qivo_make_textblocks PRIVATE Qt6::Core Qt6::Sql)

set(qivo_dataset_generated_templates ${CMAKE_CURRENT_BINARY_DIR}/dataset/Templates)
set(qivo_dataset_textblocks ${qivo_dataset_generated_templates}/textblocks.db)
add_custom_command(OUTPUT ${qivo_dataset_textblocks}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${qivo_dataset_generated_templates}
    COMMAND qivo_make_textblocks ${qivo_dataset_dir}/textblocks.txt ${qivo_dataset_textblocks}
    DEPENDS qivo_make_textblocks ${qivo_dataset_dir}/textblocks.txt
    COMMENT "Writing text blocks textblocks.db"
    VERBATIM)
add_custom_target(qivo_dataset_textblocks_file DEPENDS ${qivo_dataset_textblocks})
add_dependencies(qivo_core qivo_dataset_textblocks_file)
qt_add_resources(qivo_core "qivo_dataset_textblocks" PREFIX "/Templates"
    BASE ${qivo_dataset_generated_templates} FILES ${qivo_dataset_textblocks})
