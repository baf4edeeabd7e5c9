// timer_floor: the least a program can do with a 30 ms interval timer: the
// alarm handler writes one byte to a pipe, the main loop waits in poll and
// reads it, and nothing else. Its idle CPU is the floor under any program
// whose step timer ticks every 30 ms on the machine it runs on; bench.sh
// measures it beside the game. Runs until it is killed.
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

int wake[2] = { -1, -1 };

void onAlarm(int)
{
    ssize_t written = write(wake[1], "t", 1);
    (void)written;
}

} // namespace

int main()
{
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0)
        return 1;
    signal(SIGALRM, onAlarm);
    itimerval period { { 0, 30000 }, { 0, 30000 } };
    setitimer(ITIMER_REAL, &period, nullptr);
    for (;;) {
        pollfd watched { wake[0], POLLIN, 0 };
        poll(&watched, 1, -1);
        char buffer[64];
        ssize_t got = read(wake[0], buffer, sizeof buffer);
        (void)got;
    }
}
