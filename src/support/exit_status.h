// The exit statuses.  0 and 1 are answers, not success and failure: every
// error, a malformed expression or a run-time failure, ends with 2, so that
// a script can tell "false" from "broken".
#pragma once

inline constexpr int EXIT_TRUE = 0;
inline constexpr int EXIT_FALSE = 1;
inline constexpr int EXIT_ERROR = 2;
