// The dialog layer: templates laid out in dialog units with real controls,
// controls by id, the framework's dialog with its data exchange and
// validation, modal and modeless runs, and messages sent to a window.
#include "tests/framework/FrameworkFixture.h"

#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/ui/DialogUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tansy;
using fwtest::CBoxRecorder;

namespace {

constexpr int kCheck = 1000;
constexpr int kCombo = 1001;
constexpr int kWidth = 1002;
constexpr int kName = 1003;
// The two radio ids are consecutive: the exchange names only the first button, and
// CheckRadioButton takes the first and last id of the group.
constexpr int kRadioA = 1004;
constexpr int kRadioB = 1005;

// Builds a new template on each call, so a test can replace the items or the style of its own
// copy. Positions and sizes are in dialog units, not pixels. WS_GROUP on the first radio button
// opens the group that the second one belongs to.
DialogTemplate TestTemplate()
{
    return DialogTemplate{
        700,
        "Test Dialog",
        0,
        0,
        180,
        100,
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        8,
        "MS Sans Serif",
        {
            {DialogItemKind::checkBox, kCheck, "&Tick Me", 7, 7, 69, 10, WS_TABSTOP},
            {DialogItemKind::staticText, IDC_STATIC, "Colour", 7, 23, 55, 8},
            {DialogItemKind::dropDownList, kCombo, "", 70, 20, 63, 52, WS_VSCROLL | WS_TABSTOP},
            {DialogItemKind::edit, kWidth, "", 70, 40, 21, 14, ES_NUMBER},
            {DialogItemKind::edit, kName, "", 100, 40, 60, 14, ES_AUTOHSCROLL},
            {DialogItemKind::radioButton, kRadioA, "A", 7, 60, 40, 10, WS_GROUP},
            {DialogItemKind::radioButton, kRadioB, "B", 50, 60, 40, 10},
            {DialogItemKind::defPushButton, IDOK, "OK", 7, 80, 50, 14},
            {DialogItemKind::pushButton, IDCANCEL, "Cancel", 65, 80, 50, 14},
        },
    };
}

// The public members are both the values the controls start with and the place where saving puts
// the result. The initial values differ from 0 and empty, so a test can tell a real transfer from
// a default. The handlers only log their names in m_events, in the order they ran.
class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(TestTemplate())
    {
        // Handlers are registered in the constructor, before any window exists. They capture this,
        // so they are valid only as long as the dialog object.
        OnNotify(kCheck, BN_CLICKED, [this] { m_events.push_back("check"); });
        OnNotify(kCombo, CBN_SELCHANGE, [this] { m_events.push_back("combo"); });
        OnNotify(kWidth, EN_CHANGE, [this] { m_events.push_back("width"); });
    }

    bool OnInitDialog() override
    {
        // The strings go in before the base class call, which fills the controls from the members:
        // m_choice is 1, and "Green" can be selected only once the list holds two entries.
        AddComboString(Box(), kCombo, "Red");
        AddComboString(Box(), kCombo, "Green");
        return CDialog::OnInitDialog();
    }

    int m_check = 1;
    int m_choice = 1;
    int m_width = 4;
    std::string m_name = "dot";
    int m_radio = 1;
    std::vector<std::string> m_events;

protected:
    // One function serves both directions, filling and saving; dx carries which one is under way.
    // Each check stands directly after the transfer of its own value, because it judges the value
    // just read and a failure returns to that control.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Check(dx, kCheck, m_check);
        DDX_CBIndex(dx, kCombo, m_choice);
        DDX_Text(dx, kWidth, m_width);
        DDV_MinMaxInt(dx, m_width, 0, 20);
        DDX_Text(dx, kName, m_name);
        DDV_MaxChars(dx, m_name, 5);
        // m_radio is the zero-based position in the group that starts at kRadioA: 0 is kRadioA, 1
        // is kRadioB.
        DDX_Radio(dx, kRadioA, m_radio);
    }
};

// Installs a hook for the length of a scope and puts the previous one back on exit, so a hook that
// captures a test's locals cannot outlive them. Declare it before DoModal, which does not return
// until the dialog closes.
struct CHookGuard {
    explicit CHookGuard(DialogShownHook hook) { m_old = SetDialogShownHook(std::move(hook)); }
    ~CHookGuard() { SetDialogShownHook(m_old); }
    DialogShownHook m_old;
};

