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
    "fit_in_view|icons/fit_in_view.png|64|64")

qivo_render_svg_pictures(qivo_imageanalysis imageanalysis ${qivo_imageanalysis_pictures})
