// Message translation.  _() looks a message up in the catalog; N_() only
// marks a string for the template, for tables whose initializers cannot
// call gettext.
//
// A valid expression prints nothing, so the locale and the catalog are set
// up only when the first message is looked up: reading the locale costs
// more than the whole rest of a run.  Every lookup goes through translate(),
// and anything else that depends on the locale (the system's error texts)
// calls prepare_messages() first.
#pragma once

#define _(msgid) translate(msgid)
#define N_(msgid) msgid

inline constexpr char const TEXT_DOMAIN[] = "brimwell";

// Names the directory of the catalogs, to be bound when messages are first
// needed.  Until it is called, nothing is set up and messages stay
// untranslated.  Costs nothing by itself.
void set_catalog_directory(char const* directory);

// Sets the locale from the environment and binds the catalog, once, on the
// first call after set_catalog_directory; later calls do nothing.
void prepare_messages();

// The translation of `message` in the locale of the environment, or the
// message itself where the catalog has none.
char const* translate(char const* message);
