/*
 * Tests the cache of lesson titles that feeds the lesson menu. FichierLecons picks the lesson
 * source, preferring Lecons.Ryy when it exists. Reconstruit reads one title per lesson, reports
 * progress, and writes the cache with the source's modification time on its first line. APerime
 * compares that stored time with the source, and Lit returns the titles the cache holds.
 */
#include "texts/TitresLecons.h"
#include "texts/LecteurSections.h"
#include "texts/NumCry.h"

#include "Fixture.h"

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using num::TitresLecons;

// Opening for writing is needed to set the time. An ASSERT here ends only this helper, not the
// calling test.
void dateFichier(const std::string& chemin, const QDateTime& quand) {
    QFile f(QString::fromStdString(chemin));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quand, QFileDevice::FileModificationTime));
}

TEST(TitresLecons, LeCacheEstRefaitQuandLeFichierDesLeconsChange) {
    const std::string d = numtest::creeCoursFictif(false);
    const std::string lecons = d + "Lecons.RTF";
    // A fixed time makes the cache's first line predictable.
    const QDateTime matin(QDate(2026, 3, 14), QTime(9, 0, 0));
    dateFichier(lecons, matin);
    EXPECT_EQ(TitresLecons::FichierLecons(d), std::filesystem::path(lecons));

    TitresLecons cache(d + "TitresLecons.Txt");
    EXPECT_TRUE(cache.APerime(lecons)) << "no cache yet";
    num::LecteurSections lecteur;
    int pas = 0;
    // The progress callback runs once per lesson, 17 times.
    const auto titres = cache.Reconstruit(lecons, lecteur, [&](double) { ++pas; });
    EXPECT_EQ(pas, 17);
    ASSERT_EQ(titres.size(), 17u);
    EXPECT_EQ(titres[0], "Titre 1");
    EXPECT_EQ(titres[16], "Titre 17");
    EXPECT_EQ(numtest::litFichier(d + "TitresLecons.Txt").substr(0, 21), "14/03/2026 09:00:00\r\n");
    EXPECT_FALSE(cache.APerime(lecons));
    EXPECT_EQ(cache.Lit(), titres);

    // A change later the same day must be seen too, or the menu keeps the old titles.
    dateFichier(lecons, matin.addSecs(3600));
    EXPECT_TRUE(cache.APerime(lecons));

    // A broken cache is made again, and reads as what it holds.
    numtest::ecritFichier(d + "TitresLecons.Txt", "\xFF\xFE garbage");
    EXPECT_TRUE(cache.APerime(lecons));
    EXPECT_TRUE(cache.Lit().empty());
    std::filesystem::remove(d + "TitresLecons.Txt");
    std::filesystem::create_directory(d + "TitresLecons.Txt");
    EXPECT_TRUE(cache.APerime(lecons));
    EXPECT_TRUE(cache.Lit().empty());
}

TEST(TitresLecons, UnFichierDesLeconsIllisibleNEstJamaisMisEnCache) {
    // An empty file and a file without an RTF header both give no titles and write no cache.
    for (const char* contenu : {"", "pas du RTF\r\n_LECON 01\r\nTitre\\par\r\n"}) {
        const std::string d = numtest::creeCoursFictif(false);
        numtest::ecritFichier(d + "Lecons.RTF", contenu);
        TitresLecons cache(d + "TitresLecons.Txt");
        num::LecteurSections lecteur;
        EXPECT_TRUE(cache.Reconstruit(d + "Lecons.RTF", lecteur).empty());
        EXPECT_FALSE(std::filesystem::exists(d + "TitresLecons.Txt"));
        EXPECT_TRUE(cache.APerime(d + "Lecons.RTF")) << "read again once the file is mended";
    }
}

// Once CrypteFichier has written Lecons.Ryy, FichierLecons names it even while Lecons.RTF still
// exists, and the titles read from it match the plain ones.
TEST(TitresLecons, LesTitresViennentDuFichierBrouilleQuandIlExiste) {
    const std::string d = numtest::creeCoursFictif(false);
    std::vector<num::LigneRejetee> rejets;
    ASSERT_TRUE(num::CrypteFichier(d, "Lecons.Rtf", rejets));
    EXPECT_TRUE(rejets.empty());
    EXPECT_EQ(TitresLecons::FichierLecons(d), std::filesystem::path(d + "Lecons.Ryy"));
    std::filesystem::remove(d + "Lecons.RTF");
    TitresLecons cache(d + "TitresLecons.Txt");
    num::LecteurSections lecteur;
    const auto titres = cache.Reconstruit(d + "Lecons.Ryy", lecteur);
    ASSERT_EQ(titres.size(), 17u);
    EXPECT_EQ(titres[2], "Titre 3");
}

} // namespace
