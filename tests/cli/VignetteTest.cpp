/*
 * Runs the tool's vignette command through lance and checks the file it writes: a theme-folder
 * chart drawn with --taille 128 must give a PNG whose header declares 128 by 128, and each bad
 * call must exit with code 2 and a message.
 */
#include "tests/cli/Outil.h"
#include "tests/support/DossierThemes.h"

#include <gtest/gtest.h>

TEST(Vignette, TheToolDrawsAChartsThumbnailAndRefusesWhatIsNoChart) {
    const std::string d = numtest::dossierThemes();
    const std::string png = numtest::makeTempDir("vignette") + "v.png";
    const Resultat r = lance({"vignette", d + "BerardH.num", "-o", png, "--taille", "128"});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const std::string octets = numtest::contenuFichier(png);
    // More than 24 bytes must be present before substr(16, 8) can read the width and height
    // fields.
    ASSERT_GT(octets.size(), 24u);
    EXPECT_EQ(octets.substr(1, 3), "PNG");
    // Width and height of the header, big-endian: 128 x 128.
    EXPECT_EQ(octets.substr(16, 8), std::string("\0\0\0\x80\0\0\0\x80", 8));

    // The calls to refuse are two theme-folder files the tool does not take as charts, a size of
    // 5, and a call with no -o output path.
    for (const std::vector<std::string>& mauvais :
         {std::vector<std::string>{"vignette", d + "impossible.num", "-o", png},
          {"vignette", d + "x.num", "-o", png},
          {"vignette", d + "BerardH.num", "-o", png, "--taille", "5"},
          {"vignette", d + "BerardH.num"}}) {
        const Resultat e = lance(mauvais);
        EXPECT_EQ(e.code, 2) << mauvais.back();
        EXPECT_FALSE(e.erreurs.empty());
    }
}
