// The numeric field: two decimals shown, the full stored number given back
// while the text is untouched, the number read from the text once edited.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "PlWindow.h"

namespace {

// One table row: an optional stored value, optional typed text, then the text the field must show
// and the float it must give back.
struct Case {
    const char* what;
    bool store;          // putFloatValue first
    float stored;
    const char* typed;   // then the user's text, or none
    const char* shows;
    float reads;
};

// Text typed back exactly as shown, "123.46" over 123.456, still reads 123.456; "12,5" reads 12.5,
// and "1.5,3" stops at the comma, reading 1.5.
const Case cases[] = {
    {"fresh field", false, 0, nullptr, "", 0},
    {"more precision than shown", true, 1.005f, nullptr, "1.00", 1.005f},
    {"rounded display", true, 123.456f, nullptr, "123.46", 123.456f},
    {"typed over", true, 123.456f, "5", "5", 5},
    {"typed back exactly as shown", true, 123.456f, "123.46", "123.46", 123.456f},
    {"negative", true, -2.5f, nullptr, "-2.50", -2.5f},
    {"emptied", true, 7, "", "", 0},
    {"no number", true, 7, "abc", "abc", 0},
    {"decimal comma read as the point", true, 7, "12,5", "12,5", 12.5f},
    {"comma after a point ends the number", true, 7, "1.5,3", "1.5,3", 1.5f},
    {"exponent", true, 7, "1e3", "1e3", 1000},
    {"leading blanks", true, 7, "   7.25", "   7.25", 7.25f},
    {"most negative number fits", true, -FLT_MAX, nullptr,
     "-340282346638528859811704183484516925440.00", -FLT_MAX},
};

TEST(PPInput, ShowsAndReads)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new field per row, so nothing carries over between rows; built with no window, its
        // parWin stays null.
        PP_Input field(0, 0, 50, 20);
        if (c.store)
            field.putFloatValue(c.stored);
        if (c.typed)
            field.value(c.typed);
        EXPECT_EQ(std::string(field.value()), c.shows);
        // Compared exactly because untouched rows must return the very float stored.
        EXPECT_EQ(field.getFloatValue(), c.reads);
        EXPECT_EQ(field.parWin, nullptr);
    }
}

TEST(PPInput, PutNoValueEmptiesTheField)
{
    PP_Input field(0, 0, 50, 20);
    field.putFloatValue(3.5f);
    field.putNoValue();
    EXPECT_EQ(std::string(field.value()), "");
    EXPECT_EQ(field.getFloatValue(), 0.0f);
}

TEST(PPInput, KnowsItsWindow)
{
    PlWindow window(100, 100, "t");
    // The fifth argument sets parWin; the field still starts empty.
    PP_Input field(0, 0, 50, 20, &window);
    EXPECT_EQ(field.parWin, &window);
    EXPECT_EQ(std::string(field.value()), "");
}

}  // namespace
