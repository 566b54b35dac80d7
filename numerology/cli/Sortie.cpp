/*
 * Writes a finished document to the standard output or, by replacing it, to the named file. On
 * failure it prints one message that names the target and the system reason, and returns false.
 */
#include "cli/Commandes.h"
#include "files/Chemins.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace num {

bool EcritSortie(const std::string& sortie, std::string_view contenu) {
    std::string erreur;
    if (sortie == SortieStandard) {
        // Bytes still buffered by stdio are flushed first, so they come out before the bytes
        // written straight to the descriptor.
        std::fflush(stdout);
        if (comp::EcritTout(STDOUT_FILENO, contenu)) return true;
        erreur = TexteErreurSysteme(errno);
    } else if (RemplaceFichier(sortie, contenu, erreur)) {
        return true;
    }
    std::fprintf(stderr, "Écriture impossible : %s (%s)\n",
                 sortie == SortieStandard ? "sortie standard" : sortie.c_str(), erreur.c_str());
    return false;
}

} // namespace num
