/*
 * Mounts a 64 KiB tmpfs over a fresh temp folder when running as root, unmounts it on destruction,
 * and fills it on demand.
 */
#include "tests/support/DisquePlein.h"

#include "tests/support/TempHome.h"

#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace numtest {

DisquePlein::DisquePlein() : m_dossier(makeTempDir("plein")) {
    m_monte = ::geteuid() == 0 && ::mount("tmpfs", m_dossier.c_str(), "tmpfs", 0, "size=64k") == 0;
}

DisquePlein::~DisquePlein() {
    if (m_monte) ::umount2(m_dossier.c_str(), MNT_DETACH);
}

void DisquePlein::remplit() const {
    const int fd =
        ::open((m_dossier + ".remplissage").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string bloc(4096, 'x');
    // Writes full blocks until one fails, then single bytes to take the tail smaller than a block.
    while (::write(fd, bloc.data(), bloc.size()) > 0) {
    }
    while (::write(fd, bloc.data(), 1) > 0) {
    }
    ::close(fd);
}

} // namespace numtest
