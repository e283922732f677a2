/*
 * Sets gettext up lazily: set_catalog_directory stores a pointer, and the first translate after it
 * selects the locale and binds the catalog, once. With BRIMWELL_NLS 0, translate returns its
 * argument.
 */
#include "support/i18n.h"

#ifndef BRIMWELL_NLS
#error "the build defines BRIMWELL_NLS as 1 or 0"
#endif

#if BRIMWELL_NLS

#include <clocale>
#include <libintl.h>

namespace {

constexpr char const TEXT_DOMAIN[] = "brimwell";

char const* catalog_directory = nullptr;
bool messages_prepared = false;

void prepare_messages()
{
    if (messages_prepared || catalog_directory == nullptr)
        return;
    messages_prepared = true;
    // The results are not examined: without a locale or a catalog the
    // messages simply stay untranslated.
    std::setlocale(LC_ALL, "");
    bindtextdomain(TEXT_DOMAIN, catalog_directory);
    textdomain(TEXT_DOMAIN);
}

} // namespace

void set_catalog_directory(char const* directory)
{
    // Only the pointer is kept: the string must last until the first translate, and a call after
    // that changes nothing.
    catalog_directory = directory;
}

char const* translate(char const* message)
{
    prepare_messages();
    return gettext(message);
}

#else

void set_catalog_directory(char const*)
{
}

char const* translate(char const* message)
{
    return message;
}

#endif
