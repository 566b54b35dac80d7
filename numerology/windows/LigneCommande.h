#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace num {

// What the start-up takes from the program's arguments.
class LigneCommande {
public:
    // The command line as one text: the arguments joined by blanks.
    static std::string texte(const std::vector<std::string>& arguments);

    // CodeCommande: the leading number of the text (blanks, sign, digits, decimals, exponent), rounded to
    // the nearest int16 and held within its range; 0 when the text starts with anything else.
    static int16_t code(const std::string& ligne);

    // The chart to open: the first argument ending in ".num" (any case), made absolute against
    // dossierCourant. "" when there is none.
    static std::string theme(const std::vector<std::string>& arguments, const std::string& dossierCourant);

    // A folder given as the only argument: it becomes the program folder (with "/"). "" otherwise.
    static std::string dossier(const std::vector<std::string>& arguments, const std::string& dossierCourant);
};

} // namespace num
