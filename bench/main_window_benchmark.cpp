// The main window's own costs on the headless host with the program's skins and language files:
// refreshing every control from the profile, and painting the whole window at scale 2.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <functional>

#include "app/ostrel_dlg.h"
#include "app/shell_services.h"
#include "device/virtual_mouse.h"
#include "headless_host.h"
#include "temp_folder.h"
#include "ui/host.h"
#include "ui/toolkit_context.h"

namespace {

using namespace ostrel;
using testing::HeadlessHost;

class NoShell : public app::ShellServices {
public:
    bool TrayAvailable() const override { return true; }
    void AddTrayIcon(ui::WindowHandle, const std::u16string&) override {}
    void RemoveTrayIcon() override {}
    void ShowTrayMenu(ui::WindowHandle, const std::u16string&, const std::u16string&) override {}
    bool OpenMouseSettings() override { return false; }
    void OpenAddress(const std::string&) override {}
};

// Runs `body` inside the main window's modal run on a screen of `width` × `height`.
void WithMainWindow(int width, int height,
                    const std::function<void(app::COstrelDlg&, HeadlessHost&)>& body) {
    HeadlessHost host;
    ui::ResetToolkit();
    ui::Toolkit().SetProgramFolder(OSTREL_PROGRAM_FOLDER);
    ui::Toolkit().SetHost(&host);
    host.SetWorkArea({0, 0, width, height});
    testing::TempFolder data;
    VirtualMouse mouse([&host] { return host.TickCount(); });
    NoShell shell;
    {
        app::COstrelDlg window({mouse, shell, data.Path(), "en_GB.UTF-8", nullptr});
        host.SetModalHandler([&](HeadlessHost& h, ui::WindowHandle modal) {
            if (modal == window.Handle()) {
                h.Advance(100);
                body(window, h);
                window.Exit();
            } else {
                h.EndModal(modal, ui::kIdOk);
            }
        });
        window.DoModal();
    }
    ui::Toolkit().SetHost(nullptr);
    ui::ResetToolkit();
}

void RefreshWholeView(benchmark::State& state) {
    WithMainWindow(1920, 1080, [&](app::COstrelDlg& window, HeadlessHost&) {
        ProfileRecord& record = window.Config().CurrentRecord();
        for (auto _ : state) {
            // A change the view has to follow, as a handler makes before it refreshes.
            record.DPIOffOnFlagValue ^= 0x02;
            window.RefreshView();
        }
    });
}
BENCHMARK(RefreshWholeView)->Unit(benchmark::kMicrosecond);

void RepaintAtScaleTwo(benchmark::State& state) {
    WithMainWindow(3840, 2160, [&](app::COstrelDlg& window, HeadlessHost& host) {
        // Every section open, so that every control is drawn.
        for (int collection = 1; collection < app::kCollectionCount; ++collection) {
            for (const auto& control : window.Controls(collection))
                control->SetVisible(1);
        }
        for (auto _ : state) {
            QImage picture = host.Render(window.Handle());
            benchmark::DoNotOptimize(picture.constBits());
        }
        state.counters["width"] = host.Render(window.Handle()).width();
    });
}
BENCHMARK(RepaintAtScaleTwo)->Unit(benchmark::kMillisecond);

}  // namespace

// The fonts need an application; no screen is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
