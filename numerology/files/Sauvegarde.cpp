/*
 * Finds, builds and performs backups and restores of the program's charts and settings between the
 * home and a backup folder. SourcesSauvegarde::De gathers the folders to back up,
 * ContenuSauvegarde turns them into source paths paired with paths relative to the backup folder,
 * and CopieFichiersNum picks the backup folder, builds its copy list and copies file by file,
 * talking to the user through plat::Dialogues. A backup writes a list file of the relative paths
 * last. A restore reads that list back through CheminRestaure; a folder without a list only gives
 * back its charts.
 */
#include "files/Sauvegarde.h"

#include "files/Bibliotheque.h"
#include "files/Chemins.h"
#include "files/DossiersSysteme.h"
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

// Only the last four characters are lowered, so "A.NUM" and "a.Num" match; a name shorter than
// four characters, such as "num", never does.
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
    // Any error, on opening or while stepping, ends the walk quietly: a missing or unreadable
    // folder gives an empty list.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec2;
        const std::string nom = it->path().filename().string();
        if (finitParNum(nom) && it->is_regular_file(ec2)) noms.push_back(nom);
    }
    // Sorted so that the order does not depend on the order the file system returns entries in.
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::string DossierDisquetteAutomatique(const std::string& media, const std::string& utilisateur,
                                        const std::string& home) {
    // Without a user name there is no <media>/<user> folder to look in, so the home folder is used
    // straight away.
    if (!utilisateur.empty()) {
        std::vector<std::string> supports;
        std::error_code ec;
        const std::string racine = AvecBarre(media) + utilisateur;
        for (fs::directory_iterator it(racine, ec), fin; !ec && it != fin; it.increment(ec)) {
            std::error_code ec2;
            if (it->is_directory(ec2)) supports.push_back(it->path().string());
        }
        // Only a single mounted medium is taken as the drive: with "/media/ana/KEY1" and
        // "/media/ana/KEY2" both present, neither is chosen and the home folder is used.
        if (supports.size() == 1) return AvecBarre(supports[0]);
    }
    return AvecBarre(home) + "Sauvegarde Numérologie/";
}

std::string DossierDisquette(const EtatAppli& etat) {
    if (!etat.DossierDisquette.empty()) return AvecBarre(etat.DossierDisquette);
    // An unset USER gives an empty user name, which skips the media scan.
    const char* u = std::getenv("USER");
    return DossierDisquetteAutomatique("/media/", u ? u : "", comp::DossierPersonnel());
}

std::vector<std::string> SupportsAmovibles(const std::string& media, const std::string& utilisateur) {
    std::vector<std::string> supports;
    if (utilisateur.empty()) return supports;
    std::error_code ec;
    // Each medium is returned with its trailing separator, so callers can append file names
    // directly.
    for (fs::directory_iterator it(AvecBarre(media) + utilisateur, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2)) supports.push_back(AvecBarre(it->path().string()));
    }
    std::sort(supports.begin(), supports.end());
    return supports;
}

SourcesSauvegarde SourcesSauvegarde::De(const EtatAppli& etat) {
    SourcesSauvegarde s;
    s.home = comp::DossierPersonnel();
    const char* u = std::getenv("USER");
    s.utilisateur = u ? u : "";
    const SourcesSysteme systeme = SourcesPosix();
    const std::string donnees = systeme.dossierDonnees ? AvecBarre(systeme.dossierDonnees()) : std::string();
    // The order matters: ContenuSauvegarde keeps the first source of any relative path, and a
    // restore from a folder without a list puts the charts into the first folder, the default
    // charts folder.
    s.dossiersThemes.push_back(DossierThemesDefaut(etat));
    if (!etat.DossierTheme.empty()) s.dossiersThemes.push_back(etat.DossierTheme);
    if (!donnees.empty())
        for (const std::string& d : LitDossiersBibliotheque(donnees + FichierDossiersBibliotheque))
            s.dossiersThemes.push_back(d);
    // The folder the program writes its settings to comes first, then the system data folder when
    // there is one.
    s.dossiersReglages.push_back(DossierEcriture(etat));
    if (!donnees.empty()) s.dossiersReglages.push_back(donnees);
    return s;
}

namespace {

// Only the name's characters are lowered, so fin must be given in lower case, as ".num" and
// ".noms" are.
bool finitPar(const std::string& nom, const std::string& fin) {
    if (nom.size() < fin.size()) return false;
    for (std::size_t i = 0; i < fin.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(nom[nom.size() - fin.size() + i])) != fin[i]) return false;
    return true;
}

