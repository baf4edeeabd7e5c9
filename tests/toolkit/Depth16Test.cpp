#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/DisplayConnection.h"
#include "util/TextFile.h"

#include <X11/Xlib.h>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A short-lived Xvfb with a 16-bit root window on a free display number.
class Xvfb16 {
public:
    Xvfb16()
    {
        for (number = 150; number < 250; ++number)
            if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) != 0)
                break;
        name = ":" + std::to_string(number);
        pid = fork();
        if (pid == 0) {
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "640x480x16", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !ready(); ++i)
            usleep(50000);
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
        Display* display = XOpenDisplay(name.c_str());
        if (display)
            XCloseDisplay(display);
        return display != nullptr;
    }
    std::string name;

private:
    int number = 150;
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
