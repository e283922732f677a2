// Message translation.  _() looks a message up in the catalog bound at
// start-up; N_() only marks a string for the template, for tables whose
// initializers cannot call gettext.
#pragma once

#include <libintl.h>

#define _(msgid) gettext(msgid)
#define N_(msgid) msgid

inline constexpr char const TEXT_DOMAIN[] = "brimwell";
