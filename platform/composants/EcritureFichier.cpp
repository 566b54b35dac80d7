#include "EcritureFichier.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace comp {

std::string TexteErreurSysteme(int numero) {
    switch (numero) {
    case ENOSPC:
        return "plus de place sur le disque";
    case EDQUOT:
        return "quota du disque dépassé";
    case EACCES:
    case EPERM:
        return "permission refusée";
    case ENOENT:
        return "fichier ou dossier introuvable";
    case ENOTDIR:
        return "un élément du chemin n'est pas un dossier";
    case EISDIR:
        return "c'est un dossier";
    case EROFS:
        return "disque en lecture seule";
    case EEXIST:
        return "le fichier existe déjà";
    case ENOTEMPTY:
        return "le dossier n'est pas vide";
    case ENAMETOOLONG:
        return "nom de fichier trop long";
    case ELOOP:
        return "trop de liens symboliques";
    case EFBIG:
        return "fichier trop gros";
    case EIO:
        return "erreur d'entrée-sortie";
    case ENOMEM:
        return "mémoire insuffisante";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers ouverts";
    case EBUSY:
        return "ressource occupée";
    case ETXTBSY:
        return "fichier en cours d'utilisation";
    case EXDEV:
        return "déplacement entre deux disques impossible";
    case ENXIO:
    case ENODEV:
        return "périphérique absent";
    case EINVAL:
        return "argument invalide";
    case EPIPE:
        return "la sortie a été fermée";
    case EAGAIN:
        return "ressource momentanément indisponible";
    case EINTR:
        return "opération interrompue";
    case EBADF:
        return "descripteur de fichier invalide";
    case 0:
        return "erreur inconnue";
    default:
        return "erreur système " + std::to_string(numero);
    }
}

bool EcritTout(int fd, std::string_view contenu) {
    std::size_t ecrit = 0;
    while (ecrit < contenu.size()) {
        const ssize_t n = ::write(fd, contenu.data() + ecrit, contenu.size() - ecrit);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        ecrit += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

int syncChemin(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Temporary files of chemin left by a save that was killed before its rename: ".name.XXXXXX", as
// mkostemp makes them, untouched for a minute (a save under way takes milliseconds).
void balaieTemporaires(const std::string& dossier, const std::string& nom) {
    const std::string prefixe = "." + nom + ".";
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d) return;
    const time_t limite = ::time(nullptr) - 60;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() != prefixe.size() + 6 || n.compare(0, prefixe.size(), prefixe) != 0) continue;
        struct stat st {};
        const std::string chemin = dossier + n;
        if (::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < limite)
            ::unlink(chemin.c_str());
    }
    ::closedir(d);
}

// The mode the new file gets: that of the regular file it replaces, else what the user's umask gives.
mode_t modeDe(const std::string& chemin) {
    struct stat st {};
    if (::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

bool remplace(const std::string& chemin, const std::function<bool(int fd, const std::string&)>& ecrire,
              std::string& erreur) {
    erreur.clear();
    if (chemin.empty() || chemin.back() == '/') {
        erreur = TexteErreurSysteme(EISDIR);
        return false;
    }
    const size_t p = chemin.rfind('/');
    const std::string dossier = p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
    const std::string nom = p == std::string::npos ? chemin : chemin.substr(p + 1);
    std::string temporaire = dossier + "." + nom + ".XXXXXX";
    const int fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (fd < 0) {
        erreur = TexteErreurSysteme(errno);
        return false;
    }
    ::fchmod(fd, modeDe(chemin));
    errno = 0;
    int rc = ecrire(fd, temporaire) ? 0 : (errno ? errno : EIO);
    if (rc == 0 && ::fsync(fd) != 0) rc = errno;
    if (::close(fd) != 0 && rc == 0) rc = errno;
    if (rc == 0 && ::rename(temporaire.c_str(), chemin.c_str()) != 0) rc = errno;
    if (rc != 0) {
        erreur = TexteErreurSysteme(rc);
        ::unlink(temporaire.c_str());
        return false;
    }
    if (!dossier.empty()) syncChemin(dossier); // the rename itself reaches the disk
    balaieTemporaires(dossier, nom);
    return true;
}

} // namespace

bool RemplaceFichier(const std::string& chemin, std::string_view contenu, std::string& erreur) {
    return remplace(
        chemin, [contenu](int fd, const std::string&) { return EcritTout(fd, contenu); }, erreur);
}

bool RemplaceFichier(const std::string& chemin, const std::function<bool(const std::string&)>& ecrire,
                     std::string& erreur) {
    // What the callback wrote by name reaches the disk through the descriptor's fsync.
    return remplace(
        chemin, [&ecrire](int, const std::string& temporaire) { return ecrire(temporaire); }, erreur);
}

std::string DossierPersonnel() {
    if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
    std::vector<char> tampon(16384);
    struct passwd pw {};
    struct passwd* trouve = nullptr;
    if (::getpwuid_r(::getuid(), &pw, tampon.data(), tampon.size(), &trouve) == 0 && trouve &&
        trouve->pw_dir && *trouve->pw_dir == '/')
        return trouve->pw_dir;
    return {};
}

namespace {

bool estPrive(const struct stat& st) {
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

bool DossierPriveOuAbsent(const std::string& dossier) {
    struct stat st {};
    if (::lstat(dossier.c_str(), &st) != 0) return errno == ENOENT;
    return estPrive(st);
}

bool PrepareDossierPrive(const std::string& dossier) {
    std::string d = dossier;
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    if (d.empty()) {
        errno = ENOENT;
        return false;
    }
    struct stat st {};
    if (::lstat(d.c_str(), &st) == 0) return estPrive(st);
    if (errno != ENOENT) return false;
    const size_t p = d.rfind('/');
    if (p != std::string::npos && p > 0) {
        const std::string parent = d.substr(0, p);
        // A missing parent is made private too; an existing one is the user's own business.
        if (::stat(parent.c_str(), &st) != 0 && !PrepareDossierPrive(parent)) return false;
    }
    if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Made by us or raced by someone else: either way it must now be ours alone.
    if (::lstat(d.c_str(), &st) != 0) return false;
    return estPrive(st);
}

} // namespace comp
