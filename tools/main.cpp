// Outils: settles the language of the installation in Fichiers.Dat, binds its resource library, and
// ends. Nothing is shown and nothing is reported.

#include "platform/composants/Composants.h"
#include "platform/composants/Registre.h"
#include "tools/Outils.h"
#include "tools/OutilsBas.h"

#include <filesystem>

int main() {
    std::error_code ec;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string dossier =
        ec ? std::filesystem::current_path(ec).string() : programme.parent_path().string();

    const comp::Registre registre(comp::Registre::fichierUtilisateur());
    comp::Composants composants(registre);
    {
        OutilsBas bas(composants);
        Outils outils(bas);
        outils.chargement(dossier);
    } // the bound object is released before its library may go
    return 0;
}
