// Functions chosen for buttons as the mouse receives them.
#include <gtest/gtest.h>

#include "assign/button_functions.h"
#include "device_fixture.h"
#include "macro/macro_events.h"
#include "model/macro_record.h"

namespace ostrel {
namespace {

// Opens the wired product before each test. The engine, its scheduler, the virtual mouse and the
// macro library all come from the fixture.
class ButtonBindingTest : public testing_support::DeviceFixture {
protected:
    ButtonBindingTest() { OpenProduct(kProductWired); }

    void Flush() {
        // Asks for a button flush and lets the flush delay pass, so the mouse receives the key
        // assignments and any macro they use.
        engine.RequestFlush(kChangeButtons);
        scheduler.Advance(kFlushDelayMs);
    }
};

TEST_F(ButtonBindingTest, OneMacroOnTwoButtonsTakesOneDeviceSlot) {
    MacroRecord macro;
    macro.name = u"Combo";
    // Three press-and-release pairs, which gives the six events set next.
    for (size_t e = 0; e < 3; ++e) {
        InsertAction(macro, macro.actionCount, MakeKeyAction(0x41, false));
        InsertAction(macro, macro.actionCount, MakeKeyAction(0x41, true));
    }
    macro.eventCount = 6;
    // The identifier is taken from the library's counter and then advanced, so the next macro gets
    // a new identifier.
    macro.identifier = library.nextIdentifier++;
    ASSERT_TRUE(library.Place(MacroLocation::Top(0), MacroItem::Macro(macro)));
    const TextLookup text = [this](size_t entry) { return language.Text(entry); };

    const MacroRecord* bound = &library.At(*library.FindMacro(macro.identifier))->macro;
    const ButtonSelection selection = MacroSelection(bound, text);
    // Ids 2015 and 2017 are keys[2] and keys[4]. Both get the same library macro, through the same
    // selection.
    ASSERT_TRUE(ApplyButtonFunction(Current(), 2015, selection, bound));
    ASSERT_TRUE(ApplyButtonFunction(Current(), 2017, selection, bound));
    // Drops the frames sent so far, so the flush that follows starts from an empty log.
    TakeFrames();
    Flush();

    const auto& keys = Current().keys;
    EXPECT_EQ(keys[2].MacroKeyIndex, macro.identifier);
    EXPECT_EQ(keys[4].MacroKeyIndex, macro.identifier);
    // Both buttons carry the same code, with 1 in the low nibble of code[1]. Only config.macros[1]
    // holds events, so the macro is sent into one slot, not two.
    EXPECT_EQ(keys[2].code[1] & 0x0F, 1);
    EXPECT_EQ(keys[4].code, keys[2].code);
    const VirtualMouseConfig config = mouse.Config();
    EXPECT_EQ(config.macros[1], EncodeMacroEvents(macro));
    for (size_t slot = 2; slot < config.macros.size(); ++slot) {
        EXPECT_TRUE(config.macros[slot].empty()) << "slot " << slot;
    }
    EXPECT_TRUE(mouse.Violations().empty());
}

}  // namespace
}  // namespace ostrel
