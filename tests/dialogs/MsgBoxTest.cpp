#include <gtest/gtest.h>

#include "DialogTestSupport.h"

#include "controls/ButtonCustom.h"
#include "controls/CellControl.h"
#include "dialogs/FormMsgBox.h"
#include "toolkit/Application.h"
#include "toolkit/EventLoop.h"

#include <X11/keysym.h>

#include <algorithm>

namespace {

using Results = std::vector<std::pair<DialogId, DialogAnswer>>;

class MsgBoxTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = new RecordingOwner(ownerLeft, ownerTop, 800, 600);
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        delete owner;
    }

    FormMsgBox* box() const { return static_cast<FormMsgBox*>(currentMessageBox); }

    // The centre of a control of the current box, in the box's window.
    static Point centreOf(GUIElement* control)
    {
        Point at = control->getPosition();
        Size size = control->getSize();
        return { at.x + size.width / 2, at.y + size.height / 2 };
    }

    Step clickOn(GUIElement* (*pick)(FormMsgBox*))
    {
        return act([this, pick] {
            Point centre = centreOf(pick(box()));
            clickAt(box(), centre.x, centre.y);
        });
    }

    RecordingOwner* owner = nullptr;
};

GUIElement* confirmOf(FormMsgBox* box)
{
    return box->getConfirmButton();
}

GUIElement* noOf(FormMsgBox* box)
{
    return box->getNoButton();
}

struct AnswerCase {
    const char* name;
    bool yesNo;
    GUIElement* (*button)(FormMsgBox*); // null: the window manager closes the box
    DialogAnswer expected;
};

void PrintTo(const AnswerCase& answer, std::ostream* out)
{
    *out << answer.name;
}

class MsgBoxAnswerTest : public MsgBoxTest, public ::testing::WithParamInterface<AnswerCase> { };

