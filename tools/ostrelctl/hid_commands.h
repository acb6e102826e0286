#pragma once

namespace ostrelctl {

// `ostrelctl devices`: every HID interface of the system as JSON, by member index: path, vendor
// and product id, the collection's usage, the report lengths Windows would show, whether it opens
// and why not. Exit 1 when the system's device list cannot be read.
int Devices();

}  // namespace ostrelctl
