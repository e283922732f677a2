// Translated diagnostics, from the program built once more and bound to the
// catalogs of the build tree (BRIMWELL_IN_TREE).  The locale is C.UTF-8 and
// LANGUAGE names the translation: glibc honours LANGUAGE in C.UTF-8, but not
// in the plain C or POSIX locale, where messages stay untranslated.  Where
// de_DE.UTF-8 is installed, LANG alone selects German too.
//
// The program sets up the locale only when it is about to print, so these
// tests are what shows that every kind of message still finds it.

#include "entry/syntax.h"
#include "program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <locale.h>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

program_result run_translated(std::vector<std::string> const& operands,
                              std::string const& locale, std::string const& language,
                              std::string const& name = "prog")
{
    return run_program(BRIMWELL_IN_TREE, operands,
                       {.invocation_name = name,
                        .environment = {"LC_ALL=" + locale, "LANGUAGE=" + language,
                                        "PATH=/usr/bin:/bin"}});
}

// Whether the C library can load the locale `name`.
bool has_locale(char const* name)
{
    locale_t const loaded = newlocale(LC_ALL_MASK, name, locale_t{});
    if (loaded == locale_t{})
        return false;
    freelocale(loaded);
    return true;
}

constexpr char GERMAN_LOCALE[] = "de_DE.UTF-8";

// `depth` opening parentheses, an operand and as many closing ones.
std::vector<std::string> nested(int depth)
{
    std::vector<std::string> operands(depth, "(");
    operands.push_back("x");
    operands.insert(operands.end(), depth, ")");
    return operands;
}

struct translated_case {
    char const* name;                  // test name: letters and digits
    std::vector<std::string> operands;
    char const* de;                    // exact stderr after "prog: ", per language
    char const* fr;
    char const* es;
};

void PrintTo(translated_case const& row, std::ostream* out)
{
    *out << row.name;
}

// Every syntax error the program can report; the integer rows show that the
// inserted description is translated along with the sentence around it.
translated_case const DIAGNOSTICS[] = {
    {"ArgumentExpected", {"x", "y"},
     "Argument erwartet\n", "argument attendu\n", "se esperaba un argumento\n"},
    {"TooManyArguments", {"a", "b", "c", "d", "e"},
     "zu viele Argumente\n", "trop d'arguments\n", "demasiados argumentos\n"},
    {"UnaryOperatorExpected", {"-q", "y"},
     "-q: unärer Operator erwartet\n", "-q : opérateur unaire attendu\n",
     "-q: se esperaba un operador unario\n"},
    {"BinaryOperatorExpected", {"x", "y", "z"},
     "y: binärer Operator erwartet\n", "y : opérateur binaire attendu\n",
     "y: se esperaba un operador binario\n"},
    {"ParenthesisExpected", {"(", "x", "-a", "y"},
     "»)« erwartet\n", "« ) » attendu\n", "se esperaba «)»\n"},
    {"ParenthesisExpectedFound", {"(", "a", "b", "c", "d"},
     "»)« erwartet, aber b gefunden\n", "« ) » attendu au lieu de b\n",
     "se esperaba «)» en lugar de b\n"},
    {"IntegerBeforeEq", {"x", "-eq", "1"},
     "vor -eq: ganze Zahl erwartet\n", "avant -eq : nombre entier attendu\n",
     "antes de -eq: se esperaba un número entero\n"},
    {"IntegerAfterLe", {"1", "-le", "x"},
     "nach -le: ganze Zahl erwartet\n", "après -le : nombre entier attendu\n",
     "después de -le: se esperaba un número entero\n"},
    {"IntegerBeforeGt", {"1.5", "-gt", "x"},
     "vor -gt: ganze Zahl erwartet\n", "avant -gt : nombre entier attendu\n",
     "antes de -gt: se esperaba un número entero\n"},
    {"IntegerAfterT", {"-t", "x"},
     "nach -t: ganze Zahl erwartet\n", "après -t : nombre entier attendu\n",
     "después de -t: se esperaba un número entero\n"},
    {"LengthWithNewerThan", {"-l", "a", "-nt", "b"},
     "-l ist bei -nt nicht erlaubt\n", "-nt n'accepte pas -l\n", "-nt no admite -l\n"},
    {"LengthWithSameFile", {"a", "-ef", "-l", "b"},
     "-l ist bei -ef nicht erlaubt\n", "-ef n'accepte pas -l\n", "-ef no admite -l\n"},
    {"NestedTooDeeply", nested(5000),
     "Ausdruck ist zu tief verschachtelt\n",
     "expression trop profondément imbriquée\n",
     "la expresión tiene demasiados niveles de anidamiento\n"},
};

