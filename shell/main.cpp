// Velmarino starts here: the options, the player's language, a fresh
// diagnostic log, the window title, the display connection and its scale, and
// the table form, then the event loop until the player confirms leaving;
// everything is torn down in reverse order.
#include "net/NetworkOptions.h"
#include "table/FormMain.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/EventLoop.h"
#include "toolkit/ScaleChoice.h"
#include "util/DiagnosticLog.h"
#include "util/Paths.h"
#include "util/Process.h"
#include "util/StopSignals.h"
#include "util/ProgramInfo.h"
#include "util/Strings.h"
#include "util/Translation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const usage
    = "Usage: velmarino [--scale N] [--host [PORT] [--bind ADDRESS] [--code CODE]]\n"
      "                 [--join HOST[:PORT] --code CODE] [--name NAME] [--help]\n"
      "\n"
      "  --scale N   draw the table N times larger (N = 1, 2, 3 or 4); without\n"
      "              it the scale comes from VELMARINO_SCALE, GDK_SCALE or the\n"
      "              Xft.dpi resource (dpi / 96), else 1, and is lowered until\n"
      "              the table fits the screen\n"
      "  --host [PORT]  open the table for others on TCP PORT (default 47474,\n"
      "              every interface); the table shows its code to read out\n"
      "  --bind ADDRESS  with --host: listen on this address only\n"
      "  --join HOST[:PORT]  sit at the table of HOST (with --code)\n"
      "  --code CODE the table's code (on the host: at least 6 letters or\n"
      "              digits instead of a random one)\n"
      "  --name NAME the name the others see (at most 16 characters; default\n"
      "              the last name entered, else the login name)\n"
      "  --help      show this help and exit\n"
      "\n"
      "Network play is not encrypted: play on a network you trust.\n";

struct Options {
    const char* scale = nullptr;
    bool help = false;
    NetworkOptions network;
};

// False after an error message for an unknown option or a missing value.
bool readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            options.help = true;
        } else if (std::strncmp(argument, "--scale=", 8) == 0) {
            options.scale = argument + 8;
        } else if (std::strcmp(argument, "--scale") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "velmarino: --scale needs a value (1, 2, 3 or 4)\n");
                return false;
            }
            options.scale = argv[++i];
        } else {
            std::string error;
            int read = readNetworkOption(argc, argv, i, options.network, error);
            if (read == 1)
                continue;
            if (read < 0)
                std::fprintf(stderr, "velmarino: %s\n", error.c_str());
            else
                std::fprintf(stderr, "velmarino: unknown option '%s'\n", argument);
            return false;
        }
    }
    std::string conflict = checkNetworkOptions(options.network);
    if (!conflict.empty()) {
        std::fprintf(stderr, "velmarino: %s\n", conflict.c_str());
        return false;
    }
    return true;
}

ScaleSources scaleSources(const Options& options)
{
    ScaleSources sources;
    sources.option = options.scale;
    sources.velmarinoScale = std::getenv("VELMARINO_SCALE");
    sources.gdkScale = std::getenv("GDK_SCALE");
    return sources;
}

// The table while the loop runs, for a stop signal's loop work.
FormMain* runningTable = nullptr;

// A stop signal ends the game as YES in the exit box does, on the main thread.
void leaveOnStopSignal()
{
    const int signal = stopSignalReceived();
    if (signal == 0 || !runningTable || stopRequested)
        return;
    writeLog(std::string(stopSignalName(signal)) + " received: the game ends as on EXIT");
    runningTable->leaveGame();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    // A bad explicit scale is refused before anything else happens.
    ScaleChoice checked = chooseScale(scaleSources(options));
    if (!checked.valid) {
        std::fprintf(stderr, "%s\n", checked.error.c_str());
        return 2;
    }

    setUpTranslation();
    // Only an old log (or a link to one) goes: a directory or anything else of
    // that name stays, and the log then reaches standard output alone.
    if (isFileOrLink(logFileName))
        removeFile(logFileName);

    // The title outlives the connection, which keeps a reference to it.
    const std::string title = std::string("Velmarino - ") + webAddress + " " + _(noticeLine);
    DisplayConnection* connection = new DisplayConnection(title.c_str());
    if (connection->hasFailed()) {
        // No display: no window can be made, and there is nothing to play on.
        delete connection;
        return 1;
    }

    ScaleSources sources = scaleSources(options);
    sources.resources = connection->getResources();
    sources.screenWidth = connection->getScreenWidth();
    sources.screenHeight = connection->getScreenHeight();
    ScaleChoice choice = chooseScale(sources);
    setDisplayScale(choice.scale);
    if (choice.scale != ScaleFactor() || choice.requested != 1)
        writeLog("Scale " + scaleText(choice.scale) + " (from " + choice.source
            + (choice.scale != ScaleFactor { choice.requested, 1 }
                    ? ", " + intToString(choice.requested) + " lowered to fit the screen"
                    : std::string())
            + ")");

    // Sound and browser children end on their own; the loop collects them.
    // Those still running when the program ends, however it ends (also when
    // Xlib ends it on a lost connection), are ended with their process groups.
    setChildSignalWakeup(wakeEventLoop);
    registerLoopWork(reapChildren);
    std::atexit(endAllChildren);
    soundProgram();

    // From here a stop signal waits for the loop, which ends the game
    // through the table's own way out.
    prepareLoopWakeup();
    catchStopSignals(wakeEventLoop);
    registerLoopWork(leaveOnStopSignal);

    FormMain* table = new FormMain(connection, title);
    // A scale asked for on the command line or in VELMARINO_SCALE is the
    // size of this run; otherwise the table comes back at the size the
    // player left it.
    if (choice.source != "--scale" && choice.source != "VELMARINO_SCALE")
        table->restoreWindowSize();
    runningTable = table;
    // A table that cannot be opened or reached has told the player so; the
    // game alone goes on. A match kept from the game alone waits for a start
    // without network play.
    if (options.network.mode != NetworkOptions::Mode::Alone)
        table->startNetwork(options.network);
    else
        table->offerUnfinishedMatch();
    runEventLoop(table);
    runningTable = nullptr;
    table->keepWindowSize();
    delete table;

    if (!connection->close())
        writeLog("Chiusura screen non riuscita");
    delete connection;
    return 0;
}
