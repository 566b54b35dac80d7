/*
 * Checks the chart file codec. A file is 374 bytes: a two-byte little-endian genre, seven 50-byte
 * names and eleven two-byte little-endian integers (2 + 350 + 22). A hand-built file is read and
 * then re-encoded, and a round trip cuts long names. The tests also cover empty, short, long and
 * missing inputs. Finally, garbage and extreme charts are run through every calculation to check
 * that each one finishes.
 */
#include "calc/AnneesDeVie.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/EtudeNatale.h"
#include "calc/Transits.h"
#include "files/CodecTheme.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace num;

namespace {

std::string nom50(std::string_view s) {
    std::string n(s);
    n.resize(50, ' ');
    return n;
}

// A chart file written byte by byte, as the original program lays it out.
std::string fichierALaMain() {
    std::string o;
    // Writes the low byte, then the high byte; masking keeps two's complement, so -1 becomes 0xFF
    // 0xFF.
    auto entier = [&](int v) {
        o += static_cast<char>(v & 0xFF);
        o += static_cast<char>((v >> 8) & 0xFF);
    };
    entier(0);
    o += nom50("Lef\xE8vre-Aub\xE9"); // Lefèvre-Aubé
    o += nom50("C\xE9line");          // Céline
    o += nom50("No\xEBl");            // Noël
    o += std::string(50, '\0');       // never written
    o += std::string(50, '\0');
    o += std::string(50, '\0');
    o += std::string(50, '\0');
    // Birth day, month and year, the reference date, Enregistre, then the four Plage years, in the
    // order the assertions below read them.
    for (const int v : {19, 11, 1983, 12, 12, 2026, -1, 1983, 2081, 2024, 2029})
        entier(v);
    return o;
}

std::string ecrit(const std::string& octets) {
    const std::string chemin = numtest::makeTempDir("codec") + "t.num";
    // Binary mode keeps the bytes as given, and the temporary stream is closed at the end of the
    // statement, before the path is returned.
    std::ofstream(chemin, std::ios::binary) << octets;
    return chemin;
}

} // namespace

TEST(CodecTheme, ReadsAFileBuiltByteByByte) {
    const std::string o = fichierALaMain();
    ASSERT_EQ(o.size(), 374u);
    FicheTheme f;
    ASSERT_TRUE(LitFichierTheme(ecrit(o), f));
    EXPECT_EQ(f.Genre, 0);
    EXPECT_EQ(f.Noms[0], nom50("Lef\xE8vre-Aub\xE9"));
    EXPECT_EQ(f.Noms[2], nom50("No\xEBl"));
    // A name field filled with zero bytes reads back as an empty string.
    EXPECT_EQ(f.Noms[3], "");
    EXPECT_EQ(f.JourNaiss, 19);
    EXPECT_EQ(f.MoisNaiss, 11);
    EXPECT_EQ(f.AnneeNaiss, 1983);
    EXPECT_EQ(f.AnneeRef, 2026);
    EXPECT_EQ(f.Enregistre, -1);
    EXPECT_EQ(f.Plage, (std::array<int16_t, 4>{1983, 2081, 2024, 2029}));
    // Written back, the same bytes except the never-written names, now padded with blanks.
    std::string attendu = o;
    // Offset 2 + 3 * 50 = 152 starts the fourth name; EncodeTheme writes names 4 to 7 as 200
    // blanks.
    attendu.replace(2 + 3 * 50, 4 * 50, std::string(200, ' '));
    EXPECT_EQ(EncodeTheme(f), attendu);
}

TEST(CodecTheme, RoundTripCutsLongNames) {
    FicheTheme f;
    f.Genre = GenreSociete;
    f.Noms[0] = std::string(60, 'X');
    f.JourNaiss = -32768;
    f.AnneeNaiss = 32767;
    f.Plage = {-1, 0, 1, 2};
    const std::string chemin = numtest::makeTempDir("codec") + "r.num";
    ASSERT_TRUE(EcritFichierTheme(chemin, f));
    // The size stays 374 whatever the length of the names.
    EXPECT_EQ(std::filesystem::file_size(chemin), 374u);
    FicheTheme g;
    ASSERT_TRUE(LitFichierTheme(chemin, g));
    EXPECT_EQ(g.Noms[0], std::string(50, 'X'));
    EXPECT_EQ(g.Noms[1], std::string(50, ' '));
    // Restoring the long name and clearing the padded names leaves a chart whose other fields must
    // match field for field.
    g.Noms[0] = f.Noms[0];
    for (std::size_t i = 1; i < 7; ++i)
        g.Noms[i] = "";
    EXPECT_EQ(g, f);
}

