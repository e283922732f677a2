// Sanitizer settings built into the instrumented program, so that they hold
// whatever environment a test starts it with.  A report ends the process
// with SIGABRT, which no test can mistake for the exit status 1 that the
// runtimes use by default and that also means "false".

extern "C" char const* __asan_default_options()
{
    return "abort_on_error=1";
}

extern "C" char const* __ubsan_default_options()
{
    return "abort_on_error=1:print_stacktrace=1";
}
