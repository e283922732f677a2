#include "support/diagnostic.h"

#include "support/end_run.h"
#include "support/exit_status.h"
#include "support/i18n.h"
#include "support/messages.h"

#include <cstdio>

char const* invocation_name = "";

namespace {

// What fills the %s of a message: a token or the invocation name comes from
// the caller and has its control bytes escaped; a phrase of the catalog is
// written as the translator wrote it.
enum class fill_kind { token, catalog_text };

// Collects a diagnostic in a small buffer on the stack, so that a line of
// usual length reaches the unbuffered standard error in one write, and
// writes it out when full and at the end.  fprintf with "%.*s" does the
// writing because the program imports it already: another imported
// function would cost every run its binding.
class line_buffer {
public:
    line_buffer() = default;
    line_buffer(line_buffer const&) = delete;
    line_buffer& operator=(line_buffer const&) = delete;
    ~line_buffer() { flush(); }

    void put(char c)
    {
        if (used_ == sizeof bytes_)
            flush();
        bytes_[used_++] = c;
    }

    // A control byte as a backslash and three octal digits, as vis(3)
    // writes it, so that input can neither move the cursor nor start a
    // line of its own; every other byte, a backslash or a byte of a
    // multibyte character included, as it is.
    void put_visible(char c)
    {
        auto const byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            put(c);
            return;
        }
        put('\\');
        put(static_cast<char>('0' + (byte >> 6)));
        put(static_cast<char>('0' + ((byte >> 3) & 7)));
        put(static_cast<char>('0' + (byte & 7)));
    }

    void put_visible(char const* text)
    {
        for (; *text != '\0'; ++text)
            put_visible(*text);
    }

    void put(char const* text, fill_kind kind)
    {
        if (kind == fill_kind::token) {
            put_visible(text);
            return;
        }
        for (; *text != '\0'; ++text)
            put(*text);
    }

private:
    void flush()
    {
        std::fprintf(stderr, "%.*s", static_cast<int>(used_), bytes_);
        used_ = 0;
    }

    char bytes_[256];
    unsigned used_ = 0;
};

// The length of the conversion that `directive` starts after its '%', "s"
// or a numbered "1$s", or 0 when it is none: the one conversion a message
// has (msgfmt --check holds a translation to it).
unsigned conversion_length(char const* directive)
{
    char const* end = directive;
    while (*end >= '0' && *end <= '9')
        ++end;
    if (end != directive && *end == '$')
        ++end;
    else
        end = directive;
    return *end == 's' ? static_cast<unsigned>(end - directive) + 1 : 0;
}

void write_message(char const* message, char const* fill, fill_kind kind)
{
    // The translation sets up the locale, which anything printed after it
    // follows too.
    char const* const text = translate(message);
    line_buffer line;
    line.put_visible(invocation_name);
    line.put(':');
    line.put(' ');
    // The format is read as printf reads it: "%%" is one '%' and the
    // conversion takes the fill.  Any other '%' stays as it is, as a
    // message without a conversion is no format to its translator.
    for (char const* at = text; *at != '\0'; ++at) {
        if (*at != '%') {
            line.put(*at);
        } else if (at[1] == '%') {
            line.put('%');
            ++at;
        } else if (unsigned const length = conversion_length(at + 1); length != 0) {
            if (fill != nullptr)
                line.put(fill, kind);
            at += length;
        } else {
            line.put('%');
        }
    }
}

[[noreturn]] void end_with(char const* message, char const* fill, fill_kind kind)
{
    write_message(message, fill, kind);
    std::fflush(stderr);
    end_run(EXIT_ERROR);
}

} // namespace

void write_diagnostic(char const* message, char const* token)
{
    write_message(message, token, fill_kind::token);
}

void syntax_error(char const* message, char const* token)
{
    end_with(message, token, fill_kind::token);
}

void missing_argument()
{
    syntax_error(ARGUMENT_EXPECTED, nullptr);
}

void integer_expected(char const* what)
{
    end_with(INTEGER_EXPECTED, translate(what), fill_kind::catalog_text);
}