TEST(CodecTheme, EmptyShortLongAndMissingFiles) {
    FicheTheme avant;
    avant.Noms[0] = "Garde";
    avant.AnneeRef = 1999;
    const std::string o = fichierALaMain();

    FicheTheme f = avant;
    // An empty file succeeds and leaves every field as it was.
    ASSERT_TRUE(LitFichierTheme(ecrit(""), f));
    EXPECT_EQ(f, avant);

    // Cut in the middle of the second name and of the birth year.
    f = avant;
    // 80 bytes are 2 + 50 + 28, so the second name gets only its first 28 bytes (6 of letters and
    // 22 blanks), and later fields keep their old values.
    DecodeTheme(std::string_view(o).substr(0, 80), f);
    EXPECT_EQ(f.Noms[0], nom50("Lef\xE8vre-Aub\xE9"));
    EXPECT_EQ(f.Noms[1], "C\xE9line" + std::string(22, ' '));
    EXPECT_EQ(f.Noms[2], avant.Noms[2]);
    EXPECT_EQ(f.AnneeRef, 1999);
    f = avant;
    // 357 bytes end one byte into the birth year: the month is read whole, and the year comes out
    // 0.
    DecodeTheme(std::string_view(o).substr(0, 357), f);
    EXPECT_EQ(f.MoisNaiss, 11);
    EXPECT_EQ(f.AnneeNaiss, 0);

    f = avant;
    // Bytes past the 374th are ignored.
    ASSERT_TRUE(LitFichierTheme(ecrit(o + std::string(1000, '\x7F')), f));
    EXPECT_EQ(f.Plage[3], 2029);

    // A missing path and a directory both make the read fail.
    EXPECT_FALSE(LitFichierTheme(numtest::tempHome() + "absent.num", f));
    EXPECT_FALSE(LitFichierTheme(numtest::makeTempDir("dossier"), f));
}

// Whatever a file holds, every computation runs to its end.
TEST(CodecTheme, GarbageAndAbsurdChartsComputeSafely) {
    std::vector<FicheTheme> fiches;
    for (const int graine : {1, 7, 99}) {
        std::string o(374, '\0');
        unsigned x = static_cast<unsigned>(graine);
        for (char& c : o) {
            // A linear congruential step; each byte is taken from bits 16 to 23 of the state.
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 16);
        }
        FicheTheme f;
        DecodeTheme(o, f);
        fiches.push_back(f);
    }
    for (const int16_t v : {int16_t{0}, int16_t{13}, int16_t{-1}, int16_t{32767}, int16_t{-32768}}) {
        for (const int16_t genre : {GenrePersonne, GenreSimplifie, GenreSociete, int16_t{5}}) {
            FicheTheme f;
            f.Genre = genre;
            f.Noms[0] = std::string(50, '-');
            f.Noms[1] = "\xC9\xFF\x80\x01";
            f.JourNaiss = f.MoisNaiss = f.AnneeNaiss = v;
            f.JourRef = f.MoisRef = f.AnneeRef = v;
            f.Plage = {v, v, v, v};
            fiches.push_back(f);
        }
    }
    // Taken by value, since CompletePlages changes the chart.
    for (FicheTheme f : fiches) {
        const EtudeNatale n = CalculeNatal(f);
        const EtudeAnnee a = CalculeAnnee(f, f.AnneeRef);
        const EtudeMois m = CalculeMois(f, f.MoisRef, f.AnneeRef);
        EXPECT_LE(m.NbJours, 31);
        const Transits t = CalculeTransits(f);
        CompletePlages(f);
        // Every year of life in the range is computed and the results are discarded; the test only
        // needs each call to finish.
        const auto [debut, fin] = AnneesDeVieDeLaPlage(f, f.Plage[0], f.Plage[1]);
        for (int32_t k = debut; k <= fin; ++k)
            LigneDeLettres(f, t, CalculeAnneeDeVie(f, t, k));
        EXPECT_GE(n.Chemin.cv, -100000);
        EXPECT_EQ(a.Table.Cases.size(), 22u);
    }
}
