# Pictures of the rich-text editor's tool bar, drawn as SVG in resources/documents/ and
# rendered to PNG at build time.

# drawing | resource name | width | height
set(qivo_documents_pictures
    "filenew|images/win/filenew.png|32|32"
    "fileopen|images/win/fileopen.png|32|32"
    "filesave|images/win/filesave.png|32|32"
    "fileprint|images/win/fileprint.png|32|32"
    "exportpdf|images/win/exportpdf.png|32|32"
    "editundo|images/win/editundo.png|32|32"
    "editredo|images/win/editredo.png|32|32"
    "editcut|images/win/editcut.png|32|32"
    "editcopy|images/win/editcopy.png|32|32"
    "editpaste|images/win/editpaste.png|32|32"
    "textblock3|images/win/textblock3.png|32|32")

qivo_render_svg_pictures(qivo_documents documents ${qivo_documents_pictures})
