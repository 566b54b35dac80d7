/*
 * Keeps a small registry as an INI-style text file: "[key path]" lines start keys and "name=value"
 * lines below hold values, with "@" for the default empty name. Each read parses the whole file
 * through charger, and each change goes through modifier, which checks the folder, takes the lock,
 * reloads, applies a lambda and rewrites the whole file with RemplaceFichier. Key paths are
 * normalised first, and HKEY_CLASSES_ROOT is mapped under HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
 * Keys and names compare without regard to ASCII case. With no file name the sections live in
 * m_memoire for the session.
 */
#include "Registre.h"

#include "EcritureFichier.h"
#include "LectureFichier.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace comp {

namespace {

char minuscule(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool egal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscule(a[i]) != minuscule(b[i])) return false;
    return true;
}

// True when cle is parent itself or lies under it.
bool sousArbre(std::string_view cle, std::string_view parent) {
    // Compares the prefix without case, then requires a separator after it:
    // "HKEY_LOCAL_MACHINE\SOFTWARE" lies under "HKEY_LOCAL_MACHINE", but "HKEY_LOCAL_MACHINEX"
    // does not.
    if (cle.size() < parent.size() || !egal(cle.substr(0, parent.size()), parent)) return false;
    return cle.size() == parent.size() || cle[parent.size()] == '\\';
}

// Escapes backslash, CR and LF so each pair stays on one line. Names also escape '=', so the first
// unescaped '=' splits the line, and a leading '@', '[', ';' or '#', so a name is never read back
// as the default name, a section or a comment.
std::string echapper(std::string_view s, bool nom) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\')
            r += "\\\\";
        else if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (nom && c == '=')
            r += "\\=";
        else if (nom && i == 0 && (c == '@' || c == '[' || c == ';' || c == '#'))
            r += '\\', r += c;
        else
            r += c;
    }
    return r;
}

