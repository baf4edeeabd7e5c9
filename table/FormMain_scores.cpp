// The routes between the table and its best scores and statistics
// (TableScores): the name dialog's close and the Scores dialog's reset come
// back to the table, which hands them on.
#include "FormMain.h"

#include "dialogs/FormNamePlayer.h"
#include "dialogs/FormScores.h"

void FormMain::nameClosedForwarder(GUIElement* element)
{
    FormNamePlayer* dialog = dynamic_cast<FormNamePlayer*>(element);
    if (FormMain* table = dialog ? dynamic_cast<FormMain*>(dialog->getOwnerForm()) : nullptr)
        table->scores.bestScoreNamed();
}

void FormMain::resetForwarder(Form* target, FormScores* dialog)
{
    if (FormMain* table = dynamic_cast<FormMain*>(target); table && dialog)
        table->scores.resetFrom(*dialog);
}

void FormMain::openScoresDialog()
{
    scores.openDialog();
}
