// paint_probe: measures one X program from the outside, on the screen, the
// same way for every program it is given. It starts the program and reports
//   map_ms      start to the top-level window being mapped
//   paint_ms    start to the first time the window shows what it shows once
//               it has settled (the first complete paint), seen through the
//               DAMAGE extension and the window's pixels
//   rss_kb      resident memory once the window has settled
//   startup_cpu_ms  CPU the program used until then
//   idle_cpu_pct, idle_wakeups_per_s   CPU (user + system) and wake-ups of
//               the program over an idle period
//   expose_ms, expose_cpu_us, expose_server_us   one full repaint: the window
//               is covered and uncovered (one Expose); wall time until the
//               last drawing, CPU of the program and of the X server per
//               repaint
//   table_ok    for the game (--table): banner, buttons and 40 backs showed,
//               looked for at the game's scale (--scale, 1 by default)
//   drag_ms, drag_cpu_us, drag_server_us   for the game: a window of a
//               dialog's size (250 x 150 at the game's scale) dragged across
//               the table in steps of 8 pixels; per motion, the wall time
//               until the last drawing and the CPU of the program and of the
//               X server
//   click_ms    for the game: a press of button 1 on the INFO button until
//               the first drawing in the window (the button drawn pressed);
//               the pointer then leaves the button before the release, so
//               nothing opens
// as key=value lines on standard output.
//
//   paint_probe [--idle-seconds N] [--exposes N] [--server-pid PID] [--table]
//               [--scale N] -- program [args]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Settings {
    int idleSeconds = 20;
    int exposes = 40;
    pid_t serverPid = 0;
    bool table = false;
    int scale = 1;
    std::vector<std::string> program;
};

// One look at the window after a burst of drawing: when the burst ended and
// what the window then showed.
struct Snapshot {
    double atMs;
    uint64_t hash;
};

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// CPU time of a process in nanoseconds (user and system, from the
// scheduler's own count, which is far finer than the clock ticks of stat).
long long cpuNs(pid_t pid)
{
    if (pid <= 0)
        return 0;
    long long ns = 0;
    if (FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/schedstat").c_str(), "r")) {
        if (std::fscanf(file, "%lld", &ns) != 1)
            ns = 0;
        std::fclose(file);
    }
    return ns;
}

long statusField(pid_t pid, const char* field)
{
    long value = 0;
    FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!file)
        return 0;
    char line[256];
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::atol(line + length + 1);
    std::fclose(file);
    return value;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

class Probe {
public:
    Probe(Display* connection, const Settings& probeSettings)
        : display(connection)
        , settings(probeSettings)
    {
        int error = 0;
        XDamageQueryExtension(display, &damageEvent, &error);
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        parkPointer();
    }

    bool run();

private:
    bool startProgram();
    bool waitForMap();
    void watchUntilSettled(double quietMs, double limitMs);
    bool drainEvents(double waitMs);
    void handleEvent(const XEvent& event);
    uint64_t windowHash();
    void measureIdle();
    void measureExposes();
    double oneExpose();
    void measureDrag();
    void measureClicks();
    void waitUntilQuiet(double quietMs);
    void parkPointer();
    bool checkTable();
    void print(const char* key, double value) { std::printf("%s=%.3f\n", key, value); }

    Display* display;
    Settings settings;
    int damageEvent = 0;
    pid_t pid = 0;
    double startMs = 0;
    Window window = 0;
    std::vector<Window> created;
    double lastDamageMs = 0;
    double firstDamageMs = 0;
    std::vector<Snapshot> snapshots;
};

// The pointer goes to the screen's far corner, outside every program's
// window: otherwise a window that happens to lie under it gets a LeaveNotify
// and an EnterNotify with every Expose the probe makes, and their handling
// would be counted as repaint work.
void Probe::parkPointer()
{
    Screen* screen = DefaultScreenOfDisplay(display);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0,
        WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1);
    XSync(display, False);
}

bool Probe::startProgram()
{
    std::vector<char*> arguments;
    for (std::string& argument : settings.program)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    startMs = nowMs();
    return posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0;
}

void Probe::handleEvent(const XEvent& event)
{
    if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        // Watched from its creation, before anything can be drawn in it.
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
        created.push_back(event.xcreatewindow.window);
    } else if (event.type == MapNotify && !window
        && std::find(created.begin(), created.end(), event.xmap.window) != created.end()) {
        window = event.xmap.window;
        print("map_ms", nowMs() - startMs);
    } else if (event.type == damageEvent + XDamageNotify) {
        if (reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == window && window) {
            lastDamageMs = nowMs();
            if (firstDamageMs == 0)
                firstDamageMs = lastDamageMs;
        }
    }
}

