// Translated diagnostics, from the program built once more and bound to the
// catalogs of the build tree (BRIMWELL_IN_TREE).  The locale is C.UTF-8 and
// LANGUAGE names the translation: glibc honours LANGUAGE in C.UTF-8, but not
// in the plain C or POSIX locale, where messages stay untranslated.

#include "entry/syntax.h"
#include "program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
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
// untranslated, and so does C.UTF-8 without LANGUAGE.
TEST(TranslationLocaleTest, UntranslatedOutsideCUtf8WithLanguage)
{
    struct setting {
        char const* locale;
        char const* language;
    };
    setting const untranslated[] = {
        {"C", "de"}, {"POSIX", "fr"}, {"", "es"}, {"C.UTF-8", ""},
    };
    for (auto const& [locale, language_list] : untranslated) {
        program_result const result = run_translated({"x", "-eq", "1"}, locale, language_list);
        EXPECT_EQ(result.status, EXIT_ERROR);
        EXPECT_EQ(result.err, "prog: before -eq: integer expression expected\n")
            << "LC_ALL=" << locale << " LANGUAGE=" << language_list;
    }
}

} // namespace