// Gives null when the id is absent or belongs to another kind of control; callers use it only for
// kWidth and kName.
QLineEdit* Edit(CDialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

}  // namespace

TEST(DialogTest, TemplateIsLaidOutInDialogUnitsWithRealControls)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    QWidget* window = dialog.Box().Widget();
    // Dialog units depend on the font, so the expected pixels are computed from the font the
    // window really has, not written as fixed numbers.
    const CDialogUnits du(window->font());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Test Dialog"));
    EXPECT_EQ(window->size(), QSize(du.X(180), du.Y(100)));
    auto* check = qobject_cast<QCheckBox*>(dialog.GetDlgItem(kCheck));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->geometry(), du.Rect(7, 7, 69, 10));
    EXPECT_EQ(check->text(), QStringLiteral("&Tick Me"));
    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), du.Rect(7, 80, 50, 14));
    // A closed drop-down list is as tall as its font needs, not its open list.
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(kCombo));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->geometry().topLeft(), du.Rect(70, 20, 63, 52).topLeft());
    EXPECT_LT(combo->height(), du.Y(52));
    EXPECT_EQ(GetComboCount(dialog.Box(), kCombo), 2);
    EXPECT_EQ(GetComboString(dialog.Box(), kCombo, 1), "Green");
    // IDC_STATIC marks texts that nobody looks up, and a lookup by it finds nothing. The label is
    // therefore found by its type.
    EXPECT_EQ(dialog.GetDlgItem(IDC_STATIC), nullptr);
    const auto labels = window->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Colour"));
    EXPECT_EQ(labels[0]->geometry(), du.Rect(7, 23, 55, 8));
}

TEST(DialogTest, AOneLineTextTooLongForItsBoxIsDrawnNarrowerNotCut)
{
    // The first text has 33 characters for a box of 90 units; the second is short and must be left
    // alone.
    DialogTemplate longText = TestTemplate();
    longText.items = {
        {DialogItemKind::staticText, IDC_STATIC, "Max Distance from Dot (in pixels)", 7, 7, 90, 8},
        {DialogItemKind::staticText, IDC_STATIC, "Colour", 7, 23, 55, 8},
    };
    CDialog dialog(longText);
    ASSERT_TRUE(dialog.Create());
    const auto labels = dialog.Box().Widget()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    for (const QLabel* label : labels) {
        // Each text is measured in its own label's font, since the narrowed label no longer shares
        // the dialog's.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
    EXPECT_LT(labels[0]->font().stretch(), 100);
    EXPECT_EQ(labels[1]->font(), dialog.Box().Widget()->font()) << "a text that fits keeps the dialog's font";
}

TEST(DialogTest, InitialisationFillsControlsAndSavingReadsThemBack)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CDialogBox& box = dialog.Box();
    // Create has already run OnInitDialog, so the controls show the members' initial values
    // without a call to UpdateData here.
    EXPECT_EQ(IsDlgButtonChecked(box, kCheck), BST_CHECKED);
    EXPECT_EQ(GetComboCurSel(box, kCombo), 1);
    EXPECT_EQ(GetDlgItemText(box, kWidth), "4");
    EXPECT_EQ(GetDlgItemText(box, kName), "dot");
    EXPECT_EQ(IsDlgButtonChecked(box, kRadioB), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(box, kRadioA), BST_UNCHECKED);
    // Filling the controls is not the user's doing: no handler ran.
    EXPECT_TRUE(dialog.m_events.empty());

    CheckDlgButton(box, kCheck, BST_UNCHECKED);
    SetComboCurSel(box, kCombo, 0);
    // Blanks around a number are accepted: " 17 " is saved as 17.
    SetDlgItemText(box, kWidth, " 17 ");
    SetDlgItemText(box, kName, "star");
    CheckRadioButton(box, kRadioA, kRadioB, kRadioA);
    // True means saving, from the controls to the members. The members keep their old values until
    // this call.
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_choice, 0);
    EXPECT_EQ(dialog.m_width, 17);
    EXPECT_EQ(dialog.m_name, "star");
    EXPECT_EQ(dialog.m_radio, 0);
}

