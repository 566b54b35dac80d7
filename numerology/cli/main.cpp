#include "cli/Commandes.h"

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
};

int usage() {
    std::fputs("Usage : numerologie COMMANDE [ARGUMENTS]\nCommandes :", stderr);
    for (const auto& c : SousCommandes)
        std::fprintf(stderr, " %.*s", static_cast<int>(c.nom.size()), c.nom.data());
    std::fputs("\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view nom = argv[1];
    for (const auto& c : SousCommandes)
        if (c.nom == nom) return c.fonction(argc - 1, argv + 1);
    std::fprintf(stderr, "Commande inconnue : %s\n", argv[1]);
    return usage();
}
