// Starts programs on the current X display and measures, for each, the time from its start to the
// mapping of its first top-level window. Each program is started once to warm the caches, then both n
// times in turn; the medians are printed, and the ratio of the first program's median to each other's.
//
//   mesure_demarrage [-n N] PROGRAM_A PROGRAM_B [PROGRAM_C...]
//
// Each program is ended with SIGTERM once its window is mapped, and waited for.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Horloge = std::chrono::steady_clock;

// Milliseconds from the start of the program to its first mapped top-level window; negative on failure.
double uneMesure(xcb_connection_t* x, const std::string& programme) {
    xcb_flush(x);
    while (xcb_generic_event_t* e = xcb_poll_for_event(x))
        std::free(e); // events of the previous program

    const auto debut = Horloge::now();
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::execl(programme.c_str(), programme.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    double ms = -1;
    const int fd = xcb_get_file_descriptor(x);
    while (ms < 0) {
        const auto ecoule = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
        if (ecoule > 30000) break;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 100);
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (!m->override_redirect && ms < 0)
                    ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
            }
            std::free(e);
        }
        int etat = 0;
        if (::waitpid(pid, &etat, WNOHANG) == pid) return -1; // ended without a window
    }
    ::kill(pid, SIGTERM);
    int etat = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &etat, WNOHANG) == 0; ++i)
        ::usleep(50000);
    if (::waitpid(pid, &etat, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &etat, 0);
    }
    return ms;
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int n = 5;
    std::vector<std::string> programmes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            n = std::max(1, std::atoi(argv[++i]));
        else
            programmes.emplace_back(argv[i]);
    }
    if (programmes.size() < 2) {
        std::fprintf(stderr, "usage: %s [-n N] PROGRAMME_A PROGRAMME_B [PROGRAMME_C...]\n", argv[0]);
        return 2;
    }
    int ecran = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &ecran);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, s->root, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(x);

    // The programs take turns, so that a change in the machine's load during the measurement weighs on
    // both alike.
    std::vector<std::vector<double>> mesures(programmes.size());
    for (const std::string& p : programmes)
        uneMesure(x, p); // warm-up: caches, first-run files
    for (int i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < programmes.size(); ++k) {
            const double ms = uneMesure(x, programmes[k]);
            if (ms < 0) {
                std::fprintf(stderr, "%s: no window\n", programmes[k].c_str());
                return 1;
            }
            mesures[k].push_back(ms);
        }
    }
    std::vector<double> medianes;
    for (std::size_t k = 0; k < programmes.size(); ++k) {
        std::printf("%s:", programmes[k].c_str());
        for (double ms : mesures[k])
            std::printf(" %.0f", ms);
        medianes.push_back(mediane(mesures[k]));
        std::printf("  median %.1f ms\n", medianes.back());
    }
    for (std::size_t k = 1; k < programmes.size(); ++k)
        std::printf("ratio %.2f against %s\n", medianes[0] / medianes[k], programmes[k].c_str());
    xcb_disconnect(x);
    return 0;
}
