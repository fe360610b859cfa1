#pragma once
// Sound cues: a cue is a name ("PWKWELC", "BYE", "FIND", "WIN", a dot's
// label such as 37 or AB, or a drawing's prize sound) that is played from
// the wave file of that name beside the program, or in the cue set of the
// user's language when one is installed there (see CueLanguage.h). Labels
// without a file of their own are put together from parts: 37 from 30 and
// 7, AB from A and B.

#include <cstddef>

inline constexpr std::size_t kCuePathSize = 300;
inline constexpr unsigned kCueAsync = 1;  // return at once, the sound plays on
inline constexpr unsigned kCueWait = 0;   // return when it has played

// Fills path (kCuePathSize characters) with the program's directory (with
// the folder of the user's cue set) and the name, or the directory and "?"
// when they do not fit together.
void BuildCuePath(const char* name, char (&path)[kCuePathSize]);

// Plays the cue; returns true if something was played. Every call first
// stops the sound that is playing. The parts of a put-together label always
// wait for their end, whatever the flags say.
bool PlayCue(const char* name, unsigned flags);
