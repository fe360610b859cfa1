#pragma once
// The values the Options sheet edits, in the form its three pages hold
// them, and the rule by which the drawing's own options are taken back.
// The sheet only ever holds copies: the view fills them from itself, the
// document and the application, and gives them back on OK and on Apply.

#include "applogic/AppSettings.h"
#include "model/dotsDoc.h"

#include <string>

// A label kind the Global page gives back when neither radio button is
// chosen; it draws no labels, as kLabelNone does.
inline constexpr int kLabelNoChoice = -1;

// The Global page: settings of the view, and the application's threshold.
struct GlobalOptionValues {
    int patternBack = 0;
    int maxDistance = 0;
    int highlightNext = 0;
    int perfectFit = 0;
    int labelType = kLabelNoChoice;
};

// The Document page: what the open drawing keeps of its own.
struct DocumentOptionValues {
    LabelFont labelFont{};
    int lineWidth = 0;
    std::string prizeSound;
};

// The Sound page: the application's sound settings.
struct SoundOptionValues {
    int findDelay = 0;
    int soundDot = 0;
    int soundFind = 0;
};

struct OptionValues {
    GlobalOptionValues global;
    DocumentOptionValues document;
    SoundOptionValues sound;
};

// The document's line width (widened), prize sound and whole label font block.
DocumentOptionValues DocumentOptionsOf(const CdotsDoc& doc);

// Whether taking the values would change the drawing: another line width,
// a prize sound that differs in any byte, another font height or weight, or
// a face name that differs in any character, case included. Bytes of the
// face name after its terminator carry no meaning and are not compared.
bool DocumentOptionsDiffer(const CdotsDoc& doc, const DocumentOptionValues& values);

// Marks the document modified when the values differ, then takes them: the
// low 16 bits of the line width, the prize sound and the whole font block.
void ApplyDocumentOptions(CdotsDoc& doc, const DocumentOptionValues& values);

// The application's share: the threshold on the Global page (widened) and
// the whole Sound page. The values are read at the next click or tick; a new
// hint delay counts from the next time the hint timer starts.
void FillApplicationOptions(const CAppSettings& app, OptionValues& values);

// The threshold takes the low 16 bits of Max Distance from Dot (there is no
// range test); the sound settings are taken as they stand.
void ApplyApplicationOptions(CAppSettings& app, const OptionValues& values);