// Reverses echapper: "\r" and "\n" become CR and LF, any other escaped char stands for itself, and
// a lone trailing backslash is kept.
std::string desechapper(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            r += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

// Only the two stored roots hold keys; the classes root is already mapped by normaliser.
bool sousRacine(std::string_view c) {
    return sousArbre(c, "HKEY_LOCAL_MACHINE") || sousArbre(c, "HKEY_CURRENT_USER");
}

// A key path must fit on its section line.
bool cleValide(std::string_view c) {
    return sousRacine(c) && c.find_first_of("\r\n") == std::string_view::npos;
}

// Advisory lock held while a change is read, made and written.
class Verrou {
public:
    // Opens or creates fichier plus ".lock" with mode 0600, and flock blocks until other holders
    // of the exclusive lock release it; when open fails the object holds nothing and the change
    // proceeds without it.
    explicit Verrou(const std::string& fichier) {
        m_fd = ::open((fichier + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    // Closing the descriptor releases the flock.
    ~Verrou() {
        if (m_fd >= 0) ::close(m_fd);
    }

private:
    int m_fd = -1;
};

} // namespace

// An empty file name selects the in-memory store, and a warning is written to stderr.
Registre::Registre(std::string fichier) : m_fichier(std::move(fichier)) {
    if (m_fichier.empty())
        std::fputs("Registre : aucun dossier personnel sûr, le registre est gardé en mémoire pour cette "
                   "session\n",
                   stderr);
}

// Returns "" (the in-memory store) when there is no base folder, or when the numerologie folder
// exists but is not private; XDG_CONFIG_HOME counts only when it is absolute.
std::string Registre::fichierUtilisateur() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const std::string home = DossierPersonnel(); !home.empty()) {
        base = home + "/.config";
    } else {
        return {};
    }
    // A folder another user made first could hold a registry naming programs of theirs.
    if (!DossierPriveOuAbsent(base + "/numerologie")) return {};
    return base + "/numerologie/registre.ini";
}

// Drops empty parts, so "\A\\B\" becomes "A\B"; the root match ignores case, so
// "hkey_classes_root\CLSID" becomes "HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID".
std::string Registre::normaliser(std::string_view cle) {
    std::string r;
    std::size_t i = 0;
    while (i < cle.size()) {
        const std::size_t fin = std::min(cle.find('\\', i), cle.size());
        if (fin > i) {
            if (!r.empty()) r += '\\';
            r.append(cle.substr(i, fin - i));
        }
        i = fin + 1;
    }
    constexpr std::string_view Racine = "HKEY_CLASSES_ROOT";
    if (sousArbre(r, Racine)) r = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes" + r.substr(Racine.size());
    return r;
}

// Walks the path one prefix at a time, copies the spelling of the first stored section under each
// prefix, and stops at the first prefix no section holds. With "HKEY_LOCAL_MACHINE\Software\X"
// stored, "hkey_local_machine\SOFTWARE\y" becomes "HKEY_LOCAL_MACHINE\Software\y".
std::string Registre::casseEnregistree(std::string_view cle) const {
    std::string c = normaliser(cle);
    const std::vector<Section> sections = charger();
    for (std::size_t fin = 0; fin < c.size();) {
        fin = std::min(c.find('\\', fin + 1), c.size());
        const Section* trouvee = nullptr;
        for (const Section& s : sections) {
            if (sousArbre(s.cle, std::string_view(c).substr(0, fin))) {
                trouvee = &s;
                break;
            }
        }
        if (!trouvee) break;
        // The first section holding this key decides its case, as when the key was first written.
        c.replace(0, fin, trouvee->cle, 0, fin);
    }
    return c;
}

// Parses the file afresh on each call; an absent or unreadable file yields no sections, with the
// reason in *lecture. Trailing CRs are stripped, and blank, ';' and '#' lines are skipped.
std::vector<Registre::Section> Registre::charger(Lecture* lecture) const {
    if (m_fichier.empty()) {
        if (lecture) *lecture = Lecture::Lue;
        return m_memoire;
    }
    std::vector<Section> sections;
    std::string texte;
    const Lecture l = LitFichierRegulier(m_fichier, texte);
    if (lecture) *lecture = l;
    if (l != Lecture::Lue) return sections;
    std::istringstream f(texte);
    std::string ligne;
    Section* courante = nullptr;
    while (std::getline(f, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (ligne.empty() || ligne[0] == ';' || ligne[0] == '#') continue;
        if (ligne[0] == '[') {
            // rfind takes the last ']'; "[]" or a missing ']' leaves courante null, so the value
            // lines after it are dropped until the next valid section.
            const std::size_t fin = ligne.rfind(']');
            courante = nullptr;
            if (fin == std::string::npos || fin == 1) continue;
            const std::string cle = normaliser(ligne.substr(1, fin - 1));
            // A key no call could name (a stray CR inside it) is skipped like any line not understood.
            if (!cleValide(cle)) continue;
            // Sections repeated in any case merge into the first one, and a later value with the
            // same name overwrites the earlier one.
            for (Section& s : sections)
                if (egal(s.cle, cle)) courante = &s;
            if (!courante) courante = &sections.emplace_back(Section{cle, {}});
            continue;
        }
        if (!courante) continue;
        std::size_t egalite = std::string::npos;
        // Skips escaped chars, so an escaped '=' stays in the name: "a\=b=c" gives name "a=b" and
        // value "c".
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            if (ligne[i] == '\\')
                ++i;
            else if (ligne[i] == '=') {
                egalite = i;
                break;
            }
        }
        if (egalite == std::string::npos) continue;
        const std::string_view brut = std::string_view(ligne).substr(0, egalite);
        // Only an unescaped "@" is the default name; "\@" reads back as a name "@".
        const std::string nom = brut == "@" ? std::string() : desechapper(brut);
        const std::string valeur = desechapper(std::string_view(ligne).substr(egalite + 1));
        bool remplace = false;
        for (auto& [n, v] : courante->valeurs)
            if (egal(n, nom)) v = valeur, remplace = true;
        if (!remplace) courante->valeurs.emplace_back(nom, valeur);
    }
    return sections;
}

// Writes a header comment, then every section in order. In memory mode it only replaces m_memoire;
// otherwise the text from RemplaceFichier is dropped and only the bool is returned.
bool Registre::enregistrer(const std::vector<Section>& sections) const {
    std::ostringstream texte;
    texte << "; Registre de la suite Numérologie\n";
    for (const Section& s : sections) {
        texte << '[' << s.cle << "]\n";
        for (const auto& [nom, valeur] : s.valeurs)
            texte << (nom.empty() ? std::string("@") : echapper(nom, true)) << '=' << echapper(valeur, false)
                  << '\n';
    }
    if (m_fichier.empty()) {
        m_memoire = sections;
        return true;
    }
    std::string erreur;
    return RemplaceFichier(m_fichier, texte.str(), erreur);
}

// changement reports whether it changed anything; false means nothing to write, and modifier
// returns true.
template <class F> bool Registre::modifier(F&& changement) {
    if (m_fichier.empty()) {
        std::vector<Section> sections = m_memoire;
        return !changement(sections) || enregistrer(sections);
    }
    const std::size_t barre = m_fichier.rfind('/');
    // The folder is made or checked private before the lock file is created in it; a path with no
    // slash, or one directly under the root, skips this.
    if (barre != std::string::npos && barre > 0 && !PrepareDossierPrive(m_fichier.substr(0, barre)))
        return false;
    // The lock covers the reload, the change and the rewrite, so two processes using it cannot
    // both start from the old file and lose each other's change.
    Verrou verrou(m_fichier);
    Lecture lecture = Lecture::Absent;
    std::vector<Section> sections = charger(&lecture);
    // A store that is there but cannot be read is never replaced by one holding only this change.
    if (lecture != Lecture::Lue && lecture != Lecture::Absent) return false;
    if (!changement(sections)) return true; // nothing to change
    return enregistrer(sections);
}

// True when the key or any key under it is stored, so a key implied by a deeper section exists.
bool Registre::cleExiste(std::string_view cle) const {
    const std::string c = normaliser(cle);
    if (!cleValide(c)) return false;
    for (const Section& s : charger())
        if (sousArbre(s.cle, c)) return true;
    return false;
}

// An existing key makes the lambda return false, so nothing is written and the call succeeds.
bool Registre::creerCle(std::string_view cle) {
    const std::string c = normaliser(cle);
    if (!cleValide(c)) return false;
    return modifier([&](std::vector<Section>& sections) {
        for (const Section& s : sections)
            if (egal(s.cle, c)) return false;
        sections.push_back(Section{c, {}});
        return true;
    });
}

// Removes the key with its whole subtree; a missing key writes nothing and still returns true.
bool Registre::supprimerCle(std::string_view cle) {
    const std::string c = normaliser(cle);
    if (!cleValide(c)) return false;
    return modifier([&](std::vector<Section>& sections) {
        const auto avant = sections.size();
        std::erase_if(sections, [&](const Section& s) { return sousArbre(s.cle, c); });
        return sections.size() != avant;
    });
}

// nom "" asks for the default value; the first section equal to the key without case is searched.
std::optional<std::string> Registre::lireValeur(std::string_view cle, std::string_view nom) const {
    const std::string c = normaliser(cle);
    for (const Section& s : charger()) {
        if (!egal(s.cle, c)) continue;
        for (const auto& [n, v] : s.valeurs)
            if (egal(n, nom)) return v;
    }
    return std::nullopt;
}

// Writing an equal value returns false from the lambda, so the file is not rewritten; a missing
// key is appended as a new section at the end.
bool Registre::ecrireValeur(std::string_view cle, std::string_view nom, std::string_view valeur) {
    const std::string c = normaliser(cle);
    if (!cleValide(c)) return false;
    return modifier([&](std::vector<Section>& sections) {
        Section* cible = nullptr;
        for (Section& s : sections)
            if (egal(s.cle, c)) cible = &s;
        if (!cible) cible = &sections.emplace_back(Section{c, {}});
        for (auto& [n, v] : cible->valeurs) {
            if (egal(n, nom)) {
                if (v == valeur) return false;
                v = valeur;
                return true;
            }
        }
        cible->valeurs.emplace_back(std::string(nom), std::string(valeur));
        return true;
    });
}

// Stops at the first section equal to the key; charger has merged duplicates into one.
bool Registre::supprimerValeur(std::string_view cle, std::string_view nom) {
    const std::string c = normaliser(cle);
    return modifier([&](std::vector<Section>& sections) {
        for (Section& s : sections) {
            if (!egal(s.cle, c)) continue;
            const auto avant = s.valeurs.size();
            std::erase_if(s.valeurs, [&](const auto& p) { return egal(p.first, nom); });
            return s.valeurs.size() != avant;
        }
        return false;
    });
}

// Lists direct children, including ones implied only by deeper sections, with duplicates that
// differ in case removed: with "A\B\C" and "A\b" stored, sousCles("A") gives "B" once.
std::vector<std::string> Registre::sousCles(std::string_view cle) const {
    const std::string c = normaliser(cle);
    std::vector<std::string> noms;
    for (const Section& s : charger()) {
        if (s.cle.size() <= c.size() + 1 || !sousArbre(s.cle, c)) continue;
        std::string nom = s.cle.substr(c.size() + 1);
        nom = nom.substr(0, nom.find('\\'));
        bool deja = false;
        for (const std::string& n : noms)
            deja = deja || egal(n, nom);
        if (!deja) noms.push_back(nom);
    }
    return noms;
}

} // namespace comp
