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

qivo_render_svg_pictures(qivo_analysis analysis ${qivo_analysis_pictures})
