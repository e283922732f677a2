// Diagnostics: the invocation name that starts each one, and their
// translations, from the program built once more and bound to the catalogs
// of the build tree (brimwell_in_tree).
//
// The C libraries choose the language differently.  glibc accepts only
// installed locales, falling back to C for any other name, but honours
// LANGUAGE, a list of languages, in any locale except C and POSIX, so
// C.UTF-8 (always present) with LANGUAGE selects a translation anywhere.
// musl ignores LANGUAGE and accepts any locale name, installed or not: its
// catalog is looked up under the name of LC_MESSAGES, then without the
// codeset and territory (de_DE.UTF-8, de_DE, de).
//
// The program sets up the locale only when it is about to print, so these
// tests are also what shows that every kind of message still finds it.

#include "harness/program.h"
#include "harness/temp_dir.h"
#include "support/exit_status.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// A build without translations (BRIMWELL_NLS=OFF) prints English whatever
// the environment says; the tests that expect a translation skip there.
template <class Base>
class Translated : public Base {
protected:
    void SetUp() override
    {
        if (!BRIMWELL_NLS)
            GTEST_SKIP() << "built without translations (BRIMWELL_NLS=OFF)";
    }
};

program_result run_with_environment(std::vector<std::string> const& operands,
                                    std::vector<std::string> environment,
                                    std::string const& name = "prog")
{
    environment.push_back("PATH=/usr/bin:/bin");
    return run_program(program_path("brimwell_in_tree"), operands,
                       {.invocation_name = name, .environment = environment});
}

program_result run_translated(std::vector<std::string> const& operands,
                              std::string const& locale, std::string const& language,
                              std::string const& name = "prog")
{
    return run_with_environment(operands, {"LC_ALL=" + locale, "LANGUAGE=" + language},
                                name);
}

// The environment that selects `language` under the C library of the
// program (see the top of this file).
std::vector<std::string> language_environment(std::string const& language)
{
    switch (library_under_test()) {
    case c_library::glibc:
        return {"LC_ALL=C.UTF-8", "LANGUAGE=" + language};
    case c_library::musl:
        return {"LC_ALL=" + language};
    }
    return {};
}

program_result run_in_language(std::vector<std::string> const& operands,
                               std::string const& language, std::string const& name = "prog")
{
    return run_with_environment(operands, language_environment(language), name);
}

