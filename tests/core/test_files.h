#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace ostrel::testing_support {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes `bytes` as they are, creating the folder; for fixtures the program's writer must not make.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "ostrel-test")
        : m_path(std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);  // best effort: the test's verdict stands
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Puts a plain file where `folder` was, so that every write into it fails, for root too, whom a
// read-only folder does not stop. The folder waits beside it until Restore or the scope's end.
class BlockedFolder {
public:
    explicit BlockedFolder(std::filesystem::path folder)
        : m_folder(std::move(folder)), m_aside(m_folder.string() + ".aside") {
        std::filesystem::rename(m_folder, m_aside);
        WriteBytes(m_folder, "not a folder");
    }
    ~BlockedFolder() { Restore(); }
    BlockedFolder(const BlockedFolder&) = delete;
    BlockedFolder& operator=(const BlockedFolder&) = delete;

    void Restore() {
        if (!m_blocked)
            return;
        std::filesystem::remove(m_folder);
        std::filesystem::rename(m_aside, m_folder);
        m_blocked = false;
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_aside;
    bool m_blocked = true;
};

}  // namespace ostrel::testing_support
