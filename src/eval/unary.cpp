#include "eval/unary.h"

#include "eval/file_time.h"
#include "eval/integer.h"
#include "eval/operators.h"
#include "eval/state.h"
#include "support/access.h"
#include "support/diagnostic.h"

#include <climits>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class unary_kind {
    exists,
    regular_file,
    directory,
    block_device,
    character_device,
    fifo,
    socket,
    symbolic_link,
    set_user_id,
    set_group_id,
    sticky,
    non_empty_file,
    owned_by_user,
    owned_by_group,
    readable,
    writable,
    executable,
    modified_since_read,
    shell_option,
    non_empty_string,
    empty_string,
    terminal,
};

struct unary_entry {
    char letter;
    unary_kind kind;
};

// Two letters may share a kind: 'a' and 'e' both give exists, 'h' and 'L' both symbolic_link. A
// letter must appear only once, as the search stops at the first match.
constexpr unary_entry UNARY_OPERATORS[] = {
    {'G', unary_kind::owned_by_group},
    {'L', unary_kind::symbolic_link},
    {'N', unary_kind::modified_since_read},
    {'O', unary_kind::owned_by_user},
    {'S', unary_kind::socket},
    {'a', unary_kind::exists},
    {'b', unary_kind::block_device},
    {'c', unary_kind::character_device},
    {'d', unary_kind::directory},
    {'e', unary_kind::exists},
    {'f', unary_kind::regular_file},
    {'g', unary_kind::set_group_id},
    {'h', unary_kind::symbolic_link},
    {'k', unary_kind::sticky},
    {'n', unary_kind::non_empty_string},
    {'o', unary_kind::shell_option},
    {'p', unary_kind::fifo},
    {'r', unary_kind::readable},
    {'s', unary_kind::non_empty_file},
    {'t', unary_kind::terminal},
    {'u', unary_kind::set_user_id},
    {'w', unary_kind::writable},
    {'x', unary_kind::executable},
    {'z', unary_kind::empty_string},
};

unary_entry const* find_unary_operator(char letter)
{
    for (auto const& entry : UNARY_OPERATORS)
        if (entry.letter == letter)
            return &entry;
    return nullptr;
}

// stat follows symbolic links, so a link whose target is gone does not exist here, though
// is_symbolic_link still accepts it.
bool stat_succeeds(char const* path)
{
    struct stat status;
    return stat(path, &status) != -1;
}

// The whole type field is compared because type codes share bits: on Linux S_IFSOCK (0140000)
// contains the bit of S_IFDIR (0040000), so a plain bit test would take a socket for a directory.
bool has_type(char const* path, mode_t type)
{
    struct stat status;
    return stat(path, &status) == 0 && (status.st_mode & S_IFMT) == type;
}

bool has_mode_bit(char const* path, mode_t bit)
{
    struct stat status;
    return stat(path, &status) == 0 && (status.st_mode & bit) != 0;
}

// A regular file, or a file whose type bits are all zero: some file systems
// report no type for a regular file (old or foreign formats, some network
// file systems), and such a file counts as regular rather than as nothing.
bool is_regular_file(char const* path)
{
    struct stat status;
    if (stat(path, &status) != 0)
        return false;
    mode_t const type = status.st_mode & S_IFMT;
    // not measured: the file systems of Linux, where the tests run, give every file a type
    return type == S_IFREG || type == 0;
}

// lstat looks at the link itself, where stat would report on its target.
bool is_symbolic_link(char const* path)
{
    struct stat status;
    return path[0] != '\0' && lstat(path, &status) == 0
        && (status.st_mode & S_IFMT) == S_IFLNK;
}

bool is_non_empty_file(char const* path)
{
    struct stat status;
    return stat(path, &status) == 0 && std::int64_t{status.st_size} > 0;
}

bool is_owned_by_user(char const* path)
{
    struct stat status;
    return stat(path, &status) == 0 && status.st_uid == geteuid();
}

bool is_owned_by_group(char const* path)
{
    struct stat status;
    return stat(path, &status) == 0 && status.st_gid == getegid();
}

// Modified after it was last read: the access time, to the nanosecond, is
// earlier than the modification time.
bool is_modified_since_read(char const* path)
{
    struct stat status;
    return stat(path, &status) == 0
        && is_earlier(access_time(status), modification_time(status));
}

// A failed parse does not come back from integer_expected, so descriptor holds a parsed value
// below. Without the range check 4294967297 would be cut to 1 and ask about standard output. A
// negative number within int passes the check, and isatty answers 0 for it.
bool is_terminal(char const* operand)
{
    std::int64_t descriptor;
    if (!parse_integer(operand, &descriptor))
        integer_expected(TERMINAL_OPERAND);
    // A value beyond int is no descriptor; it must not be cut to one.
    if (descriptor < INT_MIN || descriptor > INT_MAX)
        return false;
    return isatty(static_cast<int>(descriptor)) != 0;
}

bool evaluate_test(unary_kind kind, char const* operand)
{
    // not measured: llvm-cov counts a way out of a switch for the values it names no case for
    switch (kind) {
    case unary_kind::exists:              return stat_succeeds(operand);
    case unary_kind::regular_file:        return is_regular_file(operand);
    case unary_kind::directory:           return has_type(operand, S_IFDIR);
    case unary_kind::block_device:        return has_type(operand, S_IFBLK);
    case unary_kind::character_device:    return has_type(operand, S_IFCHR);
    case unary_kind::fifo:                return has_type(operand, S_IFIFO);
    case unary_kind::socket:              return has_type(operand, S_IFSOCK);
    case unary_kind::symbolic_link:       return is_symbolic_link(operand);
    case unary_kind::set_user_id:         return has_mode_bit(operand, S_ISUID);
    case unary_kind::set_group_id:        return has_mode_bit(operand, S_ISGID);
    case unary_kind::sticky:              return has_mode_bit(operand, S_ISVTX);
    case unary_kind::non_empty_file:      return is_non_empty_file(operand);
    case unary_kind::owned_by_user:       return is_owned_by_user(operand);
    case unary_kind::owned_by_group:      return is_owned_by_group(operand);
    case unary_kind::readable:            return access_as_effective(operand, R_OK) != -1;
    case unary_kind::writable:            return access_as_effective(operand, W_OK) != -1;
    case unary_kind::executable:          return access_as_effective(operand, X_OK) != -1;
    case unary_kind::modified_since_read: return is_modified_since_read(operand);
    // A separate process has no shell options to ask about.
    case unary_kind::shell_option:        return false;
    case unary_kind::non_empty_string:    return operand[0] != '\0';
    case unary_kind::empty_string:        return operand[0] == '\0';
    case unary_kind::terminal:            break;
    }
    return is_terminal(operand);
}

} // namespace

int is_unary_op(char const* token)
{
    return find_unary_operator(token[1]) != nullptr;
}

int eval_unary()
{
    // The search result is dereferenced unchecked, so the token at pos must have passed
    // is_unary_op.
    unary_entry const& entry = *find_unary_operator(tokens[pos][1]);
    // The operand is taken before any query, so what a query finds never
    // changes how many tokens are consumed.
    ++pos;
    // missing_argument does not return, so the terminating null is never taken as an operand. With
    // "-f" at 1 and "x" at 2, pos ends at 3; with "-f" alone, pos reaches token_count at 2 and the
    // run ends.
    if (pos >= token_count)
        missing_argument();
    char const* const operand = tokens[pos];
    ++pos;
    return evaluate_test(entry.kind, operand) ? 1 : 0;
}
