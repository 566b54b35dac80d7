/*
 * Keeps a register file of the word-processor copies the program wrote, one "size time path" line
 * each, so that choisit can tell a copy left untouched from a file the user changed or made.
 * choisit picks the path; ecrit writes the file, then rewrites the whole register with the copy's
 * fingerprint.
 */
#include "files/ExportTexte.h"

#include "files/Bibliotheque.h"
#include "files/Chemins.h"
#include "platform/composants/LectureFichier.h"

#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace num {
namespace {

// Past this many copies the oldest are forgotten: a forgotten copy is only ever kept, never lost.
constexpr std::size_t MaxCopies = 1000;

struct Ligne {
    long long taille = -1;
    long long modification = 0;
    std::string chemin;
};

std::vector<Ligne> litRegistre(const std::string& registre) {
    std::vector<Ligne> lignes;
    std::string texte;
    if (comp::LitFichierRegulier(registre, texte, 1u << 20) != comp::Lecture::Lue) return lignes;
    std::istringstream in(texte);
    std::string l;
    while (std::getline(in, l)) {
        std::istringstream champs(l);
        Ligne e;
        // Lines whose two numbers do not parse are dropped; get() then eats the one separating
        // space, so the path keeps any spaces of its own.
        if (!(champs >> e.taille >> e.modification)) continue;
        champs.get();
        std::getline(champs, e.chemin);
        if (!e.chemin.empty() && e.chemin.front() == '/') lignes.push_back(std::move(e));
    }
    return lignes;
}

} // namespace

bool ExportsTexte::enregistre(const std::string& chemin, long long& taille, long long& modification) const {
    bool trouve = false;
    // There is no early return, so when a path appears twice, the last line counts.
    for (const Ligne& e : litRegistre(m_registre))
        if (e.chemin == chemin) {
            taille = e.taille;
            modification = e.modification;
            trouve = true;
        }
    return trouve;
}

CopieTexte ExportsTexte::choisit(const std::string& dossier, const std::string& nom) const {
    const std::string base = AvecBarre(dossier);
    const std::size_t point = nom.rfind('.');
    const std::string racine = point == std::string::npos ? nom : nom.substr(0, point);
    const std::string extension = point == std::string::npos ? std::string() : nom.substr(point);
    CopieTexte copie;
    for (int n = 1;; ++n) {
        // n = 1 is the usual name; after that the number goes before the extension: "MartinJ.Rtf"
        // gives "MartinJ-2.Rtf", then "MartinJ-3.Rtf".
        const std::string chemin = base + (n == 1 ? nom : racine + "-" + std::to_string(n) + extension);
        struct stat st {};
        // lstat does not follow links, so a symbolic link by that name counts as taken, and never
        // as ours, since it is not a regular file.
        const bool libre = ::lstat(chemin.c_str(), &st) != 0;
        long long taille = 0, modification = 0;
        // Our own last copy, untouched since, may be replaced; anything else by that name is the user's.
        const bool notre = !libre && S_ISREG(st.st_mode) && enregistre(chemin, taille, modification) &&
                           taille == EmpreinteDe(chemin).taille &&
                           modification == EmpreinteDe(chemin).modification;
        if (libre || notre || n > 9999) {
            copie.chemin = chemin;
            copie.autreNom = n > 1;
            if (copie.autreNom) copie.nomPris = base + nom;
            return copie;
        }
    }
}

bool ExportsTexte::ecrit(const CopieTexte& copie, const std::string& contenu, std::string& erreur) const {
    if (!RemplaceFichier(copie.chemin, contenu, erreur)) return false;
    // The fingerprint is taken after the write, so it matches the file as it now stands.
    const EmpreinteFichier e = EmpreinteDe(copie.chemin);
    std::vector<Ligne> lignes = litRegistre(m_registre);
    std::erase_if(lignes, [&](const Ligne& l) { return l.chemin == copie.chemin; });
    lignes.push_back({e.taille, e.modification, copie.chemin});
    // New lines are appended, so the oldest are the first dropped.
    if (lignes.size() > MaxCopies) lignes.erase(lignes.begin(), lignes.end() - MaxCopies);
    std::string texte;
    // A path holding a line end would split its line, so it stays out of the register and its copy
    // is not recognised later.
    for (const Ligne& l : lignes)
        if (l.chemin.find('\n') == std::string::npos)
            texte += std::to_string(l.taille) + " " + std::to_string(l.modification) + " " + l.chemin + "\n";
    // The copy is written: a register that cannot be kept only costs a "-2" name next time.
    std::string ignore;
    RemplaceFichier(m_registre, texte, ignore);
    return true;
}

} // namespace num
