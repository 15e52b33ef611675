# Pictures of the sending window: the directive sign, the column pictures and arrows of the
# editor, its tool-bar and row icons, the send list's search, row buttons and state icons, and
# the mobile page's buttons.
# Drawn as SVG in resources/sending/ and rendered to PNG at build time.

# drawing | resource name | width | height
set(qivo_sending_pictures
    "schild|resources/images/schild(4).png|128|128"
    "paket|resources/images/paket.png|128|128"
    "ziel|resources/images/ziel.png|128|128"
    "pfeil-rechts|resources/images/pfeil-rechts-100.png|100|100"
    "diskette|icons/diskette.png|128|128"
    "remove|icons/remove.png|64|64"
    "search|icons/search-neu.png|64|64"
    "refresh|resources/images/refresh.png|64|64"
    "copy|resources/images/copy.png|64|64"
    "preview-eye|icons/preview-eye.png|64|64"
    "stop-button|resources/images/stop-button.png|64|64"
    "check-mark|resources/images/check-mark.png|500|500"
    "cancel-cross|resources/images/cancel-cross.png|500|500"
    "file-tick|resources/images/file-tick.png|100|100"
    "cloud-computing|resources/images/cloud-computing.png|128|128")

qivo_render_svg_pictures(qivo_sending sending ${qivo_sending_pictures})
