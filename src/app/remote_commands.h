#pragma once

#include <string>
#include <string_view>

#include "device/remote_request.h"

namespace ostrel::app {

class COstrelDlg;

// ostrelctl's requests carried out by the running program with the profile edits ostrelctl makes
// when it works alone (profile/profile_edits.h): the window shows the change, the change flags
// go to its flush, and the files follow with the delayed save (an applied profile file, as the
// import command does, at once). Changes are refused as Busy while the window is not made yet or
// a dialog runs over it. UI thread only.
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
