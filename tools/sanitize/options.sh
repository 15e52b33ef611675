# The sanitizers' settings of a sanitized run, sourced by run.sh. To run one sanitized test or
# the program by hand: `source tools/sanitize/options.sh`, then start it from build-sanitize/.
#
# halt_on_error (both): the first report ends the process with exit code 1, so no test passes
#   over one.
# detect_leaks=0: leaks are not checked here (see the README).
# quarantine_size_mb=32: freed memory is held back this long to catch its later use; the
#   default 256 MB kept so much resident that the tests measuring memory (a streamed upload,
#   the data file sweep) saw a read of a large file where there was none.
# detect_stack_use_after_return: a pointer or reference to a local that has ended is caught
#   also after its function returned, not only after its block ended.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:quarantine_size_mb=32:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
