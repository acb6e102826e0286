// The program's key capture on a real X server: keys typed into another program's window reach
// the capturing window, by their place on the keyboard whatever the layout.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "x_session.h"

namespace ostrel::testing {
namespace {

struct Captured {
    unsigned key = 0;
    bool release = false;
    std::uint32_t timeMs = 0;
};

class KeyCaptureE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string problem = m_session.Start(true);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_EQ(m_session.Run("setxkbmap", {"us"}).exitCode, 0);
        // The other program that has the keyboard focus while keys are typed.
        ASSERT_NE(m_session.StartProgram("xmessage", {"-name", "typing-target", "typing target"}),
                  nullptr);
        ASSERT_TRUE(XSession::WaitFor([&] {
            return m_session
                       .Run("xdotool", {"search", "--onlyvisible", "--name", "typing-target",
                                        "windowactivate", "--sync"})
                       .exitCode == 0;
        }));
        m_probe = m_session.StartProgram(OSTREL_KEY_CAPTURE_PROBE, {});
        ASSERT_NE(m_probe, nullptr);
        ASSERT_TRUE(XSession::WaitFor([&] { return ReadLines().size() > 0; }));
        ASSERT_EQ(m_lines.front(), "ready");
        m_lines.clear();
    }

    void TearDown() override {
        if (m_probe != nullptr) {
            m_probe->closeWriteChannel();
            m_probe->waitForFinished(5000);
        }
    }

    const std::vector<std::string>& ReadLines() {
        m_probe->waitForReadyRead(50);
        m_pending += m_probe->readAllStandardOutput().toStdString();
        size_t end = 0;
        while ((end = m_pending.find('\n')) != std::string::npos) {
            m_lines.push_back(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
        }
        return m_lines;
    }

    // Types with xdotool into the focused window and returns what the probe captured.
    std::vector<Captured> Type(const QStringList& arguments, size_t expectedCount) {
        m_lines.clear();
        EXPECT_EQ(m_session.Run("xdotool", arguments).exitCode, 0);
        XSession::WaitFor([&] { return ReadLines().size() >= expectedCount; });
        // Anything more that arrives would be a fault too.
        XSession::WaitFor([&] { return ReadLines().size() > expectedCount; }, 300);
        std::vector<Captured> keys;
        for (const std::string& line : m_lines) {
            std::istringstream in(line);
            Captured key;
            int release = 0;
            in >> std::hex >> key.key >> std::dec >> release >> key.timeMs;
            key.release = release != 0;
            keys.push_back(key);
        }
        return keys;
    }

    XSession m_session;
    QProcess* m_probe = nullptr;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

void ExpectKeys(const std::vector<Captured>& keys,
                const std::vector<std::pair<unsigned, bool>>& expected) {
    std::string seen;
    for (const Captured& key : keys) {
        seen += std::to_string(key.key) + (key.release ? "u " : "d ");
    }
    ASSERT_EQ(keys.size(), expected.size()) << seen;
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        EXPECT_EQ(keys[i].key, expected[i].first);
        EXPECT_EQ(keys[i].release, expected[i].second);
        if (i > 0) {
            EXPECT_GT(keys[i].timeMs, keys[i - 1].timeMs);
        }
    }
}

bool Has(const std::vector<Captured>& keys, unsigned code, bool release) {
    return std::any_of(keys.begin(), keys.end(), [&](const Captured& key) {
        return key.key == code && key.release == release;
    });
}

TEST_F(KeyCaptureE2eTest, KeysTypedElsewhereArriveWithSidesReleasesAndRisingTimes) {
    // Plain keys arrive exactly: a press, then a flagged release, in order.
    const auto plain = Type({"key", "--delay", "40", "a", "Delete", "KP_Enter", "F12"}, 8);
    ExpectKeys(plain, {{0x41, false},
                       {0x41, true},
                       {0x2E, false},
                       {0x2E, true},
                       {0x0E, false},
                       {0x0E, true},
                       {0x7B, false},
                       {0x7B, true}});

    // xdotool types a modifier keysym with extra presses and releases of the modifier's first
    // key, so only which side arrives is checked here.
    struct Modifier {
        const char* keysym;
        unsigned code;
        unsigned otherSide;
    };
    std::uint32_t lastTime = plain.empty() ? 0 : plain.back().timeMs;
    for (const Modifier& m : {Modifier{"Shift_L", 0xA0, 0xA1}, Modifier{"Shift_R", 0xA1, 0},
                              Modifier{"Control_R", 0xA3, 0}, Modifier{"Alt_L", 0xA4, 0xA5},
                              Modifier{"Super_L", 0x5B, 0x5C}}) {
        SCOPED_TRACE(m.keysym);
        const auto keys = Type({"key", m.keysym}, 2);
        ASSERT_FALSE(keys.empty());
        EXPECT_TRUE(Has(keys, m.code, false));
        EXPECT_TRUE(Has(keys, m.code, true));
        if (m.otherSide != 0) {
            EXPECT_FALSE(Has(keys, m.otherSide, false));
        }
        EXPECT_GT(keys.front().timeMs, lastTime);
        for (size_t i = 1; i < keys.size(); ++i) {
            EXPECT_GE(keys[i].timeMs, keys[i - 1].timeMs);
        }
        lastTime = keys.back().timeMs;
    }
}

TEST_F(KeyCaptureE2eTest, TheSamePhysicalKeysGiveTheSameCodesOnAGermanLayout) {
    // On a US layout these symbols sit on the keys Z, Y, ; and -.
    const auto us = Type({"key", "--delay", "40", "z", "y", "semicolon", "minus"}, 8);
    ASSERT_EQ(m_session.Run("setxkbmap", {"de"}).exitCode, 0);
    // On a German layout the same four keys carry y, z, odiaeresis and ssharp.
    const auto de = Type({"key", "--delay", "40", "y", "z", "odiaeresis", "ssharp"}, 8);
    const std::vector<std::pair<unsigned, bool>> expected = {
        {0x5A, false}, {0x5A, true}, {0x59, false}, {0x59, true},
        {0xBA, false}, {0xBA, true}, {0xBD, false}, {0xBD, true}};
    {
        SCOPED_TRACE("us");
        ExpectKeys(us, expected);
    }
    {
        SCOPED_TRACE("de");
        ExpectKeys(de, expected);
    }
}

}  // namespace
}  // namespace ostrel::testing
