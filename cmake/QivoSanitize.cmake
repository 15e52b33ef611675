# Sanitized builds: -DQIVO_SANITIZE=address,undefined (what ./test.sh --sanitize builds) or
# -DQIVO_SANITIZE=thread. Every target of the project, its tests and benchmarks included, is
# compiled and linked with the sanitizers; Qt and the system libraries stay as they are.
set(QIVO_SANITIZE "" CACHE STRING "Sanitizers to build with (address,undefined or thread); empty: none")
if(QIVO_SANITIZE)
    # Full frame pointers give whole stacks in the reports; vptr (part of undefined) checks
    # calls on objects of the wrong or a half-destroyed class.
    add_compile_options(-fsanitize=${QIVO_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QIVO_SANITIZE})
    message(STATUS "Sanitizers: ${QIVO_SANITIZE}")
endif()
