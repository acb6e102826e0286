// The keyboard hook on the headless host: what a window that records keys receives.
#include "ui/keyboard_hook.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/host.h"
#include "ui/window_client.h"
#include "ui_test_fixture.h"

namespace ostrel::testing {
namespace {

struct CapturedKey {
    std::uintptr_t key;
    bool release;
    std::uint32_t timeMs;
};

class KeyRecorder : public ui::HostWindowClient {
public:
    void OnPaint(ui::Surface&, const ui::Rect&) override {}
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) override {
        if (message == ui::kMsgKeyCapture)
            keys.push_back({wParam, (lParam & ui::kKeyCaptureRelease) != 0,
                            static_cast<std::uint32_t>(lParam & ui::kKeyCaptureTimeMask)});
        return 0;
    }
    std::vector<CapturedKey> keys;
};

class KeyboardHookTest : public UiTest {};

TEST_F(KeyboardHookTest, KeysReachTheRecordingWindowOnlyWhileTheHookRuns) {
    KeyRecorder recorder;
    KeyRecorder other;
    const ui::WindowHandle window = m_host.CreateWindow(recorder, {});
    const ui::WindowHandle elsewhere = m_host.CreateWindow(other, {});
    m_host.ShowWindow(elsewhere, ui::ShowMode::Show);  // keys typed into another window
    {
        ui::CKeyboardHook hook;
        m_host.KeyDown(0x41);  // before the start
        ASSERT_TRUE(hook.StartHook(window));
        m_host.KeyDown(0xA0);
        m_host.Advance(30);
        m_host.KeyUp(0xA0);
        m_host.Advance(5);
        m_host.KeyDown(0xA1);
        m_host.DeliverPosted();
        ASSERT_EQ(recorder.keys.size(), 3u);
        EXPECT_EQ(recorder.keys[0].key, 0xA0u);
        EXPECT_FALSE(recorder.keys[0].release);
        EXPECT_TRUE(recorder.keys[1].release);
        EXPECT_EQ(recorder.keys[1].timeMs - recorder.keys[0].timeMs, 30u);
        EXPECT_EQ(recorder.keys[2].key, 0xA1u);
        hook.StopHook();
        m_host.KeyUp(0xA1);
        m_host.DeliverPosted();
        EXPECT_EQ(recorder.keys.size(), 3u);
        ASSERT_TRUE(hook.StartHook(window));
    }
    // The hook stops with its owner.
    EXPECT_EQ(m_host.KeyCaptureWindow(), ui::kNoWindow);
    EXPECT_TRUE(other.keys.empty());
    m_host.DestroyWindow(window);
    m_host.DestroyWindow(elsewhere);
}

}  // namespace
}  // namespace ostrel::testing
