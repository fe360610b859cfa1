/*
 * Moves option values between the structs the Options sheet edits and their two owners, the
 * document and the application settings. On the document's side a comparison decides whether the
 * drawing counts as modified, and the values are stored either way. The application's side has no
 * such mark, so its values are simply copied in each direction.
 */
#include "model/OptionValues.h"

#include <cstdint>
#include <cstring>

DocumentOptionValues DocumentOptionsOf(const CdotsDoc& doc)
{
    DocumentOptionValues values;
    values.labelFont = doc.m_labelFont;
    values.lineWidth = doc.m_lineWidth;
    values.prizeSound = doc.m_prizeSound;
    return values;
}

bool DocumentOptionsDiffer(const CdotsDoc& doc, const DocumentOptionValues& values)
{
    const LabelFont& now = doc.m_labelFont;
    const LabelFont& next = values.labelFont;
    // A face name read from a file may fill all 100 bytes without a
    // terminator; the comparison stops at the end of the field.
    return values.lineWidth != doc.m_lineWidth || values.prizeSound != doc.m_prizeSound || next.height != now.height ||
           next.weight != now.weight || std::strncmp(next.faceName, now.faceName, sizeof now.faceName) != 0;
}

void ApplyDocumentOptions(CdotsDoc& doc, const DocumentOptionValues& values)
{
    // The test has to run before the values are stored: afterwards both sides would be equal and
    // the document would not be marked.
    if (DocumentOptionsDiffer(doc, values)) {
        doc.SetModifiedFlag();
    }
    // Only the low 16 bits fit the field: 65538 is stored as 2.
    doc.m_lineWidth = static_cast<std::uint16_t>(values.lineWidth);
    doc.m_prizeSound = values.prizeSound;
    doc.m_labelFont = values.labelFont;
}

void FillApplicationOptions(const CAppSettings& app, OptionValues& values)
{
    values.global.maxDistance = app.m_thresh;
    values.sound.soundDot = app.m_soundDot;
    values.sound.soundFind = app.m_soundFind;
    values.sound.findDelay = app.m_findDelay;
}

void ApplyApplicationOptions(CAppSettings& app, const OptionValues& values)
{
    app.m_thresh = static_cast<std::uint16_t>(values.global.maxDistance);
    app.m_soundDot = values.sound.soundDot;
    app.m_soundFind = values.sound.soundFind;
    app.m_findDelay = values.sound.findDelay;
}
