// Velmarino starts here: a fresh diagnostic log, the window title, the display
// connection, then (as the program grows) the table form and the event loop;
// everything is torn down in reverse order.
#include "shell/DiagnosticLog.h"
#include "shell/ProgramInfo.h"
#include "toolkit/DisplayConnection.h"
#include "util/Paths.h"

#include <string>

int main()
{
    if (fileExists(logFileName))
        removeFile(logFileName);

    const std::string title = std::string("Velmarino - ") + webAddress + " " + noticeLine;
    DisplayConnection* connection = new DisplayConnection(title.c_str());
    if (connection->hasFailed()) {
        delete connection;
        return 1;
    }

    if (!connection->close())
        writeLog("Chiusura screen non riuscita");
    delete connection;
    return 0;
}
