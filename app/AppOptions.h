#pragma once
// The application's share of the Options sheet: the threshold on the Global
// page and the whole Sound page. The values are read at the next click or
// tick; a new hint delay counts from the next time the hint timer starts.

#include "app/AppSettings.h"
#include "model/OptionValues.h"

// The threshold (widened) and the three sound settings into the values.
void FillApplicationOptions(const CAppSettings& app, OptionValues& values);

// The threshold takes the low 16 bits of Max Distance from Dot; the sound
// settings are taken as they stand.
void ApplyApplicationOptions(CAppSettings& app, const OptionValues& values);
