// Network play on the table: the NetworkTable that hosts or joins.
#include "FormMain.h"
#include "NetworkTable.h"

bool FormMain::startNetwork(const NetworkOptions& networkOptions)
{
    network = std::make_unique<NetworkTable>(*this);
    if (network->start(networkOptions))
        return true;
    network.reset();
    return false;
}

bool FormMain::playsOnNetwork() const
{
    return network && network->isActive();
}
