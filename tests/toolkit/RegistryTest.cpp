#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/Application.h"
#include "toolkit/Child.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A minimal child of any kind ("panel" makes a container) that is created,
// shown and placed by the test.
class Piece : public Child {
public:
    Piece(GUIElement* parentElement, const char* kindName, int atX = 0, int atY = 0, int w = 10,
        int h = 10)
        : Child(parentElement)
    {
        kind = kindName;
        x = atX;
        y = atY;
        width = w;
        height = h;
    }
    void create() override
    {
        created = true;
        assignId();
    }
};

// A form needs no window for the registry; create gives it an id only.
class BareForm : public Form {
public:
    BareForm()
        : Form(nullptr)
    {
        assignId();
    }
};

std::vector<GUIElement*> list(std::initializer_list<GUIElement*> items)
{
    return std::vector<GUIElement*>(items);
}

// Everything the registry logged during the call.
template <typename Action> std::string loggedBy(Action action)
{
    StdoutCapture capture;
    action();
    return capture.take();
}

} // namespace

TEST(Registry, CollectChildrenPutsEachPanelsContentRightAfterIt)
{
    BareForm form;
    Piece button(&form, "button");
    Piece panel(&form, "panel");
    Piece cell1(&panel, "cell");
    Piece stranger(nullptr, "cell");
    Piece second(&form, "button");
    Piece inner(&panel, "panel");
    Piece deep(&inner, "cell");
    Piece cell2(&panel, "cell");
    for (Piece* piece : { &button, &panel, &cell1, &stranger, &second, &inner, &deep, &cell2 })
        piece->create();
    EXPECT_EQ(collectChildren(&form),
        list({ &button, &panel, &cell1, &inner, &deep, &cell2, &second }));
    EXPECT_EQ(collectChildren(&panel), list({ &cell1, &inner, &deep, &cell2 }));
    EXPECT_TRUE(collectChildren(&button).empty());
}

TEST(Registry, FindChildAtSearchesPanelsAndSkipsUnavailableChildren)
{
    BareForm form;
    Piece first(&form, "cell", 10, 10, 20, 20);
    Piece overlap(&form, "cell", 10, 10, 20, 20);
    Piece panel(&form, "panel", 100, 100, 50, 50);
    Piece inPanel(&panel, "cell", 5, 5, 10, 10);
    Piece hidden(&form, "cell", 200, 0, 10, 10);
    Piece disabled(&form, "cell", 220, 0, 10, 10);
    Piece uncreated(&form, "cell", 240, 0, 10, 10);
    for (Piece* piece : { &first, &overlap, &panel, &inPanel, &hidden, &disabled })
        piece->show();
    hidden.hide();
    disabled.setEnabled(false);

    struct {
        Point point;
        GUIElement* expected;
    } cases[] = {
        { { 15, 15 }, &first }, // overlapping: the first constructed wins
        { { 110, 110 }, &inPanel }, // panel child hit with form coordinates
        { { 140, 140 }, nullptr }, // inside the panel, outside its children
        { { 205, 5 }, nullptr },
        { { 225, 5 }, nullptr },
        { { 245, 5 }, nullptr },
        { { 500, 500 }, nullptr },
    };
    for (const auto& item : cases)
        EXPECT_EQ(findChildAt(&form, item.point), item.expected)
            << item.point.x << "," << item.point.y;
}

TEST(Registry, FindFormByWindowAndById)
{
    BareForm form;
    EXPECT_EQ(findFormByWindow(0x7fffffff), nullptr);
    EXPECT_EQ(findFormByWindow(0), &form); // a form without window has window 0
    EXPECT_EQ(findElementById(form.getId()), &form);
    EXPECT_EQ(findElementById(-12345), nullptr);
}

TEST(Registry, OwningFormWalksUpAndFallsBackToTheMainForm)
{
    BareForm table, dialog;
    Piece panel(&table, "panel", 30, 40);
    Piece inner(&panel, "panel", 5, 6);
    Piece cell(&inner, "cell", 1, 2);
    Piece orphan(nullptr, "cell");
    dialog.setParent(&table);

    Form* savedMain = mainForm;
    mainForm = nullptr;
    EXPECT_EQ(findOwningForm(&orphan), nullptr);
    mainForm = &table;
    EXPECT_EQ(findOwningForm(&cell), &table);
    EXPECT_EQ(cell.findOwningForm(), &table);
    EXPECT_EQ(findOwningForm(&dialog), &table);
    EXPECT_EQ(findOwningForm(&orphan), &table);
    mainForm = savedMain;

    EXPECT_EQ(toFormCoordinates(&cell, 1, 2), (Point { 36, 48 }));
    EXPECT_EQ(cell.toFormCoordinates(0, 0), (Point { 35, 46 }));
    EXPECT_EQ(toFormCoordinates(&panel, 30, 40), (Point { 30, 40 }));
}

