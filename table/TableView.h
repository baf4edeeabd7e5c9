// TableView: what the table shows, offered to the code that shows the
// engine's changes and to the play aids: the 44 card places, the status
// line, the totals and the hand panel with its score cells. It draws on the
// table form's window and reads the game only as a const GameState&; nothing
// else of the form is reachable through it.
//
// The table form builds the controls (its layout) and hands them over with
// attach; until then the view shows nothing (every operation is safe to call
// and does nothing).
#pragma once

#include "HandOrder.h"

#include "rules/Cards.h"
#include "rules/GameState.h"
#include "toolkit/ServerImage.h"

#include <array>
#include <cstdint>
#include <string>

class CellControl;
class Form;
class GUIElement;
class MyImage;
class PanelChildren;

class TableView {
public:
    // The card picture for a picture id (pictureIdOf), from the form that
    // owns the pictures; null before the first paint.
    typedef ServerImage* (*PictureSource)(Form& form, int pictureId);

    struct Controls {
        std::array<MyImage*, placeCount> places {};
        CellControl* status = nullptr;
        PanelChildren* handPanel = nullptr;
        std::array<CellControl*, seatCount> handScores {};
        std::array<CellControl*, seatCount> totals {};
    };

    TableView(Form& form, PictureSource pictures);
    void attach(const Controls& controls);
    bool isAttached() const { return controls.status != nullptr; }

    // The card places and their pictures.
    MyImage* place(Place place) const { return controls.places[place]; }
    // The index of the card place with this element id (the last one), -1.
    Place placeOfElement(const GUIElement* element) const;
    ServerImage* picture(int pictureId) const;
    // The card face up on place, with its number as the place's value.
    void showCardOn(Place place, Card card);

    // The player's row as it is shown (HandOrder): in the order dealt, or
    // sorted when setRowSorted is on. Each deal arranges it; arrangeRow
    // lays a row on the table out again at once (the switch changed), the
    // cards still held drawn at their new places.
    const HandOrder& rowOrder() const { return order; }
    void setRowSorted(bool sorted) { rowSorted = sorted; }
    bool isRowSorted() const { return rowSorted; }
    void arrangeRow(const GameState& game);

    // The status line and the hand panel.
    std::string status() const;
    void setStatus(const std::string& text);
    bool handPanelShown() const;

    // Drawing beside the places, on the table's window. A frame of width
    // pixels around place, outset pixels outside the card (0: on the card's
    // own outer pixels); a bar of height pixels, gap pixels under the card.
    void drawFrame(Place place, int outset, int width, int64_t colour) const;
    void drawBarUnder(Place place, int gap, int height, int64_t colour) const;
    int64_t tableColour() const;
    // Paints the whole table again.
    void repaintTable();

    // The focus among the table's buttons (the tab stops of its form).
    bool buttonHasFocus() const;
    void dropButtonFocus();

    // What the engine did (the show code of the table).
    void showDeal(const GameState& game);
    // With landLater the card is put on its trick place but not shown there
    // until landPlayedCard: a card gliding there (CardMoves) lands then.
    void showPlayedCard(const CardMove& move, bool landLater = false);
    void landPlayedCard(Place trickPlace);
    void showCollectedTrick();
    void showTotals(const GameState& game);
    void showHandScore(const std::array<int, seatCount>& handPoints, const GameState& game);

private:
    Form& form;
    PictureSource pictures;
    Controls controls;
    HandOrder order;
    bool rowSorted = false;
};