bool ordinaire(const std::string& chemin) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a file is not counted; a path that cannot
    // be examined reports an error status, which is not a regular file, and gives false.
    return fs::is_regular_file(fs::symlink_status(chemin, ec));
}

// The program's own files that a backup keeps: settings, library folders, practitioner, last chart.
constexpr const char* FichiersReglages[] = {"Perso1.Dat", "Sauvegarde.Dat", "Bibliotheque.Dat", "Praticien.txt",
                                            "Dernier.Num"};

std::string relatifA(const std::string& chemin, const std::string& home) {
    const std::string h = home.empty() ? std::string() : AvecBarre(home);
    // A home of "/" would make every path "inside the home", so it is treated as no home. With
    // home "/home/ana", "/home/ana/Documents/a.num" gives "Documents/a.num".
    if (!h.empty() && h != "/" && chemin.starts_with(h)) return chemin.substr(h.size());
    // Outside the home the leading slashes are dropped and the path is nested under
    // DossierHorsHome: "/opt/x/Perso1.Dat" gives "Hors du dossier personnel/opt/x/Perso1.Dat".
    return std::string(DossierHorsHome) + chemin.substr(chemin.find_first_not_of('/'));
}

} // namespace

std::vector<ElementSauvegarde> ContenuSauvegarde(const SourcesSauvegarde& sources) {
    std::vector<ElementSauvegarde> elements;
    auto ajoute = [&](const std::string& chemin) {
        // Normalising first makes "/home/ana/./a.num" and "/home/ana/a.num" share one relative
        // path, so the duplicate check below catches them.
        const std::string normal = fs::path(chemin).lexically_normal().string();
        ElementSauvegarde e{normal, relatifA(normal, sources.home)};
        // The first file to claim a relative path wins; a later one with the same path, from
        // another folder, is dropped.
        for (const ElementSauvegarde& deja : elements)
            if (deja.relatif == e.relatif) return;
        elements.push_back(std::move(e));
    };
    for (const std::string& d : sources.dossiersThemes) {
        if (d.empty()) continue;
        const std::string dossier = AvecBarre(d);
        std::vector<std::string> noms;
        std::error_code ec;
        for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
            const std::string nom = it->path().filename().string();
            // Only ".num" charts and ".noms" files are taken from a chart folder, and only when
            // they are regular files and not links.
            if ((finitPar(nom, ".num") || finitPar(nom, ".noms")) && ordinaire(dossier + nom)) noms.push_back(nom);
        }
        std::sort(noms.begin(), noms.end());
        for (const std::string& nom : noms)
            ajoute(dossier + nom);
    }
    for (const std::string& d : sources.dossiersReglages)
        for (const char* nom : FichiersReglages)
            if (!d.empty() && ordinaire(AvecBarre(d) + nom)) ajoute(AvecBarre(d) + nom);
    return elements;
}

std::string CheminRestaure(const std::string& relatif, const std::string& home) {
    // Anything a backup could not have written is refused: empty, absolute or folder-like paths,
    // and any path with "." or ".." parts that could climb out of the home.
    if (relatif.empty() || relatif.front() == '/' || relatif.back() == '/') return {};
    for (const fs::path& partie : fs::path(relatif))
        if (partie == ".." || partie == "." || partie.empty()) return {};
    const std::string hors = DossierHorsHome;
    // A path under DossierHorsHome goes back to its absolute place: "Hors du dossier
    // personnel/opt/x" gives "/opt/x"; the bare prefix alone gives "".
    if (relatif.starts_with(hors)) return relatif.size() > hors.size() ? "/" + relatif.substr(hors.size()) : "";
    // A relative path inside the home cannot be placed without a home, so it is refused.
    if (home.empty()) return {};
    return AvecBarre(home) + relatif;
}

