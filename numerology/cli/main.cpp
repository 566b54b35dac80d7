#include "cli/Commandes.h"

#include <QtGlobal>
#include <cstdio>
#include <string_view>

namespace {

struct SousCommande {
    std::string_view nom;
    int (*fonction)(int, char**);
};

// One line per subcommand.
constexpr SousCommande SousCommandes[] = {
    {"nombres", num::commandeNombres},
    {"page", num::commandePage},
    {"section", num::commandeSection},
    {"texte", num::commandeTexte},
    {"liste", num::commandeListe},
    {"noms", num::commandeNoms},
    {"rapport", num::commandeRapport},
    {"vignette", num::commandeVignette},
};

int usage() {
    std::fputs("Usage : numerologie COMMANDE [ARGUMENTS]\nCommandes :", stderr);
    for (const auto& c : SousCommandes)
        std::fprintf(stderr, " %.*s", static_cast<int>(c.nom.size()), c.nom.data());
    std::fputs("\nnumerologie --help : l'aide complète\n", stderr);
    return num::SortieEntree;
}

// The error output carries the tool's own French messages only: what Qt has to say about its
// environment (runtime folder, fonts, painters) means nothing to the user of a command line.
void silenceQt(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(silenceQt);
    if (argc < 2) return usage();
    const std::string_view nom = argv[1];
    if (nom == "--help" || nom == "-h" || nom == "help") return num::commandeAide();
    if (nom == "--version") return num::commandeVersion();
    for (const auto& c : SousCommandes)
        if (c.nom == nom) return c.fonction(argc - 1, argv + 1);
    std::fprintf(stderr, "Commande inconnue : %s\n", argv[1]);
    return usage();
}
