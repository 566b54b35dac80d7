// enregistre: registers a self-registering component library in the user's registry store, or
// removes its registration.
//   enregistre [-u] [-s] [--avertir] BIBLIOTHEQUE
//   -u         remove the registration
//   -s         say nothing on success
//   --avertir  a failure is reported but the exit status stays 0 (for the build)

#include "platform/composants/Resultat.h"
#include "platform/composants/Serveur.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

enum Sortie { Reussite = 0, Usage = 1, Chargement = 3, PointEntree = 4, AppelEchoue = 5 };

int usage() {
    std::fprintf(stderr, "Usage : enregistre [-u] [-s] [--avertir] BIBLIOTHEQUE\n"
                         "  -u         retire l'enregistrement de la bibliothèque\n"
                         "  -s         n'affiche rien en cas de réussite\n"
                         "  --avertir  signale un échec sans le rendre fatal\n");
    return Usage;
}

} // namespace

int main(int argc, char** argv) {
    bool retirer = false, silencieux = false, avertir = false;
    std::string bibliotheque;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-u" || a == "/u")
            retirer = true;
        else if (a == "-s" || a == "/s")
            silencieux = true;
        else if (a == "--avertir")
            avertir = true;
        else if (!a.empty() && a[0] == '-')
            return usage();
        else if (bibliotheque.empty())
            bibliotheque = a;
        else
            return usage();
    }
    if (bibliotheque.empty()) return usage();

    const auto echec = [&](int code, const std::string& message) {
        std::fprintf(stderr, "enregistre : %s\n", message.c_str());
        return avertir ? Reussite : code;
    };

    // Always a full path: a bare name would make the loader search the library path instead.
    std::error_code ec;
    const std::string chemin = std::filesystem::absolute(bibliotheque, ec).lexically_normal().string();
    if (ec || !std::filesystem::is_regular_file(chemin, ec))
        return echec(Chargement, "la bibliothèque " + bibliotheque + " est introuvable.");

    void* poignee = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!poignee) {
        const char* detail = dlerror();
        return echec(Chargement,
                     "impossible de charger " + chemin + (detail ? std::string(" : ") + detail : ""));
    }
    if (!dlsym(poignee, comp::SymboleAutoEnregistrement)) {
        dlclose(poignee);
        return echec(PointEntree, chemin + " ne s'enregistre pas elle-même.");
    }
    const char* point = retirer ? comp::SymboleDesenregistrer : comp::SymboleEnregistrer;
    const auto fonction = reinterpret_cast<comp::FnEnregistrerServeur>(dlsym(poignee, point));
    if (!fonction) {
        dlclose(poignee);
        return echec(PointEntree, std::string(point) + " est absent de " + chemin + ".");
    }
    const comp::HRes h = fonction();
    dlclose(poignee);
    if (comp::echoue(h)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(h));
        return echec(AppelEchoue, std::string(point) + " dans " + chemin + " a échoué (" + code + ").");
    }
    if (!silencieux) std::printf("%s dans %s a réussi.\n", point, chemin.c_str());
    return Reussite;
}
