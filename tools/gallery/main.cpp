// The toolkit gallery: shows a test dialog of the skinned toolkit on the screen, or paints it
// headless into PNG files at several UI scales.
#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "gallery_dlg.h"
#include "gallery_pictures.h"
#include "gallery_render.h"
#include "gallery_stand_ins.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/qt_host.h"
#include "toolkit_sheet_dlg.h"
#include "ui/attention_dlg.h"
#include "ui/control_base.h"
#include "ui/control_events.h"
#include "ui/host.h"
#include "ui/progress_bar_dlg.h"
#include "ui/toolkit_context.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrel;

// Bad arguments exit with 2. Failure to write the pictures or the renders exits with 1.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// What the gallery shows on the screen.
enum class Page { Gallery, Buttons, Values, Popup, Attention, Progress };

// Filled by Parse. PreparePictures then fills in an empty program folder and an empty skin source.
struct Options {
    double scale = 1.0;
    fs::path programFolder;
    fs::path renderFolder;
    // Where the program's own skins are taken from; pictures drawn in code stand in for the rest.
    fs::path skinSource;
    // Set by --render. It makes main take the offscreen path and render to renderFolder instead of
    // showing a window.
    bool render = false;
    Page page = Page::Gallery;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: ostrel_gallery [--scale 1|1.5|2] [--program-folder DIR] "
                 "[--skins-from DIR] [--page gallery|buttons|values|popup|attention|progress] "
                 "[--render OUT_DIR]\n");
}

