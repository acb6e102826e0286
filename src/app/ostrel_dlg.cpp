#include "app/ostrel_dlg.h"

#include <cstdlib>
#include <string>

#include "app/dpi_display.h"
#include "app/failure_notice.h"
#include "app/main_window_commands.h"
#include "app/main_window_layout.h"
#include "app/product.h"
#include "app/shell_services.h"
#include "app/startup_values.h"
#include "base/log.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "macro/macro_library_file.h"
#include "model/settings_table.h"
#include "ui/attention_dlg.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/progress_bar_dlg.h"
#include "ui/skin_painter.h"
#include "ui/skin_resources.h"
#include "ui/toolkit_context.h"

namespace ostrel::app {
namespace {

constexpr const char* kInstalledLanguageFolder = "lang";

// The layout and the pages disagree about a control: a fault of the program itself that no user
// can mend, found at every start, so it stops here rather than run with a control missing.
[[noreturn]] void StopOnLayoutFault(const std::string& reason) {
    LogError("the main window cannot be built: " + reason);
    std::abort();
}

}  // namespace

COstrelDlg::COstrelDlg(Setup setup)
    : ui::CDlgBase(ui::kIdTemplateMain, ui::kNoWindow),
      m_setup(std::move(setup)),
      m_config(m_setup.dataFolder, m_language),
      m_link(m_setup.transport, m_scheduler, m_config, m_library, m_language, *this),
      m_engine(m_link, m_config, m_scheduler, *this),
      m_discovery(m_setup.transport, m_link, m_engine, m_config, m_scheduler, *this, m_uiQueue),
      m_pages(*this, m_config, m_engine, m_scheduler, m_language) {
    MapMessages();
    m_pages.SetDesktopDialogs(m_setup.shell.Dialogs());
    // A failed save is logged and shown once; the changes stay in memory for the next save.
    m_config.ReportSavesTo(&m_saveReporter);
    m_saveReporter.SetNotify([this](const std::filesystem::path& file, const Status& failure) {
        // Posted, so that the notice of a save at start-up comes above the window it shows on.
        m_uiQueue.Post(
            [this, file, failure] { ShowSaveFailureNotice(m_language, Handle(), file, failure); });
    });
    m_saveReporter.SetNotifyUnreadable(
        [this](const std::filesystem::path& file, const Status& failure) {
            m_uiQueue.Post([this, file, failure] {
                ShowReadFailureNotice(m_language, Handle(), file, failure);
            });
        });
}

COstrelDlg::~COstrelDlg() {
    // The listeners must not hand anything to a window that is gone.
    m_discovery.StopListeners();
    m_uiQueue.Clear();
    ui::Toolkit().SetLanguage(nullptr);
}

void COstrelDlg::LoadTables() {
    const std::filesystem::path configFolder = m_setup.dataFolder / kConfigFolderName;
    // What interrupted writes left behind is the program's own and goes before anything is read.
    RemoveLeftoverTemporaryFiles(configFolder);
    // As an installer would: the language files and the language choice on the first start.
    ProvisionLanguageFiles(ui::ProgramFolder() / kInstalledLanguageFolder, configFolder,
                           m_setup.systemLocale);
    LoadLanguage(configFolder, ui::UiScale(), m_language,
                 ui::ProgramFolder() / kInstalledLanguageFolder);
    ui::Toolkit().SetLanguage(&m_language);
    ui::Toolkit().SetFont(m_language.font);
    if (const MacroLoadResult macros = LoadDataFolderMacroLibrary(m_setup.dataFolder, m_library);
        macros.unreadable) {
        m_saveReporter.RecordUnreadable(MacroLibraryPath(m_setup.dataFolder),
                                        Status::Failure(macros.problem, macros.systemError));
    }
    m_config.LoadSettingsFile();
    m_config.BuildDpiStepTable();
}

bool COstrelDlg::OnInitDialog() {
    ui::Host& host = ui::CurrentHost();
    const ui::Rect area = host.WorkArea();
    ui::Toolkit().SetUiScale(m_setup.uiScale > 0 ? m_setup.uiScale
                                                 : UiScaleForWorkArea(area.Width(), area.Height()));
    ui::Toolkit().SetWindowTitle(std::u16string(kProductTitle));
    m_uiQueue.SetWindow(Handle());
    LoadTables();

    m_icon.LoadIconResource(ui::kResourceAppIcon);
    m_designWidth = ui::Scaled(kMainDesignWidth);
    m_designHeight = ui::Scaled(kMainDesignHeight);
    // The window paints its picture stretched itself, so it needs the frame's measures only, not
    // its surface: one decoding of the picture at start.
    TakeFrameMeasures(m_background,
                      m_background.LoadBitmapResource(ui::kResourceMainWindowPicture));
    // Waiting for the mouse, the window starts hidden: the mouse's online answer or a second
    // start shows it. It is never minimised before it was shown, because a Wayland compositor
    // has no request that brings such a window back.
    const bool startHidden = ParseDecimal(m_config.Setting(AppSetting::NeedPassword)) == 1;
    m_initialShow = startHidden ? ui::ShowMode::Hide : ui::ShowMode::Show;
    ui::CDlgBase::OnInitDialog();

    ui::Toolkit().OpenDialogs().Clear();
    m_scheduler.SetWindow(Handle());
    m_tray = m_setup.shell.TrayAvailable();
    if (m_tray)
        m_setup.shell.AddTrayIcon(Handle(), std::u16string(kProductTitle));

    m_link.SetWindowActive(!startHidden);
    m_link.SetMouseOnline(!startHidden);
    RefreshView();

    if (m_setup.onWindowReady)
        m_setup.onWindowReady(Handle());
    m_discovery.ResetForNotifications();
    m_link.SeedShadows();
    m_discovery.ScanDevices();
    if (m_discovery.Connected() && m_discovery.firstReadPending) {
        m_discovery.firstReadPending = false;
        m_link.QueryStatus();
        m_discovery.ArmPollTimer();
        RefreshView();
    }
    // Only an inactive window in a desktop with a tray has anything to hide.
    if (m_tray && !m_link.WindowActive())
        m_scheduler.StartTimer(kTimerHideWatchdog, kHideWatchdogMs);
    m_scheduler.StartTimer(kTimerDeviceMissing, kDeviceMissingMs);
    return true;
}

void COstrelDlg::CreateControls(ui::Rect) {
    if (m_controlsCreated != 0)
        return;
    m_controlsCreated = 1;
    if (const Status created = m_pages.Create(); !created) {
        StopOnLayoutFault(created.reason());
    }
    m_pages.Buttons().SetMacroLibrary(&m_library);
    m_commands = std::make_unique<MainWindowCommands>(*this);
    m_commands->ShowProductTexts(m_pages.Wired());
    BindControls();
}

void COstrelDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    if (m_background.IsLoaded()) {
        const double scale = ui::UiScale();
        const ui::Size size{static_cast<int>(m_background.Width() * scale),
                            static_cast<int>(m_background.Height() * scale)};
        if (m_stretchedScale != scale) {
            m_stretchedBackground = ui::Surface(size.width, size.height);
            ui::SkinPainter stretch(m_stretchedBackground);
            stretch.DrawBitmapStretched(m_background, scale);
            m_stretchedScale = scale;
        }
        painter.CopySurface(m_stretchedBackground, {0, 0}, size);
    } else {
        painter.FillRect(client, m_backgroundColor);
    }
    DrawControls(painter, client);
}

