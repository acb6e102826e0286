// ostrel: the configuration program of the mouse.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/mouse_access_notice.h"
#include "app/ostrel_dlg.h"
#include "app/program_options.h"
#include "app/remote_commands.h"
#include "app/shell_services.h"
#include "app/startup_values.h"
#include "base/log.h"
#include "base/text_file.h"
#include "device/remote_request.h"
#include "ostrel_install_layout.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/qt_host.h"
#include "platform/shell/device_backend.h"
#include "platform/shell/file_sync.h"
#include "platform/shell/program_log.h"
#include "platform/shell/qt_shell_services.h"
#include "platform/shell/single_instance.h"
#include "platform/shell/unix_signals.h"
#include "ui/host.h"
#include "ui/skin_resources.h"
#include "ui/toolkit_context.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrel;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The folder whose "skins" the program shows and whose "lang" provisions the data folder: beside
// the executable in the build tree, the installed data folder (found from the executable's own
// folder, so any prefix works) after installation.
fs::path FindProgramFolder(const fs::path& executableFolder) {
    std::error_code error;
    if (fs::is_directory(executableFolder / "skins", error))
        return executableFolder;
    const fs::path installed = (executableFolder / kInstalledDataFromProgram).lexically_normal();
    if (fs::is_directory(installed / "skins", error))
        return installed;
    return executableFolder;
}

// --help and --version are answered before Qt starts, so that they need no display; Qt's own
// options stop this first reading, and the reading after Qt took them answers then. The exit
// status of the answer (1 when standard output took it only in part), or none to run.
std::optional<int> AnswerRequest(const app::ProgramOptions& options) {
    std::string answer;
    switch (options.request) {
        case app::ProgramOptions::Request::Run:
            return std::nullopt;
        case app::ProgramOptions::Request::Help:
            answer = app::ProgramHelp();
            break;
        case app::ProgramOptions::Request::Version:
            answer = app::ProgramVersionLine() + "\n";
            break;
    }
    const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

std::string SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value.toStdString();
    }
    return QLocale::system().name().toStdString();
}

// Qt's sizes are the window system's logical pixels: on Wayland the compositor scales them by
// the screen's device pixel ratio itself.
double ScreenUiScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 0;
    const QRect area = screen->availableGeometry();
    return app::UiScaleForScreen(screen->devicePixelRatio(), area.width(), area.height());
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (const auto early = app::ParseProgramOptions({argv + 1, argv + argc})) {
        if (const std::optional<int> answered = AnswerRequest(*early))
            return *answered;
    }
    platform::PrepareQtEnvironment(argc, argv);
    QApplication application(argc, argv);
    // The main window hides instead of closing; only the exit paths end the program.
    application.setQuitOnLastWindowClosed(false);
    // Every save of the user's files reaches the disk before it takes the file's name.
    SetFileSync(&platform::SyncToDisk);
    platform::ProgramLog log(platform::LogFolder());
    const ScopedLogSink logging(log);

    std::vector<std::string> arguments;
    const QStringList qtArguments = application.arguments();
    for (qsizetype i = 1; i < qtArguments.size(); ++i)
        arguments.push_back(qtArguments[i].toStdString());
    auto options = app::ParseProgramOptions(arguments);
    if (!options) {
        std::fprintf(stderr, "ostrel: %s\n%s\n", options.reason().c_str(), app::ProgramUsage());
        return kExitUsage;
    }
    if (const std::optional<int> answered = AnswerRequest(*options))
        return *answered;

    platform::QtHost host;
    ui::Toolkit().SetHost(&host);
    ui::Toolkit().SetProgramFolder(
        FindProgramFolder(QCoreApplication::applicationDirPath().toStdString()));

    ui::WindowHandle mainWindow = ui::kNoWindow;
    platform::SingleInstance instance(platform::SingleInstance::RuntimeFolder(), [&] {
        if (mainWindow != ui::kNoWindow)
            host.SendMessage(mainWindow, app::kMessageWakeUp, 0, 0);
    });
    // ostrelctl's requests go to the window's handlers once it exists.
    app::RemoteCommands* remote = nullptr;
    instance.SetRequestHandler([&remote](const std::string& line) {
        return remote != nullptr ? remote->Answer(line)
                                 : FormatRemoteAnswer({RemoteExit::Busy, kRemoteNotReady, {}});
    });
    switch (instance.Claim()) {
        case platform::SingleInstance::Outcome::First:
            break;
        case platform::SingleInstance::Outcome::WokeFirst:
            return 0;
        case platform::SingleInstance::Outcome::Failed:
            std::fprintf(stderr, "ostrel: %s\n", instance.Reason().c_str());
            return kExitFailure;
    }

    std::unique_ptr<platform::DeviceBackend> backend;
    if (options->Virtual()) {
        auto made = platform::MakeVirtualBackend(*options, sinceStart);
        if (!made) {
            std::fprintf(stderr, "ostrel: %s\n", made.reason().c_str());
            return kExitUsage;
        }
        backend = std::move(*made);
    } else {
        backend = platform::MakeHidrawBackend();
    }

    const QString iconPath =
        QString::fromStdString(ui::ResourcePath(ui::kResourceAppIcon, ui::ResourceKind::Icon));
    platform::QtShellServices shell{QIcon(iconPath)};
    // The session's end and the usual signals take the exit command's path, so nothing pending
    // is lost.
    auto exitCommand = [&] {
        if (mainWindow != ui::kNoWindow) {
            host.PostMessage(mainWindow, app::kMessageCommand, app::kCommandTrayExit, 0);
        } else {
            host.PostQuit();
        }
    };
    platform::UnixSignals unixSignals(exitCommand);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, exitCommand);

    const fs::path userData =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    app::COstrelDlg::Setup setup{backend->Transport(),
                                 shell,
                                 app::PrepareDataFolder(userData),
                                 SystemLocale(),
                                 [&](ui::WindowHandle window) {
                                     mainWindow = window;
                                     backend->NotifyWindow(window);
                                 },
                                 ScreenUiScale()};
    {
        app::COstrelDlg dialog(std::move(setup));
        app::RemoteCommands commands(dialog);
        remote = &commands;
        // A mouse whose node this user may not open is told once a start, above the window.
        bool accessNoticeShown = false;
        backend->SetAccessProblemListener([&](const hidraw::MouseAccessProblem& problem) {
            if (accessNoticeShown)
                return;
            accessNoticeShown = true;
            LogError(hidraw::MouseAccessAdvice(problem));
            QTimer::singleShot(0, [&dialog, &mainWindow, problem] {
                if (mainWindow != ui::kNoWindow) {
                    app::ShowMouseAccessNotice(dialog.Language(), mainWindow, problem.devnode,
                                               problem.error);
                }
            });
        });
        dialog.DoModal();
        backend->SetAccessProblemListener({});
        remote = nullptr;
        mainWindow = ui::kNoWindow;
    }
    ui::Toolkit().SetHost(nullptr);
    return 0;
}