enum class language { de, fr, es };

char const* language_code(language which)
{
    switch (which) {
    case language::de: return "de";
    case language::fr: return "fr";
    case language::es: return "es";
    }
    return "";
}

char const* expected_text(translated_case const& row, language which)
{
    switch (which) {
    case language::de: return row.de;
    case language::fr: return row.fr;
    case language::es: return row.es;
    }
    return "";
}

class TranslationTest
    : public testing::TestWithParam<std::tuple<translated_case, language>> {};

TEST_P(TranslationTest, PrefixStaysAndMessageIsTranslated)
{
    auto const& [row, which] = GetParam();
    expect_exit(run_translated(row.operands, "C.UTF-8", language_code(which)), EXIT_ERROR,
                std::string("prog: ") + expected_text(row, which));
}

INSTANTIATE_TEST_SUITE_P(
    Catalogs, TranslationTest,
    testing::Combine(testing::ValuesIn(DIAGNOSTICS),
                     testing::Values(language::de, language::fr, language::es)),
    [](auto const& info) {
        return std::string(std::get<0>(info.param).name) + "_"
             + language_code(std::get<1>(info.param));
    });

// German chosen by LANG alone, as on a machine set up for German, where that
// locale is installed.
class LangTranslationTest : public testing::TestWithParam<translated_case> {};

TEST_P(LangTranslationTest, GermanFromLang)
{
    if (!has_locale(GERMAN_LOCALE))
        GTEST_SKIP() << GERMAN_LOCALE << " is not installed here; "
                     << "localedef -i de_DE -f UTF-8 de_DE.UTF-8 makes it";
    translated_case const& row = GetParam();
    program_result const result =
        run_program(BRIMWELL_IN_TREE, row.operands,
                    {.invocation_name = "prog",
                     .environment = {std::string("LANG=") + GERMAN_LOCALE, "PATH=/usr/bin:/bin"}});
    expect_exit(result, EXIT_ERROR, std::string("prog: ") + row.de);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, LangTranslationTest, testing::ValuesIn(DIAGNOSTICS),
                         [](auto const& info) { return std::string(info.param.name); });

// The text the C library itself gives for `error` in `locale` with
// LANGUAGE set to `language` (unset when empty).  The program prints it after
// its own message, so it must have set the locale up before asking.
std::string system_text(int error, char const* locale, char const* language)
{
    if (language[0] != '\0')
        setenv("LANGUAGE", language, 1);
    std::setlocale(LC_ALL, locale);
    std::string const text = std::strerror(error);
    std::setlocale(LC_ALL, "C");
    unsetenv("LANGUAGE");
    return text;
}

struct write_error_case {
    char const* name;         // test name: letters and digits
    char const* locale;       // LC_ALL, or LANG when `language` is empty
    char const* language;     // LANGUAGE, or "" to leave it unset
    char const* message;      // the translation of "write error"
};

void PrintTo(write_error_case const& row, std::ostream* out)
{
    *out << row.name;
}

write_error_case const WRITE_ERRORS[] = {
    {"German", "C.UTF-8", "de", "Schreibfehler"},
    {"French", "C.UTF-8", "fr", "erreur d'écriture"},
    {"Spanish", "C.UTF-8", "es", "error de escritura"},
    {"GermanFromLang", GERMAN_LOCALE, "", "Schreibfehler"},
};

// The write error found at exit, from a probe that starts up like the
// program and leaves output that /dev/full refuses: the message and the
// system's text after it are both in the language asked for.
class WriteErrorTranslationTest : public testing::TestWithParam<write_error_case> {};

