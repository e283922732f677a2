#include "support/diagnostic.h"

#include "support/end_run.h"
#include "support/exit_status.h"
#include "support/i18n.h"
#include "support/messages.h"

#include <cstdio>
#include <cstring>

char const* invocation_name = "";

namespace {

// The number of bytes of the well-formed UTF-8 sequence of two bytes or
// more that `text` starts with, or 0 when it starts with none: a byte
// below 0x80, a lone continuation byte, an overlong form, a surrogate, a
// value past U+10FFFF or a sequence cut short.  Reading stops at the first
// byte that is no continuation byte, so it never passes the text's end.
unsigned sequence_length(unsigned char const* text)
{
    unsigned char const lead = text[0];
    unsigned length = 0;
    // The range of the second byte; every later one lies in 0x80-0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text[1] < low || text[1] > high)
        return 0;
    for (unsigned i = 2; i < length; ++i)
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    return length;
}

// Whether the well-formed sequence of `length` bytes at `text` is a
// character that a terminal acts on instead of showing: a C1 control
// (U+0080 to U+009F), or a bidirectional embedding, override or isolate
// control (U+202A to U+202E, U+2066 to U+2069), which reorder how the
// rest of the line reads.
bool is_steering_character(unsigned char const* text, unsigned length)
{
    if (length == 2)
        return text[0] == 0xC2 && text[1] <= 0x9F;
    if (length != 3 || text[0] != 0xE2)
        return false;
    return (text[1] == 0x80 && text[2] >= 0xAA && text[2] <= 0xAE)
        || (text[1] == 0x81 && text[2] >= 0xA6 && text[2] <= 0xA9);
}

// Whether a byte that is no part of a well-formed sequence, nor printable
// ASCII, which put_visible_character takes first, is a control: a C0
// control or DEL, or a byte 0x80-0x9F, which is a C1 control itself on a
// terminal with an 8-bit character set.  Of such bytes, those are the ones
// up to 0x9F.
bool is_control_byte(unsigned char byte)
{
    return byte <= 0x9F;
}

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

    // Writes the character that starts at `text`, one byte or a whole
    // UTF-8 sequence, and returns what follows it.  What a terminal would
    // act on is written byte by byte as a backslash and three octal
    // digits, so that no text, whatever its source, can move the cursor,
    // start a line of its own or reorder the line; every other byte, a
    // backslash or a letter of any script included, as it is.  The bytes
    // decide, not the locale, so the line is the same in every locale.
    char const* put_visible_character(char const* text)
    {
        // Printable ASCII, nearly every byte of a usual line, takes the
        // short way.
        auto const byte = static_cast<unsigned char>(*text);
        if (byte >= 0x20 && byte < 0x7F) {
            put(*text);
            return text + 1;
        }
        return put_other_character(text);
    }

    void put_visible(char const* text)
    {
        while (*text != '\0')
            text = put_visible_character(text);
    }

private:
    char const* put_other_character(char const* text)
    {
        auto const* const bytes = reinterpret_cast<unsigned char const*>(text);
        unsigned const length = sequence_length(bytes);
        if (length == 0) {
            if (is_control_byte(bytes[0]))
                put_escaped(bytes[0]);
            else
                put(text[0]);
            return text + 1;
        }
        bool const escape = is_steering_character(bytes, length);
        for (unsigned i = 0; i < length; ++i) {
            if (escape)
                put_escaped(bytes[i]);
            else
                put(text[i]);
        }
        return text + length;
    }

    void put_escaped(unsigned char byte)
    {
        put('\\');
        put(static_cast<char>('0' + (byte >> 6)));
        put(static_cast<char>('0' + ((byte >> 3) & 7)));
        put(static_cast<char>('0' + (byte & 7)));
    }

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

void write_line(char const* message, char const* fill, int error_number)
{
    // The translation sets up the locale, which the system's text of the
    // error follows too.
    char const* const text = translate(message);
    line_buffer line;
    line.put_visible(invocation_name);
    line.put(':');
    line.put(' ');
    // The format is read as printf reads it: "%%" is one '%' and the
    // conversion takes the fill.  Any other '%' stays as it is, as a
    // message without a conversion is no format to its translator.  A
    // newline that ends the text ends the line; any other is the text's
    // and shown as the rest.
    char const* at = text;
    while (*at != '\0' && !(at[0] == '\n' && at[1] == '\0')) {
        if (*at != '%') {
            at = line.put_visible_character(at);
        } else if (at[1] == '%') {
            line.put('%');
            at += 2;
        } else if (unsigned const length = conversion_length(at + 1); length != 0) {
            if (fill != nullptr)
                line.put_visible(fill);
            at += 1 + length;
        } else {
            line.put('%');
            ++at;
        }
    }
    // strerror may build the text in a buffer of its own that the next
    // call overwrites; in a process of one thread nothing calls it between.
    if (error_number != 0) {
        line.put(':');
        line.put(' ');
        line.put_visible(std::strerror(error_number));
    }
    line.put('\n');
}

} // namespace

void write_diagnostic(char const* message, char const* fill, int error_number)
{
    write_line(message, fill, error_number);
    std::fflush(stderr);
}

void syntax_error(char const* message, char const* token)
{
    write_diagnostic(message, token, 0);
    end_run(EXIT_ERROR);
}

void missing_argument()
{
    syntax_error(ARGUMENT_EXPECTED, nullptr);
}

void integer_expected(char const* what)
{
    syntax_error(INTEGER_EXPECTED, translate(what));
}
