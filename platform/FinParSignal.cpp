#include "FinParSignal.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

// A signal handler can only reach the pipe through a static: it is set once, before the handlers are
// installed, and only read afterwards.
volatile sig_atomic_t g_ecriture = -1;

void surSignal(int) {
    const int sauve = errno;
    if (g_ecriture >= 0) {
        const char c = 'x';
        [[maybe_unused]] const ssize_t n = ::write(g_ecriture, &c, 1);
    }
    errno = sauve;
}

} // namespace

FinParSignal::FinParSignal(QObject* parent) : QObject(parent) {
    if (::pipe2(m_tube, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_ecriture = m_tube[1];
    m_notif = new QSocketNotifier(m_tube[0], QSocketNotifier::Read, this);
    connect(m_notif, &QSocketNotifier::activated, this, &FinParSignal::lit);
    struct sigaction sa {};
    sa.sa_handler = surSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &sa, nullptr);
}

FinParSignal::~FinParSignal() {
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        std::signal(s, SIG_DFL);
    g_ecriture = -1;
    for (const int fd : m_tube) {
        if (fd >= 0) ::close(fd);
    }
}

void FinParSignal::lit() {
    char tampon[16];
    while (::read(m_tube[0], tampon, sizeof tampon) > 0) {
    }
    emit finDemandee();
}

} // namespace plat
