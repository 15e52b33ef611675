# Icons of the image-analysis module. The style sheets name SVG drawings directly (QtSvg's
# image plugin renders them at run time); the other icons are rendered to PNG at build time.

qt_add_resources(qivo_core "qivo_imageanalysis_svg" PREFIX "/icons" BASE ${CMAKE_CURRENT_LIST_DIR}/imageanalysis FILES
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/spin_up_qivo.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/spin_down_qivo.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/radio_unchecked_qivo.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/radio_checked_qivo.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/chevron_down_57606a.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/chevron_down_0969da.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/chevron_down_bc4c00.svg
    ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/bildanalyse_screenshot_24_regular.svg)

# drawing | resource name | width | height
set(qivo_imageanalysis_pictures
    "settings|icons/settings.png|64|64"
    "mehr|icons/mehr-96.png|96|96"
    "stift_hellgrau|icons/stift_hellgrau.png|128|128"
    "fit_in_view|icons/fit_in_view.png|64|64"
    "harmonize_manual_target|icons/harmonize_manual_target.png|300|220")

qivo_render_svg_pictures(qivo_imageanalysis imageanalysis ${qivo_imageanalysis_pictures})

# The two built-in image templates, ":/glimoratemplates/<name>.glimora". Each is made at build
# time from its layout (resources/imageanalysis/templates/<name>.json: regions, shared labels and
# free texts in picture pixels) and its background drawing (<name>.svg), with the program's logo
# as the picture of the free text marked "imageFile": "logo".
add_executable(qivo_make_glimora ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/make_glimora.cpp)
target_link_libraries(qivo_make_glimora PRIVATE Qt6::Core)

set(qivo_template_dir ${CMAKE_CURRENT_BINARY_DIR}/glimoratemplates)
set(qivo_template_logo ${qivo_template_dir}/logo.png)
add_custom_command(OUTPUT ${qivo_template_logo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${qivo_template_dir}
    COMMAND qivo_svg2png ${CMAKE_CURRENT_LIST_DIR}/images/qivo_logo.svg ${qivo_template_logo} 200 200
    DEPENDS qivo_svg2png ${CMAKE_CURRENT_LIST_DIR}/images/qivo_logo.svg
    VERBATIM)

# name | picture width | picture height
set(qivo_builtin_templates
    "Mensch_Frau_Innere_Organe_01|1408|768"
    "Hund_Mannlich_Innere_Organe|1253|768")
set(qivo_template_files)
foreach(entry IN LISTS qivo_builtin_templates)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 width)
    list(GET parts 2 height)
    set(source ${CMAKE_CURRENT_LIST_DIR}/imageanalysis/templates/${name})
    set(picture ${qivo_template_dir}/${name}.png)
    set(output ${qivo_template_dir}/${name}.glimora)
    add_custom_command(OUTPUT ${output}
        COMMAND qivo_svg2png ${source}.svg ${picture} ${width} ${height}
        COMMAND qivo_make_glimora ${source}.json ${picture} ${qivo_template_logo} ${output}
        DEPENDS qivo_svg2png qivo_make_glimora ${source}.svg ${source}.json ${qivo_template_logo}
        COMMENT "Making the image template ${name}"
        VERBATIM)
    set_source_files_properties(${output} PROPERTIES QT_RESOURCE_ALIAS "${name}.glimora")
    list(APPEND qivo_template_files ${output})
endforeach()
add_custom_target(qivo_glimoratemplates DEPENDS ${qivo_template_files})
add_dependencies(qivo_core qivo_glimoratemplates)
qt_add_resources(qivo_core "qivo_glimoratemplates" PREFIX "/glimoratemplates" FILES ${qivo_template_files})
