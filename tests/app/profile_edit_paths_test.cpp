// One request, three paths to the mouse: the running program's socket, ostrelctl alone, and the
// window's own handler where it offers the edit. Each starts from the same files on the virtual
// mouse; they must leave the same files, send the same frames and give the same answer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/remote_commands.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "device/remote_request.h"
#include "device/scheduler.h"
#include "main_window_fixture.h"
#include "pages/desktop_dialogs.h"
#include "pages/dpi_value_setting_dlg.h"
#include "profile/profile_file.h"
#include "ui/control_base.h"
#include "ui/dlg_base.h"

namespace ostrel::app {
namespace {

// ostrelctl is built beside the language files the tests take.
const fs::path kOstrelctl = fs::path(OSTREL_LANG_DIR).parent_path() / "ostrelctl";
// The data folder ostrelctl uses below XDG_DATA_HOME, as the program names it.
constexpr const char* kDataFolderName = "QuenbyData20231103B";
constexpr size_t kStatusCommand = 0x20;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What one path did: the answer a script gets, the frames the mouse received (status queries left
// out; the sequence number, which counts every frame of the run, blanked) and the saved files
// (the data folder's own path in them replaced by "DATA").
struct PathResult {
    int exit = 0;
    std::string error;
    nlohmann::ordered_json answer;
    std::vector<std::string> frames;
    std::map<std::string, std::vector<std::string>> files;
};

std::string FrameText(const uint8_t* bytes) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < kFrameLength; ++i) {
        text += i == kFrameSequence ? '.' : kHex[bytes[i] >> 4];
        text += i == kFrameSequence ? '.' : kHex[bytes[i] & 0x0F];
    }
    return text;
}

// The data folder's profiles and configuration as lines, its own path in them replaced by "DATA".
std::map<std::string, std::vector<std::string>> SavedFiles(const fs::path& dataFolder) {
    std::map<std::string, std::vector<std::string>> files;
    const fs::path config = dataFolder / "config";
    const std::string folder = dataFolder.string();
    for (const std::string name : {"default0.psf", "default1.psf", "default2.psf", "default3.psf",
                                   "default4.psf", "config.ini"}) {
        auto lines = ReadTextFile(config / name);
        EXPECT_TRUE(lines) << lines.reason();
        for (const std::u16string& line : lines ? *lines : std::vector<std::u16string>{}) {
            std::string utf8 = Utf16ToUtf8(line);
            for (size_t at = utf8.find(folder); at != std::string::npos; at = utf8.find(folder))
                utf8.replace(at, folder.size(), "DATA");
            files[name].push_back(utf8);
        }
    }
    return files;
}

// The first line in which two sets of files differ; empty when they do not.
std::string FirstDifference(const std::map<std::string, std::vector<std::string>>& one,
                            const std::map<std::string, std::vector<std::string>>& other) {
    for (const auto& [name, lines] : one) {
        const auto found = other.find(name);
        const std::vector<std::string> none;
        const std::vector<std::string>& otherLines = found != other.end() ? found->second : none;
        for (size_t i = 0; i < std::max(lines.size(), otherLines.size()); ++i) {
            const std::string a = i < lines.size() ? lines[i] : "(none)";
            const std::string b = i < otherLines.size() ? otherLines[i] : "(none)";
            if (a != b)
                return name + " line " + std::to_string(i + 1) + ": " + a + " | " + b;
        }
    }
    return {};
}

// The window's own way to the edit, where it offers one.
enum class WindowAction { None, ProfileTab, Import, DpiValueDialog };

struct Case {
    const char* name;
    RemoteRequest request;
    // Changes the copied data folder's slots before the path starts.
    std::function<void(const fs::path& config)> setup;
    // The answer of every path: the exit status, and the JSON or the error.
    RemoteExit exit;
    const char* answer;
    bool sends;  // whether the mouse gets frames
    WindowAction window = WindowAction::None;
    std::u16string typed = {};  // the DPI value dialog's text
};

// The desktop's file dialog answered with the request's file.
class ChosenFile : public pages::DesktopDialogs {
public:
    explicit ChosenFile(fs::path file) : m_file(std::move(file)) {}
    std::optional<fs::path> ChooseFileToOpen(ui::WindowHandle, const std::u16string&,
                                             const std::u16string&) override {
        return m_file;
    }
    std::optional<fs::path> ChooseFileToSave(ui::WindowHandle, const std::u16string&,
                                             const std::u16string&,
                                             const std::u16string&) override {
        return std::nullopt;
    }

private:
    fs::path m_file;
};

class ProfileEditPathsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(fs::exists(kOstrelctl)) << kOstrelctl << " is built with the tests";
        // The first run of ostrelctl provisions a data folder as the program's first start does;
        // every path starts from a copy of it.
        const int provisioned = Ostrelctl(m_template, "profile list");
        ASSERT_EQ(provisioned, 0) << ReadBytes(m_template.Path() / "stderr");
    }

    // Runs ostrelctl with its home, data and runtime folder in `home` (never the user's, and no
    // program listens there); returns its exit status, its output in home/stdout and home/stderr.
    int Ostrelctl(const testing::TempFolder& home, const std::string& arguments) {
        const fs::path run = home.Path() / "run";
        fs::create_directories(run);
        fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
        const std::string command = "env HOME='" + home.Path().string() + "' XDG_DATA_HOME='" +
                                    (home.Path() / "data").string() + "' XDG_RUNTIME_DIR='" +
                                    run.string() + "' LANG=C.UTF-8 '" + kOstrelctl.string() + "' " +
                                    arguments + " >'" + (home.Path() / "stdout").string() +
                                    "' 2>'" + (home.Path() / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The template's data folder copied to `dataFolder`, its files' paths moved with it, and the
    // case's changes made.
    void CopyTemplate(const fs::path& dataFolder, const Case& c) {
        const fs::path from = m_template.Path() / "data" / kDataFolderName;
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        fs::copy(from, dataFolder, fs::copy_options::recursive);
        const fs::path config = dataFolder / "config" / "config.ini";
        auto lines = ReadTextFile(config);
        ASSERT_TRUE(lines) << lines.reason();
        const std::u16string old = TextFromPath(from);
        for (std::u16string& line : *lines) {
            for (size_t at = line.find(old); at != std::u16string::npos; at = line.find(old))
                line.replace(at, old.size(), TextFromPath(dataFolder));
        }
        ASSERT_TRUE(WriteTextFile(config, *lines));
        if (c.setup)
            c.setup(dataFolder / "config");
    }

    // (a) the request on the running program's socket.
    PathResult ThroughProgram(const Case& c) {
        CopyTemplate(m_data.Path(), c);
        PathResult result;
        Run([&](COstrelDlg& window) {
            m_host.Advance(100);  // the start's flush
            mouse->ClearFrames();
            RemoteCommands remote(window);
            auto answer = ParseRemoteAnswer(remote.Answer(FormatRemoteRequest(c.request)));
            ASSERT_TRUE(answer) << answer.reason();
            result.exit = static_cast<int>(answer->exit);
            result.error = answer->error;
            if (answer->exit == RemoteExit::Done)
                result.answer = nlohmann::ordered_json::parse(answer->result);
            Settle(result);
            window.Exit();
        });
        result.files = SavedFiles(m_data.Path());
        return result;
    }

    // (b) ostrelctl alone on the virtual mouse.
    PathResult Alone(const Case& c) {
        testing::TempFolder home;
        CopyTemplate(home.Path() / "data" / kDataFolderName, c);
        std::string arguments =
            "--virtual-mouse --json --frame-log '" + (home.Path() / "frames.log").string() + "' ";
        switch (c.request.command) {
            case RemoteCommand::ProfileSwitch:
                arguments += "profile switch " + std::to_string(c.request.slot);
                break;
            case RemoteCommand::ProfileApply:
                arguments += "profile apply '" + c.request.file + "' --slot " +
                             std::to_string(c.request.slot);
                break;
            case RemoteCommand::DpiLevel:
                arguments += "dpi level " + std::to_string(c.request.level);
                break;
            case RemoteCommand::DpiSet:
                arguments += "dpi set " + std::to_string(c.request.level) + " " +
                             std::to_string(c.request.dpi);
                break;
            case RemoteCommand::Status:
            case RemoteCommand::ProfileList:
                ADD_FAILURE() << "not an edit";
                break;
        }
        PathResult result;
        result.exit = Ostrelctl(home, arguments);
        const std::string out = ReadBytes(home.Path() / "stdout");
        const std::string err = ReadBytes(home.Path() / "stderr");
        if (result.exit == 0) {
            result.answer = nlohmann::ordered_json::parse(out);
        } else {
            EXPECT_EQ(out, "");
            // One line: "ostrelctl: " and the answer's error.
            EXPECT_EQ(err.rfind("ostrelctl: ", 0), 0u) << err;
            EXPECT_EQ(err.back(), '\n') << err;
            result.error = err.substr(11, err.size() - 12);
        }
        std::istringstream log(ReadBytes(home.Path() / "frames.log"));
        for (std::string line; std::getline(log, line);) {
            EXPECT_NE(line.rfind("violation", 0), 0u) << line;
            const std::string hex = line.substr(line.find(' ') + 1);
            if (hex.size() != 2 * kFrameLength) {
                ADD_FAILURE() << "not a frame: " << line;
                continue;
            }
            uint8_t bytes[kFrameLength];
            for (size_t i = 0; i < kFrameLength; ++i)
                bytes[i] = static_cast<uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
            if (bytes[kFrameCommand] != kStatusCommand)
                result.frames.push_back(FrameText(bytes));
        }
        result.files = SavedFiles(home.Path() / "data" / kDataFolderName);
        return result;
    }

    // (c) the window's own handler of the same edit.
    PathResult ThroughWindow(const Case& c) {
        CopyTemplate(m_data.Path(), c);
        PathResult result;
        ChosenFile chosen(c.request.file);
        Run([&](COstrelDlg& window) {
            m_host.SetModalHandler([&](testing::HeadlessHost& host, ui::WindowHandle modal) {
                auto* dialog = dynamic_cast<pages::CDPIValueSettingDlg*>(host.Client(modal));
                if (dialog == nullptr) {
                    // The progress of a flush, the import's message.
                    host.EndModal(modal, ui::kIdOk);
                    return;
                }
                m_host.TypeText(c.typed);
                const ui::Rect ok = dialog->FindControl(ui::kIdOkButton)->GetBounds();
                m_host.Click(modal, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
            });
            m_host.Advance(100);
            mouse->ClearFrames();
            switch (c.window) {
                case WindowAction::ProfileTab:
                    ClickOn(window, kIdProfileTabFirst + static_cast<int>(c.request.slot));
                    break;
                case WindowAction::Import:
                    window.Pages().SetDesktopDialogs(&chosen);
                    window.Pages().Profiles().ImportProfile(c.request.slot);
                    window.Pages().SetDesktopDialogs(nullptr);
                    break;
                case WindowAction::DpiValueDialog:
                    ClickOn(window, kIdDpiValueFirst + c.request.level - 1);
                    break;
                case WindowAction::None:
                    break;
            }
            Settle(result);
            window.Exit();
        });
        result.files = SavedFiles(m_data.Path());
        return result;
    }

    // The flush, then the delayed save; the frames the mouse received meanwhile.
    void Settle(PathResult& result) {
        m_host.Advance(kFlushDelayMs);
        m_host.Advance(kDelayedSaveMs + 1000);
        for (const ReceivedFrame& frame : mouse->Frames()) {
            if (frame.bytes[kFrameCommand] != kStatusCommand)
                result.frames.push_back(FrameText(frame.bytes.data()));
        }
        EXPECT_TRUE(mouse->Violations().empty());
    }

    void ClickOn(COstrelDlg& window, int id) {
        const ui::Rect r = window.Pages().Controls().Find<ui::CControlBase>(id)->GetBounds();
        m_host.Click(window.Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    testing::TempFolder m_template;
    testing::TempFolder m_files;
};

void EditSlot(const fs::path& config, size_t slot,
              const std::function<void(ProfileRecord&)>& edit) {
    const fs::path file = config / ("default" + std::to_string(slot) + ".psf");
    auto lines = ReadTextFile(file);
    ASSERT_TRUE(lines) << lines.reason();
    auto record = ParseProfileFile(*lines);
    ASSERT_TRUE(record) << record.reason();
    edit(*record);
    ASSERT_TRUE(WriteTextFile(file, FormatProfileFile(*record)));
}

RemoteRequest Request(RemoteCommand command, size_t slot, uint8_t level = 0, uint32_t dpi = 0,
                      std::string file = {}) {
    RemoteRequest request;
    request.command = command;
    request.slot = slot;
    request.level = level;
    request.dpi = dpi;
    request.file = std::move(file);
    return request;
}

TEST_F(ProfileEditPathsTest, EveryPathLeavesTheSameFilesFramesAndAnswer) {
    // The profile files to apply: one that changes the first level's step, a button and the
    // polling rate of the template's slot 0, and one cut short.
    const fs::path good = m_files.Path() / "good.psf";
    const fs::path cut = m_files.Path() / "cut.psf";
    {
        auto lines =
            ReadTextFile(m_template.Path() / "data" / kDataFolderName / "config" / "default0.psf");
        ASSERT_TRUE(lines) << lines.reason();
        auto record = ParseProfileFile(*lines);
        ASSERT_TRUE(record) << record.reason();
        record->XYSetting[0] = 20;
        record->keys[1].code = {0x70, 0x02, 0x04};
        record->PollingRateValue = {1, 0, 0};
        At(record->settings, ProfileSetting::ProfileName).value = u"Applied";
        ASSERT_TRUE(WriteTextFile(good, FormatProfileFile(*record)));
        std::vector<std::u16string> half = FormatProfileFile(*record);
        half.resize(half.size() / 2);
        ASSERT_TRUE(WriteTextFile(cut, half));
    }
    const auto slot2Differs = [](const fs::path& config) {
        EditSlot(config, 2, [](ProfileRecord& r) {
            r.keys[3].code = {0x70, 0x02, 0x04};
            r.DPIOffOnFlagValue = 0b00111;
            r.CurrentDPILevelValue = 2;
            // The power settings and motion wake-up go out with a switch too.
            At(r.settings, ProfileSetting::PowerDownTime).value = u"9";
            At(r.settings, ProfileSetting::MoveLightingOnOffMode).value = u"1";
            At(r.settings, ProfileSetting::MotionWakeup).value = u"0";
        });
    };
    const auto levels135 = [](const fs::path& config) {
        EditSlot(config, 0, [](ProfileRecord& r) {
            r.DPIOffOnFlagValue = 0b10101;
            r.CurrentDPILevelValue = 0;
        });
    };
    const Case cases[] = {
        {"switch to a shown profile", Request(RemoteCommand::ProfileSwitch, 2), slot2Differs,
         RemoteExit::Done, R"({"profile":2})", true, WindowAction::ProfileTab},
        {"switch to a hidden profile", Request(RemoteCommand::ProfileSwitch, 4), slot2Differs,
         RemoteExit::BadInput, "profile 4 is not shown", false},
        {"apply to the current slot", Request(RemoteCommand::ProfileApply, 0, 0, 0, good.string()),
         nullptr, RemoteExit::Done, R"({"slot":0,"name":"Applied"})", true, WindowAction::Import},
        {"apply to another slot", Request(RemoteCommand::ProfileApply, 1, 0, 0, good.string()),
         nullptr, RemoteExit::Done, R"({"slot":1,"name":"Applied"})", false, WindowAction::Import},
        {"a file cut short", Request(RemoteCommand::ProfileApply, 1, 0, 0, cut.string()), nullptr,
         RemoteExit::BadInput, "", false, WindowAction::Import},
        {"an enabled DPI level", Request(RemoteCommand::DpiLevel, 0, 3), levels135,
         RemoteExit::Done, R"({"dpiLevel":3})", true},
        {"a DPI level that is off", Request(RemoteCommand::DpiLevel, 0, 2), levels135,
         RemoteExit::BadInput, "DPI level 2 is off", false},
        {"a DPI value between two steps", Request(RemoteCommand::DpiSet, 0, 1, 1234), nullptr,
         RemoteExit::Done, R"({"level":1,"dpi":1300})", true, WindowAction::DpiValueDialog,
         u"1234"},
        {"a DPI value above the highest step", Request(RemoteCommand::DpiSet, 0, 4, 99999), nullptr,
         RemoteExit::Done, R"({"level":4,"dpi":10000})", true, WindowAction::DpiValueDialog,
         u"99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PathResult program = ThroughProgram(c);
        EXPECT_EQ(program.exit, static_cast<int>(c.exit));
        if (c.exit == RemoteExit::Done)
            EXPECT_EQ(program.answer.dump(), c.answer);
        else
            EXPECT_EQ(program.error.rfind(c.answer, 0), 0u) << program.error;
        EXPECT_EQ(!program.frames.empty(), c.sends);
        const PathResult alone = Alone(c);
        EXPECT_EQ(alone.exit, program.exit);
        EXPECT_EQ(alone.error, program.error);
        EXPECT_EQ(alone.answer, program.answer);
        EXPECT_EQ(alone.frames, program.frames);
        EXPECT_EQ(FirstDifference(alone.files, program.files), "");
        if (c.window == WindowAction::None)
            continue;
        const PathResult window = ThroughWindow(c);
        EXPECT_EQ(FirstDifference(window.files, program.files), "");
        EXPECT_EQ(window.frames, program.frames);
    }
}

}  // namespace
}  // namespace ostrel::app
