#include "cli/Commandes.h"

#include "calc/Cp1252.h"
#include "platform/composants/EcritureFichier.h"
#include "texts/LecteurSections.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace num {

namespace {

constexpr const char* Usage = "Usage : numerologie section FICHIER CLE [--entete] [--fin]\n";

} // namespace

// numerologie section FICHIER CLE [--entete] [--fin]: writes the section exactly as GetSection returns
// it, bytes in the file's code page, so that authors of text bases can check a key.
int commandeSection(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::string fichier, cle;
    int positionnels = 0;
    bool entete = false, fin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--entete") {
            entete = true;
        } else if (a == "--fin") {
            fin = true;
        } else if (positionnels == 0) {
            fichier = a;
            ++positionnels;
        } else if (positionnels == 1) {
            cle = a;
            ++positionnels;
        } else {
            positionnels = 3;
        }
    }
    if (positionnels != 2) {
        std::fputs(Usage, stderr);
        return SortieEntree;
    }

    LecteurSections lecteur;
    if (lecteur.FichierLu(fichier).empty()) {
        const std::string raison = lecteur.RaisonIllisible(fichier);
        if (raison == comp::TexteErreurSysteme(ENOENT))
            std::fprintf(stderr, "Fichier introuvable : %s\n", fichier.c_str());
        else
            std::fprintf(stderr, "Fichier illisible : %s (%s)\n", fichier.c_str(), raison.c_str());
        return SortieEntree;
    }
    const std::string cleTapee = cle;
    // Keys typed in a terminal are UTF-8; the text bases are cp1252.
    if (EstUtf8(cle)) cle = utf8VersCp1252(cle);
    bool trouve = false;
    const std::string section = lecteur.GetSection(fichier, cle, entete, fin, trouve);
    if (!trouve) {
        std::fprintf(stderr, "Section introuvable : %s dans %s\n", cleTapee.c_str(), fichier.c_str());
        return SortieEchec;
    }
    return EcritSortie(SortieStandard, section) ? SortieReussite : SortieEchec;
}

} // namespace num