TEST(Registry, DoubleRegistrationIsRemovedOnePerDestruction)
{
    size_t before = elements.size();
    std::string log = loggedBy([&] {
        auto piece = std::make_unique<Piece>(nullptr, "cell");
        addElement(piece.get());
        EXPECT_EQ(elements.size(), before + 2);
        piece.reset();
        EXPECT_EQ(elements.size(), before + 1);
        // The stale entry stays until removed once more.
        elements.pop_back();
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(elements.size(), before);
}

TEST(Registry, KindFiltersOnAddForAndTimerLists)
{
    Piece cell(nullptr, "cell");
    size_t formCount = forms.size(), timerCount = timers.size();
    addForm(&cell);
    addTimer(&cell);
    EXPECT_EQ(forms.size(), formCount);
    EXPECT_EQ(timers.size(), timerCount);
}

TEST(Registry, FailedRemovalsLogTheirFixedTexts)
{
    Timer timer(nullptr, 30);
    timer.create();
    std::string id = std::to_string(timer.getId());

    removeTimer(&timer);
    std::string log = loggedBy([&] { removeElement(&timer); });
    EXPECT_EQ(log,
        " NON TROVATO! Application::RemoveWindow = timer lx " + std::to_string(timers.size())
            + " id " + id + "\n");
    // Removed from elements all the same; destroying it now logs the element
    // text as well.
    log = loggedBy([&] { removeElement(&timer); });
    EXPECT_EQ(log,
        " NON TROVATO! Application::RemoveWindow = timer lx " + std::to_string(timers.size())
            + " id " + id + "\n NON TROVATO! Application::RemoveWinForm = timer size "
            + std::to_string(elements.size()) + " id " + id + "\n");
    addElement(&timer);
    addTimer(&timer);

    BareForm form;
    removeForm(&form);
    log = loggedBy([&] { removeForm(&form); });
    EXPECT_EQ(log,
        " NON TROVATO! Application::RemoveWindow = form lx " + std::to_string(forms.size()) + " id "
            + std::to_string(form.getId()) + "\n");
    addForm(&form);
}

TEST(Registry, RemoveChildrenUnregistersPanelAndMenuContents)
{
    BareForm form;
    auto panel = std::make_unique<Piece>(&form, "panel");
    auto cell = std::make_unique<Piece>(panel.get(), "cell");
    auto bar = std::make_unique<Piece>(&form, "menubar");
    auto menu = std::make_unique<Piece>(bar.get(), "menu");
    auto item = std::make_unique<Piece>(menu.get(), "cell");
    for (Piece* piece : { panel.get(), cell.get(), bar.get(), menu.get(), item.get() })
        piece->create();
    size_t before = elements.size();
    removeChildren(&form);
    // Each element is removed once; the panel's cell and the menu's item are
    // also reached through the list of the form's children and removed
    // again, which finds nothing.
    EXPECT_EQ(elements.size(), before - 5);
    for (Piece* piece : { panel.get(), cell.get(), bar.get(), menu.get(), item.get() })
        addElement(piece);
}

// Elements not created all have id 0; the children are those of the
// container itself, whether or not it or its children are created, and
// never those of another container.
TEST(Registry, CollectChildrenOfPanelsNotCreatedListsOnlyTheirOwn)
{
    BareForm form;
    Piece panel(&form, "panel");
    Piece inner(&panel, "panel");
    Piece cell(&inner, "cell");
    Piece elsewhere(nullptr, "panel");
    Piece stranger(&elsewhere, "cell");
    EXPECT_EQ(collectChildren(&panel), list({ &inner, &cell }));
    EXPECT_EQ(collectChildren(&form), list({ &panel, &inner, &cell }));
    panel.create();
    EXPECT_EQ(collectChildren(&form), list({ &panel, &inner, &cell }));
}

// A child is on its parent's list from its construction to its destruction,
// in construction order, and moves with setParent; deleting a container
// deletes its children, the newest first.
TEST(Registry, ChildListsFollowConstructionReparentingAndDeletion)
{
    BareForm form;
    Piece panel(&form, "panel");
    Piece first(&panel, "cell");
    auto second = std::make_unique<Piece>(&panel, "cell");
    EXPECT_EQ(panel.getChildren(), list({ &first, second.get() }));
    second->setParent(&form);
    EXPECT_EQ(panel.getChildren(), list({ &first }));
    EXPECT_EQ(form.getChildren(), list({ &panel, second.get() }));
    second.reset();
    EXPECT_EQ(form.getChildren(), list({ &panel }));

    std::vector<std::string> deleted;
    class Noted : public Piece {
    public:
        Noted(GUIElement* parentElement, const char* name, std::vector<std::string>& log)
            : Piece(parentElement, "cell")
            , name(name)
            , log(log)
        {
        }
        ~Noted() override { log.push_back(name); }
        const char* name;
        std::vector<std::string>& log;
    };
    auto box = std::make_unique<Piece>(&form, "panel");
    new Noted(box.get(), "older", deleted);
    new Noted(box.get(), "newer", deleted);
    box.reset();
    EXPECT_EQ(deleted, (std::vector<std::string> { "newer", "older" }));
    EXPECT_EQ(form.getChildren(), list({ &panel }));
}
