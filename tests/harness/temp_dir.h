// A directory of its own for one test, and small helpers that fill it.
// A helper that fails records a fatal failure, which keeps a fixture built
// in SetUp from running its test on the wrong files.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// Records a fatal failure when a system call reported failure with -1.
inline void check_call(int result, std::string const& what)
{
    int const error_number = errno;
    ASSERT_NE(result, -1) << what << ": " << std::strerror(error_number);
}

// A fresh directory below the system's temporary directory, removed with
// everything in it when the object goes.
class temp_dir {
public:
    temp_dir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brimwell-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            check_call(-1, "mkdtemp " + pattern);
            return;
        }
        path_ = pattern;
    }
    ~temp_dir()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    temp_dir(temp_dir const&) = delete;
    temp_dir& operator=(temp_dir const&) = delete;

    std::string const& path() const { return path_; }
    std::string operator/(std::string_view name) const
    {
        return path_ + "/" + std::string(name);
    }

private:
    std::string path_;
};

// Creates (or truncates) `path` holding `content`, then sets its mode
// exactly, whatever the umask.
inline void make_file(std::string const& path, std::string_view content, mode_t mode)
{
    int const fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_NO_FATAL_FAILURE(check_call(fd, "open " + path));
    ssize_t const written = write(fd, content.data(), content.size());
    close(fd);
    ASSERT_EQ(written, static_cast<ssize_t>(content.size())) << "write " << path;
    check_call(chmod(path.c_str(), mode), "chmod " + path);
}
