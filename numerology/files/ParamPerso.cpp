#include "files/ParamPerso.h"

#include "calc/Cp1252.h"
#include "files/Chemins.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "files/Texte.h"
#include "platform/composants/LectureFichier.h"

#include <cerrno>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace num {
namespace {

constexpr int32_t GrisFonce = 0x808080;  // 16-colour palette entry 8
constexpr int32_t Noir = 0x000000;       // entry 0
constexpr int32_t RougeClair = 0x0000FF; // entry 12 (red in the low byte)
constexpr int32_t BleuClair = 0xFF0000;  // entry 9

// Text lines are cp1252 when they can be. A line is read as UTF-8 whenever its bytes are valid UTF-8, so
// a text whose cp1252 bytes happen to be valid UTF-8 ("Ã©" is C3 A9, read back as "é"), or that cp1252
// cannot hold, is written in UTF-8: either way it reads back as it was.
std::string ligneFichier(const std::string& s) {
    const std::string ansi = utf8VersCp1252(s);
    const bool ansiRelu = cp1252VersUtf8(ansi) == s && (ansi == s || !EstUtf8(ansi));
    return (ansiRelu ? ansi : s) + "\r\n";
}

std::string depuisFichier(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return EstUtf8(s) ? s : cp1252VersUtf8(s);
}

std::vector<std::string> litLignes(const std::string& chemin) {
    std::vector<std::string> lignes;
    std::string texte;
    if (comp::LitFichierRegulier(chemin, texte, 1 << 20) != comp::Lecture::Lue) return lignes;
    std::istringstream f(texte);
    std::string l;
    while (lignes.size() < 64 && std::getline(f, l))
        lignes.push_back(depuisFichier(l));
    return lignes;
}

void litCouleur(const std::string& ligne, int32_t& couleur) {
    const double v = ValeurNumerique(ligne);
    if (v >= 0 && v <= 0xFFFFFF) couleur = static_cast<int32_t>(v);
}

// A name holding a line end would shift every later setting by a line: the file keeps its previous
// value for that entry instead.
std::string ligneOuAncienne(const std::string& valeur, const std::vector<std::string>& anciennes, size_t i) {
    if (valeur.find_first_of("\r\n") == std::string::npos) return ligneFichier(valeur);
    return ligneFichier(i < anciennes.size() ? anciennes[i] : std::string());
}

void ecrit(EtatAppli& etat) {
    const std::string perso = DossierEcriture(etat) + "Perso1.Dat";
    const std::vector<std::string> avant = litLignes(perso);
    std::string t;
    t += ligneOuAncienne(etat.DossierTheme, avant, 0);
    t += ligneOuAncienne(etat.FichierTheme, avant, 1);
    t += ligneOuAncienne(etat.Police, avant, 2);
    for (int32_t c : etat.Couleur)
        t += ligneFichier(NombreImprime(c));
    t += ligneOuAncienne(etat.DossierTheme2, avant, 7);
    t += ligneOuAncienne(etat.FichierTheme2, avant, 8);
    t += ligneFichier(NombreImprime(etat.LeconCourante));
    t += ligneFichier(NombreImprime(etat.EtudeCourte));
    std::string erreur;
    RemplaceFichier(perso, t, erreur);
    const std::string sauvegarde = DossierEcriture(etat) + "Sauvegarde.Dat";
    RemplaceFichier(sauvegarde, ligneOuAncienne(etat.DossierDisquette, litLignes(sauvegarde), 0), erreur);
    RemplaceFichier(DossierEcriture(etat) + "Dernier.Num", EncodeTheme(etat.ThemeCourant), erreur);
}

void lit(EtatAppli& etat) {
    const std::string chemin = DossierEcriture(etat) + "Perso1.Dat";
    if (FichierExiste(chemin)) {
        etat.Couleur[0] = GrisFonce;
        etat.Couleur[1] = Noir;
        etat.Couleur[2] = RougeClair;
        etat.EtudeCourte = 0;
        const std::vector<std::string> l = litLignes(chemin);
        const size_t n = l.size();
        if (n > 0) etat.DossierTheme = l[0];
        if (n > 1) etat.FichierTheme = l[1];
        if (n > 2) etat.Police = Trim(l[2]).empty() ? "Courier" : l[2];
        for (size_t k = 0; k < 4; ++k)
            if (n > 3 + k) litCouleur(l[3 + k], etat.Couleur[k]);
        if (n > 7) etat.DossierTheme2 = l[7];
        if (n > 8) etat.FichierTheme2 = l[8];
        if (n > 9) {
            const double lecon = ValeurNumerique(l[9]);
            if (lecon >= 1 && lecon <= 17) etat.LeconCourante = ArrondiEntier16(lecon);
        }
        if (n > 10) etat.EtudeCourte = ArrondiEntier16(ValeurNumerique(l[10]));
    }
    if (etat.Couleur[3] == 0) {
        etat.Couleur[2] = RougeClair;
        etat.Couleur[3] = BleuClair;
    }
    // A folder that cannot even be looked at (unreadable parent, medium gone bad) falls back to the
    // charts folder; one that simply no longer exists is kept and dealt with when saving.
    struct stat st {};
    if (!etat.DossierTheme.empty() && ::stat(etat.DossierTheme.c_str(), &st) != 0 && errno != ENOENT &&
        errno != ENOTDIR)
        etat.DossierTheme = DossierThemesDefaut(etat);

    const std::vector<std::string> s = litLignes(DossierEcriture(etat) + "Sauvegarde.Dat");
    if (!s.empty()) etat.DossierDisquette = s[0];
}

} // namespace

void ParamPerso(EtatAppli& etat, int16_t ecrire) {
    if (ecrire != 0) {
        ecrit(etat);
    } else {
        etat.DossierTheme = DossierThemesDefaut(etat);
        lit(etat);
    }
}

} // namespace num
