/*
 * Defines the one shared token cursor; load_tokens resets all four variables together.
 */
#include "eval/state.h"

char const* const* tokens = nullptr;
int token_count = 0;
int pos = 0;
int nesting_depth = 0;

void load_tokens(int argc, char const* const* argv)
{
    tokens = argv;
    token_count = argc;
    pos = 1;
    nesting_depth = 0;
}
