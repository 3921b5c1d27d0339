// Starts a program under X and times it from the outside: exec to its first top-level window
// mapped, and to the first frame drawn into it (the X damage extension); then its resident
// memory once idle, and the CPU time it spends while it waits.
// Usage: startwatch [--idle SECONDS] [--then COMMAND] PROGRAM [ARGS...]
//   --then runs COMMAND (with WINDOW set to the window's id) after start-up, then idles again.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// User and system CPU time of the process, in milliseconds.
double CpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    char* at = text.data() + close + 2;
    // After the name: state, then fields 4 to 13, then utime and stime.
    for (int field = 3; field < 14; ++field)
        at = std::strchr(at, ' ') + 1;
    const double ticks = std::strtod(at, &at) + std::strtod(at, nullptr);
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "startwatch: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    int idleSeconds = 0;
    const char* then = nullptr;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; arg += 2) {
        if (arg + 1 >= argc)
            Fail("option without a value");
        if (std::strcmp(argv[arg], "--idle") == 0)
            idleSeconds = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--then") == 0)
            then = argv[arg + 1];
        else
            Fail("unknown option");
    }
    if (arg >= argc)
        Fail("usage: startwatch [--idle SECONDS] [--then COMMAND] PROGRAM [ARGS...]");

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        Fail("cannot open the display");
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present)
        Fail("the display has no damage extension");
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output would mix with the figures.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(126);
        execvp(argv[arg], argv + arg);
        _exit(127);
    }

    xcb_window_t window = 0;
    double mapped = -1, painted = -1;
    while (painted < 0) {
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        if (Ms(start, Clock::now()) > 30000 || (poll(&fd, 1, 1000) < 0))
            Fail("no window was drawn within 30 seconds");
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const Clock::time_point now = Clock::now();
            const int type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            } else if (type == XCB_MAP_NOTIFY && !window) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    window = map->window;
                    mapped = Ms(start, now);
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (window && drawn->drawable == window)
                    painted = Ms(start, now);
            }
            free(event);
        }
    }

    // Idle: whatever start-up left queued has run; then the wait costs what it costs.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = ResidentKb(pid);
    std::printf("mapped_ms=%.2f painted_ms=%.2f rss_kb=%ld", mapped, painted, rss);
    if (idleSeconds > 0) {
        const double before = CpuMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        std::printf(" idle_cpu_ms=%.0f", CpuMs(pid) - before);
        if (then) {
            setenv("WINDOW", std::to_string(window).c_str(), 1);
            if (std::system(then) != 0)
                Fail("the --then command failed");
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const double after = CpuMs(pid);
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            std::printf(" idle_after_cpu_ms=%.0f", CpuMs(pid) - after);
        }
    }
    std::printf("\n");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    return 0;
}