namespace {

// Copies one file whole, with its time, making the folders it needs; false with the reason otherwise.
bool copieFichier(const std::string& source, const std::string& cible, std::string& erreur) {
    // Read whole first: a source that is no longer a regular file is never opened for its content.
    std::string contenu;
    // Asking for one byte past the limit shows whether the file is larger than the limit, without
    // reading more.
    comp::Lecture lu = comp::LitFichierRegulier(source, contenu, LimiteCopie + 1);
    // The read result is mapped to a system error number only to get the system's wording for the
    // message.
    int raison = lu == comp::Lecture::Absent ? ENOENT : lu == comp::Lecture::PasRegulier ? EINVAL : EACCES;
    if (lu == comp::Lecture::Lue && contenu.size() > LimiteCopie) lu = comp::Lecture::Illisible, raison = EFBIG;
    if (lu != comp::Lecture::Lue) {
        erreur = TexteErreurSysteme(raison);
        return false;
    }
    std::error_code ec;
    // A failure to make the folders is left to RemplaceFichier, whose error text the user then
    // sees.
    fs::create_directories(fs::path(cible).parent_path(), ec);
    if (!RemplaceFichier(cible, contenu, erreur)) return false;
    // The copy keeps the original's time, so that a restore can tell which of the two is newer.
    const auto quand = fs::last_write_time(source, ec);
    // A failure to read or set the time does not fail the copy; only the restore's newer-file
    // question depends on it.
    if (!ec) fs::last_write_time(cible, quand, ec);
    return true;
}

std::string nombreCopies(std::size_t n) {
    // French wording for the end message: 0 gives "Aucun fichier copié", 1 gives "1 fichier
    // copié", 3 gives "3 fichiers copiés".
    if (n == 0) return "Aucun fichier copié";
    return std::to_string(n) + (n == 1 ? " fichier copié" : " fichiers copiés");
}

std::string dossierSauvegarde(const std::string& dossier) {
    const std::string d = AvecBarre(dossier);
    // A folder already named SousDossierSauvegarde is used as it is, so choosing ".../Sauvegarde
    // Numérologie/" does not nest a second one inside it; "/media/ana/KEY/" gives
    // "/media/ana/KEY/Sauvegarde Numérologie/".
    if (fs::path(d).parent_path().filename() == SousDossierSauvegarde) return d;
    return d + SousDossierSauvegarde + "/";
}

} // namespace

