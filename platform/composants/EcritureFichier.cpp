/*
 * Writes files on POSIX with French texts for errno values, a write loop and replacement by
 * rename. RemplacementFichier::prepare creates a hidden temporary beside the target, and the
 * caller writes through its descriptor. valide then syncs, closes and renames it over the target
 * and syncs the folder. abandonne, also run by the destructor, closes and removes an unfinished
 * temporary. RemplaceFichier runs that sequence for a buffer or a callback writing by name, and
 * the private-folder checks serve folders only the user may reach.
 */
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
    // Several errno values share a text; 0 means the cause was not captured, and any other
    // unlisted number is shown by value.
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
        // A signal interrupted the write before anything was written, so the same piece is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero-byte write sets no errno, so ENOSPC is set for callers that read errno
            // afterwards, as remplace does.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        // Short writes happen on pipes and nearly full disks; the loop writes the rest.
        ecrit += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// Returns the errno of open or fsync, 0 on success; on a folder, fsync commits the entries renamed
// into it.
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
    // mkostemp's template ends in six characters, so a match is this prefix plus exactly six: for
    // "notes.txt", ".notes.txt." followed by six characters.
    const std::string prefixe = "." + nom + ".";
    // An empty dossier means the target sits in the current folder.
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d) return;
    const time_t limite = ::time(nullptr) - 60;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() != prefixe.size() + 6 || n.compare(0, prefixe.size(), prefixe) != 0) continue;
        struct stat st {};
        const std::string chemin = dossier + n;
        // lstat with S_ISREG means a symbolic link is never followed or removed; only regular
        // files untouched for over a minute go.
        if (::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < limite)
            ::unlink(chemin.c_str());
    }
    ::closedir(d);
}

// The mode the new file gets: that of the regular file it replaces, else what the user's umask gives.
mode_t modeDe(const std::string& chemin) {
    struct stat st {};
    // Only the permission bits are kept; set-id and sticky bits of the old file are dropped.
    if (::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

} // namespace

RemplacementFichier::RemplacementFichier(std::string chemin) : m_chemin(std::move(chemin)) {
    // Splits at the last slash: "/a/b.txt" gives dossier "/a/" and nom "b.txt"; a path without a
    // slash has an empty dossier.
    const size_t p = m_chemin.rfind('/');
    m_dossier = p == std::string::npos ? std::string() : m_chemin.substr(0, p + 1);
    m_nom = p == std::string::npos ? m_chemin : m_chemin.substr(p + 1);
}

RemplacementFichier::~RemplacementFichier() {
    abandonne();
}

bool RemplacementFichier::prepare(std::string& erreur) {
    erreur.clear();
    // A second prepare drops the temporary of the first.
    abandonne();
    // A path ending in a slash leaves nom empty: it names a folder.
    if (m_nom.empty()) {
        erreur = TexteErreurSysteme(EISDIR);
        return false;
    }
    std::string temporaire = m_dossier + "." + m_nom + ".XXXXXX";
    // mkostemp fills the X's in place, so the string then holds the real name; O_CLOEXEC keeps the
    // descriptor out of programs started later.
    m_fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (m_fd < 0) {
        erreur = TexteErreurSysteme(errno);
        return false;
    }
    ::fchmod(m_fd, modeDe(m_chemin));
    // Recorded only on success, so abandonne removes only a file this object made.
    m_temporaire = std::move(temporaire);
    return true;
}

bool RemplacementFichier::valide(std::string& erreur) {
    erreur.clear();
    if (m_fd < 0) {
        erreur = TexteErreurSysteme(EBADF);
        return false;
    }
    // What was written by name reaches the disk through this descriptor: fsync acts on the file.
    int rc = ::fsync(m_fd) == 0 ? 0 : errno;
    // A close error is kept only when fsync succeeded, so the first failure is the one reported.
    if (::close(m_fd) != 0 && rc == 0) rc = errno;
    m_fd = -1;
    // rename replaces the target atomically: readers see the old file or the new one, never a
    // partial write.
    if (rc == 0 && ::rename(m_temporaire.c_str(), m_chemin.c_str()) != 0) rc = errno;
    if (rc != 0) {
        erreur = TexteErreurSysteme(rc);
        // On failure the temporary is removed and the target is left as it was.
        abandonne();
        return false;
    }
    m_temporaire.clear();
    if (!m_dossier.empty()) syncChemin(m_dossier); // the rename itself reaches the disk
    // Sweeping after a success removes the leftovers of earlier killed saves of the same file.
    balaieTemporaires(m_dossier, m_nom);
    return true;
}

void RemplacementFichier::abandonne() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temporaire.empty()) ::unlink(m_temporaire.c_str());
    m_temporaire.clear();
}

