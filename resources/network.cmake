# Icons of the cloud sync: the tools page's sync button with and without its red mark, the
# mark of the sync centre's page buttons and the pictures of its archive and removal pages.

# drawing | resource name | width | height
set(qivo_network_pictures
    "reload|icons/reload(1).png|128|128"
    "reload_dot|icons/reload(1)_roterPunkt02.png|128|128"
    "dot_top_right|icons/roterPunkt_obenRechts01.png|64|64"
    "cardboard_box|icons/cardboard-box.png|128|128"
    "remove|icons/remove.png|128|128")

qivo_render_svg_pictures(qivo_network network ${qivo_network_pictures})
