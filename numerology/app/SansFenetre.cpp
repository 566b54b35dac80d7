/*
 * Answers the command-line requests that need no window (help, version, desktop association) and,
 * failing those, checks whether a graphical display can be reached. RepondSansFenetre walks the
 * arguments in order and returns an exit code as soon as one of these options matches. It returns
 * -1 when no option matched and a window can be tried, and 1 with an explanation on stderr when no
 * display is there.
 */
#include "SansFenetre.h"

#include "windows/AssociationFichiers.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace num {
namespace {

constexpr const char* TexteAide =
    "Usage : Num2 [FICHIER.num | DOSSIER]\n"
    "        Num2 --associer-bureau | --help | --version\n"
    "\n"
    "L'application de numérologie : thèmes, études à l'écran et imprimées, interprétation, cours.\n"
    "\n"
    "  FICHIER.num         ouvre ce thème (dans la copie déjà ouverte, s'il y en a une)\n"
    "  DOSSIER             prend ce dossier pour dossier des données de l'application\n"
    "  --associer-bureau   associe les fichiers .num à cette copie dans vos dossiers du bureau\n"
    "                      (une copie construite ; le paquet installé le fait pour tout le système)\n"
    "  --help, -h          affiche cette aide\n"
    "  --version           affiche la version\n"
    "\n"
    "La fenêtre demande un affichage graphique ; sans affichage, l'outil « numerologie » donne les\n"
    "nombres, les études et les textes en ligne de commande (numerologie --help).\n"
    "\n"
    "Codes de sortie : 0 réussite ; 1 pas d'affichage graphique, ou association impossible à écrire.\n";

// The result reports the flush, not the write, so a closed or full output still ends in exit code
// 1.
bool ecrit(std::FILE* flux, const char* texte) {
    std::fputs(texte, flux);
    return std::fflush(flux) == 0;
}

// An unset variable and an empty one are treated alike.
bool defini(const char* nom) {
    const char* v = std::getenv(nom);
    return v && *v;
}

// Why no window can be shown, or "" when a display is there (or a platform was chosen by hand).
std::string sansAffichage(int argc, char** argv) {
    // A platform named by hand or a Wayland session is left for the toolkit to judge; no check is
    // made.
    if (defini("QT_QPA_PLATFORM") || defini("WAYLAND_DISPLAY")) return {};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return {};
    if (!defini("DISPLAY")) return "aucun affichage n'est ouvert (DISPLAY n'est pas défini)";
    // A local display is a socket of the X11 folder: an old DISPLAY left in the environment names none.
    const std::string affichage = std::getenv("DISPLAY");
    // Only local displays (":N" or ":N.S") are checked; DISPLAY is non-empty here because defini
    // passed. A remote form such as "host:0" passes unchecked.
    if (affichage.front() == ':') {
        // For ":1.0", find gives 2 and the number is "1"; for ":0", find gives npos, npos - 1
        // takes the rest, and the number is "0".
        const std::string numero = affichage.substr(1, affichage.find('.') - 1);
        struct stat st {};
        // A number with other characters is not tested; only an all-digit one is looked up as the
        // socket /tmp/.X11-unix/XN.
        if (!numero.empty() && numero.find_first_not_of("0123456789") == std::string::npos &&
            ::stat(("/tmp/.X11-unix/X" + numero).c_str(), &st) != 0)
            return "l'affichage " + affichage + " n'existe pas";
    }
    return {};
}

} // namespace

int RepondSansFenetre(int argc, char** argv) {
    // The first recognised option decides: "--version --help" prints only the version.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return ecrit(stdout, TexteAide) ? 0 : 1;
        if (a == "--version") return ecrit(stdout, "Num2 " NUM_VERSION "\n") ? 0 : 1;
        if (a == "--associer-bureau") {
            // A core application is built only for this option, so that applicationFilePath can
            // give the running program's path.
            QCoreApplication appli(argc, argv);
            const std::string programme = QCoreApplication::applicationFilePath().toStdString();
            if (!AssociationFichiers::associeBureau(programme, true)) {
                ecrit(stderr, "Num2 : l'association des fichiers .num n'a pas pu être écrite dans vos dossiers.\n");
                return 1;
            }
            ecrit(stdout, ("Les fichiers .num s'ouvrent avec " + programme + ".\n").c_str());
            return 0;
        }
    }
    // The display is checked only when no option above matched.
    const std::string raison = sansAffichage(argc, argv);
    if (raison.empty()) return -1;
    ecrit(stderr, ("Num2 : la fenêtre de l'application demande un affichage graphique, et " + raison +
                   ".\nL'outil en ligne de commande « numerologie » fonctionne sans affichage "
                   "(numerologie --help).\n")
                      .c_str());
    return 1;
}

} // namespace num
