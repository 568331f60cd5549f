#pragma once

// Running the app as a child process for the reliability tests: started with
// its standard error in a file (and its standard output in none), waited for, and its files read back whole.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace residue::reliability {

// `environment` holds NAME=VALUE settings added for the child.
inline pid_t StartChild(const std::vector<std::string>& arguments, const std::filesystem::path& errors,
                        const std::vector<std::string>& environment = {}) {
    const pid_t child = fork();
    if (child == 0) {
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        std::FILE* err = std::freopen(errors.c_str(), "w", stderr);
        std::FILE* out = std::freopen("/dev/null", "w", stdout);
        (void)err;
        (void)out;
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// The child's wait status.
inline int WaitChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

inline bool ExitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace residue::reliability
