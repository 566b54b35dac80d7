/*
 * Checks that the file-backed registry matches key paths whatever their case, but stores each key
 * under the spelling it was first created with. The test creates a key, reopens it in capitals,
 * adds one sub-key through that handle and another through a lowercase path, then reads the raw
 * file to check the section headers it wrote.
 */
#include "platform/Registre.h"
#include "tests/support/TempHome.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using plat::Registre;

// Keys keep the case they were created with, whatever case later calls use to reach them.
TEST(RegistreCasse, KeysReachedInAnotherCaseKeepTheirFirstCase) {
    const std::string fichier = numtest::makeTempDir("reg") + "registre.ini";
    Registre r(fichier);
    Registre::Cle cle = 0;
    ASSERT_EQ(r.creeCle(Registre::RacineUtilisateur, "Software\\Num", cle), Registre::RegOk);
    r.fermeCle(cle);
    ASSERT_EQ(r.ouvreCle(Registre::RacineUtilisateur, "SOFTWARE\\NUM", cle), Registre::RegOk);
    Registre::Cle sous = 0;
    ASSERT_EQ(r.creeCle(cle, "Fenetre", sous), Registre::RegOk);
    ASSERT_EQ(r.ecritValeur(sous, "Gauche", "10"), Registre::RegOk);
    ASSERT_EQ(r.creeCle(Registre::RacineUtilisateur, "software\\num\\AUTRE", sous), Registre::RegOk);

    std::ifstream in(fichier, std::ios::binary);
    std::ostringstream texte;
    texte << in.rdbuf();
    EXPECT_NE(texte.str().find("[HKEY_CURRENT_USER\\Software\\Num\\Fenetre]\nGauche=10\n"), std::string::npos)
        << texte.str();
    EXPECT_NE(texte.str().find("[HKEY_CURRENT_USER\\Software\\Num\\AUTRE]\n"), std::string::npos)
        << texte.str();
    // No header may carry the uppercase spelling that was used only to reopen the key.
    EXPECT_EQ(texte.str().find("NUM"), std::string::npos) << texte.str();
}
