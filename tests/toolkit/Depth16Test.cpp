#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/DisplayConnection.h"
#include "util/TextFile.h"

#include <X11/Xlib.h>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A short-lived Xvfb with a 16-bit root window. The server picks a free
// display number itself and reports it on a pipe (-displayfd), so the test
// connects only to the server it started, never to another one that answers
// on a guessed number.
class Xvfb16 {
public:
    Xvfb16()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x16",
                "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        name = readDisplayNumber(fds[0]);
        close(fds[0]);
    }
    ~Xvfb16()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool ready() const
    {
        if (name.empty())
            return false;
        Display* display = XOpenDisplay(name.c_str());
        if (display)
            XCloseDisplay(display);
        return display != nullptr;
    }
    // ":N" once the server has reported its number, else empty.
    std::string name;

private:
    // The number the server writes once it listens, read for at most 10 s.
    static std::string readDisplayNumber(int fd)
    {
        std::string number;
        pollfd wait { fd, POLLIN, 0 };
        for (int i = 0; i < 100 && number.find('\n') == std::string::npos; ++i) {
            if (poll(&wait, 1, 100) <= 0)
                continue;
            char buffer[16];
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<size_t>(got));
        }
        size_t end = number.find('\n');
        return end == std::string::npos || end == 0 ? std::string() : ":" + number.substr(0, end);
    }
    pid_t pid = -1;
};

} // namespace

TEST(DisplayConnection, SixteenBitScreenOpensAndComplainsOnce)
{
    Xvfb16 server;
    ASSERT_TRUE(server.ready()) << "could not start Xvfb at depth 16 on " << server.name;
    TempDir dir;
    ScopedChdir inDir(dir.path());
    EnvGuard display("DISPLAY", server.name.c_str());

    DisplayConnection connection("sixteen bits");
    EXPECT_FALSE(connection.hasFailed());
    EXPECT_EQ(connection.getDepth(), 16);
    EXPECT_EQ(connection.getScreenWidth(), 640);
    EXPECT_EQ(TextFile("log.txt").readLines(),
        std::vector<std::string> { "This app requires 24-bit depth." });
    EXPECT_TRUE(connection.close());
}
