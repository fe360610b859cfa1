#include "model/PlayRules.h"

PlayClick JudgePlayClick(const CdotsDoc& doc, int current, int clicked)
{
    PlayClick click;
    click.dot = clicked;
    click.previous = current;
    const CDot* dot = doc.GetDot(clicked);
    if (current == kDrawingDone || !dot || dot->m_link >= 0) {
        return click;
    }
    // The number the dot after the current one has: 1 when the current chain
    // is finished (or nothing was clicked yet), so that any chain may start.
    const CDot* afterCurrent = current >= 0 ? doc.GetDot(current + 1) : nullptr;
    const int nextNumber = afterCurrent ? afterCurrent->m_number : 1;
    if (clicked == current + 1) {
        click.verdict = PlayVerdict::nextDot;
    } else if (dot->m_number == 1 && nextNumber == 1) {
        click.verdict = PlayVerdict::chainStart;
    }
    return click;
}

void JoinPlayClick(CdotsDoc& doc, PlayClick& click)
{
    if (!click.Accepted()) {
        return;
    }
    doc.SaveUndo(click.previous, false);
    // A chain start is never linked from the previous chain.
    if (click.previous >= 0 && doc.GetDot(click.dot)->m_number > 1) {
        doc.GetDot(click.previous)->m_link = click.dot;
        click.linkedFrom = click.previous;
    }
    click.complete = doc.IsComplete();
}

bool ChainContinuesAfter(const CdotsDoc& doc, int index)
{
    const CDot* next = index >= 0 && doc.GetDot(index) ? doc.GetDot(index + 1) : nullptr;
    return next != nullptr && next->m_number != 1;
}

void JoinEveryChain(CdotsDoc& doc)
{
    for (int i = 0; i + 1 < doc.GetDotCount(); ++i) {
        if (doc.GetDot(i + 1)->m_number > 1) {
            doc.GetDot(i)->m_link = i + 1;
        }
    }
}

int NextDotToHighlight(const CdotsDoc& doc, int current)
{
    const int r = doc.m_mode == kModePlaying ? current + 1 : -1;
    if (doc.GetDotCount() > r) {
        return r;
    }
    for (int i = 0; i < doc.GetDotCount(); ++i) {
        const CDot* dot = doc.GetDot(i);
        if (dot->m_number == 1 && dot->m_link < 0) {
            return i;
        }
    }
    return r;
}
