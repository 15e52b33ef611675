# Pictures of the analysis page: the tree's folder and database icons, the result table's row
# buttons and the coloured (selected) sidebar icons. Drawn as SVG in resources/analysis/; the
# PNG names are rendered at build time with the main window's renderer.

qt_add_resources(qivo_core "qivo_analysis_svg" PREFIX "/icons" BASE ${CMAKE_CURRENT_LIST_DIR}/analysis FILES
    ${CMAKE_CURRENT_LIST_DIR}/analysis/tree_folder.svg
    ${CMAKE_CURRENT_LIST_DIR}/analysis/tree_database.svg)

# drawing | resource name | width | height
set(qivo_analysis_pictures
    "potency|icons/homoeopathie_bearbeitet.png|128|128"
    "websearch|icons/websearch_logo.png|128|128"
    "trash|resources/images/trash.png|128|128"
    "butterfly_colour|icons/schmetterling_bunt_01.png|256|256"
    "cubes_colour|icons/cubes.png|256|256"
    "user_colour|icons/user(1).png|256|256"
    "menu_colour|icons/menu_selected.png|256|256")

set(qivo_analysis_pngs)
foreach(entry IN LISTS qivo_analysis_pictures)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 drawing)
    list(GET parts 1 alias)
    list(GET parts 2 width)
    list(GET parts 3 height)
    string(MAKE_C_IDENTIFIER "${alias}" stem)
    set(svg ${CMAKE_CURRENT_LIST_DIR}/analysis/${drawing}.svg)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/analysis/${stem}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/analysis
        COMMAND qivo_svg2png ${svg} ${png} ${width} ${height}
        DEPENDS qivo_svg2png ${svg}
        COMMENT "Rendering ${alias}"
        VERBATIM)
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
    list(APPEND qivo_analysis_pngs ${png})
endforeach()
add_custom_target(qivo_analysis_pictures DEPENDS ${qivo_analysis_pngs})
add_dependencies(qivo_core qivo_analysis_pictures)
qt_add_resources(qivo_core "qivo_analysis" PREFIX "/" FILES ${qivo_analysis_pngs})
