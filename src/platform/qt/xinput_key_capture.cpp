#include "platform/qt/xinput_key_capture.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <utility>

#include "platform/qt/evdev_key_map.h"

namespace ostrel::platform {
namespace {

xcb_connection_t* XConnection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        return nullptr;
    }
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

XInputKeyCapture::XInputKeyCapture(KeySink sink) : m_sink(std::move(sink)) {}

XInputKeyCapture::~XInputKeyCapture() {
    Stop();
}

bool XInputKeyCapture::Start() {
    if (m_running) {
        return true;
    }
    xcb_connection_t* connection = XConnection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || !extension->present) {
        return false;
    }
    // Qt has usually announced its XInput version already; a server that refuses a second
    // announcement still serves the first, so only the selection below decides.
    xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 2), nullptr);
    std::free(version);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0) {
        return false;
    }
    m_connection = connection;
    m_root = screens.data->root;
    m_opcode = extension->major_opcode;
    if (!SelectRawKeys(true)) {
        m_connection = nullptr;
        return false;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_running = true;
    return true;
}

void XInputKeyCapture::Stop() {
    if (!m_running) {
        return;
    }
    m_running = false;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    SelectRawKeys(false);
}

bool XInputKeyCapture::SelectRawKeys(bool on) {
    auto* connection = static_cast<xcb_connection_t*>(m_connection);
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    mask.bits =
        on ? (XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE) : 0;
    const xcb_void_cookie_t cookie =
        xcb_input_xi_select_events_checked(connection, m_root, 1, &mask.head);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const bool ok = error == nullptr;
    std::free(error);
    xcb_flush(connection);
    return ok;
}

bool XInputKeyCapture::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* /*result*/) {
    if (!m_running || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_GE_GENERIC) {
        return false;
    }
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != m_opcode || (generic->event_type != XCB_INPUT_RAW_KEY_PRESS &&
                                           generic->event_type != XCB_INPUT_RAW_KEY_RELEASE)) {
        return false;
    }
    // Press and release share one layout.
    const auto* raw = static_cast<const xcb_input_raw_key_press_event_t*>(message);
    const int virtualKey =
        raw->detail >= kXKeycodeOffset ? VirtualKeyFromEvdev(raw->detail - kXKeycodeOffset) : 0;
    if (virtualKey != 0) {
        m_sink(virtualKey, generic->event_type == XCB_INPUT_RAW_KEY_RELEASE, raw->time);
    }
    // Qt's own windows still get their key events.
    return false;
}

}  // namespace ostrel::platform
