# Pictures of the device register and the device chooser, drawn as SVG in resources/capture/
# and rendered to PNG at build time under the resource names the rows use.

# drawing | resource name | width | height
set(qivo_capture_pictures
    "device_placeholder|resources/images/Qivo_mobil_circle_02_1024_1024_grauQivo_2.png|1022|1024")

qivo_render_svg_pictures(qivo_capture capture ${qivo_capture_pictures})
