#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace comp {

// The French text of a system error number ("plus de place sur le disque", "permission refusée"...),
// for every message that carries one.
std::string TexteErreurSysteme(int numero);

// The one writer of every file the suite produces. Replaces chemin as a whole or not at all: the content
// goes to a temporary file of the same folder, every write, the flush to disk and the close are checked,
// then the temporary file is renamed over chemin. Whatever stood at chemin (a file, a FIFO, a symbolic
// link, a device) is replaced by the rename and never opened. On failure chemin is untouched, the
// temporary file is removed and erreur holds the reason in French. A save killed before its rename leaves
// the old file whole and a hidden temporary beside it, which a later save of the same file removes.
bool RemplaceFichier(const std::string& chemin, std::string_view contenu, std::string& erreur);

// The same for content too large to hold or made by a library that writes to a path: ecrire() fills the
// temporary file it is given and returns false (errno set) on failure.
bool RemplaceFichier(const std::string& chemin,
                     const std::function<bool(const std::string& temporaire)>& ecrire, std::string& erreur);

// The same for a file a library writes by name over a long time (a print job sent to a PDF file):
// prepare() makes the temporary file beside chemin, the library writes to temporaire(), valide() checks
// the flush and the close and puts it in place. A replacement never validated (the job cancelled, the
// object destroyed) removes its temporary file and leaves chemin untouched.
class RemplacementFichier {
public:
    explicit RemplacementFichier(std::string chemin);
    ~RemplacementFichier();
    RemplacementFichier(const RemplacementFichier&) = delete;
    RemplacementFichier& operator=(const RemplacementFichier&) = delete;

    bool prepare(std::string& erreur);
    const std::string& chemin() const { return m_chemin; }
    const std::string& temporaire() const { return m_temporaire; }
    int descripteur() const { return m_fd; }
    bool valide(std::string& erreur);
    void abandonne();

private:
    std::string m_chemin, m_dossier, m_nom, m_temporaire;
    int m_fd = -1;
};

// Writes all of contenu to an open descriptor (standard output for "-o -"); false with errno set.
bool EcritTout(int fd, std::string_view contenu);

// The user's home folder: $HOME, else the password database's entry; "" when there is neither.
std::string DossierPersonnel();

// A folder the suite keeps to itself. A missing one is made, with its missing parents, mode 0700. An
// existing one is accepted only when it is a real folder (not a link) owned by the user and closed to
// everyone else (0700): a folder someone else made first could hold files planted for us, and one others
// can read shows what it holds. False (errno set) otherwise.
bool PrepareDossierPrive(const std::string& dossier);

// True when dossier is absent (it will be made private) or already a private folder of the user.
bool DossierPriveOuAbsent(const std::string& dossier);

} // namespace comp
