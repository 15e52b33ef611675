# Icons of the rich-text editor's formatting controls and of the text-block library, drawn as
# SVG in resources/textformat/ and rendered to PNG at build time under the names they are
# loaded by.

# drawing | resource name | width | height
set(qivo_textformat_pictures
    "textbold|images/win/textbold.png|32|32"
    "textitalic|images/win/textitalic.png|32|32"
    "textunder|images/win/textunder.png|32|32"
    "textleft|images/win/textleft.png|32|32"
    "textcenter|images/win/textcenter.png|32|32"
    "textright|images/win/textright.png|32|32"
    "textjustify|images/win/textjustify.png|32|32"
    "tick-inside-circle|icons/tick-inside-circle.png|64|64"
    "sign-out|resources/images/sign-out.png|64|64")

qivo_render_svg_pictures(qivo_textformat textformat ${qivo_textformat_pictures})
