# Icons and pictures of the main window form. They are drawn as SVG in resources/mainwindow/
# and rendered to PNG at build time under the resource names the form uses.

# drawing | resource name | width | height
set(qivo_mainwindow_pictures
    "menu|icons/menu.png|256|256"
    "user-grau|icons/user(1)-grau.png|256|256"
    "wave-sound_gray_dark|icons/wave-sound_gray_dark.png|256|256"
    "wave-sound|icons/wave-sound.png|256|256"
    "stift_grau_ohneRand|icons/stift_grau_ohneRand.png|1088|1088"
    "stift_orange_ohneRand|icons/stift_orange_ohneRand.png|1088|1088"
    "stift_grau_hell_ohneRand_2|icons/stift_grau_hell_ohneRand_2.png|256|256"
    "schmetterling_grau_01|icons/schmetterling_grau_01.png|256|256"
    "cubes_gray|icons/cubes_gray.png|256|256"
    "qivo_logo_rund|icons/qivo_logo_rund.png|1022|1024"
    "qivo_logo_rund|resources/images/qivo_logo_rund_1024.png|1024|1024"
    "analysis-database-filter|resources/images/analysis-database-filter.png|128|128"
    "analysis-database-search|resources/images/analysis-database-search.png|128|128"
    "analysis-database-clear-selection|resources/images/analysis-database-clear-selection.png|128|128"
    "auto|resources/images/auto(1).png|128|128"
    "page-design-template-with-three-areas|resources/images/page-design-template-with-three-areas.png|128|128"
    "database_grey|database_grey.png|256|256"
    "zahnrad|icons/zahnrad-100.png|100|100"
    "picture|icons/picture.png|128|128"
    "image_grau_klein|resources/images/image_grau_klein.png|160|160"
    "cancel|icons/cancel(1).png|128|128"
    "youtube_gray|icons/youtube_gray.png|256|256"
    "search-interface-symbol|icons/search-interface-symbol.png|256|256"
    "usb|resources/images/usb.png|256|256"
    "sync|icons/sync.png|256|256"
    "printer|resources/images/printer.png|256|256"
    "printer|resources/images/printer(1).png|128|128"
    "antenna|resources/images/antenna.png|128|128"
    "add|resources/images/add.png|128|128"
    "menu_icon|icons/menu_icon.png|512|512"
    "tick_unchecked|resources/images/tick_unchecked.png|28|28"
    "tick_checked|resources/images/tick_checked.png|28|28"
    "tick_partial|resources/images/tick_partial.png|28|28")

qivo_render_svg_pictures(qivo_mainwindow mainwindow ${qivo_mainwindow_pictures})