bool CopieFichiersNum(const EtatAppli& etat, plat::Dialogues& dialogues, const std::string& titre,
                      const std::string& libelle, const std::function<void(bool)>& sablier,
                      const SourcesSauvegarde& sources) {
    auto pointeur = [&sablier](bool occupe) {
        if (sablier) sablier(occupe);
    };
    const bool sauvegarde = etat.OperationCopie == OperationSauvegarde;
    // The drive's wording where a drive stands: the folder the user set for it, or the one medium mounted.
    std::string disquette = etat.DossierDisquette.empty() ? std::string() : AvecBarre(etat.DossierDisquette);
    const std::vector<std::string> supports = SupportsAmovibles(sources.media, sources.utilisateur);
    if (disquette.empty() && supports.size() == 1) disquette = supports.front();
    if (!disquette.empty()) {
        const std::string lecteur = "A:\\";
        const std::string message =
            sauvegarde ? "Insérer une disquette formatée dans le lecteur de disquettes " + lecteur
                       : "Insérer la disquette contenant les fichiers à restaurer dans le lecteur " + lecteur;
        // Cancel at the drive prompt stops before anything is copied.
        if (dialogues.message(message, plat::BtnOkAnnuler, titre) != plat::RepOk) return false;
    } else {
        // No drive: the user chooses the folder, the media mounted being proposed first.
        std::string depart = supports.empty() ? AvecBarre(sources.home) + SousDossierSauvegarde
                                              : AvecBarre(sources.media) + sources.utilisateur;
        // When the proposed start folder does not exist yet, the dialog opens on the home instead.
        if (!DossierExiste(depart)) depart = sources.home;
        std::string choisi;
        if (!dialogues.choisirDossier(sauvegarde ? "Dossier où enregistrer la sauvegarde"
                                                 : "Dossier de la sauvegarde à restaurer",
                                      depart, choisi) ||
            choisi.empty())
            return false;
        disquette = AvecBarre(choisi);
    }

    // A medium that is not there is reported like a failed copy: OK looks again, Cancel stops.
    while (!DossierExiste(disquette)) {
        const int r =
            dialogues.message(TexteErreurSysteme(ENOENT), plat::BtnOkAnnuler | plat::IconeExclamation,
                              libelle + " : " + disquette);
        if (r != plat::RepOk) return false;
    }

    struct Copie {
        std::string source, cible, nom;
    };
    std::vector<Copie> copies;
    std::string dossierCopie; // the folder the end message names
    if (sauvegarde) {
        dossierCopie = dossierSauvegarde(disquette);
        std::string liste;
        for (const ElementSauvegarde& e : ContenuSauvegarde(sources)) {
            copies.push_back({e.chemin, dossierCopie + e.relatif, e.relatif});
            liste += e.relatif + "\n";
        }
        // The list is the last item: an empty source marks it, and nom carries the list's text
        // rather than a file name.
        copies.push_back({{}, dossierCopie + ListeSauvegarde, liste});
    } else {
        // A backup of this kind in its folder or in the one chosen; else the charts of an older backup.
        std::string depuis = dossierSauvegarde(disquette);
        // Without a list in the backup subfolder, the chosen folder itself is searched as an older
        // backup.
        if (!ordinaire(depuis + ListeSauvegarde)) depuis = disquette;
        dossierCopie = depuis;
        std::string liste;
        if (comp::LitFichierRegulier(depuis + ListeSauvegarde, liste, 16u << 20) == comp::Lecture::Lue) {
            std::size_t debut = 0;
            // One relative path per line; the empty piece after a final newline and any path
            // CheminRestaure refuses are skipped.
            while (debut < liste.size()) {
                std::size_t fin = liste.find('\n', debut);
                if (fin == std::string::npos) fin = liste.size();
                const std::string relatif = liste.substr(debut, fin - debut);
                debut = fin + 1;
                const std::string cible = CheminRestaure(relatif, sources.home);
                if (!cible.empty()) copies.push_back({depuis + relatif, cible, relatif});
            }
        } else {
            // Charts of an older backup go into the first charts folder of the sources, else the
            // folder the program writes to.
            const std::string themes = sources.dossiersThemes.empty() ? DossierEcriture(etat)
                                                                      : AvecBarre(sources.dossiersThemes.front());
            for (const std::string& nom : ListeFichiersNum(depuis))
                copies.push_back({depuis + nom, themes + nom, nom});
        }
    }

    pointeur(true);
    std::size_t copiees = 0, gardees = 0;
    bool echec = false;
    bool arret = false;
    // The index only moves on after a success or a kept file, so a failed copy is tried again when
    // the user answers OK.
    for (size_t i = 0; i < copies.size() && !arret;) {
        const Copie& c = copies[i];
        pointeur(true);
        echec = false;
        std::string erreur;
        // The newer-file question is asked only on a restore, and only when both files are regular
        // and both times could be read.
        if (!sauvegarde && ordinaire(c.cible) && ordinaire(c.source)) {
            std::error_code ec1, ec2;
            if (fs::last_write_time(c.cible, ec1) > fs::last_write_time(c.source, ec2) && !ec1 && !ec2) {
                pointeur(false);
                const int r = dialogues.message("Le fichier " + c.cible +
                                                    " est plus récent que sa copie de sauvegarde. Le remplacer "
                                                    "par la copie ?",
                                                plat::BtnOuiNonAnnuler | plat::IconeQuestion | plat::DefautBouton2,
                                                titre);
                // Cancel stops the whole restore at once; any other answer than Yes keeps the
                // newer file and counts it.
                if (r == plat::RepAnnuler) return false;
                if (r != plat::RepOui) {
                    ++gardees;
                    ++i;
                    continue;
                }
            }
        }
        // The list is written from memory, last, so that a backup cut short has none.
        bool copie = false;
        if (c.source.empty()) {
            std::error_code ec;
            fs::create_directories(fs::path(c.cible).parent_path(), ec);
            // The list is written from its text in memory, not copied from a file.
            copie = RemplaceFichier(c.cible, c.nom, erreur);
        } else {
            copie = copieFichier(c.source, c.cible, erreur);
        }
        if (!copie) {
            echec = true;
            pointeur(false);
            const int r = dialogues.message(erreur, plat::BtnOkAnnuler | plat::IconeExclamation,
                                            libelle + " : " + (c.source.empty() ? ListeSauvegarde : c.nom));
            // Any answer other than OK stops the loop; echec stays set, so the end message is
            // skipped and false is returned.
            if (r != plat::RepOk) arret = true;
        }
        if (!echec) {
            // The list file is not counted among the copied files.
            if (!c.source.empty()) ++copiees;
            ++i;
        }
    }
    pointeur(false);
    if (!echec && !arret) {
        std::string fin = nombreCopies(copiees) + (sauvegarde ? " dans " : " depuis ") + dossierCopie;
        if (gardees > 0)
            fin += gardees == 1 ? " ; 1 fichier plus récent gardé" : " ; " + std::to_string(gardees) +
                                                                        " fichiers plus récents gardés";
        dialogues.message(fin, plat::BtnOk, "");
    }
    return !echec && !arret;
}

} // namespace num
