#include "texts/NumCry.h"

#include "files/Chemins.h"

#include "platform/composants/LectureFichier.h"

#include "calc/Cp1252.h"
#include "texts/LecteurSections.h"
#include "texts/Lignes.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace num {

namespace {

constexpr int n = 123;

// The plain set: printable ASCII without blank, "_" and "|", then French accented letters (cp1252).
constexpr std::array<unsigned char, n> faitClair() {
    std::array<unsigned char, n> p{};
    int i = 0;
    for (int c = 33; c <= 126; ++c)
        if (c != '_' && c != '|') p[i++] = static_cast<unsigned char>(c);
    constexpr unsigned char accents[] = {0xE0, 0xE2, 0xE4, 0xE7, 0xE9, 0xE8, 0xEA, 0xEB, 0xEE, 0xEF, 0xF4,
                                         0xF6, 0xF9, 0xFB, 0xFC, 0xFF, 0xC0, 0xC2, 0xC4, 0xC7, 0xC9, 0xC8,
                                         0xCA, 0xCB, 0xCE, 0xCF, 0xD4, 0xD6, 0xD9, 0xDB, 0xDC};
    for (unsigned char c : accents)
        p[i++] = c;
    return p;
}

// The scrambled set: the same characters in a fixed order of our own (50 is prime to 123).
constexpr std::array<unsigned char, n> faitBrouille(const std::array<unsigned char, n>& p) {
    std::array<unsigned char, n> s{};
    for (int i = 0; i < n; ++i)
        s[i] = p[(i * 50 + 17) % n];
    return s;
}

constexpr std::array<unsigned char, n> P = faitClair();
constexpr std::array<unsigned char, n> S = faitBrouille(P);

// Fillers for blanks: the five byte values that cp1252 leaves undefined, so no text holds them.
constexpr unsigned char Bourres[5] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
// Stands for CR LF inside a line: two control characters that text files do not hold.
const std::string MarqueCrLf = "\x1D\x1E";

// Position of each byte in a set, -1 when absent.
using Positions = std::array<int, 256>;

constexpr Positions positions(const std::array<unsigned char, n>& set) {
    Positions pos{};
    for (int& v : pos)
        v = -1;
    for (int i = 0; i < n; ++i)
        pos[set[i]] = i;
    return pos;
}

constexpr Positions PosP = positions(P);

bool estBourre(unsigned char c) {
    for (unsigned char b : Bourres)
        if (b == c) return true;
    return false;
}

std::string remplaceTout(std::string texte, const std::string& quoi, const std::string& par) {
    std::string::size_type pos = 0;
    while ((pos = texte.find(quoi, pos)) != std::string::npos) {
        texte.replace(pos, quoi.size(), par);
        pos += par.size();
    }
    return texte;
}

// True when a reader would take the line for a marker: its first "_" is not doubled.
bool lueCommeMarque(const std::string& ligne) {
    const auto u = ligne.find('_');
    return u != std::string::npos && !(u + 1 < ligne.size() && ligne[u + 1] == '_');
}

// Position (0-based) of the middle key for a text of `longueur` characters without the key.
std::size_t milieu(std::size_t longueur) {
    return longueur / 2 < 1 ? 0 : longueur / 2 - 1;
}

} // namespace

