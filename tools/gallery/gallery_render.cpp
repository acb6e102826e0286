/*
 * Paints the gallery's dialogs into images without a screen. Each Render function resets the
 * toolkit through ConfigureGallery and then runs its dialog modally on a HeadlessHost that
 * OnHeadlessHost installs. The host's modal handler sets up hover, popups or timing, renders the
 * window into a QImage and, in most cases, asks the dialog to close so that DoModal returns. The
 * previous host is put back afterwards. Composite joins a dialog and its open popups into one
 * picture.
 */
#include "gallery_render.h"

#include <QPainter>
#include <vector>

#include "app/product.h"
#include "gallery_dlg.h"
#include "headless_host.h"
#include "profile/language.h"
#include "ui/attention_dlg.h"
#include "ui/control_base.h"
#include "ui/host.h"
#include "ui/progress_bar_dlg.h"
#include "ui/toolkit_context.h"

namespace ostrel::gallery {

namespace {

constexpr int kEnglishFontHeight = 16;
// Halfway: 25 steps of the progress bar.
constexpr unsigned kProgressHalfMs = 250;
// Time advanced after the picture is taken. Unlike the other renderers, this handler requests no
// close itself.
constexpr unsigned kProgressRestMs = 400;

// Runs `show` on a headless host of its own and gives the previous host back afterwards.
template <class Show>
QImage OnHeadlessHost(Show show) {
    // This is nullptr when no host was set, so the toolkit is left without a host again
    // afterwards.
    ui::Host* previous = ui::HasCurrentHost() ? &ui::CurrentHost() : nullptr;
    QImage picture;
    {
        // The headless host lives only in this block, so it is destroyed before the previous host
        // is set again.
        testing::HeadlessHost host;
        ui::Toolkit().SetHost(&host);
        picture = show(host);
    }
    ui::Toolkit().SetHost(previous);
    return picture;
}

// The language texts the toolkit's own dialogs show.
const LanguageTable& GalleryLanguage() {
    // Built once on first use. The static outlives every call because the toolkit keeps only the
    // table's address.
    static const LanguageTable table = [] {
        LanguageTable t;
        t.entries[kTextOk] = u"OK";
        t.entries[kTextCloseWindow] = u"Close Window";
        return t;
    }();
    return table;
}

// Windows painted where they lie on the screen, the first one's corner at (0, 0).
QImage Composite(testing::HeadlessHost& host, const std::vector<ui::WindowHandle>& windows) {
    // The first window gives the starting bounds, so `windows` must not be empty.
    const ui::Rect base = host.GetWindowRect(windows.front());
    ui::Rect all = base;
    for (const ui::WindowHandle window : windows) {
        const ui::Rect r = host.GetWindowRect(window);
        // The bounds grow to the union of all the windows. For example, a dialog at
        // (100,100,500,400) and a menu at (300,350,420,520) give (100,100,500,520), a 400×420
        // canvas.
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    QImage canvas(all.Width(), all.Height(), QImage::Format_RGB32);
    // Black shows wherever no window covers the union.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    for (const ui::WindowHandle window : windows) {
        const ui::Rect r = host.GetWindowRect(window);
        // Each window is drawn at its offset from the union's corner. In the example, the menu
        // lands at (200, 250).
        painter.drawImage(r.left - all.left, r.top - all.top, host.Render(window));
    }
    return canvas;
}

}  // namespace

void ConfigureGallery(double scale, const std::filesystem::path& programFolder) {
    ui::ResetToolkit();
    ui::Toolkit().SetUiScale(scale);
    // The height is truncated by the cast: 16 at scale 1, 24 at 1.5 and 32 at 2.
    ui::Toolkit().SetFont(UiFont{u"Tahoma", static_cast<int>(kEnglishFontHeight * scale), 1});
    ui::Toolkit().SetProgramFolder(programFolder);
    ui::Toolkit().SetLanguage(&GalleryLanguage());
    // The gallery's windows carry the program's title, as the program's own dialogs do.
    ui::Toolkit().SetWindowTitle(std::u16string(app::kProductTitle));
}

QImage RenderGalleryHeadless(double scale, const std::filesystem::path& programFolder,
                             bool hoverToggle) {
    ConfigureGallery(scale, programFolder);
    return OnHeadlessHost([&](testing::HeadlessHost& host) {
        QImage picture;
        CGalleryDlg dialog(ui::kNoWindow);
        // The handler runs once the dialog's window is up. If it never runs, the picture stays
        // null, and the caller treats a null picture as a failure.
        host.SetModalHandler([&](testing::HeadlessHost& h, ui::WindowHandle window) {
            if (hoverToggle) {
                // With no Toggle control found, the picture is taken without a hover.
                if (const ui::CControlBase* toggle = dialog.FindControl(kIdGalleryToggle)) {
                    const ui::Rect r = toggle->GetBounds();
                    h.MouseMove(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                }
            }
            picture = h.Render(window);
            // The close request is what ends DoModal, so the lambda's result can be returned.
            h.RequestClose(window);
        });
        dialog.DoModal();
        return picture;
    });
}

QImage RenderToolkitSheet(Sheet sheet, double scale, const std::filesystem::path& programFolder) {
    ConfigureGallery(scale, programFolder);
    return OnHeadlessHost([&](testing::HeadlessHost& host) {
        QImage picture;
        CToolkitSheetDlg dialog(sheet, ui::kNoWindow);
        host.SetModalHandler([&](testing::HeadlessHost& h, ui::WindowHandle window) {
            // Puts the controls into their hover, press and drag looks. On the popup sheet it also
            // opens the menus collected next.
            dialog.ShowStates();
            std::vector<ui::WindowHandle> windows{window};
            for (const ui::WindowHandle popup : {dialog.Menu(), dialog.SubMenu()}) {
                // Popups that are not open are left out of the composite.
                if (popup != ui::kNoWindow) {
                    windows.push_back(popup);
                }
            }
            picture = Composite(h, windows);
            h.RequestClose(window);
        });
        dialog.DoModal();
        return picture;
    });
}

QImage RenderAttention(double scale, const std::filesystem::path& programFolder, bool hoverOk) {
    ConfigureGallery(scale, programFolder);
    return OnHeadlessHost([&](testing::HeadlessHost& host) {
        QImage picture;
        ui::CAttentionDlg box(u"", u"The mouse is not connected.", ui::kNoWindow);
        host.SetModalHandler([&](testing::HeadlessHost& h, ui::WindowHandle window) {
            if (hoverOk) {
                // The pointer rests on the OK button's centre, as it does on the gallery's Toggle.
                const ui::Rect r = box.FindControl(ui::kIdOkButton)->GetBounds();
                h.MouseMove(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            }
            picture = h.Render(window);
            // Escape dismisses the message box here, where the other renderers request a close.
            h.KeyDown(ui::kVkEscape);
        });
        box.DoModal();
        return picture;
    });
}

QImage RenderProgress(double scale, const std::filesystem::path& programFolder) {
    ConfigureGallery(scale, programFolder);
    return OnHeadlessHost([&](testing::HeadlessHost& host) {
        QImage picture;
        ui::CProgressBarDlg progress(u"Please wait", u"", ui::kNoWindow);
        host.SetModalHandler([&](testing::HeadlessHost& h, ui::WindowHandle window) {
            // Advances the headless host's clock so the progress animation runs without real
            // waiting.
            h.Advance(kProgressHalfMs);
            picture = h.Render(window);
            h.Advance(kProgressRestMs);
        });
        progress.DoModal();
        return picture;
    });
}

}  // namespace ostrel::gallery