// Every flag needs a following value. A flag given as the last argument, an unknown flag or an
// unknown value makes Parse return false, and main then prints the usage. A repeated flag
// overwrites the earlier value. --scale accepts only the exact strings "1", "1.5" and "2", so
// "2.0" is rejected.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Checked before `++i` reads the value, so argv is never read past argc.
        const bool hasValue = i + 1 < argc;
        if (argument == "--scale" && hasValue) {
            const std::string_view value = argv[++i];
            if (value == "1") {
                options.scale = 1.0;
            } else if (value == "1.5") {
                options.scale = 1.5;
            } else if (value == "2") {
                options.scale = 2.0;
            } else {
                return false;
            }
        } else if (argument == "--program-folder" && hasValue) {
            options.programFolder = argv[++i];
        } else if (argument == "--skins-from" && hasValue) {
            options.skinSource = argv[++i];
        } else if (argument == "--page" && hasValue) {
            const std::string_view value = argv[++i];
            const struct {
                std::string_view name;
                Page page;
            } pages[] = {{"gallery", Page::Gallery},     {"buttons", Page::Buttons},
                         {"values", Page::Values},       {"popup", Page::Popup},
                         {"attention", Page::Attention}, {"progress", Page::Progress}};
            bool known = false;
            // The names are distinct, so at most one entry matches even though the loop does not
            // stop early.
            for (const auto& page : pages) {
                if (page.name == value) {
                    options.page = page.page;
                    known = true;
                }
            }
            if (!known) {
                return false;
            }
        } else if (argument == "--render" && hasValue) {
            options.render = true;
            options.renderFolder = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// The pictures go into the given folder, or into one of the system's temporary folders.
bool PreparePictures(Options& options) {
    // mkdtemp replaces the trailing XXXXXX in the writable string in place and creates the folder.
    // The folder is kept afterwards, because nothing here removes it.
    if (options.programFolder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "ostrel-gallery-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        options.programFolder = pattern;
    }
    if (options.skinSource.empty()) {
        // Without --skins-from, skins come from whatever ui::ProgramFolder returns at this point.
        // That is before ConfigureGallery sets the gallery's own folder.
        options.skinSource = ui::ProgramFolder();
    }
    // The && stops at the first failure, so skins are not prepared when the gallery's pictures
    // could not be written.
    return gallery::WriteGalleryPictures(options.programFolder) &&
           gallery::PrepareToolkitSkins(options.programFolder, options.skinSource);
}

// A null image, meaning the dialog never came up, counts as a write failure. Each written path is
// printed on stdout so a script can collect the files.
bool Save(const QImage& image, const fs::path& file) {
    if (image.isNull() || !image.save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", file.string().c_str());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    return true;
}

// Every toolkit sheet and dialog at UI scales 1 and 2.
bool RenderToolkit(const Options& options) {
    // Together with the sheet names, these suffixes give files such as
    // "toolkit_buttons_scale1.png" and "toolkit_progress_scale2.png".
    const struct {
        double scale;
        const char* suffix;
    } scales[] = {{1.0, "scale1"}, {2.0, "scale2"}};
    const struct {
        gallery::Sheet sheet;
        const char* name;
    } sheets[] = {{gallery::Sheet::Buttons, "toolkit_buttons"},
                  {gallery::Sheet::Values, "toolkit_values"},
                  {gallery::Sheet::Popup, "toolkit_popup"}};
    for (const auto& s : scales) {
        const std::string suffix = std::string("_") + s.suffix + ".png";
        for (const auto& sheet : sheets) {
            if (!Save(gallery::RenderToolkitSheet(sheet.sheet, s.scale, options.programFolder),
                      options.renderFolder / (sheet.name + suffix))) {
                return false;
            }
        }
        // The || chain stops at the first failed save, and later pictures are not rendered.
        if (!Save(gallery::RenderAttention(s.scale, options.programFolder, false),
                  options.renderFolder / ("toolkit_attention" + suffix)) ||
            !Save(gallery::RenderAttention(s.scale, options.programFolder, true),
                  options.renderFolder / ("toolkit_attention_hover" + suffix)) ||
            !Save(gallery::RenderProgress(s.scale, options.programFolder),
                  options.renderFolder / ("toolkit_progress" + suffix))) {
            return false;
        }
    }
    return true;
}

int Render(const Options& options) {
    std::error_code error;
    // The error_code overload does not throw. A folder that could not be made shows up later as a
    // failed save.
    fs::create_directories(options.renderFolder, error);
    const struct {
        double scale;
        bool hover;
        const char* name;
    } pictures[] = {{1.0, false, "gallery_scale1.png"},
                    {1.5, false, "gallery_scale1.5.png"},
                    {2.0, false, "gallery_scale2.png"},
                    {1.0, true, "gallery_scale1_hover.png"},
                    {2.0, true, "gallery_scale2_hover.png"}};
    // The five gallery pictures are rendered first. The first failure returns before any toolkit
    // picture is made.
    for (const auto& picture : pictures) {
        const QImage image =
            gallery::RenderGalleryHeadless(picture.scale, options.programFolder, picture.hover);
        const fs::path file = options.renderFolder / picture.name;
        if (image.isNull() || !image.save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "could not write %s\n", file.string().c_str());
            return kExitFailure;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return RenderToolkit(options) ? 0 : kExitFailure;
}

// One line per event of a control: "event <id> <Name> <argument>...".
void PrintEvent(const ui::ObservedEvent& event) {
    // Each line lists the control's id, then the event's name, then its integer arguments. For
    // example, a control with id 2701 and arguments {3, 4} gives "event 2701 <name> 3 4".
    std::string line =
        "event " + std::to_string(event.control->Id()) + " " + std::string(event.name);
    for (int argument : event.args) {
        line += " " + std::to_string(argument);
    }
    std::printf("%s\n", line.c_str());
    // Flushed per line because stdout is fully buffered when piped, and a reading script would
    // otherwise see events late.
    std::fflush(stdout);
}

int Show(const Options& options) {
    // Declared first so it outlives the dialogs below, which are destroyed at the end of their
    // case blocks.
    platform::QtHost host;
    // The configuration starts a fresh toolkit context: the host comes after it.
    gallery::ConfigureGallery(options.scale, options.programFolder);
    ui::Toolkit().SetHost(&host);
    int result = 0;
    switch (options.page) {
        case Page::Gallery: {
            gallery::CGalleryDlg dialog(ui::kNoWindow);
            // Scripts (and the end-to-end test) follow what the dialog hears.
            dialog.SetObserver(PrintEvent);
            result = dialog.DoModal();
            break;
        }
        case Page::Buttons:
        case Page::Values:
        case Page::Popup: {
            // Maps the three sheet pages onto the matching Sheet. Any other page reaching here
            // would fall to Popup, but the switch admits only these three.
            const gallery::Sheet sheet = options.page == Page::Buttons  ? gallery::Sheet::Buttons
                                         : options.page == Page::Values ? gallery::Sheet::Values
                                                                        : gallery::Sheet::Popup;
            gallery::CToolkitSheetDlg dialog(sheet, ui::kNoWindow);
            dialog.SetObserver(PrintEvent);
            result = dialog.DoModal();
            break;
        }
        case Page::Attention: {
            ui::CAttentionDlg box(u"", u"The mouse is not connected.", ui::kNoWindow);
            result = box.DoModal();
            break;
        }
        case Page::Progress: {
            ui::CProgressBarDlg progress(u"Please wait", u"", ui::kNoWindow);
            result = progress.DoModal();
            break;
        }
    }
    // The toolkit lets go of the host before it is destroyed at the end of this function.
    ui::Toolkit().SetHost(nullptr);
    // Any result other than OK or Cancel is printed as "abandoned". The exit code is 0 either way.
    std::printf("result %s\n", result == ui::kIdOk       ? "ok"
                               : result == ui::kIdCancel ? "cancel"
                                                         : "abandoned");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return kExitUsage;
    }
    if (options.render) {
        // Must be set before the application object is built, because Qt picks its platform plugin
        // at construction.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A QGuiApplication is enough for QImage and QPainter work. The on-screen path builds a
        // full QApplication instead.
        QGuiApplication application(argc, argv);
        if (!PreparePictures(options)) {
            std::fprintf(stderr, "could not write the gallery's pictures\n");
            return kExitFailure;
        }
        return Render(options);
    }
    // Runs before QApplication is constructed and is given the same argc and argv.
    platform::PrepareQtEnvironment(argc, argv);
    QApplication application(argc, argv);
    if (!PreparePictures(options)) {
        std::fprintf(stderr, "could not write the gallery's pictures\n");
        return kExitFailure;
    }
    return Show(options);
}