std::string CryLine(const std::string& texte, bool encode, std::mt19937& alea) {
    if (texte.empty()) return {};

    std::string t = encode ? remplaceTout(texte, "\r\n", MarqueCrLf) : texte;
    const bool avecCle = encode ? t.size() >= 2 : t.size() >= 3;
    int k = 1;
    std::size_t m = 0;
    if (avecCle) {
        if (encode) {
            m = milieu(t.size());
            std::uniform_int_distribution<int> tirage(32, n - 2); // 32..n-1 less one, "_" skipped below
            k = tirage(alea);
            if (k >= '_') ++k;
        } else {
            m = milieu(t.size() - 1);
            k = static_cast<unsigned char>(t[m]);
            t.erase(m, 1);
            if (k < 1 || k > n) k = 1; // not one of ours: read it unrotated
        }
    }

    // S rotated by k: from its k-th character on, then its first k - 1.
    std::array<unsigned char, n> r{};
    for (int j = 0; j < n; ++j)
        r[j] = S[(j + k - 1) % n];
    Positions posR{};
    if (!encode) posR = positions(r);

    std::string res;
    res.reserve(t.size() + 1);
    int pas = 0;
    int bourre = 0;
    for (char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        pas = pas % n + 1;
        if (encode) {
            if (c == ' ') {
                res += static_cast<char>(Bourres[bourre]);
                bourre = (bourre + 1) % 5;
            } else if (PosP[c] >= 0) {
                res += static_cast<char>(r[(PosP[c] + pas) % n]);
            } else {
                res += ch;
            }
        } else {
            if (estBourre(c)) {
                res += ' ';
            } else if (posR[c] >= 0) {
                res += static_cast<char>(P[((posR[c] - pas) % n + n) % n]);
            } else {
                res += ch;
            }
        }
    }

    if (encode) {
        if (avecCle) res.insert(m, 1, static_cast<char>(k));
        return res;
    }
    return remplaceTout(res, MarqueCrLf, "\r\n");
}

std::string CryLine(const std::string& texte, bool encode) {
    std::random_device rd;
    std::mt19937 alea(rd());
    return CryLine(texte, encode, alea);
}

std::string CrypteTexte(const std::string& source, std::vector<LigneRejetee>& rejets, std::mt19937& alea) {
    std::string sortie;
    bool dedans = false;
    auto ecrit = [&](const std::string& ligne, bool brouille) {
        if (!brouille) {
            sortie += ligne;
        } else {
            // The key lands in the middle of the line; should it split a "__" the reader would take the
            // line for a marker and cut the section there. An empty group, invisible in RTF, moves it.
            std::string texte = ligne;
            std::string code = CryLine(texte, true, alea);
            for (int essai = 0; essai < 64 && lueCommeMarque(code) && !lueCommeMarque(texte); ++essai) {
                texte.insert(0, "{}");
                code = CryLine(texte, true, alea);
            }
            sortie += code;
        }
        sortie += "\r\n";
    };
    for (const LigneTexte& l : DecoupeLignes(source)) {
        const std::string ligne = source.substr(l.debut, l.longueur);
        const auto u = ligne.find('_');
        if (u == std::string::npos || (u + 1 < ligne.size() && ligne[u + 1] == '_')) {
            ecrit(ligne, dedans);
            continue;
        }
        // The marker as the reader sees it: cut before "\line", cleared of control words.
        std::string marque = ligne.substr(u);
        if (const auto l2 = marque.find("\\line"); l2 != std::string::npos) marque.erase(l2);
        StripRtfWords(marque);
        if (ligne.compare(u, marque.size(), marque) != 0) {
            rejets.push_back({ligne, marque});
            continue;
        }
        const std::string avant = ligne.substr(0, u);
        const std::string apres = ligne.substr(u + marque.size());
        if (!avant.empty()) ecrit(avant, dedans);
        ecrit(marque, false);
        if (marque.find("_DEBUT") != std::string::npos) dedans = true;
        if (marque.find("_FIN") != std::string::npos) dedans = false;
        if (!apres.empty()) ecrit(apres, dedans);
    }
    return sortie;
}

bool CrypteFichier(const std::filesystem::path& dossier, const std::string& nom,
                   std::vector<LigneRejetee>& rejets) {
    std::filesystem::path entree = ResoutNomFichier(dossier / nom);
    if (entree.empty()) entree = ResoutNomFichier(dossier / "Fichiers RTF" / nom);
    if (entree.empty()) return false;

    std::string source;
    if (comp::LitFichierRegulier(entree.string(), source) != comp::Lecture::Lue) return false;

    const std::string maj = MajusculesCp1252(nom);
    const auto p = maj.find(".RTF");
    const std::string sortieNom = (p == std::string::npos ? nom : nom.substr(0, p)) + ".Ryy";

    std::random_device rd;
    std::mt19937 alea(rd());
    const std::string texte = CrypteTexte(source, rejets, alea);

    // Whole or not at all: a failed write never leaves a truncated ".Ryy".
    std::string erreur;
    return RemplaceFichier((dossier / sortieNom).string(), texte, erreur);
}

} // namespace num
