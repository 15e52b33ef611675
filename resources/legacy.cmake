# The delete button of the progress rows of running sendings.
# Drawn as SVG in resources/legacy/ and rendered to PNG at build time.

# drawing | resource name | width | height
set(qivo_legacy_pictures
    "loeschen|resources/images/löschen-50.png|50|50")

qivo_render_svg_pictures(qivo_legacy legacy ${qivo_legacy_pictures})
