# Icons of the database editor: its tool bar, the spreadsheet page, the organizer buttons and
# the document icon of its folder trees. Drawn as SVG in resources/editor/.

qt_add_resources(qivo_core "qivo_editor_svg" PREFIX "/icons" BASE ${CMAKE_CURRENT_LIST_DIR}/editor FILES
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_document.svg)

# drawing | resource name | width | height
set(qivo_editor_pictures
    "new|resources/images/new.png|64|64"
    "plus|resources/images/plus(1).png|64|64"
    "minus|icons/minus(3).png|64|64"
    "image|resources/images/image.png|64|64"
    "xlsx|resources/images/xlsx-file-format-extension.png|128|128"
    "database|resources/images/database.png|64|64")

qivo_render_svg_pictures(qivo_editor editor ${qivo_editor_pictures})
