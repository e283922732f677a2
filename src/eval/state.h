// The evaluator state, shared by every evaluation routine.
//
// The operands are read straight from the argument vector: element 0 is the
// invocation name, the operands follow, and tokens[token_count] is the
// vector's terminating null.  Routines consume tokens only by advancing pos,
// which never passes token_count.
#pragma once

#include <string_view>

extern char const* const* tokens;
extern int token_count;
extern int pos;

// How many groups and negated terms enclose the term being parsed.
extern int nesting_depth;

// Points the evaluator at `argv` (with `argc` elements), positioned at the
// first operand.
void load_tokens(int argc, char const* const* argv);

// Whether `token` is exactly `literal`, which holds no null character.  The
// characters are compared up to the first difference, so the token is never
// measured first: a call of strlen for every test would cost more than the
// comparison.
inline bool token_equals(char const* token, std::string_view literal)
{
    for (char const c : literal)
        if (*token++ != c)
            return false;
    return *token == '\0';
}

// Whether the token at `index` (below token_count) is exactly `literal`.
inline bool token_is(int index, std::string_view literal)
{
    return token_equals(tokens[index], literal);
}

// Whether `token` is two characters long and starts with '-'.
inline bool is_dash_token(char const* token)
{
    return token[0] == '-' && token[1] != '\0' && token[2] == '\0';
}
