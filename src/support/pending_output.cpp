/*
 * Reads the size of a stream's unwritten output through __fpending, flushing nothing.
 */
#include "support/pending_output.h"

#include <stdio_ext.h>

std::size_t pending_output(std::FILE* stream)
{
    return __fpending(stream);
}
