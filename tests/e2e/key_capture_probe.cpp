// Prints every key the program's key capture delivers, one "code release time" line each, so a
// test can type into other windows and read what the program saw. Runs until stdin closes.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>

#include "platform/qt/qt_host.h"
#include "ui/host_types.h"
#include "ui/keyboard_hook.h"
#include "ui/toolkit_context.h"
#include "ui/window_client.h"

namespace {

class KeyPrinter : public ostrel::ui::HostWindowClient {
public:
    void OnPaint(ostrel::ui::Surface&, const ostrel::ui::Rect&) override {}
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) override {
        if (message == ostrel::ui::kMsgKeyCapture) {
            std::printf("%02X %d %u\n", static_cast<unsigned>(wParam & 0xFF),
                        (lParam & ostrel::ui::kKeyCaptureRelease) != 0 ? 1 : 0,
                        static_cast<unsigned>(lParam & ostrel::ui::kKeyCaptureTimeMask));
            std::fflush(stdout);
        }
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ostrel::platform::QtHost host;
    ostrel::ui::Toolkit().SetHost(&host);
    KeyPrinter printer;
    const ostrel::ui::WindowHandle window = host.CreateWindow(printer, {});
    host.SetWindowText(window, u"key capture probe");
    ostrel::ui::CKeyboardHook hook;
    hook.StartHook(window);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            app.quit();
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    const int code = app.exec();
    hook.StopHook();
    host.DestroyWindow(window);
    ostrel::ui::Toolkit().SetHost(nullptr);
    return code;
}