void COstrelDlg::MapMessages() {
    MapMessage(kMessageWakeUp, [this](std::uintptr_t, std::intptr_t) {
        WakeUp();
        return std::intptr_t{0};
    });
    MapMessage(kMessageTrayCallback, &COstrelDlg::OnTrayCallback);
    MapMessage(kMessageCommand, &COstrelDlg::OnCommand);
    MapMessage(kMessageDeviceChange, &COstrelDlg::OnDeviceChange);
    MapMessage(kMessageDpiDisplay, [this](std::uintptr_t wParam, std::intptr_t) {
        if (m_commands)
            m_commands->OnDpiDisplayMessage(wParam);
        return std::intptr_t{0};
    });
    MapMessage(kMessageRunPosted, [this](std::uintptr_t, std::intptr_t) {
        m_uiQueue.RunPosted();
        return std::intptr_t{0};
    });
}

void COstrelDlg::BindControls() {
    const WindowControls& controls = m_pages.Wired();
    controls.exit->onClick = [this] { OnHideButton(true); };
    controls.minimise->onClick = [this] { OnHideButton(false); };
    controls.buttons.macroManager->onClick = [this] { OnMacroManagerButton(); };
    m_commands->BindControls(controls);
}

void COstrelDlg::OnMacroManagerButton() {
    pages::ProgramMacroManagerServices services(
        m_setup.dataFolder, m_setup.shell.Dialogs(),
        [this](const std::filesystem::path& file, const Status& status) {
            m_saveReporter.Record(SaveStatus(file, status));
        });
    pages::MacroManagerContext context{m_library, m_setup.dataFolder,
                                       [this] { m_link.NoteMacroManagerOpened(); }, services};
    pages::RunMacroManager(m_pages, context);
}

