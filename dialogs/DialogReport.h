// What a dialog reports to its owner through Form::dialogResult: the one list
// of the ids dialogs report under, so that no id stands for two dialogs, and
// the one set of answers. toolkit/Form.h declares both types; a form that
// answers a report includes this header.
#pragma once

enum class DialogId : int {
    // A message box shown without an id of its own.
    NoId = 0,
    // The exit confirmation over the table.
    Exit = 1000,
    // The question before a running match is abandoned.
    Abandon = 1001,
    // The match summary box.
    MatchSummary = 1002,
    // The Scores dialog's question before it zeroes the records.
    ScoresReset = 1003,
    // The question at start whether to take up the match an earlier run
    // left unfinished.
    Resume = 1004,
    // The Options dialog.
    Options = 1200,
    // The "Play with others" dialog.
    PlayWithOthers = 1201,
};

enum class DialogAnswer : int {
    // Closed by the window manager.
    Closed = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
    // The Options dialog's "Scores...".
    Scores = 5,
    // The Options dialog's "Play with others...".
    PlayWithOthers = 6,
};
