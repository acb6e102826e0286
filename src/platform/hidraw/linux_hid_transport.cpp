#include "platform/hidraw/linux_hid_transport.h"

#include <fcntl.h>
#include <hidapi.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace ostrel::hidraw {
namespace {

// hidapi keeps the error of a failed open in one process-wide string, which hid_init and
// hid_open_path replace without a lock: every call that touches it goes through this mutex.
std::mutex& HidapiGlobalMutex() {
    static std::mutex mutex;
    return mutex;
}

// hidapi's error texts are wide strings (UTF-32 on Linux); the program's reasons are UTF-8.
std::string Utf8(const wchar_t* text) {
    std::string out;
    if (text == nullptr)
        return out;
    for (; *text != 0; ++text) {
        const auto c = static_cast<uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string ReportIdText(uint8_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", id);
    return text;
}

// Opens `path` as a hidraw node for the reads of input reports: the descriptor, or the system's
// reason when it is no hidraw node. hidapi is asked only then: its own failure text is less
// exact, and it crashes on some files that are no hidraw node.
Result<int> OpenHidrawNode(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Result<int>::Failure(path + ": " + std::strerror(errno));
    int descriptorSize = 0;
    if (ioctl(fd, HIDIOCGRDESCSIZE, &descriptorSize) != 0) {
        const int error = errno;
        close(fd);  // read-write open of a device file: nothing to lose on close
        return Result<int>::Failure(path + ": not a hidraw node (" + std::strerror(error) + ")");
    }
    return fd;
}

// The devices of the "hidraw" subsystem as libudev lists them, read from sysfs.
Result<std::vector<HidrawNode>> ListHidrawNodes() {
    using Nodes = Result<std::vector<HidrawNode>>;
    struct udev* udev = udev_new();
    if (udev == nullptr)
        return Nodes::Failure(std::string("udev: ") + std::strerror(errno));
    struct udev_enumerate* enumerate = udev_enumerate_new(udev);
    if (enumerate == nullptr) {
        udev_unref(udev);
        return Nodes::Failure(std::string("udev enumeration: ") + std::strerror(errno));
    }
    std::vector<HidrawNode> nodes;
    const int matched = udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    const int scanned = matched < 0 ? matched : udev_enumerate_scan_devices(enumerate);
    if (scanned < 0) {
        udev_enumerate_unref(enumerate);
        udev_unref(udev);
        return Nodes::Failure(std::string("udev enumeration: ") + std::strerror(-scanned));
    }
    struct udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        struct udev_device* device =
            udev_device_new_from_syspath(udev, udev_list_entry_get_name(entry));
        if (device == nullptr)
            continue;  // gone since the scan
        const char* devnode = udev_device_get_devnode(device);
        const auto number = HidrawNumber(udev_device_get_sysname(device));
        if (devnode != nullptr && number) {
            // The parent belongs to the child and is not unreferenced separately.
            struct udev_device* hid =
                udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
            if (hid == nullptr) {
                HidrawNode orphan;
                orphan.devnode = devnode;
                orphan.number = *number;
                orphan.problem = "no parent HID device";
                nodes.push_back(orphan);
            } else {
                nodes.push_back(ReadHidrawNode(devnode, *number, udev_device_get_syspath(hid)));
            }
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    udev_unref(udev);
    return nodes;
}

}  // namespace

struct LinuxHidTransport::Device {
    Device(hid_device* opened, std::string node, int readFd, int wakeFd)
        : handle(opened), path(std::move(node)), input(readFd), wake(wakeFd) {}
    ~Device() {
        hid_close(handle);
        close(input);  // descriptors of a device file and an event counter: nothing to lose
        close(wake);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    hid_device* const handle;
    const std::string path;
    // Input reports are read from a descriptor of their own, so that a read can wait on it
    // together with `wake` without holding `io`; Close signals `wake`.
    const int input;
    const int wake;
    std::atomic<bool> closed{false};
    std::mutex io;  // hidapi keeps per-handle error state: one call at a time on a handle
};

LinuxHidTransport::LinuxHidTransport() {
    std::lock_guard lock(HidapiGlobalMutex());
    if (hid_init() != 0)
        m_lastError = "hidapi: " + Utf8(hid_error(nullptr));
}

LinuxHidTransport::~LinuxHidTransport() = default;

void LinuxHidTransport::Fail(const std::string& reason) {
    std::lock_guard lock(m_mutex);
    m_lastError = reason;
}

std::string LinuxHidTransport::LastError() const {
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

Result<std::vector<HidrawInterface>> LinuxHidTransport::EnumerateInterfaces() {
    auto nodes = ListHidrawNodes();
    if (!nodes) {
        Fail(nodes.reason());
        return Result<std::vector<HidrawInterface>>::Failure(nodes.reason());
    }
    return InterfacesOfNodes(std::move(*nodes));
}

std::vector<HidInterfaceInfo> LinuxHidTransport::Enumerate() {
    std::vector<HidInterfaceInfo> infos;
    auto interfaces = EnumerateInterfaces();
    if (!interfaces)
        return infos;
    for (const HidrawInterface& listed : *interfaces)
        infos.push_back(listed.info);
    return infos;
}

Result<HidHandle> LinuxHidTransport::OpenWithReason(const std::string& path) {
    auto readFd = OpenHidrawNode(path);
    std::string reason = readFd ? std::string() : readFd.reason();
    hid_device* opened = nullptr;
    if (reason.empty()) {
        std::lock_guard lock(HidapiGlobalMutex());
        opened = hid_open_path(path.c_str());
        if (opened == nullptr)
            reason = path + ": " + Utf8(hid_error(nullptr));
    }
    int wakeFd = -1;
    if (opened != nullptr) {
        wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wakeFd < 0) {
            reason = path + ": event descriptor: " + std::strerror(errno);
            hid_close(opened);
            opened = nullptr;
        }
    }
    if (opened == nullptr) {
        if (readFd)
            close(*readFd);
        Fail(reason);
        return Result<HidHandle>::Failure(reason);
    }
    std::lock_guard lock(m_mutex);
    const int32_t id = m_nextHandle++;
    m_devices.emplace(id, std::make_shared<Device>(opened, path, *readFd, wakeFd));
    return HidHandle{id};
}

HidHandle LinuxHidTransport::Open(const std::string& path) {
    auto handle = OpenWithReason(path);
    return handle ? *handle : HidHandle{};
}

std::shared_ptr<LinuxHidTransport::Device> LinuxHidTransport::Find(HidHandle handle) {
    std::lock_guard lock(m_mutex);
    auto found = m_devices.find(handle.id);
    return found == m_devices.end() ? nullptr : found->second;
}

Status LinuxHidTransport::SetFeature(HidHandle handle, std::span<const uint8_t> report) {
    const std::shared_ptr<Device> device = Find(handle);
    if (device == nullptr)
        return Status::Failure("handle " + std::to_string(handle.id) + " is not open");
    if (report.empty())
        return Status::Failure(device->path + ": set feature report: no bytes");
    std::string reason;
    std::error_code systemError;
    {
        std::lock_guard lock(device->io);
        if (device->closed)
            return Status::Failure(device->path + ": closed");
        errno = 0;
        const int sent = hid_send_feature_report(device->handle, report.data(), report.size());
        if (sent == static_cast<int>(report.size()))
            return Status::Ok();
        // The ioctl's errno, which tells a node that is gone (ENODEV, EIO) from a refusal.
        if (sent < 0 && errno != 0)
            systemError = std::error_code(errno, std::generic_category());
        reason = device->path + ": set feature report " + ReportIdText(report[0]) + ": " +
                 (sent < 0 ? Utf8(hid_error(device->handle))
                           : "sent " + std::to_string(sent) + " bytes");
    }
    Fail(reason);
    return Status::Failure(reason, systemError);
}

Status LinuxHidTransport::GetFeature(HidHandle handle, std::span<uint8_t> report) {
    const std::shared_ptr<Device> device = Find(handle);
    if (device == nullptr)
        return Status::Failure("handle " + std::to_string(handle.id) + " is not open");
    if (report.empty())
        return Status::Failure(device->path + ": get feature report: no room");
    std::string reason;
    std::error_code systemError;
    {
        std::lock_guard lock(device->io);
        if (device->closed)
            return Status::Failure(device->path + ": closed");
        const uint8_t id = report[0];
        errno = 0;
        const int read = hid_get_feature_report(device->handle, report.data(), report.size());
        if (read > 0)
            return Status::Ok();
        if (read < 0 && errno != 0)
            systemError = std::error_code(errno, std::generic_category());
        reason = device->path + ": get feature report " + ReportIdText(id) + ": " +
                 (read < 0 ? Utf8(hid_error(device->handle)) : "empty answer");
    }
    Fail(reason);
    return Status::Failure(reason, systemError);
}

int LinuxHidTransport::Read(HidHandle handle, std::span<uint8_t> report, int timeoutMs) {
    const std::shared_ptr<Device> device = Find(handle);
    if (device == nullptr || report.empty())
        return -1;
    // The thread sleeps in poll until a report comes, the device goes away or Close wakes it.
    pollfd waits[] = {{device->input, POLLIN, 0}, {device->wake, POLLIN, 0}};
    for (;;) {
        if (device->closed)
            return -1;
        const int ready = poll(waits, 2, timeoutMs < 0 ? -1 : timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (device->closed || (ready > 0 && (waits[1].revents & POLLIN)))
            return -1;
        if (ready == 0)
            return 0;
        std::string reason;
        if (ready < 0) {
            reason = device->path + ": wait for input: " + std::strerror(errno);
        } else if (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            reason = device->path + ": device gone";
        } else {
            const ssize_t length = read(device->input, report.data(), report.size());
            if (length > 0)
                return static_cast<int>(length);
            if (length < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            reason = device->path +
                     ": read: " + (length < 0 ? std::string(std::strerror(errno)) : "end of file");
        }
        Fail(reason);
        return -1;
    }
}

void LinuxHidTransport::Close(HidHandle handle) {
    std::shared_ptr<Device> device;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_devices.find(handle.id);
        if (found == m_devices.end())
            return;
        device = std::move(found->second);
        m_devices.erase(found);
    }
    // A read still waiting on the handle wakes up and returns; the handle is released with the
    // last reference, here or when that read returns.
    device->closed = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(device->wake, &one, sizeof one);
}

}  // namespace ostrel::hidraw
