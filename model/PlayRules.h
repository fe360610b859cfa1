#pragma once
// The rules of play mode, apart from any window: which click is right, where
// a chain may start, what a right click joins and when the drawing is
// complete. The view asks these and turns the answers into repaints, sounds
// and timers.

#include "model/dotsDoc.h"

// The view's current dot besides a dot's index: before the first click, and
// after completion or Show Completed.
inline constexpr int kNoDot = -1;
inline constexpr int kDrawingDone = -2;

// What a click on a dot means to the game.
enum class PlayVerdict {
    refused,     // a miss, a dot already joined, a dot out of order, or the drawing is done
    nextDot,     // the dot after the current one
    chainStart,  // the first dot of a chain, while no chain is under way
};

struct PlayClick {
    PlayVerdict verdict = PlayVerdict::refused;
    // The dot clicked (-1 for a miss) and the current dot before the click.
    int dot = -1;
    int previous = kNoDot;
    // Set by JoinPlayClick: the dot whose link now points at dot (-1 when a
    // chain start joins nothing), and whether every chain is joined now.
    int linkedFrom = -1;
    bool complete = false;

    bool Accepted() const { return verdict != PlayVerdict::refused; }
};

// Judges a click on dot index clicked (FindDotAt's answer, -1 for none) with
// current as the view's current dot. Changes nothing.
PlayClick JudgePlayClick(const CdotsDoc& doc, int current, int clicked);

// Carries an accepted click out: keeps an undo copy tagged with the previous
// current dot, links the previous dot to the clicked one unless the clicked
// one starts a chain, and says whether the drawing is complete. A refused
// click changes nothing.
void JoinPlayClick(CdotsDoc& doc, PlayClick& click);

// Whether a line runs on from dot index: the next dot exists and continues
// its chain. The rubber band and the chain's next dot need it.
bool ChainContinuesAfter(const CdotsDoc& doc, int index);

// Show Completed: every dot is linked to the next one of its chain; links
// across chains stay as they are.
void JoinEveryChain(CdotsDoc& doc);

// The dot that the highlight marks: in play the one after the current dot,
// or, past the last dot, the first chain start not yet joined. The index
// may lie outside the dots, which highlights nothing.
int NextDotToHighlight(const CdotsDoc& doc, int current);
