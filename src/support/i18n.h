// Message translation.  N_() marks a string for the template; the one
// printer of diagnostics, write_diagnostic, looks its messages up itself,
// so the code that finds an error passes the marked text untranslated.
//
// A valid expression prints nothing, so the locale and the catalog are set
// up only when the first message is looked up: reading the locale costs
// more than the whole rest of a run.  Everything that depends on the locale
// (the system's error texts too) therefore comes after a translate().
//
// A build without translations (BRIMWELL_NLS=0) leaves the locale alone
// altogether: every message, the system's texts included, stays in English.
#pragma once

#define N_(msgid) msgid

// Names the directory of the catalogs, to be bound when messages are first
// needed.  Until it is called, nothing is set up and messages stay
// untranslated.  Costs nothing by itself.
void set_catalog_directory(char const* directory);

// The translation of `message` in the locale of the environment, or the
// message itself where the catalog has none.  The first call after
// set_catalog_directory sets the locale from the environment and binds the
// catalog.
char const* translate(char const* message);
