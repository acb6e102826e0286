// The program as it is installed under a prefix (OSTREL_INSTALLED_PREFIX, set by package_test:
// /usr of a throw-away root the package went into, or a folder `cmake --install` filled), started
// from there under Xvfb on the virtual mouse: its window shows the installed skins under the
// window class that the desktop entry names, a first start provisions the data folder from the
// installed language files, and nothing is written under the prefix.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "app/main_window_layout.h"
#include "ui/toolkit_context.h"
#include "x_session.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

// Every file and folder under a folder with its size and time of last change: a write anywhere
// under it, even of a file removed again, changes a folder's time.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const auto changed = entry.last_write_time().time_since_epoch().count();
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        entries[entry.path().string()] = std::to_string(size) + " " + std::to_string(changed);
    }
    entries[root.string()] = std::to_string(fs::last_write_time(root).time_since_epoch().count());
    return entries;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The desktop entry's key in its main group.
QString DesktopEntryValue(const fs::path& file, const QString& key) {
    QFile entry(QString::fromStdString(file.string()));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + "=";
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// The visible windows of a window class with the main window's size.
std::optional<Geometry> MainWindowOfClass(XSession& session, const QString& windowClass) {
    for (const Geometry& geometry :
         SearchWindows(session, {"--onlyvisible", "--class", "^" + windowClass + "$"})) {
        if (geometry.width == app::kMainWindowWidth && geometry.height == app::kMainWindowHeight)
            return geometry;
    }
    return std::nullopt;
}

// The class half of a window's WM_CLASS ("name", "class"), which desktops match against the
// desktop entry's StartupWMClass.
QString WindowClass(XSession& session, const QString& window) {
    const QString text =
        QString::fromLatin1(session.Run("xprop", {"-id", window, "WM_CLASS"}).output).trimmed();
    const QStringList halves = text.section(" = ", 1).split(", ");
    return halves.size() == 2 ? QString(halves[1]).remove('"') : QString();
}

// How many opaque pixels of a skin picture the screen shows at (x, y) in other colours, and how
// many opaque pixels it has.
std::pair<int, int> SkinPixelsDiffering(const QImage& screen, const QImage& skin, int x, int y) {
    const bool shown = screen.rect().contains(QRect(x, y, skin.width(), skin.height()));
    int differing = 0;
    int opaque = 0;
    for (int row = 0; row < skin.height(); ++row) {
        for (int column = 0; column < skin.width(); ++column) {
            const QRgb pixel = skin.pixel(column, row);
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            differing +=
                !shown || (screen.pixel(x + column, y + row) & 0xFFFFFF) != (pixel & 0xFFFFFF);
        }
    }
    return {differing, opaque};
}

TEST(InstalledProgram, ShowsItsSkinnedWindowFromTheInstalledDataAndWritesNothingUnderItsPrefix) {
    const char* prefixVariable = std::getenv("OSTREL_INSTALLED_PREFIX");
    ASSERT_NE(prefixVariable, nullptr) << "run by package_test, which installs the program first";
    const fs::path prefix = prefixVariable;
    const fs::path data = prefix / "share/ostrel";
    ui::Toolkit().SetProgramFolder(data);
    const QString windowClass =
        DesktopEntryValue(prefix / "share/applications" / OSTREL_DESKTOP_ENTRY, "StartupWMClass");
    ASSERT_FALSE(windowClass.isEmpty()) << "the desktop entry names no window class";
    const auto before = Snapshot(prefix);

    XSession session;
    ASSERT_EQ(session.Start(true), "");
    // The pointer away from the header's buttons, which show another picture under it.
    session.Run("xdotool", {"mousemove", "1", "1"});
    QProcess* program = session.StartProgram(
        QString::fromStdString((prefix / "bin/ostrel").string()), {"--virtual-mouse"});
    ASSERT_NE(program, nullptr);

    std::optional<Geometry> window;
    ASSERT_TRUE(XSession::WaitFor(
        [&] { return (window = MainWindowOfClass(session, windowClass)).has_value(); },
        kStartTimeoutMs))
        << "no main window of class " << windowClass.toStdString() << " showed";
    // xdotool matches classes regardless of case; the desktop does not.
    EXPECT_EQ(WindowClass(session, window->window).toStdString(), windowClass.toStdString());

    // The header's buttons show the installed skins, every opaque pixel as the file has it.
    QImage screen;
    for (int id : {app::kIdMinimise, app::kIdExit}) {
        const app::ControlPlace* place = app::FindControlPlace(id);
        ASSERT_NE(place, nullptr);
        ASSERT_FALSE(place->skins.empty());
        const fs::path skinFile = ui::ProgramFile(place->skins.front());
        const QImage skin = QImage(QString::fromStdString(skinFile.string()))
                                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(skin.isNull()) << skinFile;
        ASSERT_EQ(skin.width(), place->rect.right - place->rect.left) << skinFile;
        ASSERT_EQ(skin.height(), place->rect.bottom - place->rect.top) << skinFile;
        std::pair<int, int> counts;
        EXPECT_TRUE(XSession::WaitFor([&] {
            screen = session.Screenshot();
            counts = SkinPixelsDiffering(screen, skin, window->x + place->rect.left,
                                         window->y + place->rect.top);
            return counts.first == 0;
        })) << counts.first
            << " of " << counts.second << " opaque pixels of " << skinFile << " differ";
        EXPECT_GT(counts.second, 0) << skinFile << " has no opaque pixel to compare";
    }
    Keep(screen, "installed_program.png");

    // The first start copied the installed language files into the new data folder.
    const fs::path config = session.Home() / ".local/share/QuenbyData20231103B/config";
    for (const char* name : {"Lan.txt", "Lan_EN.txt"}) {
        EXPECT_TRUE(XSession::WaitFor([&] { return fs::exists(config / name); })) << name;
        EXPECT_EQ(FileBytes(config / name), FileBytes(data / "lang" / name)) << name;
    }

    program->terminate();
    ASSERT_TRUE(program->waitForFinished(kSettleTimeoutMs));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(Snapshot(prefix), before) << "the program wrote under its prefix";
}

}  // namespace
}  // namespace ostrel::testing