// Whether glibc has the locale `name` installed.  The test program uses the
// same glibc and locale files as the program under test.
bool is_installed(char const* name)
{
    locale_t const locale = newlocale(LC_ALL_MASK, name, nullptr);
    if (locale == nullptr)
        return false;
    freelocale(locale);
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
    : public Translated<testing::TestWithParam<std::tuple<translated_case, language>>> {};

TEST_P(TranslationTest, PrefixStaysAndMessageIsTranslated)
{
    auto const& [row, which] = GetParam();
    expect_exit(run_in_language(row.operands, language_code(which)), EXIT_ERROR,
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

// German chosen by LANG alone, for every kind of message, as on a machine
// set up for German: musl needs no installed locale for it, glibc needs
// de_DE.UTF-8 to be installed.
class LangTranslationTest : public Translated<testing::TestWithParam<translated_case>> {};

TEST_P(LangTranslationTest, GermanFromLang)
{
    if (library_under_test() == c_library::glibc && !is_installed(GERMAN_LOCALE))
        GTEST_SKIP() << GERMAN_LOCALE << " is not installed here; "
                     << "localedef -i de_DE -f UTF-8 de_DE.UTF-8 makes it";
    translated_case const& row = GetParam();
    expect_exit(run_with_environment(row.operands, {std::string("LANG=") + GERMAN_LOCALE}),
                EXIT_ERROR, std::string("prog: ") + row.de);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, LangTranslationTest, testing::ValuesIn(DIAGNOSTICS),
                         [](auto const& info) { return std::string(info.param.name); });

// The value `environment` gives the variable `name`, or null.
char const* value_in(std::vector<std::string> const& environment, std::string_view name)
{
    for (auto const& setting : environment)
        if (setting.size() > name.size() && setting.starts_with(name)
            && setting[name.size()] == '=')
            return setting.c_str() + name.size() + 1;
    return nullptr;
}

// The text the C library gives for `error` under `environment`, which the
// program prints after its message and so must ask for only once the
// locale is set up.  glibc's is asked in this process under the same
// settings; musl's is English whatever the locale.
std::string system_text(int error, std::vector<std::string> const& environment)
{
    if (library_under_test() == c_library::musl)
        return std::strerror(error);
    if (char const* const language = value_in(environment, "LANGUAGE"))
        setenv("LANGUAGE", language, 1);
    char const* locale = value_in(environment, "LC_ALL");
    if (locale == nullptr)
        locale = value_in(environment, "LANG");
    std::setlocale(LC_ALL, locale != nullptr ? locale : "C");
    std::string const text = std::strerror(error);
    std::setlocale(LC_ALL, "C");
    unsetenv("LANGUAGE");
    return text;
}

// In the child: standard output on /dev/full, which refuses every write.
void stdout_to_dev_full()
{
    int const fd = open("/dev/full", O_WRONLY);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
        _exit(125);
    close(fd);
}

// A run of the stdout probe that ends its line with the system's text for
// ENOSPC (see harness/stdout_probe.cpp).
struct system_text_case {
    char const* name;           // test name: letters and digits
    char const* mode;           // the probe's mode
    int argument;               // and its argument: exit status or error number
    char const* language;       // for language_environment; "" for LANG=de_DE.UTF-8
    char const* message;        // what the line holds before the system's text
    int status;
};

void PrintTo(system_text_case const& row, std::ostream* out)
{
    *out << row.name;
}

// "write" leaves output that /dev/full refuses, so that the exit-time check
// reports the write error, its message translated first; "report-error"
// reports an untranslated message with an error number, so that nothing
// but the reporter itself has set up the locale when it asks for the text.
system_text_case const SYSTEM_TEXTS[] = {
    {"WriteErrorGerman", "write", 0, "de", "Schreibfehler", EXIT_ERROR},
    {"WriteErrorFrench", "write", 0, "fr", "erreur d'écriture", EXIT_ERROR},
    {"WriteErrorSpanish", "write", 0, "es", "error de escritura", EXIT_ERROR},
    {"WriteErrorGermanFromLang", "write", 0, "", "Schreibfehler", EXIT_ERROR},
    {"ReportWithoutMessageLookup", "report-error", ENOSPC, "de", "note", EXIT_TRUE},
};

// The message and the system's text after it are both in the language
// asked for.
class SystemTextTranslationTest : public Translated<testing::TestWithParam<system_text_case>> {};

TEST_P(SystemTextTranslationTest, MessageAndSystemTextAreTranslated)
{
    if (auto const reason = missing_program("stdout_probe"))
        GTEST_SKIP() << *reason;
    system_text_case const& row = GetParam();
    bool const is_musl = library_under_test() == c_library::musl;
    std::vector<std::string> environment;
    if (row.language[0] == '\0') {
        if (!is_musl && !is_installed(GERMAN_LOCALE))
            GTEST_SKIP() << GERMAN_LOCALE << " is not installed here";
        environment = {std::string("LANG=") + GERMAN_LOCALE};
    } else {
        environment = language_environment(row.language);
    }
    std::string const text = system_text(ENOSPC, environment);
    // Where glibc has a German catalog of its own, its text must differ from
    // the English one, or this test could not tell when the locale was set.
    bool const is_german = row.language[0] == '\0' || std::string_view(row.language) == "de";
    if (!is_musl && is_german
        && std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo")) {
        EXPECT_NE(text, std::strerror(ENOSPC));
    }
    environment.push_back("PATH=/usr/bin:/bin");
    program_options options{.invocation_name = "probe", .environment = environment};
    options.capture_out = false;
    options.in_child = stdout_to_dev_full;
    expect_exit(run_program(program_path("stdout_probe"),
                            {row.mode, std::to_string(row.argument)}, options),
                row.status, std::string("probe: ") + row.message + ": " + text + "\n");
}

INSTANTIATE_TEST_SUITE_P(Catalogs, SystemTextTranslationTest, testing::ValuesIn(SYSTEM_TEXTS),
                         [](auto const& info) { return std::string(info.param.name); });

// Element 0 of the argument vector starts every diagnostic as the program
// received it, path included, whatever the message and the language:
// nothing in it is shortened, translated or read as a format.  Only its
// control bytes are written in octal, so that a name cannot break the line
// or steer a terminal.  An empty name leaves an empty prefix, and a vector
// without any element (or, on kernels that insert one, an empty name) is no
// expression.
enum class name_source {
    given,          // the row's name
    program_path,   // the path of the program run, as a shell passes it
    none,           // an empty argument vector
};

struct invocation_case {
    char const* title;                  // test name: letters and digits
    name_source source;
    std::string name;                   // element 0, when given
    std::vector<std::string> operands;
    char const* language;               // "" for the untranslated messages
    int status;
    std::string message;                // after "NAME: "; "" when silent
    char const* shown = nullptr;        // the name as printed, when not as given
};

void PrintTo(invocation_case const& row, std::ostream* out)
{
    *out << row.title;
}

std::string const HUNDRED_KIBIBYTE_NAME(100 * 1024, 'n');
std::vector<std::string> const TWO_WORDS = {"x", "y"};

invocation_case const INVOCATION_NAMES[] = {
    {"ShortName", name_source::given, "prog", TWO_WORDS, "", EXIT_ERROR, ARGUMENT_EXPECTED},
    {"AbsolutePath", name_source::given, "/usr/local/bin/brimwell", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"RelativePath", name_source::given, "./brimwell", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"PathWithBlanks", name_source::given, "../a dir/with blanks/name", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"NameEndingInColon", name_source::given, "brimwell:", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"FormatDirectives", name_source::given, "%s%n%x", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"FormatDirectivesSilent", name_source::given, "%s%n%x", {""}, "", EXIT_FALSE, ""},
    {"NewlineInName", name_source::given, "a\nb", TWO_WORDS, "", EXIT_ERROR, ARGUMENT_EXPECTED,
     "a\\012b"},
    {"EscapeSequenceInName", name_source::given, "\x1b[2J\x1b]0;x\x07prog", TWO_WORDS, "",
     EXIT_ERROR, ARGUMENT_EXPECTED, "\\033[2J\\033]0;x\\007prog"},
    {"TabAndDeleteInName", name_source::given, "\tprog\x7f", {"x", "-eq", "1"}, "", EXIT_ERROR,
     "before -eq: integer expression expected\n", "\\011prog\\177"},
    {"ControlBytesInNameAndToken", name_source::given, "p\nq", {"(", "a", "-a", "b", "\ny"},
     "", EXIT_ERROR, "')' expected, found \\012y\n", "p\\012q"},
    {"BackslashInNameStays", name_source::given, "a\\012b", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"ControlByteInNameTranslated", name_source::given, "a\rb", {"x", "y\n", "z"}, "fr",
     EXIT_ERROR, "y\\012 : opérateur binaire attendu\n", "a\\015b"},
    {"C1ControlInName", name_source::given, "a\xc2\x9b" "2Jb", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED, "a\\302\\2332Jb"},
    {"LoneC1ByteInName", name_source::given, "\x85prog", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED, "\\205prog"},
    {"LoneHighByteInNameStays", name_source::given, "\xa0prog", TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"BadThirdByteEndsSequence", name_source::given, "a\xe2\x82\xc0" "b", TWO_WORDS, "",
     EXIT_ERROR, ARGUMENT_EXPECTED, "a\xe2\\202\xc0" "b"},
    {"BidiOverrideInName", name_source::given, "\xe2\x80\xaeprog", {"x", "-eq", "1"}, "",
     EXIT_ERROR, "before -eq: integer expression expected\n", "\\342\\200\\256prog"},
    {"LetterShapedLikeBidiOverrideStays", name_source::given, "\xe3\x80\xaeprog", TWO_WORDS,
     "", EXIT_ERROR, ARGUMENT_EXPECTED},
    {"LettersInNameStay", name_source::given, "/opt/stra\xc3\x9f" "e/\xe2\x82\xac/brimwell",
     TWO_WORDS, "", EXIT_ERROR, ARGUMENT_EXPECTED},
    {"NewlineInNameSilent", name_source::given, "a\nb", {""}, "", EXIT_FALSE, ""},
    {"HundredKibibyteName", name_source::given, HUNDRED_KIBIBYTE_NAME, TWO_WORDS, "", EXIT_ERROR,
     ARGUMENT_EXPECTED},
    {"HundredKibibyteNameSilent", name_source::given, HUNDRED_KIBIBYTE_NAME, {""}, "",
     EXIT_FALSE, ""},
    {"EmptyName", name_source::given, "", TWO_WORDS, "", EXIT_ERROR, ARGUMENT_EXPECTED},
    {"EmptyNameOneOperand", name_source::given, "", {"x"}, "", EXIT_TRUE, ""},
    {"EmptyNameAlone", name_source::given, "", {}, "", EXIT_FALSE, ""},
    {"EmptyArgumentVector", name_source::none, "", {}, "", EXIT_FALSE, ""},
    // Each kind of diagnostic, under the path the program was started by.
    {"PathBeforeTooManyArguments", name_source::program_path, "", {"a", "b", "c", "d", "e"}, "",
     EXIT_ERROR, TOO_MANY_ARGUMENTS},
    {"PathBeforeIntegerExpected", name_source::program_path, "", {"x", "-eq", "1"}, "",
     EXIT_ERROR, "before -eq: integer expression expected\n"},
    {"PathBeforeParenthesisExpected", name_source::program_path, "",
     {"(", "x", "-a", "y", "z"}, "", EXIT_ERROR, "')' expected, found z\n"},
    {"PathBeforeLengthNotAccepted", name_source::program_path, "", {"-l", "a", "-ef", "b"}, "",
     EXIT_ERROR, SAME_FILE_WITH_LENGTH},
    {"TranslatedMessageAfterPath", name_source::given, "/opt/Übung/bin/brimwell",
     {"x", "y", "z"}, "fr", EXIT_ERROR, "y : opérateur binaire attendu\n"},
};

class InvocationNameTest : public testing::TestWithParam<invocation_case> {};

// A row with a language runs the program bound to the build tree's
// catalogs; the others run brimwell itself.
TEST_P(InvocationNameTest, StartsTheDiagnosticAsReceived)
{
    invocation_case const& row = GetParam();
    bool const translated = row.language[0] != '\0';
    if (translated && !BRIMWELL_NLS)
        GTEST_SKIP() << "built without translations (BRIMWELL_NLS=OFF)";
    std::string const path = program_path(translated ? "brimwell_in_tree" : "brimwell");
    program_options options;
    if (translated) {
        options.environment = language_environment(row.language);
        options.environment.push_back("PATH=/usr/bin:/bin");
    }
    std::string name;
    std::vector<std::string> arguments;
    switch (row.source) {
    case name_source::given:
        name = row.name;
        arguments.push_back(name);
        break;
    case name_source::program_path:
        name = path;
        arguments.push_back(name);
        break;
    case name_source::none:
        break;
    }
    arguments.insert(arguments.end(), row.operands.begin(), row.operands.end());
    expect_exit(run_argument_vector(path, arguments, options), row.status,
                diagnostic_line(row.shown != nullptr ? row.shown : name, row.message));
}

INSTANTIATE_TEST_SUITE_P(InvocationNames, InvocationNameTest, testing::ValuesIn(INVOCATION_NAMES),
                         [](auto const& info) { return std::string(info.param.title); });

// A catalog is found through LANGUAGE, whose entries may climb out of the
// catalog directory, so its text is no more trusted than an operand: a
// catalog made here, with what a terminal acts on in its translations,
// must come out shown as operands are, on one line.  The same holds for
// the C library's own catalog, which gives the system's text of an error.
// musl ignores LANGUAGE, so the rows skip there.
class HostileCatalogTest : public Translated<testing::Test> {
protected:
    void SetUp() override
    {
        Translated::SetUp();
        if (IsSkipped())
            return;
        if (library_under_test() != c_library::glibc)
            GTEST_SKIP() << "musl ignores LANGUAGE, which these catalogs are found through";
        if (!std::filesystem::exists(BRIMWELL_MSGFMT))
            GTEST_SKIP() << BRIMWELL_MSGFMT << " is missing here (Debian: gettext)";
        std::string const messages = directory_ / "xx";
        std::filesystem::create_directories(messages + "/LC_MESSAGES");
        ASSERT_NO_FATAL_FAILURE(compile(messages, "brimwell", CATALOG));
        ASSERT_NO_FATAL_FAILURE(compile(messages, "libc", SYSTEM_CATALOG));
        // Enough ".." to climb from any catalog directory to the root.
        std::string language;
        for (int i = 0; i < 32; ++i)
            language += "../";
        environment_ = {"LC_ALL=C.UTF-8", "LANGUAGE=" + language + messages,
                        "PATH=/usr/bin:/bin"};
    }

    temp_dir directory_;
    std::vector<std::string> environment_;

private:
    // Compiles `po` into LC_MESSAGES/DOMAIN.mo of `messages`.
    static void compile(std::string const& messages, std::string const& domain,
                        std::string_view po)
    {
        std::string const source = messages + "/" + domain + ".po";
        ASSERT_NO_FATAL_FAILURE(make_file(source, po, 0644));
        program_options options;
        options.through_emulator = false;
        program_result const result = run_program(
            BRIMWELL_MSGFMT, {"-o", messages + "/LC_MESSAGES/" + domain + ".mo", source},
            options);
        ASSERT_EQ(result.status, 0) << result.err;
    }

    static constexpr std::string_view HEADER =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    // ESC, a C1 control, a newline and a right-to-left override in the
    // middle of translations, and ESC in the phrase that a message quotes.
    static constexpr std::string_view CATALOG_ENTRIES =
        "msgid \"argument expected\\n\"\n"
        "msgstr \"\\033[31mred\xc2\x9b" "0m\\nforged\xe2\x80\xae line\\n\"\n\n"
        "msgid \"%s: integer expression expected\\n\"\n"
        "msgstr \"%s: \\033]0;title\\007\\n\"\n\n"
        "msgid \"before -eq\"\n"
        "msgstr \"\\033[2Jbefore\"\n\n"
        "msgid \"write error\"\n"
        "msgstr \"write\\terror\"\n";
    static constexpr std::string_view SYSTEM_ENTRIES =
        "msgid \"No space left on device\"\n"
        "msgstr \"no\\033[5m space\\nleft\xc2\x85\"\n";

    inline static std::string const CATALOG = std::string(HEADER) + std::string(CATALOG_ENTRIES);
    inline static std::string const SYSTEM_CATALOG =
        std::string(HEADER) + std::string(SYSTEM_ENTRIES);
};

TEST_F(HostileCatalogTest, TranslationIsShownOnOneLine)
{
    expect_exit(run_with_environment({"x", "y"}, environment_), EXIT_ERROR,
                "prog: \\033[31mred\\302\\2330m\\012forged\\342\\200\\256 line\n");
}

TEST_F(HostileCatalogTest, QuotedPhraseIsShownToo)
{
    expect_exit(run_with_environment({"x", "-eq", "1"}, environment_), EXIT_ERROR,
                "prog: \\033[2Jbefore: \\033]0;title\\007\n");
}

TEST_F(HostileCatalogTest, SystemTextIsShownToo)
{
    if (auto const reason = missing_program("stdout_probe"))
        GTEST_SKIP() << *reason;
    program_options options{.invocation_name = "probe", .environment = environment_};
    options.capture_out = false;
    options.in_child = stdout_to_dev_full;
    expect_exit(run_program(program_path("stdout_probe"), {"write", "0"}, options), EXIT_ERROR,
                "probe: write\\011error: no\\033[5m space\\012left\\302\\205\n");
}

// With glibc, a language without a catalog falls through to the next one
// that LANGUAGE names.  musl ignores LANGUAGE, so the message stays in
// English.
using TranslationFallbackTest = Translated<testing::Test>;

TEST_F(TranslationFallbackTest, FirstLanguageWithACatalogWins)
{
    program_result const result = run_translated({"x", "-eq", "1"}, "C.UTF-8", "pt:es:de");
    EXPECT_EQ(result.status, EXIT_ERROR);
    switch (library_under_test()) {
    case c_library::glibc:
        EXPECT_EQ(result.err, "prog: antes de -eq: se esperaba un número entero\n");
        break;
    case c_library::musl:
        EXPECT_EQ(result.err, "prog: before -eq: integer expression expected\n");
        break;
    }
}

// What README promises about LANGUAGE: it selects a translation in C.UTF-8
// only; the C and POSIX locales, and no locale at all, keep the messages
// untranslated, and so do C.UTF-8 without LANGUAGE and a locale that does
// not exist, whatever LANGUAGE says.  musl agrees, as it ignores LANGUAGE
// altogether and has no catalogs for C, C.UTF-8 or xx_XX.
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

// LANG alone, the usual setting, as a full locale name and as a bare
// language.  musl translates either without any installed locale; glibc
// only where the locale is installed (see `locale -a`), and falls back to
// untranslated messages elsewhere.  A build without translations keeps
// them in English everywhere.
TEST(TranslationLangTest, TranslatesWhereTheLibraryAcceptsTheLocale)
{
    for (char const* lang : {"de_DE.UTF-8", "de"}) {
        bool const translates =
            BRIMWELL_NLS && (library_under_test() == c_library::musl || is_installed(lang));
        SCOPED_TRACE(std::string("LANG=") + lang + (translates ? ", translated" : ""));
        expect_exit(run_with_environment({"x", "-eq", "1"}, {std::string("LANG=") + lang}),
                    EXIT_ERROR,
                    translates ? "prog: vor -eq: ganze Zahl erwartet\n"
                               : "prog: before -eq: integer expression expected\n");
    }
}

// A locale named by LANG that the machine does not have leaves the
// messages in English; musl accepts the name but finds no catalog for it.
TEST(TranslationLocaleTest, MissingLocaleFromLangStaysEnglish)
{
    // The name must be one that this test program's C library refuses,
    // which only glibc does: built against musl, it accepts it too.
#if defined(__GLIBC__)
    ASSERT_FALSE(is_installed("xx_XX.UTF-8"));
#endif
    expect_exit(run_with_environment({"x", "y"}, {"LANG=xx_XX.UTF-8"}), EXIT_ERROR,
                "prog: argument expected\n");
}

} // namespace
