# Compiler warnings shared by every target of the project.
function(qivo_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_compile_definitions(${target} PRIVATE QT_NO_URL_CAST_FROM_STRING)
endfunction()
