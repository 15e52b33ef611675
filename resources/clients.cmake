# The client database of a new installation, generated from SQL at build time with the sqlite3
# program and embedded as ":/Clients_Database.db" (zlib-compressed).
find_program(QIVO_SQLITE3 sqlite3 REQUIRED)

set(qivo_clients_sql ${CMAKE_CURRENT_SOURCE_DIR}/clients/Clients_Database.sql)
set(qivo_clients_db ${CMAKE_CURRENT_BINARY_DIR}/clients/Clients_Database.db)
add_custom_command(
    OUTPUT ${qivo_clients_db}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/clients
    COMMAND ${CMAKE_COMMAND} -E rm -f ${qivo_clients_db} ${qivo_clients_db}.tmp
    COMMAND ${QIVO_SQLITE3} -bail ${qivo_clients_db}.tmp < ${qivo_clients_sql}
    COMMAND ${CMAKE_COMMAND} -E rename ${qivo_clients_db}.tmp ${qivo_clients_db}
    DEPENDS ${qivo_clients_sql}
    COMMENT "Generating the client database template"
    VERBATIM)
set_source_files_properties(${qivo_clients_db} PROPERTIES
    GENERATED TRUE
    QT_RESOURCE_ALIAS Clients_Database.db)
qt_add_resources(qivo_core "qivo_clients" PREFIX "/"
    OPTIONS --compress-algo zlib
    FILES ${qivo_clients_db})

# Pictures of the client window, drawn as SVG in clients/pictures/ and kept there as PNG
# renderings under the resource names the client window's form uses.
set(qivo_client_pictures
    "client_placeholder.png|resources/images/Qivo_mobil_circle_02_200_200_Vorschau.png"
    "personal_data.png|resources/images/personal-data(3).png"
    "cancel.png|icons/cancel.png")
set(qivo_client_picture_files)
foreach(entry IN LISTS qivo_client_pictures)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 alias)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/clients/pictures/${file})
    set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
    list(APPEND qivo_client_picture_files ${path})
endforeach()
qt_add_resources(qivo_core "qivo_client_pictures" PREFIX "/" FILES ${qivo_client_picture_files})
