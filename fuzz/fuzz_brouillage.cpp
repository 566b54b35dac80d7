// The line scrambler: any line unscrambles without harm; a line of text scrambled then unscrambled comes
// back unchanged.
#include "Commun.h"

#include "texts/NumCry.h"

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string ligne(reinterpret_cast<const char*>(donnees), taille);
    (void)num::CryLine(ligne, false);

    // Text files never hold the fillers (bytes cp1252 leaves undefined) nor the two controls that stand
    // for CR LF: such lines are not text.
    if (ligne.find_first_of("\x81\x8D\x8F\x90\x9D") != std::string::npos) return 0;
    if (ligne.find("\x1D\x1E") != std::string::npos) return 0;
    std::mt19937 alea(static_cast<unsigned>(taille));
    const std::string code = num::CryLine(ligne, true, alea);
    fuzz::Exige(num::CryLine(code, false) == ligne, "ligne brouillée puis rétablie");
    return 0;
}