// Handles what is queued and waits up to waitMs for more; false when nothing
// came in that time.
bool Probe::drainEvents(double waitMs)
{
    bool any = false;
    double end = nowMs() + waitMs;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handleEvent(event);
            any = true;
        }
        double left = end - nowMs();
        if (left <= 0)
            return any;
        pollfd watched { ConnectionNumber(display), POLLIN, 0 };
        if (poll(&watched, 1, int(left) + 1) <= 0)
            return any;
    }
}

bool Probe::waitForMap()
{
    double limit = nowMs() + 15000;
    while (!window && nowMs() < limit)
        drainEvents(50);
    return window != 0;
}

uint64_t Probe::windowHash()
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
    XImage* image
        = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    uint64_t hash = 1469598103934665603ULL;
    size_t bytes = size_t(image->bytes_per_line) * image->height;
    for (size_t i = 0; i < bytes; ++i)
        hash = (hash ^ uint8_t(image->data[i])) * 1099511628211ULL;
    XDestroyImage(image);
    return hash;
}

// After every burst of drawing (no damage for 3 ms) the window's pixels are
// hashed; the run is settled once nothing was drawn for quietMs.
void Probe::watchUntilSettled(double quietMs, double limitMs)
{
    double limit = nowMs() + limitMs;
    double seen = -1;
    while (nowMs() < limit) {
        drainEvents(3);
        if (lastDamageMs != seen) {
            seen = lastDamageMs;
            snapshots.push_back({ seen, windowHash() });
        } else if (nowMs() - std::max(seen, startMs) > quietMs) {
            return;
        }
    }
}

void Probe::measureIdle()
{
    long long before = cpuNs(pid), serverBefore = cpuNs(settings.serverPid);
    long wakeBefore = statusField(pid, "voluntary_ctxt_switches");
    double from = nowMs();
    drainEvents(settings.idleSeconds * 1000.0);
    double seconds = (nowMs() - from) / 1000.0;
    print("idle_cpu_pct", (cpuNs(pid) - before) / 1e7 / seconds);
    print("idle_server_cpu_pct", (cpuNs(settings.serverPid) - serverBefore) / 1e7 / seconds);
    print(
        "idle_wakeups_per_s", (statusField(pid, "voluntary_ctxt_switches") - wakeBefore) / seconds);
}

// Covers the window with one of ours and destroys the cover: the server
// sends one Expose for the whole window. Returns the milliseconds until the
// program's last drawing (nothing more for 30 ms).
double Probe::oneExpose()
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XSetWindowAttributes cover {};
    cover.override_redirect = True;
    Window lid = XCreateWindow(display, attributes.root, attributes.x, attributes.y,
        attributes.width, attributes.height, 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect, &cover);
    XMapRaised(display, lid);
    XSync(display, False);
    drainEvents(5);
    lastDamageMs = 0;
    double from = nowMs();
    XDestroyWindow(display, lid);
    XFlush(display);
    while (drainEvents(30)) { }
    return lastDamageMs > 0 ? lastDamageMs - from : 0;
}

void Probe::measureExposes()
{
    std::vector<double> walls;
    long long before = cpuNs(pid), serverBefore = cpuNs(settings.serverPid);
    double from = nowMs();
    for (int i = 0; i < settings.exposes; ++i)
        walls.push_back(oneExpose());
    double elapsedMs = nowMs() - from;
    std::sort(walls.begin(), walls.end());
    print("expose_ms", walls[walls.size() / 2]);
    print("expose_cpu_us", (cpuNs(pid) - before) / 1e3 / settings.exposes);
    print("expose_server_us", (cpuNs(settings.serverPid) - serverBefore) / 1e3 / settings.exposes);
    print("expose_period_ms", elapsedMs / settings.exposes);
}

// Handles events until nothing was drawn for quietMs (at most two seconds).
void Probe::waitUntilQuiet(double quietMs)
{
    double limit = nowMs() + 2000;
    while (drainEvents(quietMs) && nowMs() < limit) { }
}

// A window of a dialog's size crosses the table from left to right, in the
// upper half and over the buttons, in steps of 8 pixels, as a window manager
// moves a dragged dialog; after each step the probe waits until the game
// has drawn what the step uncovered.
void Probe::measureDrag()
{
    const int scale = settings.scale;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XSetWindowAttributes cover {};
    cover.override_redirect = True;
    cover.background_pixel = 0xFFFFFF;
    const int width = 250 * scale, height = 150 * scale, step = 8 * scale;
    const int top = attributes.y + 140 * scale;
    Window dialog = XCreateWindow(display, attributes.root, attributes.x, top, width, height, 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &cover);
    XMapRaised(display, dialog);
    XSync(display, False);
    waitUntilQuiet(20);
    std::vector<double> walls;
    long long before = cpuNs(pid), serverBefore = cpuNs(settings.serverPid);
    for (int x = attributes.x + step; x + width <= attributes.x + attributes.width; x += step) {
        lastDamageMs = 0;
        double from = nowMs();
        XMoveWindow(display, dialog, x, top);
        XFlush(display);
        waitUntilQuiet(10);
        walls.push_back(lastDamageMs > 0 ? lastDamageMs - from : 0);
    }
    long long cpu = cpuNs(pid) - before, serverCpu = cpuNs(settings.serverPid) - serverBefore;
    XDestroyWindow(display, dialog);
    XSync(display, False);
    waitUntilQuiet(30);
    if (walls.empty())
        return;
    std::sort(walls.begin(), walls.end());
    print("drag_motions", double(walls.size()));
    print("drag_ms", walls[walls.size() / 2]);
    print("drag_cpu_us", cpu / 1e3 / walls.size());
    print("drag_server_us", serverCpu / 1e3 / walls.size());
}

