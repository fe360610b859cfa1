// Fields of script lines and values.

#include "installer/SetupScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Field 0 is the key before the first '='; the fields after it count from 1. Without a key,
// counting still starts at 1 and field 0 is absent.
struct FieldCase {
    const char* text;
    int n;
    const char* expected;  // null: absent
};

// A comma before the '=' makes that '=' a plain separator, so "a,b=c" has no key and "c" is its
// field 3. Two commas in a row enclose a present but empty field, unlike one past the end of the
// line.
TEST(ScriptField, Table)
{
    const FieldCase cases[] = {
        {"1=.,\"Pipwik Disk 1\"", 0, "1"},
        {"1=.,\"Pipwik Disk 1\"", 1, "."},
        {"1=.,\"Pipwik Disk 1\"", 2, "Pipwik Disk 1"},
        {"1=.,\"Pipwik Disk 1\"", 3, nullptr},
        {".,\"Pipwik Disk 1\"", 2, "Pipwik Disk 1"},
        {".,\"Pipwik Disk 1\"", 0, nullptr},
        {"#files,0:", 1, "#files"},
        {"#files,0:", 2, "0:"},
        {"2:SOUND\\DOG.WA_,YES,COMP,\"The dog barks\"", 1, "2:SOUND\\DOG.WA_"},
        {"2:SOUND\\DOG.WA_,YES,COMP,\"The dog barks\"", 2, "YES"},
        {"2:SOUND\\DOG.WA_,YES,COMP,\"The dog barks\"", 3, "COMP"},
        {"2:SOUND\\DOG.WA_,YES,COMP,\"The dog barks\"", 4, "The dog barks"},
        {"2:SOUND\\DOG.WA_,YES,COMP,\"The dog barks\"", 5, nullptr},
        {"1:A.EXE", 2, nullptr},
        {"1:A.EXE,,,x", 2, ""},
        {"", 1, ""},
        // Quotes group separators; an odd quote before the first '=' means
        // that '=' is not a key's.
        {"\"a=b\",c", 1, "a=b"},
        {"\"a=b\",c", 2, "c"},
        {"k=\"x,y\",z", 1, "x,y"},
        {"k=\"x,y\",z", 2, "z"},
        {"a,b=c", 0, nullptr},
        {"a,b=c", 3, "c"},
        {"k= \" padded \" ", 1, " padded"},
    };
    for (const FieldCase& c : cases) {
        // The filler shows whether GetField wrote to the buffer at all.
        char out[kValueSize] = "untouched";
        const bool present = GetField(c.text, c.n, out, sizeof out);
        if (c.expected) {
            EXPECT_TRUE(present) << c.text << " field " << c.n;
            EXPECT_STREQ(out, c.expected) << c.text << " field " << c.n;
        } else {
            EXPECT_FALSE(present) << c.text << " field " << c.n;
            // A missing key leaves the buffer alone, but a missing numbered field empties it.
            EXPECT_STREQ(out, c.n == 0 ? "untouched" : "") << c.text << " field " << c.n;
        }
    }
}

TEST(ScriptField, OverLongFieldIsCutNotOverflowed)
{
    const std::string text = "k=" + std::string(200, 'a') + ",b";
    // The eight extra bytes lie beyond the size passed on, so a '#' still at kPathSize shows that
    // the cut value and its zero stayed within the limit.
    char out[kPathSize + 8];
    std::fill(std::begin(out), std::end(out), '#');
    EXPECT_TRUE(GetField(text.c_str(), 1, out, kPathSize));
    EXPECT_EQ(std::string(out), std::string(kPathSize - 1, 'a'));
    EXPECT_EQ(out[kPathSize], '#');
    // Two bytes are just enough for the key "k" and its zero.
    EXPECT_TRUE(GetField(text.c_str(), 0, out, 2));
    EXPECT_STREQ(out, "k");
}

}  // namespace