void COstrelDlg::OnTimer(unsigned id) {
    const int timer = static_cast<int>(id);
    if (id == kTimerDpiDisplay) {
        if (m_commands)
            m_commands->OnDpiDisplayTimer();
        return;
    }
    // Without a tray the window must stay reachable: nothing hides it.
    if (timer == kTimerHideWatchdog && !m_tray) {
        m_scheduler.KillTimer(kTimerHideWatchdog);
        return;
    }
    if (m_pages.OnTimer(timer))
        return;
    if (m_pages.IsCreated() && m_pages.Buttons().OnTimer(id))
        return;
    if (!m_engine.OnTimer(timer))
        m_discovery.OnTimer(timer);
    // A hidden window has nothing left to hide until it is shown again.
    if (timer == kTimerHideWatchdog && !ui::CurrentHost().IsVisible(Handle()))
        m_scheduler.KillTimer(kTimerHideWatchdog);
}

std::intptr_t COstrelDlg::OnTrayCallback(std::uintptr_t trayId, std::intptr_t event) {
    if (trayId != kTrayIconId)
        return 0;
    if (event == kTrayDoubleClick)
        WakeUp();
    if (event == kTrayRightButtonUp) {
        m_setup.shell.ShowTrayMenu(Handle(), m_language.Text(kTextTrayShow),
                                   m_language.Text(kTextTrayExit));
    }
    return 0;
}

std::intptr_t COstrelDlg::OnCommand(std::uintptr_t command, std::intptr_t) {
    if (command == kCommandTrayShow)
        WakeUp();
    if (command == kCommandTrayExit)
        Exit();
    return 0;
}

std::intptr_t COstrelDlg::OnDeviceChange(std::uintptr_t kind, std::intptr_t) {
    if (kind == kDeviceArrival)
        m_discovery.OnDeviceArrival();
    if (kind == kDeviceRemoveComplete)
        m_discovery.OnDeviceRemoval();
    return 0;
}

void COstrelDlg::OnHideButton(bool closes) {
    // Without a tray the close button ends the program as the tray's exit command would.
    if (closes && !m_tray) {
        Exit();
    } else {
        HideMainWindow();
    }
}

void COstrelDlg::OnClose() {
    // The window manager's close button does what the window's own close button does.
    if (m_tray) {
        HideMainWindow();
    } else {
        Exit();
    }
}

void COstrelDlg::OnKeyDown(const ui::KeyEvent& key) {
    if (m_commands)
        m_commands->OnKeyDown(key.virtualKey);
    if (key.virtualKey == ui::kVkReturn || key.virtualKey == ui::kVkEscape)
        return;
    ui::CDlgBase::OnKeyDown(key);
}

void COstrelDlg::OnMouseMove(unsigned flags, int x, int y) {
    ui::CDlgBase::OnMouseMove(flags, x, y);
    if (m_pages.IsCreated())
        m_pages.Pointer().FollowDrag(x);
}