// Presses button 1 on the INFO button (logical 614, 197) and times the
// first drawing in the window; the pointer then leaves the window before
// the release, so the button only rises again and no dialog opens.
void Probe::measureClicks()
{
    const int scale = settings.scale;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::vector<double> latencies;
    for (int i = 0; i < 20; ++i) {
        XTestFakeMotionEvent(display, DefaultScreen(display), attributes.x + 614 * scale,
            attributes.y + 197 * scale, 0);
        XSync(display, False);
        waitUntilQuiet(20);
        firstDamageMs = 0;
        double from = nowMs();
        XTestFakeButtonEvent(display, 1, True, 0);
        XFlush(display);
        waitUntilQuiet(20);
        if (firstDamageMs > 0)
            latencies.push_back(firstDamageMs - from);
        parkPointer();
        XTestFakeButtonEvent(display, 1, False, 0);
        XSync(display, False);
        waitUntilQuiet(20);
    }
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    print("click_ms", latencies[latencies.size() / 2]);
}

// The settled table shows the banner, the red START button, the INFO and
// EXIT buttons and the 40 backs; each is told by one pixel of its own, given
// at scale 1 and looked for at the centre of its block at the game's scale.
bool Probe::checkTable()
{
    const int scale = settings.scale;
    XImage* image
        = XGetImage(display, window, 0, 0, 800 * scale, 600 * scale, AllPlanes, ZPixmap);
    if (!image)
        return false;
    auto at = [image, scale](int x, int y) {
        return uint32_t(XGetPixel(image, x * scale + scale / 2, y * scale + scale / 2)) & 0xFFFFFF;
    };
    const uint32_t green = 0x077F00;
    bool ok = at(574, 164) == 0xFF0000 && at(574, 197) == 0xFFFDE5 && at(574, 230) == 0xFFFDE5;
    ok = ok && at(472 + 164, 25 + 50) != green;
    for (int i = 0; i < 10; ++i) {
        ok = ok && at(20 + 65 * i + 31, 469 + 50) != green; // the human's row
        ok = ok && at(20 + 30, 160 + 5 * i + 2) != green; // seat 1's fan
        ok = ok && at(180 + 5 * i + 2, 80 + 30) != green; // seat 2's fan
        ok = ok && at(400 + 30, 160 + 5 * i + 2) != green; // seat 3's fan
    }
    XDestroyImage(image);
    return ok;
}

bool Probe::run()
{
    if (!startProgram() || !waitForMap())
        return false;
    watchUntilSettled(1500, 20000);
    uint64_t final = snapshots.empty() ? 0 : snapshots.back().hash;
    for (const Snapshot& snapshot : snapshots)
        if (snapshot.hash == final) {
            print("paint_ms", snapshot.atMs - startMs);
            break;
        }
    print("paint_bursts", double(snapshots.size()));
    if (settings.table)
        print("table_ok", checkTable() ? 1 : 0);
    print("rss_kb", double(statusField(pid, "VmRSS")));
    print("startup_cpu_ms", cpuNs(pid) / 1e6);
    measureIdle();
    measureExposes();
    if (settings.table) {
        measureDrag();
        measureClicks();
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return true;
}

bool parse(int argc, char** argv, Settings& settings)
{
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string option = argv[i];
        if (option == "--table") {
            settings.table = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        int value = std::atoi(argv[++i]);
        if (option == "--idle-seconds")
            settings.idleSeconds = value;
        else if (option == "--exposes")
            settings.exposes = std::max(1, value);
        else if (option == "--server-pid")
            settings.serverPid = value;
        else if (option == "--scale")
            settings.scale = std::max(1, value);
        else
            return false;
    }
    for (++i; i < argc; ++i)
        settings.program.push_back(argv[i]);
    return !settings.program.empty();
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr,
            "usage: paint_probe [--idle-seconds N] [--exposes N] "
            "[--server-pid PID] [--table] [--scale N] -- program [args]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "paint_probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    Probe probe(display, settings);
    bool ok = probe.run();
    XCloseDisplay(display);
    if (!ok)
        std::fprintf(stderr, "paint_probe: %s did not map a window\n", settings.program[0].c_str());
    return ok ? 0 : 1;
}
