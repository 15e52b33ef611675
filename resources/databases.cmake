# Remedy databases and the global search: the round placeholder of entries without a picture
# and the two icons of the search bar.
set_source_files_properties(databases/entry_placeholder.png
    PROPERTIES QT_RESOURCE_ALIAS resources/images/entry_placeholder.png)
set_source_files_properties(databases/search-interface-symbol.png
    PROPERTIES QT_RESOURCE_ALIAS icons/search-interface-symbol.png)
set_source_files_properties(databases/globalesuche_index_reload.png
    PROPERTIES QT_RESOURCE_ALIAS icons/globalesuche_index_reload.png)
qt_add_resources(qivo_core "qivo_databases" PREFIX "/" FILES
    databases/entry_placeholder.png
    databases/search-interface-symbol.png
    databases/globalesuche_index_reload.png)