void COstrelDlg::Exit() {
    ui::Toolkit().OpenDialogs().CloseAll(ui::CurrentHost());
    EndDialog(ui::kIdOk);
}

void COstrelDlg::WakeUp() {
    if (m_link.WindowActive() && m_link.MouseOnline()) {
        ShowFromDevice();
        return;
    }
    const bool wasActive = m_link.WindowActive();
    m_link.QueryStatus();
    m_discovery.ArmPollTimer();
    // A mouse that has just woken answers online: the start that asked for the window gets it.
    // An answer that made the window active has shown it already.
    if (wasActive && m_link.MouseOnline())
        ShowFromDevice();
}

void COstrelDlg::HideMainWindow() {
    if (m_tray) {
        ui::CurrentHost().ShowWindow(Handle(), ui::ShowMode::Hide);
    } else {
        Minimise();
    }
}

void COstrelDlg::OnWindowDestroyed() {
    ui::CDlgBase::OnWindowDestroyed();
    m_discovery.StopListeners();
    m_uiQueue.Clear();
    // The on-screen display goes with the window.
    m_commands.reset();
    ui::CurrentHost().Sleep(kDestroyPauseMs);
    // No window is left to show a notice: a failure of the last save is only logged.
    m_saveReporter.SetNotify(nullptr);
    (void)m_engine.SaveIfPending();
    m_link.CloseHandles();
    m_setup.shell.RemoveTrayIcon();
}

void COstrelDlg::ShowFromDevice() {
    ui::Host& host = ui::CurrentHost();
    host.ShowWindow(Handle(), ui::ShowMode::Show);
    host.BringToFront(Handle());
    // A charging battery animates again on the screen.
    m_discovery.ArmPollTimer();
}

void COstrelDlg::Minimise() {
    ui::Host& host = ui::CurrentHost();
    // A window that is not on the screen stays hidden: minimising would map it for the first
    // time as a minimised window, which a Wayland session never shows again.
    const bool shown = host.IsVisible(Handle());
    host.ShowWindow(Handle(), shown ? ui::ShowMode::Minimize : ui::ShowMode::Hide);
}

void COstrelDlg::Hide() {
    HideMainWindow();
}

void COstrelDlg::SetDpiStepRange(uint32_t stepCount) {
    if (m_pages.IsCreated())
        m_pages.Dpi().SetStepRange(stepCount);
}

void COstrelDlg::Redraw() {
    InvalidateWindow();
}

void COstrelDlg::RefreshView() {
    m_pages.RefreshView();
}

void COstrelDlg::ShowProgress(size_t textEntry) {
    ui::CProgressBarDlg progress(m_language.Text(textEntry), u"", Handle());
    progress.DoModal();
}

void COstrelDlg::UpdateBattery(uint8_t level, uint8_t chargeState, uint8_t animationStep) {
    if (m_pages.IsCreated())
        m_pages.Header().ShowBattery(level, chargeState, animationStep);
    InvalidateWindow();
}

void COstrelDlg::ShowAttentionBox(size_t titleEntry, size_t textEntry) {
    // Modeless and topmost: nothing waits for it; it deletes itself when it ends.
    ui::CAttentionDlg::ShowNotice(m_language.Text(titleEntry), m_language.Text(textEntry),
                                  Handle());
}

void COstrelDlg::SetCurrentLevelPosition(uint8_t position) {
    if (m_pages.IsCreated())
        m_pages.Dpi().SetWorkingPosition(position);
}

void COstrelDlg::ShowDpiDisplay() {
    ui::CurrentHost().PostMessage(Handle(), kMessageDpiDisplay, 1, 0);
}

bool COstrelDlg::Shown() const {
    const ui::Host& host = ui::CurrentHost();
    return host.IsVisible(Handle()) && !host.IsMinimized(Handle());
}

void COstrelDlg::CloseDialogsAndQuit() {
    Exit();
}

}  // namespace ostrel::app
