# Pictures of the follow-up window: the print button, the add-result button and the pendulum
# beside the manual slider. Drawn as SVG in resources/testwiederholung/ and rendered to PNG at
# build time under the names its form uses.

# drawing | resource name | width | height
set(qivo_testwiederholung_pictures
    "fileprint|images/mac/fileprint.png|64|64"
    "plus_filled|icons/plus-filled-100.png|100|100"
    "pendel_hand|icons/pendel_hand_grafik.png|200|200")

qivo_render_svg_pictures(qivo_testwiederholung testwiederholung ${qivo_testwiederholung_pictures})
