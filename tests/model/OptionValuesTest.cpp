/*
 * Checks how option values travel from a document or the application settings into plain value
 * structs and back. The document cases take the values from a fresh document, compare them with it
 * and then apply them. The modified flag after applying must agree with the comparison made before
 * it. The application case fills the sheet's values, changes them and applies them to the same
 * settings object.
 */
#include "model/OptionValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A document that was just saved: not modified, default font, width 2.
struct SavedDocument {
    SavedDocument()
    {
        // The sound is set before the flag is cleared, so each case starts unmodified whatever the
        // set-up touched.
        doc.m_prizeSound = "tada.wav";
        doc.SetModifiedFlag(false);
    }
    CdotsDoc doc;
};

TEST(OptionValues, OnlyADifferenceTheDrawingKeepsMarksItModified)
{
    struct Case {
        const char* what;
        void (*change)(DocumentOptionValues&);
        bool modified;
    } const cases[] = {
        {"nothing", [](DocumentOptionValues&) {}, false},
        {"line width", [](DocumentOptionValues& v) { v.lineWidth = 3; }, true},
        {"prize sound", [](DocumentOptionValues& v) { v.prizeSound = "tada.wav "; }, true},
        {"prize sound case", [](DocumentOptionValues& v) { v.prizeSound = "TADA.wav"; }, true},
        {"prize sound emptied", [](DocumentOptionValues& v) { v.prizeSound.clear(); }, true},
        {"font height", [](DocumentOptionValues& v) { v.labelFont.height = 17; }, true},
        {"font weight", [](DocumentOptionValues& v) { v.labelFont.weight = 700; }, true},
        {"face case", [](DocumentOptionValues& v) { std::strcpy(v.labelFont.faceName, "arial"); }, true},
        {"bytes after the face's end",
         [](DocumentOptionValues& v) { v.labelFont.faceName[sizeof v.labelFont.faceName - 1] = 'x'; }, false},
        // The page's width is widened; one that wraps to the same 16 bits
        // still differs and marks the drawing, as the page's value does.
        {"width beyond 16 bits", [](DocumentOptionValues& v) { v.lineWidth = 65536 + 2; }, true},
    };
    for (const auto& c : cases) {
        SavedDocument saved;
        DocumentOptionValues values = DocumentOptionsOf(saved.doc);
        c.change(values);
        // The comparison has to come before applying, which makes document and values alike and
        // would hide the difference.
        EXPECT_EQ(DocumentOptionsDiffer(saved.doc, values), c.modified) << c.what;
        ApplyDocumentOptions(saved.doc, values);
        EXPECT_EQ(saved.doc.IsModified(), c.modified) << c.what;
        EXPECT_EQ(saved.doc.m_prizeSound, values.prizeSound) << c.what;
        EXPECT_EQ(saved.doc.m_lineWidth, static_cast<std::uint16_t>(values.lineWidth)) << c.what;
        // The whole struct is compared, so bytes behind the face's terminator must be copied too,
        // although they do not count as a difference.
        EXPECT_EQ(std::memcmp(&saved.doc.m_labelFont, &values.labelFont, sizeof(LabelFont)), 0) << c.what;
    }
}

TEST(OptionValues, AFaceNameFillingItsWholeFieldIsComparedToTheFieldsEnd)
{
    SavedDocument saved;
    std::memset(saved.doc.m_labelFont.faceName, 'A', sizeof saved.doc.m_labelFont.faceName);
    DocumentOptionValues values = DocumentOptionsOf(saved.doc);
    EXPECT_FALSE(DocumentOptionsDiffer(saved.doc, values));
    // With no terminator in the field, the 99 equal bytes before this one must all be passed to
    // find the difference.
    values.labelFont.faceName[99] = 'B';
    EXPECT_TRUE(DocumentOptionsDiffer(saved.doc, values));
}

TEST(OptionValues, ApplyingKeepsAnEarlierModification)
{
    SavedDocument saved;
    saved.doc.SetModifiedFlag();
    // The values equal the document's own, so applying them has no reason to set the flag, and it
    // must not clear it either.
    ApplyDocumentOptions(saved.doc, DocumentOptionsOf(saved.doc));
    EXPECT_TRUE(saved.doc.IsModified());
}

TEST(OptionValues, TheThresholdAndSoundsGoBothWays)
{
    CAppSettings app;
    app.m_thresh = 12;
    app.m_soundDot = 0;
    app.m_soundFind = 1;
    app.m_findDelay = 7;
    OptionValues values;
    FillApplicationOptions(app, values);
    EXPECT_EQ(values.global.maxDistance, 12);
    EXPECT_EQ(values.sound.soundDot, 0);
    EXPECT_EQ(values.sound.soundFind, 1);
    EXPECT_EQ(values.sound.findDelay, 7);

    // 70000 - 65536 = 4464, the threshold expected below.
    values.global.maxDistance = 70000;  // no range test: the low 16 bits are kept
    // The order is find delay, dot sound, find sound.
    values.sound = {30, 1, 0};
    ApplyApplicationOptions(app, values);
    EXPECT_EQ(app.m_thresh, 4464);
    EXPECT_EQ(app.m_findDelay, 30);
    EXPECT_EQ(app.m_soundDot, 1);
    EXPECT_EQ(app.m_soundFind, 0);
    EXPECT_EQ(app.m_openKind, kOpenDrawing);  // not the sheet's
}

}  // namespace
