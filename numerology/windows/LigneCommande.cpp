/*
 * Turns the program's arguments into start-up values: the whole command line as one text, a
 * leading number read from that text, the first chart file named, and a folder given alone. The
 * two path functions share absolu, which resolves a relative path against the current folder. The
 * number parser measures the numeric prefix itself, then leaves the conversion to strtod and
 * clamps the result to int16.
 */
#include "LigneCommande.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace num {
namespace {

// An absolute path is only normalised. A relative one is joined to the current folder, unless that
// folder is empty. Example: "a/../b.num" with "/home/u" gives "/home/u/b.num".
std::string absolu(const std::string& chemin, const std::string& dossierCourant) {
    std::filesystem::path p(chemin);
    if (p.is_relative() && !dossierCourant.empty()) p = std::filesystem::path(dossierCourant) / p;
    return p.lexically_normal().string();
}

bool finitParNum(const std::string& s) {
    // Names shorter than ".num" cannot match, and the check also keeps substr in range.
    if (s.size() < 4) return false;
    std::string fin = s.substr(s.size() - 4);
    for (char& c : fin)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return fin == ".num";
}

} // namespace

std::string LigneCommande::texte(const std::vector<std::string>& arguments) {
    std::string t;
    for (const auto& a : arguments) {
        if (!t.empty()) t += ' ';
        t += a;
    }
    return t;
}

// Scans blanks, an optional sign, digits with optional decimals, then an exponent, but only when a
// digit follows the e. Only that prefix goes to strtod. Example: "  12.6abc" gives 13, "1e" gives
// 1, "+" and "abc" give 0.
int16_t LigneCommande::code(const std::string& ligne) {
    size_t i = 0;
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t'))
        ++i;
    const size_t debut = i;
    if (i < ligne.size() && (ligne[i] == '+' || ligne[i] == '-')) ++i;
    const auto chiffres = [&] {
        const size_t d = i;
        while (i < ligne.size() && std::isdigit(static_cast<unsigned char>(ligne[i])))
            ++i;
        return i - d;
    };
    size_t n = chiffres();
    if (i < ligne.size() && ligne[i] == '.') {
        ++i;
        n += chiffres();
    }
    // A sign or point with no digit on either side is not a number.
    if (n == 0) return 0;
    if (i < ligne.size() && (ligne[i] == 'e' || ligne[i] == 'E')) {
        size_t j = i + 1;
        if (j < ligne.size() && (ligne[j] == '+' || ligne[j] == '-')) ++j;
        if (j < ligne.size() && std::isdigit(static_cast<unsigned char>(ligne[j]))) {
            i = j;
            chiffres();
        }
    }
    const double v = std::strtod(ligne.substr(debut, i - debut).c_str(), nullptr);
    // Values at or beyond the int16 bounds clamp to them: "-40000" gives -32768 and "99999" gives
    // 32767.
    if (!(v > std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (!(v < std::numeric_limits<int16_t>::max())) return std::numeric_limits<int16_t>::max();
    // Rounds to nearest under the default rounding mode, ties to even: "2.5" gives 2 and "3.5"
    // gives 4.
    return static_cast<int16_t>(std::nearbyint(v));
}

std::string LigneCommande::theme(const std::vector<std::string>& arguments,
                                 const std::string& dossierCourant) {
    for (const auto& a : arguments) {
        if (finitParNum(a)) return absolu(a, dossierCourant);
    }
    return {};
}

std::string LigneCommande::dossier(const std::vector<std::string>& arguments,
                                   const std::string& dossierCourant) {
    // A folder counts only when it is the single argument. Two arguments, or an empty one, give
    // "".
    if (arguments.size() != 1 || arguments[0].empty()) return {};
    const std::string d = absolu(arguments[0], dossierCourant);
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(d, ec)) return {};
    return d.back() == '/' ? d : d + "/";
}

} // namespace num
