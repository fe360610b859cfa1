#pragma once
// The three pages of the Options sheet. Each holds copies of the settings
// it edits, exchanged with its controls when the page is shown, left or
// applied. Changing most controls enables Apply at once (OnPageChanged);
// "Scale for Perfect Fit", Max Distance from Dot and the prize file's edit
// do not, though their values are taken on OK and on Apply like the rest.

#include "model/dotsDoc.h"
#include "platform/framework/PropertySheet.h"

#include <initializer_list>
#include <string>

// What the three pages share: the one handler behind the notifications that
// enable Apply.
class COptionsPage : public tansy::CPropertyPage {
protected:
    using tansy::CPropertyPage::CPropertyPage;
    // Calls OnPageChanged for the notification code of each control.
    void NotifyPageChanged(unsigned code, std::initializer_list<int> ids);

private:
    // Reads and validates the whole page, then enables Apply even when a
    // field failed (its message has been shown).
    void OnPageChanged();
};

class CGlobalOpt : public COptionsPage {
public:
    CGlobalOpt();

    int m_patternBack = 0;
    int m_maxDistance = 0;
    int m_highlightNext = 0;
    int m_perfectFit = 0;
    // 0 numbers, 1 letters, -1 when neither radio button is chosen.
    int m_labelType = -1;

protected:
    void DoDataExchange(tansy::CDataExchange* dx) override;
};

class CDocOpt : public COptionsPage {
public:
    // The prize file's longest name.
    static constexpr int kMaxPrizeChars = 300;
    static constexpr int kMinLineWidth = 0;
    static constexpr int kMaxLineWidth = 20;

    CDocOpt();

    LabelFont m_labelFont{};
    int m_lineWidth = 0;
    std::string m_prizeSound;

    // Browse...: a wave file chosen there becomes the prize sound, shown in
    // the edit; it does not enable Apply.
    void OnBrowse();
    // Font...: face, height and weight of the chosen font become the label
    // font; italic and the rest are dropped. Apply is enabled.
    void OnFont();

protected:
    void DoDataExchange(tansy::CDataExchange* dx) override;
};

class CSoundOpt : public COptionsPage {
public:
    CSoundOpt();

    int m_findDelay = 0;
    int m_soundDot = 0;
    int m_soundFind = 0;

protected:
    void DoDataExchange(tansy::CDataExchange* dx) override;
};
