#pragma once

#include <string>
#include <string_view>

#include "device/remote_request.h"

namespace ostrel::app {

class COstrelDlg;

// ostrelctl's requests carried out by the running program through the handlers of the matching
// UI actions: the profile tab's switch, the import command (with the file given instead of the
// file dialog), and for the DPI levels the same edit of the current profile the DPI page makes.
// The changes reach the mouse through the usual flush and the files through the delayed save.
// UI thread only.
class RemoteCommands {
public:
    // `window` must outlive this.
    explicit RemoteCommands(COstrelDlg& window) : m_window(window) {}

    // One request line in, one answer line out; a line that is not a request of this version
    // gets an error answer.
    std::string Answer(std::string_view line);

private:
    RemoteAnswer Carry(const RemoteRequest& request);

    COstrelDlg& m_window;
};

}  // namespace ostrel::app
