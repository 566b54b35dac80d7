#include "files/Sauvegarde.h"

#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "platform/Dialogues.h"
#include "platform/composants/LectureFichier.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Charts are 374 bytes; anything far larger by that name is not copied whole into memory.
constexpr std::size_t LimiteCopie = 64u << 20;

namespace num {
namespace {

bool finitParNum(const std::string& nom) {
    if (nom.size() < 4) return false;
    std::string fin = nom.substr(nom.size() - 4);
    std::transform(fin.begin(), fin.end(), fin.begin(), [](unsigned char c) { return std::tolower(c); });
    return fin == ".num";
}

} // namespace

std::vector<std::string> ListeFichiersNum(const std::string& dossier) {
    std::vector<std::string> noms;
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec2;
        const std::string nom = it->path().filename().string();
        if (finitParNum(nom) && it->is_regular_file(ec2)) noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::string DossierDisquetteAutomatique(const std::string& media, const std::string& utilisateur,
                                        const std::string& home) {
    if (!utilisateur.empty()) {
        std::vector<std::string> supports;
        std::error_code ec;
        const std::string racine = AvecBarre(media) + utilisateur;
        for (fs::directory_iterator it(racine, ec), fin; !ec && it != fin; it.increment(ec)) {
            std::error_code ec2;
            if (it->is_directory(ec2)) supports.push_back(it->path().string());
        }
        if (supports.size() == 1) return AvecBarre(supports[0]);
    }
    return AvecBarre(home) + "Sauvegarde Numérologie/";
}

std::string DossierDisquette(const EtatAppli& etat) {
    if (!etat.DossierDisquette.empty()) return AvecBarre(etat.DossierDisquette);
    const char* u = std::getenv("USER");
    return DossierDisquetteAutomatique("/media/", u ? u : "", comp::DossierPersonnel());
}

bool CopieFichiersNum(const EtatAppli& etat, plat::Dialogues& dialogues, const std::string& titre,
                      const std::string& libelle, const std::function<void(bool)>& sablier) {
    auto pointeur = [&sablier](bool occupe) {
        if (sablier) sablier(occupe);
    };
    const std::string lecteur = "A:\\";
    const std::string disquette = DossierDisquette(etat);
    const bool sauvegarde = etat.OperationCopie == OperationSauvegarde;
    const std::string message =
        sauvegarde ? "Insérer une disquette formatée dans le lecteur de disquettes " + lecteur
                   : "Insérer la disquette contenant les fichiers à restaurer dans le lecteur " + lecteur;
    // The charts live where the program writes its files.
    const std::string source = sauvegarde ? DossierEcriture(etat) : disquette;
    const std::string cible = sauvegarde ? disquette : DossierEcriture(etat);
    if (dialogues.message(message, plat::BtnOkAnnuler, titre) != plat::RepOk) return false;

    // Our own fall-back folder is made on first use; a medium that is absent is reported by the copy.
    if (sauvegarde && etat.DossierDisquette.empty() && !DossierExiste(cible))
        comp::PrepareDossierPrive(cible);

    bool echec = false;
    bool arret = false;
    // A medium that is not there is reported like a failed copy: OK looks again, Cancel stops.
    while (!DossierExiste(source)) {
        const int r =
            dialogues.message(TexteErreurSysteme(ENOENT), plat::BtnOkAnnuler | plat::IconeExclamation,
                              libelle + " : " + source);
        if (r != plat::RepOk) return false;
    }
    pointeur(true);
    const std::vector<std::string> noms = ListeFichiersNum(source);
    for (size_t i = 0; i < noms.size() && !arret;) {
        const std::string& nom = noms[i];
        pointeur(true);
        echec = false;
        std::string erreur;
        // Read whole first: a source that is no longer a regular file is never opened for its content.
        std::string contenu;
        comp::Lecture lu = comp::LitFichierRegulier(source + nom, contenu, LimiteCopie + 1);
        int raison = lu == comp::Lecture::Absent        ? ENOENT
                     : lu == comp::Lecture::PasRegulier ? EINVAL
                                                        : EACCES;
        if (lu == comp::Lecture::Lue && contenu.size() > LimiteCopie)
            lu = comp::Lecture::Illisible, raison = EFBIG;
        if (lu != comp::Lecture::Lue) erreur = TexteErreurSysteme(raison);
        const bool copie = lu == comp::Lecture::Lue && RemplaceFichier(cible + nom, contenu, erreur);
        if (!copie) {
            echec = true;
            pointeur(false);
            const int r =
                dialogues.message(erreur, plat::BtnOkAnnuler | plat::IconeExclamation, libelle + " : " + nom);
            if (r != plat::RepOk) arret = true;
        }
        if (!echec) ++i;
    }
    pointeur(false);
    if (!echec && !arret) dialogues.message("fichiers copiés", plat::BtnOk, "");
    return !echec && !arret;
}

} // namespace num