TEST(DialogTest, UsersChangesReachTheirHandlers)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    QTest::mouseClick(dialog.GetDlgItem(kCheck), Qt::LeftButton);
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(kCombo));
    combo->setFocus();
    // The list starts at entry 1, so one step up lands on entry 0 and counts as a change of
    // selection.
    QTest::keyClick(combo, Qt::Key_Up);
    Edit(dialog, kWidth)->setFocus();
    // The digit is added to the "4" already there, giving "45". That is above the limit of 20, yet
    // the field takes it, because the range is checked only when the data is saved.
    QTest::keyClick(Edit(dialog, kWidth), Qt::Key_5);
    EXPECT_EQ(dialog.m_events, (std::vector<std::string>{"check", "combo", "width"}));
    EXPECT_EQ(GetComboCurSel(dialog.Box(), kCombo), 0);
    // Digits only: a letter typed into a number field is not taken.
    QTest::keyClick(Edit(dialog, kWidth), Qt::Key_A);
    EXPECT_EQ(GetDlgItemText(dialog.Box(), kWidth), "45");
    // The name's limit of 5 characters holds for typing.
    Edit(dialog, kName)->setFocus();
    // Moves the cursor to the end without selecting, so typing adds to "dot". Two more letters
    // reach the limit of 5, and "c" and "d" are not taken.
    Edit(dialog, kName)->end(false);
    QTest::keyClicks(Edit(dialog, kName), "abcd");
    EXPECT_EQ(GetDlgItemText(dialog.Box(), kName), "dotab");
}

// One set of inputs and the outcome of saving it. When the message is null the save must succeed,
// and failingControl is not looked at.
struct ValidationCase {
    const char* width;
    const char* name;
    const char* message;  // none: valid
    int failingControl;
    // The value of m_width after the attempt, which is checked for failing rows too.
    int widthAfter;
};

TEST(DialogTest, ValidationNamesTheFaultAndReturnsToItsControl)
{
    // Text that is no integer leaves m_width at its initial 4, and so does 99999999999, which is
    // all digits but too big for an int. A number out of range is stored first and then refused,
    // so 21 and -1 remain in the member. Both limits are allowed: 20 passes, and that row fails
    // only on its 7-letter name.
    const ValidationCase cases[] = {
        {"", "dot", "Please enter an integer.", kWidth, 4},
        {"abc", "dot", "Please enter an integer.", kWidth, 4},
        {"3x", "dot", "Please enter an integer.", kWidth, 4},
        {"99999999999", "dot", "Please enter an integer.", kWidth, 4},
        {"21", "dot", "Please enter an integer between 0 and 20.", kWidth, 21},
        {"-1", "dot", "Please enter an integer between 0 and 20.", kWidth, -1},
        {"20", "toolong", "Please enter no more than 5 characters.", kName, 20},
        {"0", "fine", nullptr, 0, 0},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " / " + c.name);
        // Collects the message boxes raised while it is in scope, so it has to exist before
        // UpdateData can raise one.
        CBoxRecorder boxes;
        CTestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        // In Qt a widget has the keyboard focus only while its window is active, and the focus is
        // checked below.
        dialog.Box().Widget()->activateWindow();
        // Setting the text from code is not held to digits as typing is, which is how "abc" and
        // "-1" get into the number field.
        SetDlgItemText(dialog.Box(), kWidth, c.width);
        SetDlgItemText(dialog.Box(), kName, c.name);
        EXPECT_EQ(dialog.UpdateData(true), c.message == nullptr);
        EXPECT_EQ(dialog.m_width, c.widthAfter);
        if (!c.message) {
            EXPECT_TRUE(boxes.m_boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.m_boxes.size(), 1U);
        EXPECT_EQ(boxes.m_boxes[0].text, c.message);
        EXPECT_EQ(boxes.m_boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(dialog.Box().GetFocusId(), c.failingControl);
        // The whole text is selected, so the next thing typed replaces the bad value.
        EXPECT_EQ(Edit(dialog, c.failingControl)->selectedText(), Edit(dialog, c.failingControl)->text());
    }
}

TEST(DialogTest, ModalRunEndsWithTheButtonPressed)
{
    struct Case {
        int button;
        int result;
        int widthAfter;
    };
    // Both runs put 12 in the field. OK saves it to m_width; Cancel drops it and leaves 4.
    for (const Case c : {Case{IDOK, IDOK, 12}, Case{IDCANCEL, IDCANCEL, 4}}) {
        // The hook is called from inside DoModal once the dialog is up, and plays the user's part;
        // code after DoModal would come too late to press a button.
        CHookGuard hook([&](CDialogBox& box) {
            EXPECT_TRUE(box.IsRunningModal());
            SetDlgItemText(box, kWidth, "12");
            QTest::mouseClick(box.GetDlgItem(c.button), Qt::LeftButton);
        });
        CTestDialog dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_width, c.widthAfter);
        // The window is gone after the run, but the dialog object and its members can still be
        // read.
        EXPECT_FALSE(dialog.HasWindow());
    }
}

