// Lengths follow importance: the core numbers of a study get a full reading, and no minor note
// outweighs them. Counted on the sources, whose words are not split by RTF escapes.
#include "Outils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace textestest;

namespace {

struct Longueur {
    std::size_t complet = 0; // words of the whole section
    std::size_t court = 0;   // words before "~~" (the whole section when it has none)
    bool coupe = false;
};

// A word holds a letter or a digit; "«", "»", "—" and ":" alone are not words. The UTF-8 lead bytes
// 0xC3 and 0xC5 start the accented letters and the ligatures.
bool estMot(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u == 0xC3 || u == 0xC5;
    });
}

std::map<std::string, Longueur> longueurs() {
    std::map<std::string, Longueur> l;
    for (const auto& f : std::filesystem::directory_iterator(NUM_SOURCE_DIR "/data/textes")) {
        if (f.path().extension() != ".txt") continue;
        std::istringstream in(lireFichier(f.path().string()));
        std::string ligne;
        Longueur* cur = nullptr;
        while (std::getline(in, ligne)) {
            if (ligne.rfind("@@ ", 0) == 0) {
                cur = &l[ligne.substr(3)];
            } else if (cur && ligne.rfind("//", 0) != 0) {
                if (ligne == "~~") {
                    cur->coupe = true;
                    continue;
                }
                std::istringstream mots(ligne);
                std::string m;
                while (mots >> m) {
                    if (!estMot(m)) continue;
                    ++cur->complet;
                    if (!cur->coupe) ++cur->court;
                }
            }
        }
    }
    return l;
}

// The numbers of the person and of the year; "00" is only the note on a name without letters.
bool estCoeur(const std::string& cle) {
    for (const char* famille : {"NB VIE ", "NB EXP ", "NB INT ", "NB REA ", "NB AP "}) {
        if (cle.rfind(famille, 0) == 0) return cle.substr(cle.size() - 2) != "00";
    }
    return false;
}

TEST(LongueursTextes, ChaqueNombreCentralEstDeveloppeEtSonResumeResteCourt) {
    std::size_t vus = 0;
    for (const auto& [cle, n] : longueurs()) {
        if (!estCoeur(cle)) continue;
        ++vus;
        EXPECT_GE(n.complet, 300u) << cle;
        EXPECT_LE(n.complet, 450u) << cle;
        EXPECT_TRUE(n.coupe) << cle << " : pas de résumé pour l'étude courte";
        EXPECT_GE(n.court, 50u) << cle;
        EXPECT_LE(n.court, 80u) << cle;
    }
    EXPECT_EQ(vus, 11u + 11u + 11u + 11u + 9u); // 1..9, 11, 22 for four numbers, 1..9 for the year
}

TEST(LongueursTextes, AucuneNoteSecondaireNeDepasseLaMedianeDesNombresCentraux) {
    const auto l = longueurs();
    std::vector<std::size_t> coeur;
    for (const auto& [cle, n] : l)
        if (estCoeur(cle)) coeur.push_back(n.complet);
    ASSERT_FALSE(coeur.empty());
    std::nth_element(coeur.begin(), coeur.begin() + coeur.size() / 2, coeur.end());
    const std::size_t mediane = coeur[coeur.size() / 2];
    for (const auto& [cle, n] : l) {
        if (estCoeur(cle)) continue;
        EXPECT_LE(n.complet, mediane) << cle;
    }
}

} // namespace
