// How a diagnostic shows a text, written apart from the printer's own code
// so that the tests and the fuzzer check it against a second reading: by
// code points, where the printer goes by bytes.
//
// Each character that a terminal acts on is written byte by byte as a
// backslash and three octal digits: the C0 controls and DEL, the C1
// controls U+0080 to U+009F, and the bidirectional embedding, override and
// isolate controls U+202A to U+202E and U+2066 to U+2069.  A byte that
// starts no well-formed UTF-8 sequence is a character of its own, and a
// control when it lies in 0x80-0x9F.  Every other byte stays as it is.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace shown_detail {

struct decoded {
    char32_t code_point;
    std::size_t length;    // 1 for a byte that starts no well-formed sequence
};

inline decoded decode(std::string_view text)
{
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(0);
    std::size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        value = lead & 0x1F;
    }
    if (length == 1 || text.size() < length)
        return {lead, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {lead, 1};
        value = value << 6 | (byte(i) & 0x3F);
    }
    // The shortest form only, no surrogate, nothing past U+10FFFF.
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < SMALLEST[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return {lead, 1};
    return {value, length};
}

inline bool is_steering(decoded character)
{
    char32_t const c = character.code_point;
    if (character.length == 1)
        return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

} // namespace shown_detail

// `text` as a diagnostic line shows it.
inline std::string shown(std::string_view text)
{
    std::string result;
    while (!text.empty()) {
        shown_detail::decoded const character = shown_detail::decode(text);
        std::string_view const bytes = text.substr(0, character.length);
        if (shown_detail::is_steering(character)) {
            for (char const c : bytes) {
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(c));
                result += escape;
            }
        } else {
            result += bytes;
        }
        text.remove_prefix(character.length);
    }
    return result;
}
