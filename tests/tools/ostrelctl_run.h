#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "test_files.h"

namespace ostrel::testing_support {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the ostrelctl binary in a folder of its own, which is also its home, data and runtime
// folder: no run ever reaches the user's files or a program the user runs.
class OstrelctlTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("ostrelctl-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_folder / "run");
        ::chmod((m_folder / "run").c_str(), 0700);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The environment of every run.
    std::string Environment() const {
        return "env HOME='" + m_folder.string() + "' XDG_DATA_HOME='" +
               (m_folder / "data").string() + "' XDG_RUNTIME_DIR='" + (m_folder / "run").string() +
               "' LANG=C.UTF-8 ";
    }

    // Runs ostrelctl with arguments already quoted for the shell.
    ToolRun Ostrelctl(const std::string& arguments, const std::string& wrapper = "") const {
        const std::filesystem::path out = m_folder / "stdout";
        const std::filesystem::path err = m_folder / "stderr";
        const std::string command = Environment() + wrapper + "'" + OSTRELCTL_BINARY + "' " +
                                    arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
    }

    std::filesystem::path m_folder;
};

}  // namespace ostrel::testing_support
