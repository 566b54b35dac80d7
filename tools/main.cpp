// Outils: settles the language of the installation in Fichiers.Dat, binds its resource library, and
// ends. Nothing is shown and nothing is reported.

#include "platform/composants/Composants.h"
#include "platform/composants/Registre.h"
#include "platform/composants/Serveur.h"
#include "tools/Outils.h"
#include "tools/OutilsBas.h"

#include <dlfcn.h>
#include <filesystem>
#include <regex>

namespace {

// An installed copy is shared by every user, while each user has a registry store of their own: a
// resource library of the program folder that this user's store does not know yet registers itself
// there on first start.
void enregistreBibliotheques(const std::string& dossier, const comp::Composants& composants) {
    static const std::regex nom("MirRes([A-Z]{2})\\.so");
    std::error_code ec;
    std::filesystem::directory_iterator it(dossier, ec);
    for (const std::filesystem::directory_iterator fin; !ec && it != fin; it.increment(ec)) {
        std::smatch m;
        const std::string fichier = it->path().filename().string();
        if (!std::regex_match(fichier, m, nom) || !it->is_regular_file(ec)) continue;
        comp::Guid clsid;
        if (comp::reussi(composants.clsidDuProgId("MirRes" + m[1].str() + ".MirRes1", clsid))) continue;
        void* poignee = dlopen(it->path().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!poignee) continue;
        if (const auto enregistrer =
                reinterpret_cast<comp::FnEnregistrerServeur>(dlsym(poignee, comp::SymboleEnregistrer)))
            enregistrer();
        dlclose(poignee);
    }
}

} // namespace

int main() {
    std::error_code ec;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string dossier =
        ec ? std::filesystem::current_path(ec).string() : programme.parent_path().string();

    const comp::Registre registre(comp::Registre::fichierUtilisateur());
    comp::Composants composants(registre);
    enregistreBibliotheques(dossier, composants);
    {
        OutilsBas bas(composants);
        Outils outils(bas);
        outils.chargement(dossier);
    } // the bound object is released before its library may go
    return 0;
}