TEST(DialogTest, OkWithABadValueKeepsTheModalDialogOpen)
{
    CBoxRecorder boxes;
    int shown = 0;
    CHookGuard hook([&](CDialogBox& box) {
        ++shown;
        // 30 is outside 0 to 20, so OK raises the message and the dialog stays.
        SetDlgItemText(box, kWidth, "30");
        QTest::mouseClick(box.GetDlgItem(IDOK), Qt::LeftButton);
        EXPECT_TRUE(box.Widget()->isVisible());
        // Escape is Cancel, which always closes.
        QTest::keyClick(box.Widget(), Qt::Key_Escape);
    });
    CTestDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The dialog was shown once: the refused OK kept the same window open and did not start
    // another run.
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(boxes.m_boxes.size(), 1U);
    EXPECT_EQ(boxes.m_boxes[0].text, "Please enter an integer between 0 and 20.");
}

TEST(DialogTest, EnterPressesTheDefaultButton)
{
    // The key goes to the name field, not to a button, so the IDOK result can only come from the
    // dialog passing Enter on to its default button.
    CHookGuard hook([](CDialogBox& box) { QTest::keyClick(box.GetDlgItem(kName), Qt::Key_Return); });
    CTestDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(DialogTest, EnableAndFocusByControlId)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CDialogBox& box = dialog.Box();
    EnableDlgItem(box, kCheck, false);
    // The state is read back twice, through the id-based call and from the Qt widget, so the two
    // views must agree.
    EXPECT_FALSE(IsDlgItemEnabled(box, kCheck));
    EXPECT_FALSE(dialog.GetDlgItem(kCheck)->isEnabled());
    box.Widget()->activateWindow();
    SetDlgItemFocus(box, kName);
    EXPECT_EQ(box.GetFocusId(), kName);
    SetDlgItemText(box, IDOK, "Close");
    EXPECT_EQ(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->text(), QStringLiteral("Close"));
    // A modeless dialog's OK hides it.
    QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_FALSE(box.Widget()->isVisible());
}

TEST(DialogTest, ChildTemplateBuildsAPageInsideItsParent)
{
    // Declared before the page, so it is destroyed after it: locals go in reverse order, and the
    // page is taken down while its parent still exists.
    QWidget sheet;
    DialogTemplate page = TestTemplate();
    // WS_CHILD replaces the frame, caption and system menu styles, since a page has no window
    // border of its own.
    page.style = WS_CHILD;
    struct CPage : CDialog {
        explicit CPage(DialogTemplate t) : CDialog(std::move(t)) {}
    } dialog(page);
    ASSERT_TRUE(dialog.CreateChild(&sheet));
    EXPECT_EQ(dialog.Box().Widget()->parentWidget(), &sheet);
    EXPECT_FALSE(dialog.Box().Widget()->isWindow());
    EXPECT_NE(dialog.GetDlgItem(kCheck), nullptr);
}

// The listener is never given a window here. SendMessage calls WindowProc directly and hands back
// its result: 3 + 4 gives 7.
TEST(DialogTest, SentMessageIsAnsweredBeforeSendReturns)
{
    struct CListener : CWnd {
        LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override
        {
            m_seen.push_back(message);
            return static_cast<LRESULT>(wParam) + lParam;
        }
        std::vector<unsigned> m_seen;
    } listener;
    EXPECT_EQ(listener.SendMessage(0x402, 3, 4), 7);
    EXPECT_EQ(listener.m_seen, (std::vector<unsigned>{0x402}));
}