// Each way of closing a box delivers one result to the owner, enables it
// again and clears its mark A; the box stays in currentMessageBox.
TEST_P(MsgBoxAnswerTest, DeliversOneResultAndReleasesTheOwner)
{
    const AnswerCase& answer = GetParam();
    if (answer.yesNo)
        showMessageBox(DialogId::Exit, owner, "Sure?", "Question");
    else
        showInfoBox(DialogId::Exit, owner, "Done.", "Note");
    FormMsgBox* shown = box();
    ASSERT_NE(shown, nullptr);
    bool disabledWhileOpen = false;
    bool markedWhileOpen = false;
    DialogAnswer resultAfter = DialogAnswer::Cancel;
    bool createdAfter = true;
    WindowId windowAfter = 1;
    bool stillCurrent = false;
    Step close = answer.button ? clickOn(answer.button) : act([this] { sendCloseRequest(box()); });
    ASSERT_TRUE(runScript(owner,
        { waitViewable(shown), idle(3), act([&] {
             disabledWhileOpen = !owner->isEnabled();
             markedWhileOpen = owner->isMarkA();
         }),
            close, idle(5), act([&] {
                stillCurrent = currentMessageBox == shown;
                resultAfter = shown->getResult();
                createdAfter = shown->isCreated();
                windowAfter = shown->getWindow();
            }) }));
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(markedWhileOpen);
    EXPECT_EQ(owner->results, (Results { { DialogId::Exit, answer.expected } }));
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(owner->isMarkA());
    EXPECT_TRUE(stillCurrent);
    EXPECT_EQ(resultAfter, answer.expected);
    EXPECT_FALSE(createdAfter);
    EXPECT_EQ(windowAfter, 0u);
    // The loop's end deletes the box.
    EXPECT_EQ(currentMessageBox, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, MsgBoxAnswerTest,
    ::testing::Values(AnswerCase { "Yes", true, confirmOf, DialogAnswer::Yes },
        AnswerCase { "No", true, noOf, DialogAnswer::No },
        AnswerCase { "Ok", false, confirmOf, DialogAnswer::Ok },
        AnswerCase { "CloseYesNo", true, nullptr, DialogAnswer::Closed },
        AnswerCase { "CloseOk", false, nullptr, DialogAnswer::Closed }),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Return on a button that has the focus (Tab gives it) clicks it once.
TEST_F(MsgBoxTest, TabAndReturnAnswerWithTheFocusedButton)
{
    showMessageBox(DialogId::Abandon, owner, "Tab to a button", "Keys");
    FormMsgBox* shown = box();
    ASSERT_TRUE(runScript(owner,
        { waitViewable(shown), idle(3), act([shown] { pressKey(shown, XK_Tab); }), idle(3),
            act([shown] { pressKey(shown, XK_Return); }), idle(5) }));
    // The first tab stop in construction order is the YES button.
    EXPECT_EQ(owner->results, (Results { { DialogId::Abandon, DialogAnswer::Yes } }));
}

// The box is 250 x 150, centred on its owner, with a sunken grey text cell
// and the buttons at the bottom: YES at the right, NO at the left; an OK box
// has its one button where YES would be and its NO button hidden.
TEST_F(MsgBoxTest, LayoutOfBothKinds)
{
    for (bool yesNo : { true, false }) {
        SCOPED_TRACE(yesNo ? "YES/NO box" : "OK box");
        // The loop's end destroyed the last owner's window: a fresh one.
        delete owner;
        owner = new RecordingOwner(ownerLeft, ownerTop, 800, 600);
        Point ownerAt = owner->getPosition();
        if (yesNo)
            showMessageBox(DialogId::Exit, owner, "Text", "Title");
        else
            showInfoBox(DialogId::Exit, owner, "Text", "Title");
        FormMsgBox* shown = box();
        EXPECT_TRUE(shown->isDialog());
        EXPECT_EQ(shown->getTitle(), "Title");
        EXPECT_EQ(shown->getSize(), (Size { 250, 150 }));
        EXPECT_EQ(shown->getParent(), owner);
        EXPECT_EQ(owner->getModalChild(), shown);
        uint32_t corner = 0, inside = 0, rightEdge = 0, yesFace = 0, noFace = 0;
        auto checkControls = [&] {
            XWindowAttributes placed;
            XGetWindowAttributes(testDisplay(), shown->getWindow(), &placed);
            EXPECT_EQ(placed.x, ownerAt.x + 275);
            EXPECT_EQ(placed.y, ownerAt.y + 225);
            CellControl* cell = shown->getMessageCell();
            EXPECT_EQ(cell->getCaption(), "Text");
            EXPECT_EQ(cell->getPosition(), (Point { 10, 10 }));
            EXPECT_EQ(cell->getSize(), (Size { 230, 90 }));
            ButtonCustom* confirm = shown->getConfirmButton();
            ButtonCustom* no = shown->getNoButton();
            EXPECT_EQ(confirm->getCaption(), yesNo ? "YES" : "OK");
            EXPECT_EQ(confirm->getPosition(), (Point { 130, 110 }));
            EXPECT_EQ(confirm->getSize(), (Size { 110, 28 }));
            EXPECT_EQ(no->getCaption(), "NO");
            EXPECT_EQ(no->getPosition(), (Point { 10, 110 }));
            EXPECT_EQ(no->isVisible(), yesNo);
        };
        ASSERT_TRUE(runScript(owner,
            { waitViewable(shown), idle(4), act([&] {
                 checkControls();
                 corner = pixelOf(shown, 10, 10);
                 rightEdge = pixelOf(shown, 239, 99);
                 inside = pixelOf(shown, 14, 14);
                 yesFace = pixelOf(shown, 130, 110);
                 noFace = pixelOf(shown, 10, 110);
             }),
                act([shown] { sendCloseRequest(shown); }) }));
        EXPECT_EQ(corner, 0x000000u);
        EXPECT_EQ(rightEdge, 0xFFFFFFu);
        EXPECT_EQ(inside, 0xB7B7B7u);
        EXPECT_EQ(yesFace, 0xFFFFFFu);
        EXPECT_EQ(noFace, yesNo ? 0xFFFFFFu : 0xAAAAAAu);
    }
}

// A second box shown while the first is open replaces it: the first
// vanishes without a result, only the second reports.
TEST_F(MsgBoxTest, SecondBoxReplacesTheFirstWithoutItsResult)
{
    showMessageBox(DialogId::Exit, owner, "First", "One");
    FormMsgBox* first = box();
    WindowId firstWindow = first->getWindow();
    ASSERT_NE(firstWindow, 0u);
    ASSERT_TRUE(runScript(owner,
        { waitViewable(first), idle(2),
            act([this] { showMessageBox(DialogId::Abandon, owner, "Second", "Two"); }),
            [this] { return isViewable(box()); }, idle(2),
            [this, firstWindow] {
                EXPECT_EQ(findFormByWindow(firstWindow), nullptr);
                EXPECT_FALSE(owner->isEnabled());
                return true;
            },
            clickOn(noOf), idle(5) }));
    EXPECT_EQ(owner->results, (Results { { DialogId::Abandon, DialogAnswer::No } }));
    EXPECT_TRUE(owner->isEnabled());
}

// Without an owner the first registered form owns the box, in every
// showing call that can leave it out.
TEST_F(MsgBoxTest, MissingOwnerMeansTheFirstRegisteredForm)
{
    ASSERT_FALSE(forms.empty());
    Form* first = static_cast<Form*>(forms.front());
    RecordingOwner* later = new RecordingOwner(ownerLeft, ownerTop, 300, 200);
    struct Call {
        void (*show)();
        bool yesNo;
        DialogId dialogId;
    };
    const Call calls[] = {
        { [] { showMessageBox(DialogId::Exit, nullptr, "a", "b"); }, true, DialogId::Exit },
        { [] { showMessageBox(DialogId::Abandon, "a", "b"); }, true, DialogId::Abandon },
        { [] { showInfoBox(DialogId::MatchSummary, nullptr, "a", "b"); }, false,
            DialogId::MatchSummary },
        { [] { showInfoBox(nullptr, "a", "b"); }, false, DialogId::NoId },
        { [] { showInfoBox("a", "b"); }, false, DialogId::NoId },
    };
    for (const Call& call : calls) {
        call.show();
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->getOwner(), first);
        EXPECT_NE(box()->getOwner(), later);
        EXPECT_EQ(box()->isYesNo(), call.yesNo);
        EXPECT_EQ(box()->getDialogId(), call.dialogId);
        EXPECT_FALSE(first->isEnabled());
    }
    delete currentMessageBox;
    currentMessageBox = nullptr;
    first->setEnabled(true);
    delete later;
}

// An owner that answers the first box by showing a second one from inside
// its dialogResult, and notes whether the first box was still alive then.
class ChainingOwner : public RecordingOwner {
public:
    ChainingOwner()
        : RecordingOwner(ownerLeft, ownerTop, 800, 600)
    {
    }
    void dialogResult(DialogId dialogId, DialogAnswer answer) override
    {
        RecordingOwner::dialogResult(dialogId, answer);
        if (dialogId != DialogId::Exit)
            return;
        Form* answered = currentMessageBox;
        showInfoBox(DialogId::Abandon, this, "Second.", "Next");
        answeredAlive = std::find(elements.begin(), elements.end(), answered) != elements.end();
    }
    bool answeredAlive = false;
};

// The first box's close is still running when the second box is shown: it
// must stay allocated until the loop has returned from the click, and the
// second box must be the one that shows and answers.
TEST_F(MsgBoxTest, BoxShownFromDialogResultShowsAndTheAnsweredOneIsFreedLater)
{
    ChainingOwner chaining;
    showInfoBox(DialogId::Exit, &chaining, "First.", "One");
    FormMsgBox* first = box();
    ASSERT_NE(first, nullptr);
    FormMsgBox* second = nullptr;
    bool secondViewable = false;
    bool firstFreed = false;
    ASSERT_TRUE(runScript(&chaining,
        { waitViewable(first), idle(3), clickOn(confirmOf), idle(5), act([&] {
             second = box();
             secondViewable = second && second != first && isViewable(second);
             firstFreed = std::find(elements.begin(), elements.end(), first) == elements.end();
         }),
            clickOn(confirmOf), idle(5) }));
    EXPECT_TRUE(chaining.answeredAlive) << "the answered box was deleted during its own close";
    EXPECT_TRUE(secondViewable);
    EXPECT_TRUE(firstFreed) << "the loop frees the answered box between events";
    EXPECT_EQ(chaining.results,
        (Results {
            { DialogId::Exit, DialogAnswer::Ok }, { DialogId::Abandon, DialogAnswer::Ok } }));
    EXPECT_TRUE(chaining.isEnabled());
    delete currentMessageBox;
    currentMessageBox = nullptr;
}

} // namespace
