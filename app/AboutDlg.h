#pragma once
// The About box (dialog 100): product, maker, thanks, version, the artists
// and two closing notices, laid out in dialog units. OK closes it.

#include <QDialog>

class QWidget;

class CAboutDlg {
public:
    explicit CAboutDlg(QWidget* parent);
    int DoModal();
    // The dialog itself, for tests that read its controls.
    QDialog& Dialog() { return m_dialog; }

private:
    QDialog m_dialog;
};
