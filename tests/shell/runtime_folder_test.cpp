/*
 * Tests ChooseRuntimeFolder, which picks the folder for the program's runtime files. It takes
 * XDG_RUNTIME_DIR when that is set, and otherwise a folder named "ostrel-<uid>" in TMPDIR. Each
 * case builds folders under a fresh root and points the environment at them with ScopedVariable. A
 * folder is kept only when it is a real directory with mode 0700 belonging to the user.
 * SingleInstance::RuntimeFolder must agree with the choice; on a refusal it gives an empty path,
 * and a Claim on that path fails with the same reason.
 */
#include "platform/shell/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/shell/single_instance.h"

namespace ostrel::platform {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The earlier value, or its absence, is saved before the change, so the destructor restores
    // exactly what was there.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Copying is deleted so that two objects never restore the same variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

void MakeFolder(const fs::path& folder, mode_t mode) {
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
}

class RuntimeFolderTest : public testing::Test {
protected:
    // A random number in the root's name keeps runs that share the temporary folder apart.
    // TearDown removes the whole root.
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("ostrel-runtime-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_root / "tmp");
        // A shared temporary folder as /tmp is: anyone may make a folder in it.
        ::chmod((m_root / "tmp").c_str(), 01777);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
};

// The program and ostrelctl take the folder from this one function: whatever it decides, the
// program's SingleInstance decides the same, and a refused folder stops the program's start.
TEST_F(RuntimeFolderTest, OneRuleWithTheSameChecksForEveryFolder) {
    // The fallback folder's name carries the real user ID. The other-user test plants a folder
    // under this same name.
    const std::string own = "ostrel-" + std::to_string(::getuid());
    struct Case {
        const char* name;
        std::optional<std::string> runtime;  // XDG_RUNTIME_DIR relative to the root, or unset
        std::function<void(const fs::path& root)> prepare;
        std::string chosen;  // relative to the root; empty when refused
        std::string reason;  // a part of the refusal
    };
    const Case cases[] = {
        {"a private XDG_RUNTIME_DIR", "run",
         [](const fs::path& root) { MakeFolder(root / "run", 0700); }, "run", ""},
        {"an XDG_RUNTIME_DIR others may enter", "run",
         [](const fs::path& root) { MakeFolder(root / "run", 0755); }, "", "has mode 0755"},
        {"an XDG_RUNTIME_DIR that is a link", "link",
         [](const fs::path& root) {
             MakeFolder(root / "run", 0700);
             fs::create_directory_symlink(root / "run", root / "link");
         },
         "", "is a symbolic link"},
        {"an XDG_RUNTIME_DIR that is missing", "gone", [](const fs::path&) {}, "",
         "No such file or directory"},
        {"no XDG_RUNTIME_DIR: a private folder is made in the temporary folder", std::nullopt,
         [](const fs::path&) {}, "tmp/" + own, ""},
        {"no XDG_RUNTIME_DIR: a folder of the name others may enter", std::nullopt,
         [own](const fs::path& root) { MakeFolder(root / "tmp" / own, 0777); }, "",
         "has mode 0777"},
    };
    // Each case starts with no run, link or fallback folder, since the previous case may have left
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root / "run");
        fs::remove_all(m_root / "link");
        fs::remove_all(m_root / "tmp" / own);
        c.prepare(m_root);
        // Both variables are set after prepare and restored when the iteration ends, so each case
        // sees only its own environment.
        const ScopedVariable runtime(
            "XDG_RUNTIME_DIR",
            c.runtime ? std::optional<std::string>((m_root / *c.runtime).string()) : std::nullopt);
        const ScopedVariable temporary("TMPDIR", (m_root / "tmp").string());

        const Result<fs::path> chosen = ChooseRuntimeFolder();
        const QString program = SingleInstance::RuntimeFolder();
        if (c.chosen.empty()) {
            // On a refusal the program side must refuse too: an empty folder makes Claim fail with
            // the chooser's exact reason.
            ASSERT_FALSE(chosen.ok()) << chosen->string();
            EXPECT_NE(chosen.reason().find(c.reason), std::string::npos) << chosen.reason();
            EXPECT_TRUE(program.isEmpty());
            SingleInstance instance(program, {});
            EXPECT_EQ(instance.Claim(), SingleInstance::Outcome::Failed);
            EXPECT_EQ(instance.Reason(), chosen.reason());
        } else {
            ASSERT_TRUE(chosen.ok()) << chosen.reason();
            EXPECT_EQ(*chosen, m_root / c.chosen);
            EXPECT_EQ(QFile::encodeName(program).toStdString(), (m_root / c.chosen).string());
            struct stat status {};
            // lstat does not follow a link. Masking with 07777 keeps the setuid, setgid and sticky
            // bits as well as the permissions, so the check is for exactly 0700.
            ASSERT_EQ(::lstat(chosen->c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0700u);
        }
    }
}

// The fallback folder sits in a folder every user may write: another user may have made it first.
TEST_F(RuntimeFolderTest, AFolderOfAnotherUserIsRefused) {
    // Planting the folder as user 65534 needs root and setpriv; without them the test is skipped.
    if (::geteuid() != 0 || std::system("setpriv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    // This is exactly the name ChooseRuntimeFolder falls back to, but the folder is made by user
    // 65534, even though its mode is 0700.
    const fs::path planted = m_root / "tmp" / ("ostrel-" + std::to_string(::getuid()));
    const std::string plant = "setpriv --reuid=65534 --regid=65534 --clear-groups mkdir -m 0700 '" +
                              planted.string() + "'";
    ASSERT_EQ(std::system(plant.c_str()), 0);
    const ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedVariable temporary("TMPDIR", (m_root / "tmp").string());
    const Result<fs::path> chosen = ChooseRuntimeFolder();
    ASSERT_FALSE(chosen.ok());
    // The refusal must name both the owning user and the folder's path.
    EXPECT_NE(chosen.reason().find("belongs to user 65534"), std::string::npos) << chosen.reason();
    EXPECT_NE(chosen.reason().find(planted.string()), std::string::npos) << chosen.reason();
}

}  // namespace
}  // namespace ostrel::platform
