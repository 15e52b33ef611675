# The first data set, installed into the data folder on the first start: remedy databases
# (":/profiDatenbankenFiles"), level systems (":/Ebenen") and templates (":/Templates").
# The remedy databases are kept as text in resources/dataset/databases/ and written as .pro
# files at build time by a small host tool that uses the program's own .pro writer.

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
    get_filename_component(stem ${text} NAME_WE)
    set(pro ${qivo_dataset_pro_dir}/${stem}.pro)
    add_custom_command(OUTPUT ${pro}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${qivo_dataset_pro_dir}
        COMMAND qivo_make_pro ${text} ${pro}
        DEPENDS qivo_make_pro ${text}
        COMMENT "Writing remedy database ${stem}.pro"
        VERBATIM)
    list(APPEND qivo_dataset_pros ${pro})
endforeach()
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
