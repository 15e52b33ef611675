# The sanitizers' settings of a sanitized run, sourced by run.sh. To run one sanitized test or
# the program by hand: `source tools/sanitize/options.sh`, then start it from build-sanitize/.
#
# halt_on_error (both): the first report ends the process with exit code 1, so no test passes
#   over one.
# detect_leaks=0: leaks are not checked here (see the README).
# quarantine_size_mb=32: freed memory is held back this long to catch its later use; the
#   default 256 MB kept so much resident that the tests measuring memory (a streamed upload,
#   the data file sweep) saw a read of a large file where there was none.
# max_free_fill_size=4096, free_fill_byte=190: freed memory (up to 4 KB of each block, more
#   than any QObject and its private part) is overwritten at once. Qt is not instrumented: a
#   freed object used inside Qt (a widget handed to the accessibility bridge, a focus widget)
#   is not reported there; the sanitizer's own bookkeeping spoils only the block's first word
#   (a QObject's table of virtual functions), so a read of its other fields (its private part)
#   went on with the old contents. Filled, it crashes at once, with its stack.
# detect_stack_use_after_return: a pointer or reference to a local that has ended is caught
#   also after its function returned, not only after its block ended.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:quarantine_size_mb=32:max_free_fill_size=4096:free_fill_byte=190:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
