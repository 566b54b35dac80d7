/*
 * Turns cp1252 name bytes into the capitals 'A'..'Z' that the sums count. It looks up each
 * letter's vowel flag, plan and kind in 26-character tables indexed by rank, with A at 0.
 * NormaliseNom capitalises each byte, spells out ligatures and folds accents, and LettresDuNom
 * then drops anything outside 'A'..'Z'.
 */
#include "calc/Lettres.h"

namespace num {
namespace {

// Voyelles marks A, E, I, O, U and Y with '1'. Plans and Types store each value one lower than
// PlanLettre and TypeLettre return.
constexpr std::string_view Voyelles = "1...1...1.....1.....1...1.";
constexpr std::string_view Plans = "02311300203010203222331232";
constexpr std::string_view Types = "01220121010221011011121110";

// Capitals of the cp1252 small letters, then the accented capitals folded to plain letters.
unsigned char enCapitale(unsigned char o) {
    if (o >= 'a' && o <= 'z') return static_cast<unsigned char>(o - 32);
    // Small accented letters sit 32 above their capitals; 0xF7 is the division sign and is
    // skipped.
    if (o >= 0xE0 && o <= 0xFE && o != 0xF7) return static_cast<unsigned char>(o - 32);
    switch (o) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return o;
    }
}

unsigned char sansAccent(unsigned char o) {
    if (o >= 0xC0 && o <= 0xC5) return 'A'; // À Á Â Ã Ä Å
    if (o == 0xC7) return 'C';
    if (o >= 0xC8 && o <= 0xCB) return 'E';
    if (o >= 0xCC && o <= 0xCF) return 'I';
    if (o == 0xD1) return 'N';
    if (o >= 0xD2 && o <= 0xD6) return 'O'; // Ò Ó Ô Õ Ö
    if (o >= 0xD9 && o <= 0xDC) return 'U';
    // Bytes not folded here, such as Ð, Ø, Þ or ß, are not 'A'..'Z' and are later dropped.
    if (o == 0xDD || o == 0x9F) return 'Y';
    return o;
}

int rang(char lettre) {
    return EstLettre(lettre) ? lettre - 'A' : -1;
}

} // namespace

std::string_view Rogne(std::string_view texte) {
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    const auto fin = texte.find_last_not_of(' ');
    return texte.substr(debut, fin - debut + 1);
}

std::string NormaliseNom(std::string_view texte) {
    const std::string_view t = Rogne(texte);
    std::string s;
    s.reserve(t.size());
    for (const char c : t) {
        const unsigned char o = enCapitale(static_cast<unsigned char>(c));
        if (const char* paire = Ligature(static_cast<char>(o)))
            s += paire;
        else
            s += static_cast<char>(sansAccent(o));
    }
    return s;
}

const char* Ligature(char c) {
    switch (static_cast<unsigned char>(c)) {
    case 0xC6: // Æ
    case 0xE6: // æ
        return "AE";
    case 0x8C: // Œ
    case 0x9C: // œ
        return "OE";
    default:
        return nullptr;
    }
}

bool EstVoyelle(char lettre) {
    const int k = rang(lettre);
    return k >= 0 && Voyelles[static_cast<std::size_t>(k)] == '1';
}

// Example: JEAN gives 1 + 5 + 1 + 5 = 12, or 10 + 5 + 1 + 14 = 30 with rangSeul.
int32_t SommeLettres(std::string_view texte, int16_t rangSeul) {
    int32_t s = 0;
    for (const char c : texte)
        s += ValeurLettre(c, rangSeul);
    return s;
}

std::string LettresDuNom(std::string_view nom) {
    // A leading NUL marks an empty name whatever bytes follow. Example: "Jean-Luc  " gives
    // "JEANLUC".
    if (!nom.empty() && nom.front() == '\0') return {};
    std::string s = NormaliseNom(nom);
    std::erase_if(s, [](char c) { return !EstLettre(c); });
    return s;
}

int PlanLettre(char lettre) {
    const int k = rang(lettre);
    return k < 0 ? 0 : Plans[static_cast<std::size_t>(k)] - '0' + 1;
}

int TypeLettre(char lettre) {
    const int k = rang(lettre);
    return k < 0 ? 0 : Types[static_cast<std::size_t>(k)] - '0' + 1;
}

} // namespace num
