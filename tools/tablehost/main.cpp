// velmarino-tablehost: opens a network table without a window and plays its
// matches; people join with velmarino --join. Prints one JSON line when the
// table is open (its port), one per match played, and ends after the last
// match or on SIGTERM/SIGINT, saying bye to everyone.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "HeadlessTable.h"
#include "net/TableCode.h"
#include "util/InputWatch.h"

namespace {

const char usage[] = "usage: velmarino-tablehost [--port N] [--bind ADDRESS] --code CODE [--pace MS]\n"
                     "                            [--wait PEOPLE] [--wait-seconds S] [--matches N]";

// The write end belongs to the signal handler and the read end to the loop, so a signal becomes an
// ordinary input event. Both stay -1 until main() creates the pipe.
int stopPipe[2] = { -1, -1 };

// Runs in signal context, where only async-signal-safe calls such as write() are allowed. errno is
// put back because the interrupted code may be about to read it.
void onStopSignal(int)
{
    int saved = errno;
    ssize_t written = write(stopPipe[1], "s", 1);
    (void)written;
    errno = saved;
}

void onStopReadable(int, int, void* data)
{
    static_cast<HeadlessTable*>(data)->stop();
}

// Accepts a whole decimal number from low to high and leaves value untouched otherwise, so the
// defaults in the options survive a refusal.
bool readNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    // The first test refuses an empty text and the second a tail, as in "12x". A number too large
    // for long comes back from strtol as its limit, which the range test refuses.
    if (!*text || *end || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool parse(int argc, char** argv, HeadlessOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Every option takes a value, so a last word standing alone is refused, whatever it is.
        if (!value)
            return false;
        bool ok = true;
        if (word == "--port")
            ok = readNumber(value, 0, 65535, options.port);
        else if (word == "--bind")
            options.bindAddress = value;
        else if (word == "--code")
            options.code = value, ok = isAcceptableTableCode(options.code);
        else if (word == "--pace")
            ok = readNumber(value, 1, 60000, options.paceMilliseconds);
        else if (word == "--wait")
            ok = readNumber(value, 0, 3, options.waitForPeople);
        else if (word == "--wait-seconds")
            ok = readNumber(value, 0, 3600, options.waitSeconds);
        else if (word == "--matches")
            ok = readNumber(value, 1, 1000, options.matches);
        else
            ok = false;
        if (!ok)
            return false;
        // Steps over the value just used; the loop's own increment then reaches the next option.
        ++i;
    }
    // The code is the one option without a usable default.
    return !options.code.empty();
}

} // namespace

int main(int argc, char** argv)
{
    HeadlessOptions options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    HeadlessTable table(options);
    std::string failure;
    if (!table.open(failure)) {
        std::fprintf(stderr, "velmarino-tablehost: the table did not open: %s\n", failure.c_str());
        return 1;
    }
    // Non-blocking, so the handler cannot hang on a full pipe. The handlers are installed only
    // once the pipe exists; if it cannot be made, the signals keep their previous action.
    if (pipe2(stopPipe, O_NONBLOCK | O_CLOEXEC) == 0) {
        addInputWatch(stopPipe[0], inputReadable, onStopReadable, &table);
        struct sigaction action = {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    std::printf("{\"type\":\"open\",\"port\":%d}\n", table.port());
    // Output to a pipe is buffered in blocks, so without the flush a program waiting for the port
    // would not see this line while the table runs.
    std::fflush(stdout);
    table.run();
    removeInputWatch(stopPipe[0]);
    std::printf("{\"type\":\"summary\",\"matches\":%d,\"hands\":%d}\n", table.matchesPlayed(), table.handsPlayed());
    return 0;
}
