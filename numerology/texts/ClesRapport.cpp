/*
 * Rewrites a request key for the client report. A key that starts with one of three section names
 * is replaced by a shorter key. That key carries a sign for the verdict AccordChemin gives on two
 * of the key's values. A "DEFI 00" key is renamed when both défis given are equal and positive.
 * Any other key comes back unchanged.
 */
#include "texts/ClesRapport.h"

#include "calc/Accords.h"

#include <charconv>
#include <string_view>

namespace num {
namespace {

// Parses the whole view as a decimal integer and returns -1 when it is empty, has trailing
// characters or overflows int32. For example, "7x" gives -1 while "-3" gives -3.
int32_t entier(std::string_view s) {
    int32_t n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? n : -1;
}

bool commencePar(const std::string& s, std::string_view debut) {
    return s.compare(0, debut.size(), debut) == 0;
}

} // namespace

std::string ValeurDeCle(const std::string& cle, const char* code) {
    const std::string marque = "|" + std::string(code) + "|";
    const auto p = cle.find(marque);
    if (p == std::string::npos) return {};
    const auto debut = p + marque.size();
    const auto fin = cle.find_first_of("|<", debut);
    return cle.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
}

std::string CleDuRapport(const std::string& cle, const std::string& defi1, const std::string& defi2) {
    struct Paire {
        std::string_view nom;
        const char* code;
    };
    static constexpr Paire Verdicts[] = {{"VIE / EXP|", "03"}, {"VIE / INT|", "05"}, {"VIE / REA|", "07"}};
    for (const auto& v : Verdicts) {
        if (!commencePar(cle, v.nom)) continue;
        const std::string cv = ValeurDeCle(cle, "18"), n = ValeurDeCle(cle, v.code);
        const Verdict verdict = AccordChemin(entier(cv), entier(n));
        if (verdict == Verdict::Aucun) return cle;
        const char* signe = verdict == Verdict::Accord ? " +" : verdict == Verdict::Desaccord ? " -" : " 0";
        // The name loses its trailing "|" before the sign, and everything after the second value
        // is dropped. With an agreement verdict, "VIE / EXP|18|11|03|5|19|…" becomes "VIE / EXP
        // +|18|11|03|5".
        return std::string(v.nom.substr(0, v.nom.size() - 1)) + signe + "|18|" + cv + "|" + v.code + "|" + n;
    }
    // Two equal défis cancel out in the major one: its 0 is then the lesson they both repeat.
    if (commencePar(cle, "DEFI 00") && !defi1.empty() && defi1 == defi2 && entier(defi1) > 0)
        return "DEFI DOUBLE|39|" + defi1 + cle.substr(7);
    return cle;
}

} // namespace num
