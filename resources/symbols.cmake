# The built-in colour and symbol systems under ":/symbols/": the 45 palettes in
# bildanalyse/palettes/, the systems beside them and their SVG symbols. The files are written by
# tools/make_symbol_systems.py; the PNG symbols are rendered here from drawings at build time.

file(GLOB_RECURSE qivo_symbol_files CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/symbols/*.json ${CMAKE_CURRENT_LIST_DIR}/symbols/*.svg)
list(SORT qivo_symbol_files)
qt_add_resources(qivo_core "qivo_symbols" PREFIX "/symbols" BASE ${CMAKE_CURRENT_LIST_DIR}/symbols
    FILES ${qivo_symbol_files})

# drawing | resource name | width | height
set(qivo_symbol_pngs)
foreach(name potenzial_1 potenzial_2 potenzial_3 potenzial_4 potenzial_5 potenzial_6 potenzial_7)
    list(APPEND qivo_symbol_pngs "${name}|symbols/bildanalyse/business/${name}.png|128|128")
endforeach()
qivo_render_svg_pictures(qivo_symbols_business symbols/bildanalyse/business ${qivo_symbol_pngs})

set(qivo_symbol_pngs)
foreach(name gewitter sturm regen bewoelkt wolkig heiter sonnig)
    list(APPEND qivo_symbol_pngs "${name}|symbols/bildanalyse/stress/png/${name}.png|128|128")
endforeach()
qivo_render_svg_pictures(qivo_symbols_stress symbol_drawings/stress ${qivo_symbol_pngs})