namespace {

bool remplace(const std::string& chemin, const std::function<bool(int fd, const std::string&)>& ecrire,
              std::string& erreur) {
    // Refused before prepare, so a folder path never gets a temporary inside it.
    if (chemin.empty() || chemin.back() == '/') {
        erreur = TexteErreurSysteme(EISDIR);
        return false;
    }
    RemplacementFichier r(chemin);
    if (!r.prepare(erreur)) return false;
    // Cleared so that a callback failing without setting errno is reported as EIO, not with a
    // stale number.
    errno = 0;
    // On this early return, r's destructor removes the temporary.
    if (!ecrire(r.descripteur(), r.temporaire())) {
        erreur = TexteErreurSysteme(errno ? errno : EIO);
        return false;
    }
    return r.valide(erreur);
}

} // namespace

bool RemplaceFichier(const std::string& chemin, std::string_view contenu, std::string& erreur) {
    // contenu is a view; the caller's buffer only needs to live through this call.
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
    // HOME wins when it is absolute; otherwise the password database is asked.
    if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
    // A fixed 16 KiB buffer for getpwuid_r; an entry needing more makes the call fail and gives an
    // empty result.
    std::vector<char> tampon(16384);
    struct passwd pw {};
    struct passwd* trouve = nullptr;
    if (::getpwuid_r(::getuid(), &pw, tampon.data(), tampon.size(), &trouve) == 0 && trouve &&
        trouve->pw_dir && *trouve->pw_dir == '/')
        return trouve->pw_dir;
    // An empty string means no home folder is known; dossierExecution then keeps its temporary
    // folder.
    return {};
}

namespace {

bool estPrive(const struct stat& st) {
    // Sets errno for callers that report why: ENOTDIR for anything not a folder, including a
    // symbolic link seen through lstat.
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    // Closed to others means no access at all for group and others, as the folders made here (0700).
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

} // namespace

bool DossierPriveOuAbsent(const std::string& dossier) {
    struct stat st {};
    // Absence is acceptable; any other lstat failure, such as EACCES, is not.
    if (::lstat(dossier.c_str(), &st) != 0) return errno == ENOENT;
    return estPrive(st);
}

bool PrepareDossierPrive(const std::string& dossier) {
    std::string d = dossier;
    // Trailing slashes are dropped but "/" itself stays, so lstat and rfind see the folder's own
    // name.
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    if (d.empty()) {
        errno = ENOENT;
        return false;
    }
    struct stat st {};
    // An existing entry is only judged, never changed: a folder with the wrong owner or rights is
    // refused.
    if (::lstat(d.c_str(), &st) == 0) return estPrive(st);
    if (errno != ENOENT) return false;
    const size_t p = d.rfind('/');
    // p > 0 skips the root: for "/tmp/x" the parent "/tmp" is checked, for "/x" none is.
    if (p != std::string::npos && p > 0) {
        const std::string parent = d.substr(0, p);
        // A missing parent is made private too; an existing one is the user's own business.
        if (::stat(parent.c_str(), &st) != 0 && !PrepareDossierPrive(parent)) return false;
    }
    // EEXIST means the folder appeared between the lstat and now; the check below decides.
    if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Made by us or raced by someone else: either way it must now be ours alone.
    if (::lstat(d.c_str(), &st) != 0) return false;
    return estPrive(st);
}

} // namespace comp
