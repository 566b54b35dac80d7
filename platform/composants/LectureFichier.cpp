/*
 * Reads a file into a string only after fstat on the opened descriptor shows a regular file,
 * sorting every outcome into Absent, PasRegulier, Illisible or Lue.
 */
#include "LectureFichier.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comp {

Lecture LitFichierRegulier(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    contenu.clear();
    // An empty path is reported as absent without calling open.
    if (chemin.empty()) return Lecture::Absent;
    // O_NONBLOCK makes open return at once on a FIFO with no writer; O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Lecture::Absent;
        // Any other error, such as EACCES, is Illisible.
        return errno == ENXIO ? Lecture::PasRegulier : Lecture::Illisible; // ENXIO: a socket
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Lecture::PasRegulier;
    }
    // A regular file never blocks, but some file systems dislike O_NONBLOCK on reads.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char tampon[65536];
    Lecture resultat = Lecture::Lue;
    // Stops at maximum and still returns Lue: a maximum of 10 on a 100-byte file yields its first
    // 10 bytes.
    while (contenu.size() < maximum) {
        const std::size_t voulu = std::min(sizeof tampon, maximum - contenu.size());
        const ssize_t n = ::read(fd, tampon, voulu);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            resultat = Lecture::Illisible;
            // A read error drops what was read, so a caller never gets half a file.
            contenu.clear();
            break;
        }
        if (n == 0) break;
        contenu.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return resultat;
}

} // namespace comp
