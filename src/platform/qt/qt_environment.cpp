#include "platform/qt/qt_environment.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

#include "platform/qt/display_choice.h"

namespace ostrel::platform {

namespace {

DisplaySession ReadDisplaySession(int argc, char** argv) {
    DisplaySession session;
    session.sessionType = qgetenv("XDG_SESSION_TYPE").toStdString();
    session.waylandDisplay = !qgetenv("WAYLAND_DISPLAY").isEmpty();
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        session.qpaPlatform = qgetenv("QT_QPA_PLATFORM").toStdString();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            session.platformArgument = true;
    }
    return session;
}

}  // namespace

void PrepareQtEnvironment(int argc, char** argv) {
    // The Wayland platform takes the compositor's scale as its device pixel ratio all the same,
    // so window sizes stay in the compositor's logical pixels there.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    if (const std::optional<std::string> platform =
            ChooseQtPlatform(ReadDisplaySession(argc, argv))) {
        if (platform->empty()) {
            qunsetenv("QT_QPA_PLATFORM");
        } else {
            qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
        }
    }
}

}  // namespace ostrel::platform
