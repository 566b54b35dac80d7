// Build-time tool: turns the text table into a C++ source of UTF-16 literals, refusing a table that
// breaks its rules (so a bad edit fails the build instead of shipping).
// Usage: genere_table TABLE.txt SORTIE.cpp

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// An inclusive range of ids: both debut and fin are valid ids.
struct Bloc {
    std::int32_t debut, fin;
};

// The id blocks of the product family; no id lies outside them.
constexpr Bloc Blocs[] = {{1001, 1002}, {1003, 1009}, {1010, 1041}, {1042, 1073}, {1074, 1078}, {1080, 1204},
                          {1206, 1212}, {1213, 1230}, {1231, 1270}, {1272, 1458}, {1460, 1611}, {1613, 2108},
                          {2119, 2597}, {2935, 3112}, {3184, 3633}, {4000, 4029}, {8000, 8084}, {9001, 9295},
                          {9501, 9531}, {9550, 9581}, {9600, 9688}};

// This is a linear scan over Blocs. An id in a gap between two blocks, such as 1079 or 1205, is
// rejected.
bool dansUnBloc(std::int32_t id) {
    for (const Bloc& b : Blocs)
        if (id >= b.debut && id <= b.fin) return true;
    return false;
}

// Decodes UTF-8 into code points; false on a malformed sequence.
bool decoder(const std::string& s, std::u32string& r) {
    for (std::size_t i = 0; i < s.size();) {
        const auto o = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces: 0xC3 gives 1 and 0xE2
        // gives 2. A stray continuation byte (0x80–0xBF), or any byte from 0xF8 up, gives -1.
        int n = o < 0x80 ? 0 : (o & 0xE0) == 0xC0 ? 1 : (o & 0xF0) == 0xE0 ? 2 : (o & 0xF8) == 0xF0 ? 3 : -1;
        // This refuses a sequence cut short by the end of the string, since with n bytes still to
        // come, i + n must be below s.size(). The + 1 when n is 0 lets every single byte pass.
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) return false;
        char32_t c = n == 0 ? o : n == 1 ? (o & 0x1F) : n == 2 ? (o & 0x0F) : (o & 0x07);
        for (int k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        // Code points past 0x10FFFF and the surrogate range D800–DFFF are refused, as neither is a
        // valid scalar value.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        r += c;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

// Builds a u"…" literal and sets unites to the UTF-16 length. A code point at or above 0x10000
// takes a surrogate pair, so "a" followed by U+1F600 gives 3.
std::string litteral(const std::u32string& texte, std::size_t& unites) {
    std::string r = "u\"";
    unites = 0;
    for (char32_t c : texte) {
        unites += c >= 0x10000 ? 2 : 1;
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            r += static_cast<char>(c);
        } else {
            char tampon[16];
            if (c >= 0x10000)
                std::snprintf(tampon, sizeof tampon, "\\U%08X", static_cast<unsigned>(c));
            else
                std::snprintf(tampon, sizeof tampon, "\\u%04X", static_cast<unsigned>(c));
            r += tampon;
        }
    }
    return r + "\"";
}

int erreur(const std::string& fichier, int ligne, const std::string& message) {
    std::cerr << fichier << ':' << ligne << ": " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The exit status is 2 for wrong usage, 1 for any table or write error, and 0 on success.
    if (argc != 3) {
        std::cerr << "usage: genere_table TABLE.txt SORTIE.cpp\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream entree(source, std::ios::binary);
    if (!entree) return erreur(source, 0, "lecture impossible");

    std::ostringstream corps;
    std::string ligne;
    int numero = 0;
    std::int32_t precedent = 0;
    std::size_t nombre = 0;
    while (std::getline(entree, ligne)) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        // Blank lines and lines starting with # are skipped but still counted, so error line
        // numbers match the file.
        if (ligne.empty() || ligne[0] == '#') continue;
        const std::size_t tab = ligne.find('\t');
        if (tab == std::string::npos || tab == 0)
            return erreur(source, numero, "id, tabulation, texte attendus");
        std::int32_t id = 0;
        for (std::size_t i = 0; i < tab; ++i) {
            // Checking id > 99999 before each multiply keeps id within int32 by allowing at most
            // six digits. A sign, a space or a seventh digit is refused.
            if (ligne[i] < '0' || ligne[i] > '9' || id > 99999) return erreur(source, numero, "id invalide");
            id = id * 10 + (ligne[i] - '0');
        }
        if (!dansUnBloc(id)) return erreur(source, numero, "id hors des blocs de la table");
        // Requiring each id to exceed the previous one forbids duplicates and keeps the order that
        // the lookup's binary search needs. precedent starts at 0, below every block.
        if (id <= precedent) return erreur(source, numero, "ids non croissants");
        precedent = id;
        std::u32string texte;
        if (!decoder(ligne.substr(tab + 1), texte)) return erreur(source, numero, "UTF-8 invalide");
        std::size_t unites = 0;
        const std::string lit = litteral(texte, unites);
        // The bound counts UTF-16 units, so 202 letters plus one character above U+FFFF makes 204
        // and is refused. An empty text makes 0 and is refused too.
        if (unites < 1 || unites > 203) return erreur(source, numero, "un texte a de 1 à 203 caractères");
        // A second tab after the id, or any other character below 0x20, is refused here.
        for (char32_t c : texte)
            if (c < 0x20) return erreur(source, numero, "caractère de contrôle dans le texte");
        corps << "    {" << id << ", " << lit << ", " << unites << "},\n";
        ++nombre;
    }
    // A file holding only comments or blank lines is refused, so the generated array never has
    // zero entries.
    if (nombre == 0) return erreur(source, numero, "table vide");

    const std::string cible = argv[2];
    // The output is written to a .tmp file and then renamed, so a failed write never leaves a
    // half-written SORTIE.cpp at the target path.
    const std::string temporaire = cible + ".tmp";
    {
        std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
        sortie << "// Generated from MirResFR.txt at build time.\n"
               << "#include \"resources/TableTextes.h\"\n\n"
               << "namespace mirres {\n\n"
               << "const EntreeTexte TableTextes[] = {\n"
               << corps.str() << "};\n\n"
               << "const std::size_t NombreTextes = " << nombre << ";\n\n"
               << "} // namespace mirres\n";
        if (!sortie) return erreur(cible, 0, "écriture impossible");
    }
    // The rename comes after the stream's scope has closed, so the data is already flushed.
    if (std::rename(temporaire.c_str(), cible.c_str()) != 0) return erreur(cible, 0, "écriture impossible");
    return 0;
}