TEST_P(WriteErrorTranslationTest, MessageAndSystemTextAreTranslated)
{
    write_error_case const& row = GetParam();
    if (!has_locale(row.locale))
        GTEST_SKIP() << row.locale << " is not installed here";
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin"};
    if (row.language[0] == '\0') {
        environment.push_back(std::string("LANG=") + row.locale);
    } else {
        environment.push_back(std::string("LC_ALL=") + row.locale);
        environment.push_back(std::string("LANGUAGE=") + row.language);
    }
    program_options options{.invocation_name = "probe", .environment = environment};
    options.capture_out = false;
    options.in_child = [] {
        int const fd = open("/dev/full", O_WRONLY);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(125);
        close(fd);
    };
    std::string const text = system_text(ENOSPC, row.locale, row.language);
    // Where the C library has a German catalog, its text must differ from
    // the English one, or this test could not tell the order of set-up.
    if (std::string_view(row.message) == "Schreibfehler"
        && std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo")) {
        EXPECT_NE(text, std::strerror(ENOSPC));
    }
    expect_exit(run_program(STDOUT_PROBE, {"write", "0"}, options), EXIT_ERROR,
                std::string("probe: ") + row.message + ": " + text + "\n");
}

INSTANTIATE_TEST_SUITE_P(Catalogs, WriteErrorTranslationTest, testing::ValuesIn(WRITE_ERRORS),
                         [](auto const& info) { return std::string(info.param.name); });

// The prefix is the invocation name exactly as received, path included,
// whatever the language.
TEST(TranslationPrefixTest, InvocationPathIsNotTranslatedOrShortened)
{
    program_result const result =
        run_translated({"x", "y", "z"}, "C.UTF-8", "fr", "/opt/Übung/bin/brimwell");
    EXPECT_EQ(result.status, EXIT_ERROR);
    EXPECT_EQ(result.err, "/opt/Übung/bin/brimwell: y : opérateur binaire attendu\n");
}

// A language without a catalog falls through to the next one named.
TEST(TranslationFallbackTest, FirstLanguageWithACatalogWins)
{
    program_result const result = run_translated({"x", "-eq", "1"}, "C.UTF-8", "pt:es:de");
    EXPECT_EQ(result.status, EXIT_ERROR);
    EXPECT_EQ(result.err, "prog: antes de -eq: se esperaba un número entero\n");
}

// What README promises about LANGUAGE: it selects a translation in C.UTF-8
// only; the C and POSIX locales, and no locale at all, keep the messages
// untranslated, and so do C.UTF-8 without LANGUAGE and a locale that does
// not exist, whatever LANGUAGE says.
TEST(TranslationLocaleTest, UntranslatedOutsideCUtf8WithLanguage)
{
    struct setting {
        char const* locale;
        char const* language;
    };
    setting const untranslated[] = {
        {"C", "de"}, {"POSIX", "fr"}, {"", "es"}, {"C.UTF-8", ""}, {"xx_XX.UTF-8", "de"},
    };
    for (auto const& [locale, language_list] : untranslated) {
        program_result const result = run_translated({"x", "-eq", "1"}, locale, language_list);
        EXPECT_EQ(result.status, EXIT_ERROR);
        EXPECT_EQ(result.err, "prog: before -eq: integer expression expected\n")
            << "LC_ALL=" << locale << " LANGUAGE=" << language_list;
    }
}

// A locale named by LANG that the machine does not have leaves the
// messages in English.
TEST(TranslationLocaleTest, MissingLocaleFromLangStaysEnglish)
{
    ASSERT_FALSE(has_locale("xx_XX.UTF-8"));
    program_result const result =
        run_program(BRIMWELL_IN_TREE, {"x", "y"},
                    {.invocation_name = "prog",
                     .environment = {"LANG=xx_XX.UTF-8", "PATH=/usr/bin:/bin"}});
    expect_exit(result, EXIT_ERROR, "prog: argument expected\n");
}

} // namespace
