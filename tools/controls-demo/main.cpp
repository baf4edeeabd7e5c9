// The controls demo: opens the demo form on the default display and runs the
// event loop until the window is closed.
#include "DemoForm.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/EventLoop.h"

int main()
{
    DisplayConnection* connection = new DisplayConnection("Velmarino controls");
    if (connection->hasFailed()) {
        delete connection;
        return 1;
    }
    DemoForm* form = new DemoForm(connection);
    form->show();
    runEventLoop(form);
    delete form;
    connection->close();
    delete connection;
    return 0;
}
