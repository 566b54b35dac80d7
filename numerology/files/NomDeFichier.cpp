#include "files/NomDeFichier.h"

#include "calc/Cp1252.h"
#include "files/Texte.h"

#include <cstring>

namespace num {
namespace {

std::string gauche(const std::string& s, int n) {
    return n <= 0 ? std::string() : s.substr(0, static_cast<size_t>(n));
}

// One plain file name: no folder separators, no characters FAT media or other systems refuse, and no
// leading dot (which would hide the file).
std::string nomSur(std::string s) {
    for (char& c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || std::strchr("/\\:*?\"<>|", c)) c = '_';
    }
    for (char& c : s) {
        if (c != '.') break;
        c = '_';
    }
    return s;
}

} // namespace

std::string NomDeFichier(FicheTheme& fiche, int n, const std::string& extension) {
    for (int k = 0; k < 3; ++k)
        fiche.Noms[k] = NomNettoye(fiche.Noms[k]);
    std::string s = gauche(fiche.Noms[0], 30);
    if (fiche.Genre != GenreSociete) {
        std::string t = " ";
        for (char c : s)
            t += MinusculeCp1252(c);
        if (t.size() > 1) {
            for (size_t p = t.find(' '); p != std::string::npos && p + 1 < t.size(); p = t.find(' ', p + 1))
                t[p + 1] = MajusculeCp1252(t[p + 1]);
        }
        s = Trim(t + gauche(fiche.Noms[1], n) + gauche(fiche.Noms[2], 1));
    }
    if (s.empty()) s = "Sans_Nom";
    return nomSur(cp1252VersUtf8(s)) + extension;
}

} // namespace num
