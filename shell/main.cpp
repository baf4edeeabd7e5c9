// Velmarino starts here: a fresh diagnostic log, the window title, the display
// connection and the table form, then the event loop until the player confirms
// leaving; everything is torn down in reverse order.
#include "table/FormMain.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/EventLoop.h"
#include "util/DiagnosticLog.h"
#include "util/Paths.h"
#include "util/Process.h"
#include "util/ProgramInfo.h"

#include <cstdlib>
#include <string>

int main()
{
    // Only an old log (or a link to one) goes: a directory or anything else of
    // that name stays, and the log then reaches standard output alone.
    if (isFileOrLink(logFileName))
        removeFile(logFileName);

    // The title outlives the connection, which keeps a reference to it.
    const std::string title = std::string("Velmarino - ") + webAddress + " " + noticeLine;
    DisplayConnection* connection = new DisplayConnection(title.c_str());
    if (connection->hasFailed()) {
        // No display: no window can be made, and there is nothing to play on.
        delete connection;
        return 1;
    }

    // Sound and browser children end on their own; the loop collects them.
    // Those still running when the program ends, however it ends (also when
    // Xlib ends it on a lost connection), are ended with their process groups.
    setChildSignalWakeup(wakeEventLoop);
    registerLoopWork(reapChildren);
    std::atexit(endAllChildren);
    soundProgram();

    FormMain* table = new FormMain(connection, title);
    runEventLoop(table);
    delete table;

    if (!connection->close())
        writeLog("Chiusura screen non riuscita");
    delete connection;
    return 0;
}
